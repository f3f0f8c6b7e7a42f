#include "browse/browseroutines.h"

#include "browse/registerroutines.h"

namespace vintora::browse {


void registerRoutines()
{
    registerPerformerRoutines();
    registerAlbumRoutines();
}

int findAsYouType(const db::RowSet& performers, const QString& text)
{
    const QString wanted = text.trimmed();
    const int column = int(performers.columns.indexOf(QStringLiteral("LastName")));
    if (column < 0)
        return -1;
    for (qsizetype i = 0; i < performers.size(); ++i)
        if (performers.rows.at(i).at(column).toString().startsWith(wanted))
            return int(i);
    return -1;
}

} // namespace vintora::browse

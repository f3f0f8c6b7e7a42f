#include "browse/browseroutines.h"

#include "browse/registerroutines.h"
#include "catalogue/namefold.h"

namespace vintora::browse {


void registerRoutines()
{
    registerPerformerRoutines();
    registerAlbumRoutines();
    registerSearchRoutines();
    registerTaskRoutines();
    registerEditRoutines();
}

int findAsYouType(int count, const std::function<QString(int)>& lastName, const std::function<QString(int)>& nameSort,
                  const QString& text)
{
    const QString wanted = text.trimmed();
    // A surname that begins with the text has a sort key that begins with the text folded (one
    // character for one), and those keys stand together: the first of them is found by halves.
    const QString key = catalogue::foldName(wanted);
    int low = 0, high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (nameSort(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    for (int row = low; row < count && nameSort(row).startsWith(key); ++row)
        if (lastName(row).startsWith(wanted))
            return row;
    return -1;
}

int findAsYouType(const db::RowSet& performers, const QString& text)
{
    const int last = performers.column(QStringLiteral("LastName"));
    const int sort = performers.column(QStringLiteral("NameSort"));
    if (last < 0 || sort < 0)
        return -1;
    return findAsYouType(
        int(performers.size()), [&](int row) { return performers.rows.at(row).at(last).toString(); },
        [&](int row) { return performers.rows.at(row).at(sort).toString(); }, text);
}

} // namespace vintora::browse

/*
 * Holds the lookup datasets that back the catalogue's combo boxes, all on one connection. Each is
 * bound to its table and sort order, and most are read-only. The last TdmCombo built is reachable
 * through instance(). ensureOpen opens a lookup only when it is first needed, and RefreshLookup
 * reopens one so that it rereads its rows.
 */
#include "catalogue/tdmcombo.h"

#include <QPointer>

namespace vintora::catalogue {

namespace {
QPointer<TdmCombo>& current()
{
    // QPointer becomes null once the object is destroyed, so instance() then returns null.
    static QPointer<TdmCombo> module;
    return module;
}
} // namespace

TdmCombo::TdmCombo(db::Connection& c, QObject* parent)
    : QObject(parent), taAlbumKind(&c, this), taMp3Place(&c, this), taFirm(&c, this), taGenre(&c, this),
      taPerformer(&c, this), taIssueKind(&c, this), taCountry(&c, this)
{
    taAlbumKind.setTableName(QStringLiteral("AlbumKind"), {}, QStringLiteral("\"Order\""));
    taMp3Place.setTableName(QStringLiteral("MediumMpegPlace"), {}, QStringLiteral("Kind, Name"));
    taFirm.setTableName(QStringLiteral("Firm"), {}, QStringLiteral("NameFold, ID"));
    taGenre.setTableName(QStringLiteral("Genre"), {}, QStringLiteral("NameFold, ID"));
    taPerformer.setSql(QStringLiteral("select ID, NameFull, NameOrder from Performer order by NameSort, ID"));
    taIssueKind.setTableName(QStringLiteral("IssueKind"), {}, QStringLiteral("\"Order\" DESC"));
    taCountry.setTableName(QStringLiteral("Country"), {}, QStringLiteral("ID"));
    // taCountry is not in this list and stays writable.
    for (db::DataSet* ds : {&taAlbumKind, &taMp3Place, &taFirm, &taGenre, &taPerformer, &taIssueKind})
        ds->setReadOnly(true);
    taAlbumKind.setObjectName(QStringLiteral("taAlbumKind"));
    taMp3Place.setObjectName(QStringLiteral("taMp3Place"));
    taFirm.setObjectName(QStringLiteral("taFirm"));
    taGenre.setObjectName(QStringLiteral("taGenre"));
    taPerformer.setObjectName(QStringLiteral("taPerformer"));
    taIssueKind.setObjectName(QStringLiteral("taIssueKind"));
    taCountry.setObjectName(QStringLiteral("taCountry"));
    // A TdmCombo constructed later replaces this one as the current instance.
    current() = this;
}

TdmCombo* TdmCombo::instance()
{
    return current();
}

db::DataSet& TdmCombo::ensureOpen(db::DataSet& lookup)
{
    // A lookup that is already active is left as it is and keeps the rows it read.
    if (!lookup.isActive())
        lookup.open();
    return lookup;
}

void RefreshLookup(db::DataSet& lookup)
{
    // Closing and then opening makes the lookup read its table again.
    lookup.close();
    lookup.open();
}

} // namespace vintora::catalogue

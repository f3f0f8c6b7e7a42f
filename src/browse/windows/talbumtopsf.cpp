/*
 * Shows an album's header as two read-only button fields. taData reads the album's AlbumTitlePower
 * row joined with its performer's full name. The fields are bound to NameFull and TitleYear
 * through one data source. ShowAlbumHeader records the key and opens that row. Each caption button
 * opens the detail window once a row is loaded.
 */
#include "browse/windows/talbumtopsf.h"

#include "browse/windows/tdetailfm.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/fields/tbasedbeditbuttonsf.h"

#include <QHBoxLayout>

namespace vintora::browse {

TAlbumTopSF::TAlbumTopSF(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("AlbumTopSF"));
    auto* cat = catalogue::TdmComming::instance();
    taData = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    // The :ID parameter is the album key that ShowAlbumHeader hands to db::openRow.
    taData->setSql(QStringLiteral("SELECT AlbumTitlePower.Album, AlbumTitlePower.Performer, Performer.NameFull, AlbumTitlePower.TitleYear "
                                  "FROM AlbumTitlePower INNER JOIN Performer ON AlbumTitlePower.Performer = Performer.ID "
                                  "WHERE AlbumTitlePower.Album = :ID"));
    taData->setReadOnly(true);
    auto* source = new ui::DataSource(taData, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    frPerformer = new shell::TBASEDBEditButtonSF(this);
    frAlbum = new shell::TBASEDBEditButtonSF(this);
    frPerformer->btLabel->setText(QStringLiteral("Исполнитель"));
    frAlbum->btLabel->setText(QStringLiteral("Альбом"));
    frPerformer->edField->bind(source, QStringLiteral("NameFull"));
    frAlbum->edField->bind(source, QStringLiteral("TitleYear"));
    for (auto* f : {frPerformer, frAlbum})
        f->edField->setReadOnly(true);
    // The performer and album fields share the width 2:3.
    row->addWidget(frPerformer, 2);
    row->addWidget(frAlbum, 3);
    // Nothing happens before a header is loaded or when the album has no row; the performer detail
    // opens positioned at the album, e.g. "A42" for album 42.
    connect(frPerformer->btLabel, &QAbstractButton::clicked, this, [this] {
        if (taData->isActive() && !taData->isEmpty())
            ShowDetail(QStringLiteral("P"), taData->integer(QStringLiteral("Performer")),
                       QStringLiteral("A") + taData->text(QStringLiteral("Album")), true);
    });
    connect(frAlbum->btLabel, &QAbstractButton::clicked, this, [this] {
        if (taData->isActive() && !taData->isEmpty())
            ShowDetail(QStringLiteral("A"), taData->integer(QStringLiteral("Album")), QStringLiteral("*"), true);
    });
}

void TAlbumTopSF::ShowAlbumHeader(int albumId)
{
    // Kept even when no row is found, so albumId() reports the last requested album.
    m_album = albumId;
    db::openRow(*taData, albumId);
}

} // namespace vintora::browse

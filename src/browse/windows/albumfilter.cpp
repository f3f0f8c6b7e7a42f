/*
 * Builds the album filter strip: a fixed list of seven filters, or eight with the hidden
 * participations, turned into checkable tool buttons in one exclusive group. Each button carries
 * its routine value as the property "kd" and its list place as the group id.
 */
#include "browse/windows/albumfilter.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QToolButton>

namespace vintora::browse {

const QList<AlbumFilter>& albumFilters(bool withHidden)
{
    // Built once on first call; both lists are statics, so the returned reference stays valid.
    static const QList<AlbumFilter> seven = {
        {"btAF1All", "Все", "Все записи.", -1},
        {"btAF2Album", "Альбомы", "Студийный альбом.", 1},
        {"btAF3Single", "Синглы", "Сингл, миньон, мини-альбом.", 3},
        {"btAF4Live", "Концерты", "Концерный альбом.", 8},
        {"btAF5Soundtrack", "Кино", "Музыка к фильмам,\r\nзвуковые дорожки.", 6},
        {"btAF6Compilations", "Сборники", "Сборники исполнителя,\r\nсборники различных исполнителей.", 2},
        {"btAF7Role", "Участие", "Участие в альбоме.", 5},
    };
    static const QList<AlbumFilter> eight = seven + QList<AlbumFilter>{{"btAF8NotVisible", "Скрытые", "Скрытые\r\n(участие исполнителей)", 14}};
    return withHidden ? eight : seven;
}

QButtonGroup* buildAlbumFilter(QWidget* parent, QBoxLayout* layout, bool withHidden)
{
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    int index = 0;
    for (const AlbumFilter& f : albumFilters(withHidden)) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(f.name));
        b->setText(QString::fromUtf8(f.label));
        // The hints are written with CR LF; tooltips get plain line feeds.
        b->setToolTip(QString::fromUtf8(f.hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setProperty("kd", f.kd);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        group->addButton(b, index++); // ids from 0: -1 would ask the group for one
        layout->addWidget(b);
    }
    // The first button, "Все", starts down, so the group always begins with a choice.
    group->button(0)->setChecked(true);
    return group;
}

} // namespace vintora::browse

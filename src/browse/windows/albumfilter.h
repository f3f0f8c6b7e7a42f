#pragma once
#include <QList>
#include <QString>

class QButtonGroup;
class QBoxLayout;
class QWidget;

namespace vintora::browse {

// The album filter buttons: what each selects is the routine's (GridPerformerAlbum); the
// buttons only hand their value over.
struct AlbumFilter {
    const char* name;
    const char* label;
    const char* hint;
    int kd;
};
// The seven of the performer list; the performer detail adds the hidden participations.
const QList<AlbumFilter>& albumFilters(bool withHidden);

// Builds the buttons into layout, one group, exactly one down ("Все записи." at first); each
// button carries its value as the property "kd"; the group's ids are the buttons' places.
QButtonGroup* buildAlbumFilter(QWidget* parent, QBoxLayout* layout, bool withHidden);

} // namespace vintora::browse

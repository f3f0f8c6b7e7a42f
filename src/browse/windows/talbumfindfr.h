/*
 * Declares the album search frame and its opener, which takes a starting search text and a
 * callback for the chosen album.
 */
#pragma once
#include "browse/windows/albumfields.h"
#include "shell/bases/tbasechoicedbgrideditfr.h"

namespace vintora::browse {

// The album search ("Альбом").
class TAlbumFindFR : public shell::TBASEChoiceDBGridEditFR {
    Q_OBJECT
public:
    TAlbumFindFR(QWidget* owner, bool topLeft);
};
TAlbumFindFR* OpenAlbumFind(QWidget* owner, bool topLeft, const QString& text, Saved onChoose);

} // namespace vintora::browse

#pragma once
#include "browse/windows/albumfields.h"

namespace vintora::browse {

// An album's title, kind, edition, performer and flags ("Альбом").
class TAlbumEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TAlbumEditFR(QWidget* owner);
    AlbumFields fields;
    shell::TcoDBEdit *edYear, *edYearAdd;
    shell::TcoEdit* edMainIssue;
    shell::TcoButton *btCase, *btQuote;
    void RefreshMasters();
};
TAlbumEditFR* OpenAlbumEdit(QWidget* owner, int albumId, Saved onSaved);

} // namespace vintora::browse

#pragma once
#include "shell/bases/tbasetableeditfm.h"

namespace vintora::shell {
class TcoDBEdit;
class TcoDBLookupCombo;
}

namespace vintora::firms_genres {

// The genres ("Жанр"): main genres and their styles, a style's main genre and its addition.
class TGenreListFM : public shell::TBASETableEditFM {
    Q_OBJECT
public:
    explicit TGenreListFM(QWidget* parent = nullptr);
    static TGenreListFM* instance();
    db::DataSet* taUnion; // the main genres, offered by both lookups
    shell::TcoDBEdit* edName;
    shell::TcoDBLookupCombo* cbUnion;
    shell::TcoDBLookupCombo* cbUnionAddition;
    void reloadUnion();
};

void ShowGenreList(QWidget* caller = nullptr, const shell::TBASERootFM::FieldRef& field = {});

} // namespace vintora::firms_genres

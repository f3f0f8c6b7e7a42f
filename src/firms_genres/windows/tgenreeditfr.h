#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoDBEdit;
class TcoDBLookupCombo;
}

namespace vintora::firms_genres {

using Saved = std::function<void(const QVariant&)>;

// A genre or style with its main genre and addition ("Стиль и жанр").
class TGenreEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TGenreEditFR(QWidget* owner);
    db::DataSet* taUnion;
    shell::TcoDBEdit* edName;
    shell::TcoDBLookupCombo *cbUnion, *cbUnionAddition;
};
// Opens the genre frame of owner for a genre (-1: a new one named after name, "*" for none);
// saving hands onSaved the genre's key.
// Refuses (db::DbError with the reason) a genre that is its own union or addition: it would
// drop out of both main-genre lists.
void checkGenreRow(const db::DataSet& data);

TGenreEditFR* OpenGenreEdit(QWidget* owner, const QString& name, int id, Saved onSaved);

} // namespace vintora::firms_genres

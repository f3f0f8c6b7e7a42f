#pragma once
#include "browse/windows/frametools.h"
#include "shell/tbaseeditfr.h"

namespace vintora::shell {
class TcoDBEdit;
class TcoDBLookupCombo;
class TcoButton;
}

namespace vintora::firms_genres {

using Saved = std::function<void(const QVariant&)>;

// A firm's name, short name and label code ("Фирма").
class TFirmEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TFirmEditFR(QWidget* owner);
    shell::TcoDBEdit *edName, *edShortName, *edLabelCode;
};
// Opens the firm frame of owner for a firm (-1: a new one named after name, each word
// capitalised). Saving hands onSaved the firm's name (returnName) or its key.
TFirmEditFR* OpenFirmEdit(QWidget* owner, bool returnName, const QString& name, int id, Saved onSaved);

// The firm search ("Фирма"): firms whose name holds the typed text, a new one from it.
class TFirmFindFR : public browse::TSynonymSearchFR {
    Q_OBJECT
public:
    TFirmFindFR(QWidget* owner, bool topLeft);
};
// Opens the firm search of owner with text (empty: the clipboard's); choosing hands the firm's
// key to onChoose, and, with rememberSynonym and an opening text, keeps "S|" + text as its
// synonym.
TFirmFindFR* OpenFirmFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose);

// A founder of a firm ("Учредитель").
class TFirmParentEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TFirmParentEditFR(QWidget* owner);
    shell::TcoDBLookupCombo* cbParent;
    shell::TcoButton* btFirm;
};
TFirmParentEditFR* OpenFirmParentEdit(QWidget* owner, int firmId, int rowId, Saved onSaved);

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
TGenreEditFR* OpenGenreEdit(QWidget* owner, const QString& name, int id, Saved onSaved);

// The genre search ("Жанр (стиль)").
class TGenreFindFR : public browse::TSynonymSearchFR {
    Q_OBJECT
public:
    TGenreFindFR(QWidget* owner, bool topLeft);
};
TGenreFindFR* OpenGenreFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose);

} // namespace vintora::firms_genres

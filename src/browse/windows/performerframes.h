#pragma once
#include "browse/windows/frametools.h"
#include "shell/tbaseeditfr.h"

namespace vintora::shell {
class TcoButton;
class TcoDBEdit;
class TcoDBLookupCombo;
class TcoDBCheckBox;
class TcoEdit;
}

namespace vintora::browse {

using Saved = std::function<void(const QVariant&)>;

// A performer's name, addition and main entry ("Исполнитель"), with the name tools.
class TPerformerEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TPerformerEditFR(QWidget* owner);
    shell::TcoDBEdit *edFirstName, *edLastName, *edAddOn;
    shell::TcoDBLookupCombo* cbMain;
    shell::TcoButton *btCase, *btName, *btQuote, *btSwap;
    // "Имя": the surname's first word goes to the end of the first name.
    static void splitName(QString* first, QString* last);
};
// Opens owner's performer frame for a performer (-1: a new one named name); saving hands
// onSaved the surname (nameResult) or the key.
TPerformerEditFR* OpenPerformerEdit(QWidget* owner, bool nameResult, const QString& name, int id, Saved onSaved);

// The performer search ("Исполнитель").
class TPerformerFindFR : public TSynonymSearchFR {
    Q_OBJECT
public:
    TPerformerFindFR(QWidget* owner, bool topLeft);
};
// Opens owner's performer search with text (empty: the clipboard's); choosing hands the key to
// onChoose and, with rememberSynonym and an opening text, keeps "P|" + text as its synonym.
TPerformerFindFR* OpenPerformerFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose);

// A link from a performer to another ("Ссылка"); saving hands back the linking performer.
class TPerformerLinkEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TPerformerLinkEditFR(QWidget* owner);
    shell::TcoEdit* edPerformer;
    shell::TcoDBLookupCombo* cbLink;
    shell::TcoButton* btFind;
    shell::TcoDBCheckBox* cbTitle;
};
TPerformerLinkEditFR* OpenLinkEdit(QWidget* owner, int performerId, int linkId, Saved onSaved);

// A genre of a performer ("Жанр, стиль").
class TPerformerGenreEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TPerformerGenreEditFR(QWidget* owner);
    shell::TcoEdit* edPerformer;
    shell::TcoDBLookupCombo* cbGenre;
    shell::TcoButton* btFind;
    // Opens the genre search started with text; the genre chosen becomes the row's.
    void searchGenre(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
TPerformerGenreEditFR* OpenPerformerGenreEdit(QWidget* owner, const QString& genreText, int performerId, int rowId, Saved onSaved);

// The genre search the genre frame opens (the firms-and-genres windows provide it): over owner,
// started with text, keeping "G|" + text as a synonym of the chosen genre.
using GenreFinder = std::function<shell::TBASEChoiceDBGridFR*(QWidget* owner, const QString& text, Saved onChoose)>;
void setGenreFinder(GenreFinder finder);
// Opens the genre search through the finder; nullptr when none is set.
shell::TBASEChoiceDBGridFR* openGenreFinder(QWidget* owner, const QString& text, Saved onChoose);

} // namespace vintora::browse

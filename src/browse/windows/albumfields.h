#pragma once
#include "shell/bases/tbaseeditfr.h"

class QFormLayout;

namespace vintora::shell {
class TcoButton;
class TcoDBCheckBox;
class TcoDBComboBox;
class TcoDBEdit;
class TcoDBLookupCombo;
class TcoEdit;
}

namespace vintora::browse {

using Saved = std::function<void(const QVariant&)>;

// The fields an album frame shows of the album row, shared by the edit and the insert frames.
struct AlbumFields {
    shell::TcoDBEdit *edTitle = nullptr, *edEditDescription = nullptr;
    shell::TcoDBLookupCombo *cbKind = nullptr, *cbEditMaster = nullptr, *cbPerformer = nullptr;
    shell::TcoDBCheckBox *cbNeed = nullptr, *cbNotPlay = nullptr;
    shell::TcoDBComboBox* cbCompound = nullptr;
    db::DataSet* taMaster = nullptr;
    db::DataSet* taPerformer = nullptr;
};

// The catalogue the album frames read and write.
db::Connection& catalogueConnection();

// Refuses (db::DbError with the reason) an album without a title or that is its own edition
// master; the frame stays open with what was typed.
void checkAlbumRow(const db::DataSet& data);

// The album fields both album frames show, laid out in form. The kind is remembered: a new
// album gets the kind of the one saved last. A row is checked before it is posted.
void buildAlbumFields(shell::TBASEEditFR* frame, QFormLayout* form, AlbumFields& f);
// The joining kinds, read afresh each time a frame opens: the first column shown, the second stored.
void fillCompound(shell::TcoDBComboBox* box);
// The editions a row may belong to: the albums of its performer and kind.
void refreshMasters(db::DataSet* data, AlbumFields& f);
// The performers a row may be given (the album's own among them).
void openPerformers(AlbumFields& f, int performer, int album);
// "Регистор": the title as titles are written, the edition in lower case.
void normalizeAlbum(db::DataSet* data);
// "Кавычки": a selection of the title, then of the edition, without its quotes.
void quoteAlbum(db::DataSet* data, AlbumFields& f);
// A button of the frame's bottom row, before the others.
shell::TcoButton* bottomButton(shell::TBASEEditFR* frame, const char* name, const QString& caption, const QString& hint);

// The firm search the album insert opens for a studio text (the firms-and-genres windows
// provide it).
using FirmFinder = std::function<void(QWidget* owner, bool rememberSynonym, const QString& text, Saved onChoose)>;
void setFirmFinder(FirmFinder finder);
// The firm list opened to pick a firm into a field of the window that asks (the
// firms-and-genres windows provide it).
using FirmListChooser = std::function<void(QWidget* caller, db::DataSet* dataSet, const QString& field)>;
void setFirmListChooser(FirmListChooser chooser);

// The finders as the firms-and-genres windows set them (empty until then).
FirmFinder& firmFinder();
FirmListChooser& firmListChooser();

} // namespace vintora::browse

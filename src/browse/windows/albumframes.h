#pragma once
#include "shell/tbasechoicedbgrideditfr.h"
#include "shell/tbaseeditfr.h"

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

// A new album with its first issue and that issue's label, saved together or not at all.
class TAlbumInsertFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TAlbumInsertFR(QWidget* owner);
    AlbumFields fields;
    db::DataSet* taIssue;
    db::DataSet* taLabel;
    shell::TcoDBEdit *edIssueYear, *edIssueAdd, *edCatalogNumber, *edRemark;
    shell::TcoDBLookupCombo *cbLabel, *cbIssueKind;
    shell::TcoButton *btCase, *btQuote, *btLabel;
    void RefreshMasters();
    // Writes the album, its issue and (when it has a firm or a number) the label in one
    // transaction; a refusal leaves nothing written and the frame as it was.
    void saveAll();
    // The issue kind of an issue year: "info" for none or not a number, "LP" to 1990, "CD" after.
    static QString issueKindOfYear(const QString& year);
};
TAlbumInsertFR* OpenAlbumInsert(QWidget* owner, const QString& studio, const QString& title, const QString& year, int performerId,
                                Saved onSaved);

// The album search ("Альбом").
class TAlbumFindFR : public shell::TBASEChoiceDBGridEditFR {
    Q_OBJECT
public:
    TAlbumFindFR(QWidget* owner, bool topLeft);
};
TAlbumFindFR* OpenAlbumFind(QWidget* owner, bool topLeft, const QString& text, Saved onChoose);

// A medium of an album in the collection ("Носитель").
class TMediumEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TMediumEditFR(QWidget* owner);
    shell::TcoEdit *edPerformer, *edAlbumYear, *edAlbum;
    shell::TcoDBComboBox* cbKind;
    shell::TcoDBEdit *edNumber, *edYear;
    shell::TcoDBLookupCombo* cbFabricator;
    shell::TcoButton* btFabricator;
    shell::TcoDBCheckBox* cbSelf;
};
TMediumEditFR* OpenMediumEdit(QWidget* owner, int albumId, int mediumId, Saved onSaved);

// The firm search the album insert opens for a studio text (the firms-and-genres windows
// provide it).
using FirmFinder = std::function<void(QWidget* owner, bool rememberSynonym, const QString& text, Saved onChoose)>;
void setFirmFinder(FirmFinder finder);
// The firm list opened to pick a firm into a field of the window that asks (the
// firms-and-genres windows provide it).
using FirmListChooser = std::function<void(QWidget* caller, db::DataSet* dataSet, const QString& field)>;
void setFirmListChooser(FirmListChooser chooser);

} // namespace vintora::browse

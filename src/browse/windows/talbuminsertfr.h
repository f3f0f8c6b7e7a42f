#pragma once
#include "browse/windows/albumfields.h"

namespace vintora::browse {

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

} // namespace vintora::browse

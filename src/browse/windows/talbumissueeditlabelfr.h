#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoButton;
class TcoDBEdit;
class TcoDBLookupCombo;
} // namespace vintora::shell

namespace vintora::browse {

// A label of an issue ("Издатель"): the firm and its catalogue number.
class TAlbumIssueEditLabelFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TAlbumIssueEditLabelFR(QWidget* owner);

    shell::TcoDBLookupCombo* cbLabel;
    shell::TcoButton* btLabel; // the firm search
    shell::TcoDBEdit* edCatalogNumber;
};

// Opens owner's label frame on a label of the issue (-1: a new one, the issue's main label
// when main is set); saving hands onSaved the label's key.
TAlbumIssueEditLabelFR* OpenLabelEdit(QWidget* owner, bool main, int issueId, int labelId,
                                      std::function<void(const QVariant&)> onSaved);

} // namespace vintora::browse

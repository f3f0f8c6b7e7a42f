#pragma once
#include "browse/windows/frametools.h"
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoButton;
class TcoDBEdit;
class TcoDBLookupCombo;
class TcoDBCheckBox;
class TcoEdit;
}

namespace vintora::browse {

using Saved = std::function<void(const QVariant&)>;

// A lookup combo of the performers, by their names in list order.
shell::TcoDBLookupCombo* performerCombo(QWidget* parent, ui::DataSource* data, const char* field, const QString& empty);
// A performer's full name, for a frame's heading.
QString headerName(int performer);

// The genre search the genre frame opens (the firms-and-genres windows provide it): over owner,
// started with text, with rememberSynonym keeping "G|" + text as a synonym of the chosen genre.
using GenreFinder =
    std::function<shell::TBASEChoiceDBGridFR*(QWidget* owner, bool rememberSynonym, const QString& text, Saved onChoose)>;
void setGenreFinder(GenreFinder finder);
// Whether the firms-and-genres windows have set the finder.
bool hasGenreFinder();
// Opens the genre search through the finder; nullptr when none is set.
shell::TBASEChoiceDBGridFR* openGenreFinder(QWidget* owner, bool rememberSynonym, const QString& text, Saved onChoose);

} // namespace vintora::browse

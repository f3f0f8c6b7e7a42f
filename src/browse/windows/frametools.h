#pragma once
#include "shell/bases/tbasechoicedbgrideditfr.h"

#include <QString>
#include <QWidget>
#include <functional>

class QFormLayout;

namespace vintora::db {
class DataSet;
}
namespace vintora::ui {
class DataSource;
}
namespace vintora::shell {
class TBASEEditFR;
class TcoDBEdit;
class TcoDBLookupCombo;
class TcoEdit;
}

namespace vintora::browse {

// The one frame of a kind over owner, named name, created on first use and reused after.
template <class Frame, class... Args> Frame* frameOf(QWidget* owner, const char* name, Args... args)
{
    auto* f = owner->findChild<Frame*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!f) {
        f = new Frame(owner, args...);
        f->setObjectName(QString::fromLatin1(name));
    }
    return f;
}

// A data-aware edit of a field, named "ed" + field.
shell::TcoDBEdit* dbEdit(QWidget* parent, ui::DataSource* data, const char* field);
// The same for an editing frame's row, added to form under label.
shell::TcoDBEdit* formEdit(shell::TBASEEditFR* frame, QFormLayout* form, const char* field, const QString& label);

// A read-only box named name, added to form under label (a heading the frame fills).
shell::TcoEdit* readOnlyRow(QWidget* parent, QFormLayout* form, const char* name, const QString& label);

// A lookup combo of a field, named "cb" + field: keys from list's ID, shown by display.
shell::TcoDBLookupCombo* lookupCombo(QWidget* parent, ui::DataSource* data, const char* field, ui::DataSource* list,
                                    const char* display, const QString& empty);

// A source over a list of the lookup module (opened when closed), shared by every frame that
// shows that list.
ui::DataSource* lookupSource(db::DataSet& lookup);

// A search frame that can remember what it was asked for as a synonym (prefix + text) of the
// row chosen: the performer, firm and genre searches.
class TSynonymSearchFR : public shell::TBASEChoiceDBGridEditFR {
    Q_OBJECT
public:
    TSynonymSearchFR(QWidget* owner, bool topLeft, const QString& synonymPrefix);
    bool rememberSynonym = false;
    QString openingText;
    // Starts a search for text (empty: the clipboard's text) and shows the frame with the search
    // box focused; choosing keeps the synonym when asked to, then hands the key to onChoose.
    void start(bool remember, const QString& text, std::function<void(const QVariant&)> onChoose);

private:
    QString m_prefix;
};

} // namespace vintora::browse

#pragma once
#include "platform/db/dataset.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbaserootfr.h"

class QFormLayout;
class QLabel;

namespace vintora::shell {

// The base of record editors: one row of taData edited over the window. Save is enabled
// exactly while the row is being edited or inserted; empty texts are stored as null; the
// remembered field values fill a new row and are saved after each post.
class TBASEEditFR : public TBASERootFR {
    Q_OBJECT
public:
    using SavedKey = std::function<void(const QVariant& id)>;
    TBASEEditFR(QWidget* owner, SavedKey onSavedKey = {});

    TcoButton* btSave;
    QLabel* laTitle;
    db::DataSet* taData;
    ui::DataSource* dsData;

    std::function<void()> onAfterSave;
    SavedKey onSavedKey;
    std::function<void()> onAfterCancel;

    // The save button's work (also for tests): post, notify, close.
    void save();

    // How every editing frame builds itself: its size and title, the row of table it edits
    // (read by its key, written back to table; no table: the frame sets its own SQL), and the
    // form its rows are laid in, under the title band. Fields are added with the helpers of
    // the field frames' rooms or placed in the form by the frame.
    QFormLayout* setUpRows(const QString& title, int width, int height, const QString& table = {});
    // Opens the row with key id afresh; false when the catalogue has none (a new row is the
    // frame's to append).
    bool openRow(const QVariant& id);

protected:
    void cancelClicked() override;
    // Empty texts stored as null; remembered values fill a new row and are kept after a post.
    void hookRowRules(db::DataSet* dataSet);
};

} // namespace vintora::shell

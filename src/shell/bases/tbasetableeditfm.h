#pragma once
#include <functional>
#include "platform/db/dataset.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbaserootfm.h"

class QLabel;
class QLineEdit;
class QFormLayout;

namespace vintora::shell {

class TcoDBGridEh;

// A window that edits one dictionary table: the grid above, the edit panel laid over its
// bottom right while a row is inserted or edited, navigation and edit commands in the tool bar.
class TBASETableEditFM : public TBASERootFM {
    Q_OBJECT
public:
    explicit TBASETableEditFM(QWidget* parent = nullptr);

    TcoDBGridEh* grTable;
    QFrame* pnEdit;
    QLabel* laCaption;
    QFormLayout* editFields; // descendants add their field rows here
    QLineEdit* edFind;
    db::DataSet* taTable;
    ui::DataSource* dsTable;
    QAction *acDataFirst, *acDataPageUp, *acDataPrior, *acDataNext, *acDataPageDown, *acDataLast;
    QAction *acDataInsert, *acDataEdit, *acDataDelete, *acRefresh, *acDataPost, *acDataCancel, *imPrint;

    bool editing() const { return m_editing; }
    void SetEditing(bool on);
    // Deletes the current row without asking and stays next to it.
    void deleteRow();
    // After a save: the row in its place in the grid's order, scrolled into view.
    void placeSavedRow();
    // Asked before a delete typed in the grid (Ctrl+Delete); the default asks the user.
    std::function<bool()> confirmDelete;
    // A descendant's word on deleting the current row, by either way: false keeps it (it has
    // said why). Rows others depend on are asked about or refused here.
    std::function<bool()> beforeDelete;
    // A yes-or-no question and a message to the collector (tests answer them).
    std::function<bool(const QString& question)> askUser;
    std::function<void(const QString& message)> tellUser;
    // How many rows refer to the current row: a COUNT query with the row's key bound to :ID.
    int usesOfCurrent(const QString& countSql) const;
    // Positions on the first row whose find field (the first grid column unless a descendant
    // names another) starts with text.
    bool find(const QString& text);
    QString findField;
    void PlaceEditPanel();

protected:
    // The create step of a descendant, after it named the table: opens it and places the panel.
    void openTable();
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    int visibleRows() const;

private:
    void print();
    bool m_editing = false;
    bool m_fitting = false;
};

} // namespace vintora::shell

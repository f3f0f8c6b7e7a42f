/*
 * Implements the base of record editors: a one-row data set, a title, and a save button whose
 * enabled state follows whether that row is being edited. A descendant calls setUpRows to size the
 * frame, set the title and the row's SQL and get a form, then openRow to read the row by its key.
 * save posts the row, reports through onAfterSave or onSavedKey, then closes the data set and the
 * frame. cancelClicked cancels, closes and calls onAfterCancel.
 */
#include "shell/bases/tbaseeditfr.h"

#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/fielddefaults.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"

#include <QAction>
#include <QFormLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vintora::shell {

TBASEEditFR::TBASEEditFR(QWidget* owner, SavedKey savedKey)
    : TBASERootFR(owner)
    , onSavedKey(std::move(savedKey))
{
    auto* cat = catalogue::TdmComming::instance();
    // Without a catalogue instance the data set has no connection until a descendant gives it one.
    taData = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taData->setObjectName(QStringLiteral("taData"));
    dsData = new ui::DataSource(taData, this);
    laTitle = makeTitle(QStringLiteral("Заголовок"));
    content->insertWidget(0, laTitle);

    btSave = new TcoButton(QStringLiteral("Сохранить"), TBASEDataDM::ToolSave, this);
    btSave->setObjectName(QStringLiteral("btSave"));
    btSave->setToolTip(QStringLiteral("Записать введённые данные."));
    btSave->setFixedHeight(24);
    btSave->setMinimumWidth(110);
    btSave->setEnabled(false);
    blButton->insertWidget(1, btSave);
    connect(btSave, &QToolButton::clicked, this, &TBASEEditFR::save);
    // Ctrl+Enter saves as the button does, when it may.
    auto* post = new QAction(this);
    post->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // WidgetWithChildrenShortcut makes Ctrl+Enter fire only while focus is inside this frame.
    post->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(post);
    connect(post, &QAction::triggered, this, [this] {
        // Checking the button first keeps Ctrl+Enter from posting when no edit or insert is
        // pending.
        if (btSave->isEnabled())
            btSave->click();
    });

    // Save is re-evaluated on every state change of the source, which keeps it enabled exactly
    // while the row is being edited or inserted.
    connect(dsData, &ui::DataSource::stateChanged, this, [this] { btSave->setEnabled(taData->isEditing()); });
    hookRowRules(taData);
}

QFormLayout* TBASEEditFR::setUpRows(const QString& title, int width, int height, const QString& table)
{
    resize(width, height);
    laTitle->setText(title);
    // For table Artists this gives SELECT * FROM Artists WHERE ID = :ID, and the second argument
    // names the table that posts write to.
    if (!table.isEmpty())
        taData->setSql(QStringLiteral("SELECT * FROM %1 WHERE ID = :ID").arg(table), table);
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    return form;
}

bool TBASEEditFR::openRow(const QVariant& id)
{
    return db::openRow(*taData, id);
}

void TBASEEditFR::hookRowRules(db::DataSet* dataSet)
{
    // Runs before every post, so empty strings reach the database as null.
    connect(dataSet, &db::DataSet::beforePost, this, [dataSet] { db::nullEmptyTexts(*dataSet); });
    connect(dataSet, &db::DataSet::afterInsert, this,
            [this, dataSet] { db::loadFieldDefaults(*dataSet, db::defaultsValueName(this, dataSet)); });
    connect(dataSet, &db::DataSet::afterPost, this,
            [this, dataSet] { db::saveFieldDefaults(*dataSet, db::defaultsValueName(this, dataSet)); });
}

void TBASEEditFR::save()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        taData->post();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // The cursor is restored before rethrowing, so a failed post does not leave the wait
        // cursor set.
        throw; // the frame stays open; the reporter shows why
    }
    // onAfterSave takes precedence. Otherwise onSavedKey gets the value of the row's first field,
    // and only when the set has fields at all.
    if (onAfterSave)
        onAfterSave();
    else if (onSavedKey && taData->fieldCount() > 0)
        onSavedKey(taData->value(0));
    // An error while closing is swallowed: the row is already posted, so the frame still closes
    // and the cursor is restored.
    try {
        taData->close();
    } catch (...) {
    }
    CloseFrame();
    QApplication::restoreOverrideCursor();
}

void TBASEEditFR::cancelClicked()
{
    // Cancelling drops an unposted edit or insert before the set is closed.
    if (taData->isActive())
        taData->cancel();
    taData->close();
    if (onAfterCancel)
        onAfterCancel();
    CloseFrame();
}

} // namespace vintora::shell

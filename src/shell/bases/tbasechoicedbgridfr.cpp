/*
 * Builds a frame that lists the rows of a read-only data set in a grid and hands back the key of
 * the row the user picks. The constructor wires together the data set, the grid, the insert, edit
 * and delete actions with their buttons, and the choose button. Enter or a double-click on the
 * grid goes through chooseCurrent, which calls choose only when the frame is open and the current
 * row has a key. choose reads the key first, then calls onChoice if it is set and onChosenKey
 * otherwise, closes the frame and finally passes the same key to onAfterClose. Cancel calls
 * onCancel and closes.
 */
#include "shell/bases/tbasechoicedbgridfr.h"

#include "catalogue/tdmcomming.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vintora::shell {

TBASEChoiceDBGridFR::TBASEChoiceDBGridFR(QWidget* owner) : TBASERootFR(owner)
{
    resize(445, 261);
    setAnchors(Qt::TopEdge | Qt::RightEdge);
    auto* cat = catalogue::TdmComming::instance();
    // Without a catalogue instance the data set gets no connection, but it is still created so the
    // grid and the enabled rules below can bind to it.
    taChoice = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taChoice->setObjectName(QStringLiteral("taChoice"));
    taChoice->setReadOnly(true);
    dsChoice = new ui::DataSource(taChoice, this);

    laTitle = makeTitle(QStringLiteral("Заголовок"));
    content->addWidget(laTitle);
    grChoice = new TcoDBGridEh(this);
    grChoice->setObjectName(QStringLiteral("grChoice"));
    grChoice->setDataSource(dsChoice);
    grChoice->setSelectionBehavior(QAbstractItemView::SelectRows);
    content->addWidget(grChoice, 1);

    alChoice = new ui::ActionList(this);
    acInsert = alChoice->add(QStringLiteral("acInsert"), QStringLiteral("Добавить"));
    acInsert->setToolTip(QStringLiteral("Добавить строку в список."));
    acEdit = alChoice->add(QStringLiteral("acEdit"), QStringLiteral("Изменить"));
    acEdit->setToolTip(QStringLiteral("Изменить строку списка."));
    acDelete = alChoice->add(QStringLiteral("acDelete"), QStringLiteral("Удалить"));
    acDelete->setToolTip(QStringLiteral("Удалить строку из списка."));
    // Starts disabled; from here on, the enabled rules below decide its state whenever the action
    // list updates.
    acDelete->setEnabled(false);
    alChoice->setEnabledRule(acInsert, [this] { return taChoice->isActive(); });
    alChoice->setEnabledRule(acEdit, [this] { return taChoice->isActive() && taChoice->recordCount() > 0; });
    alChoice->setEnabledRule(acDelete,
                             [this] { return taChoice->isActive() && taChoice->recordCount() > 0; });
    // The buttons follow the list at once (a search re-runs it on every keystroke).
    connect(dsChoice, &ui::DataSource::dataChanged, alChoice, &ui::ActionList::update);

    auto bound = [this](QAction* a, int icon) {
        // The icon lives on the action: a bound button takes the action's look on every change.
        a->setIcon(TBASEDataDM::toolIcon(icon));
        auto* b = new TcoButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
        return b;
    };
    btAppend = bound(acInsert, TBASEDataDM::ToolInsert);
    btAppend->setObjectName(QStringLiteral("btAppend"));
    btEdit = bound(acEdit, TBASEDataDM::ToolEdit);
    btEdit->setObjectName(QStringLiteral("btEdit"));
    btDelete = bound(acDelete, TBASEDataDM::ToolDelete);
    btDelete->setObjectName(QStringLiteral("btDelete"));
    // Insert, edit and delete at the bottom left; choose and cancel at the right.
    blButton->insertWidget(0, btAppend);
    blButton->insertWidget(1, btEdit);
    blButton->insertWidget(2, btDelete);
    btChoice = new TcoButton(QStringLiteral("Выбрать"), TBASEDataDM::ToolPost, this);
    btChoice->setObjectName(QStringLiteral("btChoice"));
    // count() - 1 puts the choose button just ahead of the layout's last item, so the base frame's
    // last button stays rightmost.
    blButton->insertWidget(blButton->count() - 1, btChoice);
    connect(btChoice, &QToolButton::clicked, this, &TBASEChoiceDBGridFR::choose);
    connect(grChoice, &TcoDBGridEh::rowDoubleClicked, this, &TBASEChoiceDBGridFR::chooseCurrent);
    // The grid's keys pass through this frame first, so Enter chooses a row instead of reaching
    // the grid's own key handling.
    grChoice->installEventFilter(this);
}

bool TBASEChoiceDBGridFR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grChoice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only a plain Enter chooses and is consumed. With any modifier, such as Ctrl+Enter, the
        // key goes on to the base filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !static_cast<QKeyEvent*>(event)->modifiers()) {
            chooseCurrent();
            return true;
        }
    }
    return TBASERootFR::eventFilter(watched, event);
}

void TBASEChoiceDBGridFR::chooseCurrent()
{
    // A closed frame chooses nothing. A null key (list closed, empty or without the key field)
    // also means there is nothing to choose.
    if (isOpen() && !chosenKey().isNull())
        choose();
}

QVariant TBASEChoiceDBGridFR::chosenKey() const
{
    // Returns a null QVariant in these cases. For example, if keyField is left as ID but the list
    // selects only Name, the key is null.
    if (!taChoice->isActive() || taChoice->isEmpty() || !taChoice->hasField(keyField))
        return {};
    return taChoice->value(keyField);
}

void TBASEChoiceDBGridFR::choose()
{
    // The key is read before CloseFrame, so onAfterClose receives the key of the row that was
    // chosen, whatever closing does to the list.
    const QVariant key = chosenKey();
    // onChoice takes precedence: when it is set, onChosenKey is not called, even though the key
    // was already read.
    if (onChoice)
        onChoice(this);
    else if (onChosenKey)
        onChosenKey(key);
    CloseFrame();
    if (onAfterClose)
        onAfterClose(key);
}

void TBASEChoiceDBGridFR::cancelClicked()
{
    if (onCancel)
        onCancel();
    // The frame closes whether or not onCancel is set.
    CloseFrame();
}

} // namespace vintora::shell

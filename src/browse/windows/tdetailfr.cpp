/*
 * Builds the part every detail frame shares: a data set over the catalogue connection, a tool bar
 * (back, find, copy, refresh, "Выполнить", save, cancel) and four context buttons. Enabling and
 * visibility are rules registered on alMain and re-applied by alMain->update(), which copyBackList
 * and focusMoved call after they change state. The back menu is a copy of the window's pmBack,
 * rebuilt by copyBackList each time SetDetailIdentity stores a new object, and its entries call
 * the window's BackClick. The focusChanged connection, made in the constructor and cut in the
 * destructor, moves the bound context actions onto the four buttons. saveLayout and loadLayout
 * keep the run button's action by object name.
 */
#include "browse/windows/tdetailfr.h"

#include "browse/windows/tdetailfm.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/bases/tbaserootfm.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace vintora::browse {

using shell::TBASEDataDM;

TDetailFR::TDetailFR(TDetailFM* owner)
    : TBASERootClientFR(owner)
{
    auto* cat = catalogue::TdmComming::instance();
    // Without a TdmComming instance the data set is created with a null connection.
    taData = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taData->setObjectName(QStringLiteral("taData"));
    dsData = new ui::DataSource(taData, this);

    // "Назад": the button goes to the top of the back list, its menu to any entry.
    backMenu = new QMenu(this);
    backMenu->setToolTipsVisible(true);
    acBackList = alMain->add(QStringLiteral("acBackList"), QStringLiteral("Назад"), QStringLiteral("Detail"));
    acBackList->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolBack));
    acBackList->setToolTip(QStringLiteral("Предыдущие детализации."));
    // The rule keeps the button disabled while the menu is empty; the handler checks again itself,
    // so a trigger with an empty menu does nothing.
    alMain->setEnabledRule(acBackList, [this] { return !backMenu->actions().isEmpty(); });
    connect(acBackList, &QAction::triggered, this, [this] {
        if (!backMenu->actions().isEmpty())
            backMenu->actions().first()->trigger();
    });
    imBackList = new QToolButton(this);
    imBackList->setObjectName(QStringLiteral("imBackList"));
    imBackList->setDefaultAction(acBackList);
    imBackList->setMenu(backMenu);
    // MenuButtonPopup: the main part runs acBackList, the arrow opens backMenu.
    imBackList->setPopupMode(QToolButton::MenuButtonPopup);
    imBackList->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Every widget and action goes in before spExit, so the buttons appear left of it in the order
    // they are inserted.
    tbMain->insertWidget(spExit, imBackList);

    imFind = addAbsent("imFind", QStringLiteral("Поиск"), TBASEDataDM::ToolFind);
    imFind->setToolTip(QStringLiteral("Поиск."));
    // ObjectID starts at -1, so copy stays disabled until an object with a positive ID is set.
    // Shift is read when the action runs, not from the triggering event: with ID 42 and title
    // "Abc" Shift gives "42 = Abc".
    imCopy = addAction("imCopy", QStringLiteral("Копировать"), TBASEDataDM::ToolEdit, [this] { return ObjectID > 0; }, [this] {
        QApplication::clipboard()->setText(copyText(QApplication::queryKeyboardModifiers() & Qt::ShiftModifier));
    });
    imCopy->setIcon(TBASEDataDM::namedIcon("edit-copy"));
    imCopy->setToolTip(QStringLiteral("Копировать в буфер обмена название."));
    acDataObject = addAbsent("acDataObject", QString(), TBASEDataDM::ToolEdit);
    acDataRefresh = addAction("acDataRefresh", QString(), TBASEDataDM::ToolRefresh, [] { return true; }, {});
    acDataRefresh->setToolTip(QStringLiteral("Обновление данных."));
    // Refresh is hidden while taData is being edited, which is exactly when save and cancel are
    // shown, so only one of the two sets is visible.
    alMain->setRule(acDataRefresh, [this](QAction* a) { a->setVisible(!taData->isEditing()); });

    doMenu = new QMenu(this);
    doMenu->setToolTipsVisible(true);
    imDo = new QToolButton(this);
    imDo->setObjectName(QStringLiteral("imDo"));
    imDo->setText(QStringLiteral("Выполнить"));
    imDo->setMenu(doMenu);
    imDo->setPopupMode(QToolButton::MenuButtonPopup);
    imDo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    imDo->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolRoot));
    tbMain->insertWidget(spExit, imDo);
    connect(imDo, &QToolButton::clicked, this, [this] {
        // m_doAction is a QPointer, so a deleted action reads as null and the click does nothing.
        if (m_doAction && m_doAction->isEnabled())
            m_doAction->trigger();
    });

    // No enabling rule is given, so post and cancel stay enabled; only their visibility follows
    // the editing state.
    acDataPost = addAction("acDataPost", QStringLiteral("Сохранить"), TBASEDataDM::ToolPost, {}, [this] { taData->post(); });
    acDataCancel = addAction("acDataCancel", QStringLiteral("Отменить"), TBASEDataDM::ToolCancel, {}, [this] { taData->cancel(); });
    for (QAction* a : {acDataPost, acDataCancel}) {
        alMain->setRule(a, [this](QAction* x) { x->setVisible(taData->isEditing()); });
        // widgetForAction finds the tool button made when addAction put the action on the tool
        // bar.
        if (auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    acDataPost->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    acDataCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // With this context and the actions added to the frame itself, Ctrl+Return, Ctrl+Enter
    // (keypad) and Escape work only while the focus is inside this frame.
    acDataPost->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    acDataCancel->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QWidget::addAction(acDataPost);
    QWidget::addAction(acDataCancel);

    // Four buttons whose actions follow the focus.
    tbMain->insertSeparator(spExit);
    // Each button goes in through a holder action that hides and shows it; the holder is kept as a
    // property so focusMoved can find it. NoFocus matters: a button that took the focus would make
    // focusMoved find no bound control and empty the buttons as they are clicked.
    for (const char* name : {"imInsert", "imEdit", "imClipboard", "imDelete"}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFocusPolicy(Qt::NoFocus);
        QAction* holder = tbMain->insertWidget(spExit, b);
        b->setProperty("holder", QVariant::fromValue(static_cast<QObject*>(holder)));
        holder->setVisible(false);
        m_contextButtons << b;
    }
    // Kept so the destructor can cut the link before the frame's members are destroyed.
    m_focusLink = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

TDetailFR::~TDetailFR()
{
    disconnect(m_focusLink);
}

TDetailFM* TDetailFR::detailWindow() const
{
    // The constructor takes a TDetailFM as owner, which this cast relies on.
    return static_cast<TDetailFM*>(owner());
}

QAction* TDetailFR::addAction(const char* name, const QString& caption, int icon, std::function<bool()> enabled,
                              std::function<void()> run)
{
    QAction* a = alMain->add(QString::fromLatin1(name), caption, QStringLiteral("Detail"));
    // A negative icon means no icon; an empty enabled or run function means no rule or no handler.
    if (icon >= 0)
        a->setIcon(TBASEDataDM::toolIcon(icon));
    if (enabled)
        alMain->setEnabledRule(a, std::move(enabled));
    if (run)
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    static const QStringList onToolBar = {QStringLiteral("imFind"), QStringLiteral("imCopy"), QStringLiteral("acDataObject"),
                                          QStringLiteral("acDataRefresh"), QStringLiteral("acDataPost"), QStringLiteral("acDataCancel")};
    // Only these names get a tool bar button; the rest are actions in alMain alone.
    if (onToolBar.contains(QLatin1String(name)))
        tbMain->insertAction(spExit, a);
    return a;
}

QAction* TDetailFR::addAbsent(const char* name, const QString& caption, int icon)
{
    // Always disabled; the "absent" property marks it as such.
    QAction* a = addAction(name, caption, icon, [] { return false; }, {});
    a->setProperty("absent", true);
    return a;
}

void TDetailFR::setTitle(const QString& title)
{
    Title = title;
    // An empty title leaves Title empty but captions the window "Детализация".
    if (owner())
        owner()->setWindowTitle(title.isEmpty() ? QStringLiteral("Детализация") : title);
}

void TDetailFR::SetDetailIdentity(const QString& kind, int id, const QString& title, const QString& position)
{
    Kind = kind;
    ObjectID = id;
    Position = position;
    setTitle(title);
    // Done last, so each newly shown object carries the window's back list as it is at that
    // moment.
    copyBackList();
}

void TDetailFR::copyBackList()
{
    // The old copies are parented to backMenu, so clearing it deletes them.
    backMenu->clear();
    TDetailFM* w = detailWindow();
    if (!w)
        return;
    for (QAction* item : w->pmBack->actions()) {
        auto* copy = new QAction(item->text(), backMenu);
        // BackClick receives this copy, not the pmBack item, and the copy carries the original's
        // name after the "TB2Item_" prefix.
        copy->setObjectName(QStringLiteral("TB2Item_") + item->objectName());
        backMenu->addAction(copy);
        connect(copy, &QAction::triggered, w, [w, copy] { w->BackClick(copy); });
    }
    // Re-applies the rules, so acBackList follows whether the menu is now empty.
    alMain->update();
}

QString TDetailFR::copyText(bool shift) const
{
    return shift ? QString::number(ObjectID) + QStringLiteral(" = ") + Title : Title;
}

void TDetailFR::setDoAction(QAction* action)
{
    // The button names its command and runs it; its menu stays open to every other command
    // even while this one cannot run.
    m_doAction = action;
    // A null action puts back the caption "Выполнить"; the tool tip is "Выполнить" either way.
    imDo->setText(action ? action->text() : QStringLiteral("Выполнить"));
    imDo->setToolTip(QStringLiteral("Выполнить"));
}

bool TDetailFR::baseRule() const
{
    // False when the set is closed, has no row, or has an insert or edit pending.
    return taData->isActive() && !taData->isEmpty() && !taData->isEditing();
}

void TDetailFR::bindContext(QWidget* control, const QList<QAction*>& actions)
{
    // The control is held by QPointer so a deleted control no longer matches. Null entries stay in
    // the list, keeping the n-th action on the n-th button, but are not registered or hidden.
    m_context << qMakePair(QPointer<QWidget>(control), actions);
    for (QAction* a : actions)
        if (a) {
            m_contextActions << a;
            a->setVisible(false);
        }
}

bool TDetailFR::hasFocusIn(const QWidget* control) const
{
    const QWidget* f = QApplication::focusWidget();
    // False for a null control or when nothing has the focus.
    return control && f && (f == control || control->isAncestorOf(f));
}

void TDetailFR::focusMoved(QWidget* now)
{
    // Focus outside this frame leaves the buttons as they were.
    if (!now || now->window() != window() || !isAncestorOf(now))
        return;
    const QList<QAction*>* bound = nullptr;
    // The loop does not stop at a match: when nested controls both hold the focus, the one bound
    // last wins.
    for (const auto& [control, actions] : m_context)
        if (control && (control == now || control->isAncestorOf(now)))
            bound = &actions;
    for (QAction* a : m_contextActions)
        a->setVisible(bound && bound->contains(a));
    for (qsizetype i = 0; i < m_contextButtons.size(); ++i) {
        QToolButton* b = m_contextButtons[i];
        // Action i goes to button i; with two bound actions, buttons 3 and 4 get none and their
        // holders are hidden.
        QAction* a = bound && i < bound->size() ? bound->at(i) : nullptr;
        auto* holder = qobject_cast<QAction*>(b->property("holder").value<QObject*>());
        // A button holds only the action of the control with the focus: each setDefaultAction
        // adds one, and a button of several actions grows a menu.
        for (QAction* old : b->actions())
            if (old != a)
                b->removeAction(old);
        // Set only when it changes; with no action the button is left with none and hidden.
        if (a && b->defaultAction() != a)
            b->setDefaultAction(a);
        if (holder)
            holder->setVisible(a != nullptr);
    }
    alMain->update();
}

void TDetailFR::saveLayout(QVariantMap& values) const
{
    // Without a run action nothing is written, so the stored value stays absent.
    if (m_doAction)
        values.insert(QStringLiteral("DoAction"), m_doAction->objectName());
}

void TDetailFR::loadLayout(const QVariantMap& values)
{
    const QString name = values.value(QStringLiteral("DoAction")).toString();
    // An empty or unknown name leaves the current run action as it is.
    if (QAction* a = name.isEmpty() ? nullptr : alMain->action(name))
        setDoAction(a);
}

} // namespace vintora::browse

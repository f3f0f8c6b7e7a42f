/*
 * Implements the common top-level window. The constructor builds the central frame, the fixed tool
 * bar with the command-menu button and the Root actions for returning a value and going back, then
 * adds the window to a process-wide registry. The command menu is cloned from the main form's
 * execute menu, and follow() keeps each cloned entry in step with its source action.
 * SetReturnTarget stores a calling window and field, and acBack writes the value from
 * m_returnedValue into that field before raising the caller. Layout is read once on first show and
 * written on close or in the destructor, while move and resize events keep the frame within the
 * screen's free area.
 */
#include "shell/bases/tbaserootfm.h"

#include "platform/db/dataset.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/layoutstore.h"
#include "shell/app/tmainfm.h"
#include "shell/app/tvintoraapplication.h"
#include "shell/bases/tbasedatadm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vintora::shell {

namespace {
// A function-local static, so the list exists on first use whatever the static initialisation
// order. The constructor appends to it and the destructor removes from it, so it holds each window
// constructed and not yet destroyed.
QList<TBASERootFM*>& registry()
{
    static QList<TBASERootFM*> list;
    return list;
}

// A menu entry of a window's copy: follows its central action, except that a window may
// disable its own entry.
void follow(QAction* copy, QAction* source)
{
    // Copies every visible property of source onto copy. The copy is enabled only while the source
    // is enabled and the copy's ownCommand property is false, so an entry switched off by
    // DisableOwnCommand stays off when its source is enabled again.
    auto sync = [copy, source] {
        copy->setText(source->text());
        copy->setToolTip(source->toolTip());
        copy->setIcon(source->icon());
        copy->setVisible(source->isVisible());
        copy->setCheckable(source->isCheckable());
        copy->setChecked(source->isChecked());
        copy->setShortcut(source->shortcut());
        copy->setEnabled(source->isEnabled() && !copy->property("ownCommand").toBool());
    };
    sync();
    // Runs again on every change of the source, with copy as the context object, so the connection
    // ends when the copy is deleted.
    QObject::connect(source, &QAction::changed, copy, sync);
    // Triggering the copy triggers the central action, so whatever is connected to that action
    // runs.
    QObject::connect(copy, &QAction::triggered, source, [source] { source->trigger(); });
    // Stored so that DisableOwnCommand can find the copies bound to a given action.
    copy->setProperty("sourceAction", QVariant::fromValue(static_cast<QObject*>(source)));
}
} // namespace

TBASERootFM::TBASERootFM(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
{
    // The window deletes itself once closed, so the destructor runs after closeEvent and sees
    // m_layoutStored already set.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    pnBase = new QFrame(this);
    pnBase->setObjectName(QStringLiteral("pnBase"));
    auto* baseLayout = new QVBoxLayout(pnBase);
    baseLayout->setContentsMargins(4, 4, 4, 4);
    setCentralWidget(pnBase);

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, tbMain);

    alMain = new ui::ActionList(this);
    acBack = alMain->add(QStringLiteral("acBack"), QStringLiteral("Вернуть"), QStringLiteral("Root"));
    acBack->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolBack));
    acBack->setEnabled(false);
    acHelp = alMain->add(QStringLiteral("acHelp"), QStringLiteral("Помощь"), QStringLiteral("Root"));
    acHelp->setShortcut(QKeySequence(Qt::Key_F1));
    acHelp->setVisible(false);
    acBackForm = alMain->add(QStringLiteral("acBackForm"), QStringLiteral("Вернуться"), QStringLiteral("Root"));
    // The rules read guarded pointers, so if the caller or its data set is destroyed the command
    // becomes unavailable.
    alMain->setEnabledRule(acBack, [this] { return m_callingField.isSet(); });
    alMain->setEnabledRule(acBackForm, [this] { return !m_callingWindow.isNull(); });
    // Writes the returned value only when a value function and a field are both set, then brings
    // the caller back. It clears both targets so a return happens once.
    connect(acBack, &QAction::triggered, this, [this] {
        if (m_returnedValue && m_callingField.isSet())
            ReturnValue(m_returnedValue());
        if (m_callingWindow) {
            m_callingWindow->show();
            m_callingWindow->raise();
        }
        m_callingWindow = nullptr;
        m_callingField = {};
    });
    connect(acBackForm, &QAction::triggered, this, [this] {
        if (m_callingWindow) {
            m_callingWindow->show();
            m_callingWindow->raise();
        }
        m_callingWindow = nullptr;
    });

    rootMenu = new QMenu(this);
    imRootEx = new QToolButton(this);
    imRootEx->setObjectName(QStringLiteral("imRootEx"));
    imRootEx->setToolTip(QStringLiteral("Выполнение модулей программы."));
    imRootEx->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolRoot));
    imRootEx->setMenu(rootMenu);
    imRootEx->setPopupMode(QToolButton::InstantPopup);
    tbMain->addWidget(imRootEx);
    tbMain->addSeparator();
    tbMain->addAction(acBack);
    if (auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(acBack)))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbMain->addSeparator();
    tbMain->addAction(acHelp);
    addAction(acHelp);
    // Runs only when the main form exists and has an execute menu; otherwise rootMenu stays empty.
    if (TMainFM* main = TMainFM::instance(); main && main->pmExecute())
        CopyMenuToToolbar(rootMenu, main->pmExecute());
    setWindowIcon(QApplication::windowIcon());
    registry() << this;
}

TBASERootFM::~TBASERootFM()
{
    // Removed first, so windows() no longer lists a window that is being destroyed.
    registry().removeAll(this);
    // A window deleted without being closed keeps its place and size; by now only this base is
    // left of it, so its section is the one remembered when it was shown.
    if (m_layoutLoaded && !m_layoutStored)
        ui::LayoutStore::write(m_layoutSection, ui::LayoutStore::windowProperties(this));
}

QList<TBASERootFM*> TBASERootFM::windows()
{
    return registry();
}

QString TBASERootFM::componentName() const
{
    // The class is only known once the descendant is constructed, so the name is taken late.
    QString cls = QString::fromLatin1(metaObject()->className());
    // For vintora::shell::TPerformerListFM, lastIndexOf finds the final colon, and +2 skips it and
    // the T, giving PerformerListFM. Without a namespace the index is -1, so only the first
    // character is dropped.
    return cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 2);
}

QString TBASERootFM::layoutSection() const
{
    QString s = componentName();
    // Drops the last two characters: PerformerListFM gives PerformerList.
    s.chop(2);
    return s;
}

void TBASERootFM::CopyMenuToToolbar(QMenu* target, const QMenu* source)
{
    // Clearing first makes a repeated call replace the entries instead of appending to them;
    // clear() deletes the actions the menu owns.
    target->clear();
    for (QAction* item : source->actions()) {
        if (item->isSeparator()) {
            target->addSeparator();
        } else if (item->menu()) {
            // Sub-menus are rebuilt as new menus and filled recursively, so only leaf items are
            // bound to source actions.
            QMenu* sub = target->addMenu(item->icon(), item->text());
            sub->menuAction()->setObjectName(QStringLiteral("TB2Item_") + item->objectName());
            sub->setToolTipsVisible(true);
            CopyMenuToToolbar(sub, item->menu());
        } else {
            auto* copy = new QAction(target);
            copy->setObjectName(QStringLiteral("TB2Item_") + item->objectName());
            target->addAction(copy);
            follow(copy, item);
        }
    }
    target->setToolTipsVisible(true);
}

void TBASERootFM::DisableOwnCommand(QAction* action)
{
    // The std::function lets the lambda call itself through walk, which it captures by reference
    // and which lives until walk(rootMenu) returns.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (a->property("sourceAction").value<QObject*>() == action) {
                // Set before disabling, so when follow() re-syncs this entry after a later source
                // change it stays disabled.
                a->setProperty("ownCommand", true);
                a->setEnabled(false);
            }
        }
    };
    walk(rootMenu);
}

void TBASERootFM::SetReturnTarget(QWidget* callingWindow, const FieldRef& callingField)
{
    m_callingWindow = callingWindow;
    m_callingField = callingField;
    // The tool tip names the caller's caption and the field's display label, falling back to the
    // raw field name when the data set has no such field.
    if (callingWindow && callingField.isSet()) {
        QString label = callingField.field;
        if (callingField.dataSet->hasField(callingField.field))
            label = callingField.dataSet->fieldDef(callingField.field).displayLabel;
        acBack->setToolTip(QStringLiteral("Вернуть в форму \"%1\"\r\nзначение для поля \"%2\"").arg(callingWindow->windowTitle(), label));
    }
    alMain->update();
}

void TBASERootFM::ReturnValue(const QVariant& value)
{
    if (!m_callingField.isSet())
        return;
    // If entering edit mode or setting the value throws, the exception is swallowed and both
    // targets are cleared, so acBack no longer offers this field.
    try {
        db::ensureEditing(*m_callingField.dataSet);
        m_callingField.dataSet->setValue(m_callingField.field, value);
    } catch (...) {
        m_callingWindow = nullptr;
        m_callingField = {};
    }
}

QRect TBASERootFM::keepOnScreen(const QRect& frame, const QSize& screen, bool normalState)
{
    QRect r = frame;
    // A left edge more than 10 pixels off the left, or past the right edge, is reset to 10; the
    // top edge is treated the same way below.
    if (r.left() < -10 || r.left() > screen.width())
        r.moveLeft(10);
    if (r.top() < -10 || r.top() > screen.height())
        r.moveTop(10);
    // Only a window in its normal state is pulled fully inside. On a 1280×1000 screen, a 400-wide
    // frame at x=1200 ends at 1600, so it moves to x=10. A 1400-wide frame would still end at 1410
    // there, so it is narrowed to 1260.
    if (normalState) {
        if (r.right() + 1 > screen.width()) {
            r.moveLeft(10);
            if (r.right() + 1 > screen.width())
                r.setWidth(screen.width() - 20);
        }
        if (r.bottom() + 1 > screen.height()) {
            r.moveTop(10);
            if (r.bottom() + 1 > screen.height())
                r.setHeight(screen.height() - 20);
        }
    }
    return r;
}

void TBASERootFM::stayOnScreen()
{
    // m_adjusting stops the move and resize below from re-entering through moveEvent and
    // resizeEvent.
    if (m_adjusting || !isVisible() || !screen())
        return;
    // Measured against the part of the screen that panels leave free, wherever that screen lies.
    const QRect free = screen()->availableGeometry();
    const QRect now = frameGeometry();
    // keepOnScreen works from a 0,0 origin, so the frame is shifted by the free area's top-left
    // corner and the result is shifted back.
    const QRect want = keepOnScreen(now.translated(-free.topLeft()), free.size(), windowState() == Qt::WindowNoState)
                           .translated(free.topLeft());
    if (want == now)
        return;
    m_adjusting = true;
    move(want.topLeft());
    // The frame sizes differ by the required amount, and that same difference is applied through
    // resize(), which takes the client size.
    if (want.size() != now.size())
        resize(size() + (want.size() - now.size()));
    m_adjusting = false;
}

void TBASERootFM::saveLayout(QVariantMap&) const {}
void TBASERootFM::loadLayout(const QVariantMap&) {}

void TBASERootFM::storeLayout()
{
    QVariantMap v = ui::LayoutStore::windowProperties(this);
    saveLayout(v);
    ui::LayoutStore::write(layoutSection(), v);
    // Lets the destructor know the layout is already written.
    m_layoutStored = true;
}

void TBASERootFM::showEvent(QShowEvent* event)
{
    // Named on show, when the descendant's class is fully constructed.
    if (objectName().isEmpty())
        setObjectName(componentName());
    if (!m_layoutLoaded) {
        m_layoutLoaded = true;
        // Kept now because by the time the destructor runs, metaObject() reports only this base
        // class.
        m_layoutSection = layoutSection();
        const QVariantMap v = ui::LayoutStore::read(layoutSection());
        ui::LayoutStore::applyWindowProperties(this, v);
        // Without a place of its own the window manager's placement may put part of a large
        // window below the screen's edge: it is centred on the screen's free area instead.
        if (!testAttribute(Qt::WA_Moved) && screen()) {
            const QRect free = screen()->availableGeometry();
            move(free.center() - QPoint(width() / 2, height() / 2));
        }
        loadLayout(v);
    }
    QMainWindow::showEvent(event);
    // A stored or designed place may lie off this screen; the frame is known once shown.
    stayOnScreen();
    // Checked again once control returns to the event loop, in case the frame geometry changes
    // after the show is processed.
    QTimer::singleShot(0, this, &TBASERootFM::stayOnScreen);
}

void TBASERootFM::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // A rejected close stores nothing and does not end the program.
    if (!event->isAccepted())
        return;
    storeLayout();
    // The registry still holds this window until the destructor runs, so the loop looks for any
    // other entry; when none remains, the application is terminated.
    bool others = false;
    for (TBASERootFM* w : registry())
        others = others || w != this;
    if (!others)
        TVintoraApplication::terminate();
}

void TBASERootFM::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Every move, including one made by the user, is brought back inside the free area.
    stayOnScreen();
}

void TBASERootFM::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    stayOnScreen();
}

} // namespace vintora::shell

#include "browse/windows/tdetailfm.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/tdetailfr.h"
#include "catalogue/detailkey.h"
#include "catalogue/tdmcomming.h"
#include "platform/os/settings.h"
#include "shell/app/tcoerror.h"
#include "shell/app/tdmcommingactions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace vintora::browse {

namespace {
QPointer<TDetailFM> g_window;

QHash<QChar, TDetailFM::Opener>& openers()
{
    static QHash<QChar, TDetailFM::Opener> map;
    return map;
}

// The number in text from its second character on; -1 when it is not one.
int idOf(const QString& text)
{
    bool ok = false;
    const int id = text.mid(1).toInt(&ok);
    return ok ? id : -1;
}

} // namespace

void TDetailFM::registerOpener(QChar kind, Opener opener)
{
    openers().insert(kind, std::move(opener));
}

bool TDetailFM::hasOpener(QChar kind)
{
    return openers().contains(kind);
}

TDetailFM::TDetailFM(QWidget* parent)
    : TBASERootFM(parent)
{
    setObjectName(QStringLiteral("DetailFM"));
    setWindowTitle(QStringLiteral("Детализация"));
    resize(960, 680);
    pmBack = new QMenu(this);
    // Alt+Left and the mouse's back button go back as "Назад" does.
    auto* back = new QAction(this);
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    back->setShortcutContext(Qt::WindowShortcut);
    addAction(back);
    connect(back, &QAction::triggered, this, [this] {
        if (m_current && m_current->isVisible() && m_current->isEnabled() && m_current->acBackList->isEnabled())
            m_current->acBackList->trigger();
    });
    qApp->installEventFilter(this);
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acDetail")));
}

TDetailFM::~TDetailFM()
{
    qApp->removeEventFilter(this);
    try {
        SaveBackList();
    } catch (...) {
        // The window goes in any case; the history is only lost for the next run.
    }
}

void TDetailFM::closeEvent(QCloseEvent* event)
{
    // Closing keeps a note or picture being edited; when the catalogue refuses it, the window
    // stays open with the edit and the reason is shown.
    if (m_current && m_current->taData->isEditing()) {
        try {
            m_current->taData->post();
        } catch (const std::exception& e) {
            event->ignore();
            if (auto* reporter = shell::TcoError::installed())
                reporter->handle(this, QStringLiteral("Exception"), QString::fromUtf8(e.what()));
            return;
        }
    }
    TBASERootFM::closeEvent(event);
    // Saved at the close: at the program's end the window is not destroyed before the process.
    if (event->isAccepted())
        SaveBackList();
}

TDetailFM* TDetailFM::instance()
{
    return g_window.data();
}

bool TDetailFM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && m_current && m_current->isEnabled() && m_current->acBackList->isEnabled()) {
            m_current->acBackList->trigger();
            return true;
        }
    }
    return TBASERootFM::eventFilter(watched, event);
}

void TDetailFM::NavigateDetail(const QString& kind, int id, const QString& position)
{
    // An edit frame open over the object keeps it.
    if (m_current && !m_current->isEnabled())
        return;
    // A note or picture being edited is saved before its object is left (a refused save
    // raises here and the object stays, with what was typed).
    if (m_current && m_current->taData->isEditing())
        m_current->taData->post();
    HourGlass wait;
    if (m_current)
        m_current->hide();
    const auto it = openers().constFind(kind.isEmpty() ? QChar() : kind.at(0));
    if (it != openers().constEnd())
        m_current = it.value()(this, position, id);
    // Visible to the window: while the history is restored the window itself is hidden.
    if (m_current && !m_current->isVisibleTo(this)) {
        m_current->setEnabled(true);
        m_current->ShowClient();
    }
}

QString TDetailFM::rememberedPosition(const QString& key) const
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : m_positions)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QStringLiteral("*");
}

void TDetailFM::RememberDetail(bool top)
{
    if (!m_current)
        return;
    const QString key = m_current->Kind + QString::number(m_current->ObjectID);
    const QString prefix = key + QLatin1Char('=');
    m_positions.removeIf([&prefix](const QString& line) { return line.startsWith(prefix); });
    m_positions << prefix + m_current->Position;
    QList<QAction*> items = pmBack->actions();
    for (QAction* item : items) {
        if (item->objectName() != key)
            continue;
        item->setText(m_current->Title); // the object may have been renamed since
        pmBack->removeAction(item);
        items = pmBack->actions();
        if (top && !items.isEmpty())
            pmBack->insertAction(items.first(), item);
        else
            pmBack->addAction(item);
        return;
    }
    auto* item = new QAction(m_current->Title, pmBack);
    item->setObjectName(key);
    item->setProperty("tag", m_nextTag++);
    if (top && !items.isEmpty())
        pmBack->insertAction(items.first(), item);
    else
        pmBack->addAction(item);
    while (pmBack->actions().size() > BackListSize) {
        QAction* oldest = nullptr;
        for (QAction* a : pmBack->actions())
            if (!oldest || a->property("tag").toInt() < oldest->property("tag").toInt())
                oldest = a;
        pmBack->removeAction(oldest);
        delete oldest;
    }
}

void TDetailFM::BackClick(QAction* item)
{
    RememberDetail(false);
    const QString key = item->objectName().mid(8); // after "TB2Item_"
    const int id = idOf(key);
    const QString position = rememberedPosition(key);
    for (QAction* a : pmBack->actions())
        if (a->objectName() == key) {
            pmBack->removeAction(a);
            pmBack->addAction(a);
            break;
        }
    NavigateDetail(key.left(1), id, position);
}

QStringList TDetailFM::backListLines() const
{
    QStringList lines;
    for (QAction* a : pmBack->actions())
        lines << a->objectName();
    if (m_current && m_current->ObjectID > 0)
        lines << m_current->Kind + QString::number(m_current->ObjectID);
    return lines;
}

void TDetailFM::SaveBackList()
{
    os::writeBinaryValue(QStringLiteral("DetailBackList"), backListLines().join(QStringLiteral("\r\n")).toLatin1());
}

void ShowDetail(const QString& kind, int id, const QString& position, bool show)
{
    const QChar k = kind.isEmpty() ? QChar() : kind.at(0);
    if (id == 0)
        id = idOf(position);
    // Brought back from the task bar as well as forward.
    auto bringForward = [] {
        g_window->setWindowState(g_window->windowState() & ~Qt::WindowMinimized);
        g_window->show();
        g_window->raise();
        g_window->activateWindow();
    };
    const bool known = k == u'*' || TDetailFM::hasOpener(k);
    if (!g_window && known) {
        g_window = new TDetailFM;
        if (auto* a = shell::TdmCommingActions::instance())
            if (QAction* detail = a->action(QStringLiteral("acDetail")))
                detail->setEnabled(true);
    }
    // A key that names no object (a general task's "C0") only brings a window that shows one.
    if (id <= 0) {
        if (g_window && g_window->currentFrame())
            bringForward();
        return;
    }
    // A kind whose frame this program does not have yet shows nothing rather than an old frame.
    if (!known)
        return;
    g_window->RememberDetail(true);
    if (show)
        bringForward();
    g_window->NavigateDetail(QString(k), id, position);
}

void RestoreDetailBackList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int loaded = 0;
    struct Finally {
        int& loaded;
        ~Finally()
        {
            if (loaded > 0 && g_window)
                g_window->show();
            else if (auto* a = shell::TdmCommingActions::instance())
                if (QAction* detail = a->action(QStringLiteral("acDetail")))
                    detail->setEnabled(false);
            QApplication::restoreOverrideCursor();
        }
    } finally{loaded};
    const QString text = QString::fromLatin1(os::readBinaryValue(QStringLiteral("DetailBackList")));
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    // Each load puts the object before it at the top of the back list: the saved list (top
    // first) is loaded from its bottom up, so it comes back in the order it was left in, and
    // the current object last.
    const QString current = lines.takeLast();
    std::reverse(lines.begin(), lines.end());
    lines << current;
    auto* data = catalogue::TdmComming::instance();
    for (const QString& line : lines) {
        const QString key = line.trimmed();
        if (!data || !catalogue::detailKeyExists(data->cnVintora(), key))
            continue; // deleted since
        ShowDetail(key.left(1), idOf(key), QStringLiteral("*"), false);
        if (g_window && g_window->currentFrame())
            ++loaded;
    }
}

} // namespace vintora::browse

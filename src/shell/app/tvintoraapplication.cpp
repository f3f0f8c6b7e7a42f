#include "shell/app/tvintoraapplication.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "shell/app/tcoerror.h"
#include "shell/bases/tbaserootfm.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <sys/socket.h>
#include <typeinfo>
#include <unistd.h>

namespace vintora::shell {

namespace {
int g_terminateRequests = 0;

QString className(const std::exception& e)
{
    if (dynamic_cast<const db::DbError*>(&e))
        return QStringLiteral("EDatabaseError");
    return QString::fromLatin1(typeid(e).name());
}

// The end of a session (SIGTERM, SIGHUP) reaches the event loop through a pipe: the handler
// only writes a byte, the loop then closes the windows as the exit command does.
int g_signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

void report(QObject* receiver, const QString& cls, const QString& message)
{
    if (TcoError* reporter = TcoError::installed())
        reporter->handle(receiver, cls, message);
    else
        qWarning("%s: %s", qPrintable(cls), qPrintable(message));
}
} // namespace

TVintoraApplication::TVintoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vintora"));
    setOrganizationName(QStringLiteral("Korvalen"));
    // The program ends by its own rule: when the last of its windows closes.
    setQuitOnLastWindowClosed(false);
    // The program speaks Russian: so do Qt's own menus and dialogs (a memo's context menu, the
    // file dialog), from the translations Qt ships.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [] {
            char byte;
            [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[0], &byte, 1);
            terminate();
        });
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }
}

bool TVintoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& e) {
        report(receiver, QStringLiteral("EDatabaseError"), e.message());
    } catch (const std::exception& e) {
        report(receiver, className(e), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(receiver, QStringLiteral("Exception"), QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

void TVintoraApplication::terminate()
{
    // Windows are closed, not abandoned, so each keeps its layout; the last one's close asks
    // for the end again, which this call is already doing.
    static bool closing = false;
    if (closing)
        return;
    closing = true;
    ++g_terminateRequests;
    for (TBASERootFM* w : TBASERootFM::windows())
        if (w->isVisible())
            w->close();
    closing = false;
    QCoreApplication::exit(0);
}

int TVintoraApplication::terminateRequests()
{
    return g_terminateRequests;
}

} // namespace vintora::shell

#include "shell/app/tvintorastartup.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/connection.h"
#include "platform/os/applog.h"
#include "platform/os/system.h"
#include "shell/app/tcoerror.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/app/tmainfm.h"
#include "shell/app/tsplashfm.h"
#include "shell/app/tvintoraapplication.h"
#include "shell/controls/tcocolors.h"
#include "shell/dictionaries/talbumroledelimiterfm.h"
#include "shell/dictionaries/tperformernamedelimiterfm.h"
#include "shell/dictionaries/trolesubstitutelistfm.h"
#include "shell/dictionaries/tsubstitutelistfm.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace vintora::shell {

void TVintoraStartup::registerShellWindows()
{
    TdmCommingActions* a = TdmCommingActions::instance();
    if (!a)
        return;
    a->setOpener(QStringLiteral("acSubstitute"), [] { ShowSubstituteList(); });
    a->setOpener(QStringLiteral("acRoleSubstitute"), [] { ShowRoleSubstituteList(); });
    a->setOpener(QStringLiteral("acDelimiterRole"), [] { ShowDelimiterRoleList(); });
    a->setOpener(QStringLiteral("acDelimiterPerformerName"), [] { ShowDelimiterNameList(); });
}

namespace {

// A message that start-up cannot go on from: always on standard error, and in a box where a
// screen shows it (an offscreen start has nobody to click it away).
void startupMessage(const QString& text)
{
    std::fprintf(stderr, "vintora: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Vintora"), text);
}

bool anyWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<TSplashFM*>(w))
            return true;
    return false;
}

// The catalogue's address: --db URL or --db=URL, else VINTORA_DB, else the default file. An
// empty address is a mistake the caller reports.
QString catalogueUrl(const QStringList& arguments, bool* empty)
{
    *empty = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString url;
        if (arguments[i] == QLatin1String("--db"))
            url = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        else if (arguments[i].startsWith(QLatin1String("--db=")))
            url = arguments[i].mid(5);
        else
            continue;
        *empty = url.isEmpty();
        return url;
    }
    return qEnvironmentVariable("VINTORA_DB", db::defaultDatabaseUrl());
}

} // namespace

int TVintoraStartup::run(int argc, char** argv, const std::function<void()>& registerWindows)
{
    TVintoraApplication app(argc, argv);
    // The day's log is the start day's: named now, so a run past midnight keeps one file.
    os::AppLog::fileName();
    auto splash = std::make_unique<TSplashFM>();
    splash->show();
    // Painted before the catalogue opens, which may take a while: wait for the window system.
    QElapsedTimer shown;
    shown.start();
    while (splash->windowHandle() && !splash->windowHandle()->isExposed() && shown.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    splash->repaint();
    QApplication::processEvents();
    TcoColors::recompute();

    const QStringList arguments = QApplication::arguments().mid(1);
    bool emptyUrl = false;
    const QString url = catalogueUrl(arguments, &emptyUrl);
    if (emptyUrl) {
        splash.reset();
        startupMessage(QStringLiteral("--db needs a catalogue address (sqlite:///file.db or postgresql://user@host:port/name)"));
        return 2;
    }

    auto mainForm = std::make_unique<TMainFM>();
    std::unique_ptr<catalogue::TdmComming> data;
    try {
        data = std::make_unique<catalogue::TdmComming>(url);
    } catch (const std::exception& e) {
        splash.reset();
        startupMessage(QString::fromUtf8(e.what()));
        return 1;
    }
    // The lookups behind the edit frames' lists, created after the catalogue as the start order has it.
    catalogue::TdmCombo combo(data->cnVintora());
    TdmCommingActions actions(data.get());
    os::updateUninstallEntry();
    registerShellWindows();
    if (registerWindows)
        registerWindows();

    try {
        actions.DispatchCommandLine(arguments, true);
    } catch (const std::exception& e) {
        // Logged and shown like any failure; the program goes on if a window could open.
        splash.reset();
        const QString message = QString::fromUtf8(e.what());
        try {
            os::WriteLog(QStringLiteral("Ошибка при открытии окон: ") + message);
        } catch (...) {
        }
        if (!anyWindowShown()) {
            startupMessage(message);
            return 1;
        }
        if (TcoError* reporter = TcoError::installed())
            reporter->handle(nullptr, QStringLiteral("Exception"), message);
    }
    splash.reset();
    if (!anyWindowShown()) {
        startupMessage(TdmCommingActions::commandWords(arguments).imp
                           ? QStringLiteral("Окно импорта в этой версии ещё не открывается.")
                           : QStringLiteral("Ни одно окно не открылось."));
        return 1;
    }
    return QApplication::exec();
}

} // namespace vintora::shell

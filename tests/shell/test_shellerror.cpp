// The error reporter: failures of handlers reach it through the application object, with the
// chain of objects, the log and the options of the window.
#include "shellfixture.h"

#include "shell/app/tcoerror.h"
#include "shell/app/terrorfr.h"
#include "shell/bases/tbaserootfm.h"
#include "shell/bases/tbaserootfr.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrlQuery>
#include <stdexcept>

using namespace vintora;
using namespace vintora::shell;

namespace {

// Returns an empty string when the log file is missing or cannot be opened, so the startsWith and
// count checks below fail plainly instead of reading a stale file.
QString readLog()
{
    QFile f(os::AppLog::fileName());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The log is decoded as Windows-1251, so the Cyrillic comparisons below match only if the log
    // is written in that code page.
    QStringDecoder dec("windows-1251");
    return dec.decode(f.readAll());
}
} // namespace

// An empty subclass, so the chain of objects names this class rather than the base window class.
class TChainFM : public TBASERootFM {
    Q_OBJECT
public:
    using TBASERootFM::TBASERootFM;
};
// An empty subclass of the frame, so the button's parent in the chain is reported as TChainFR.
class TChainFR : public TBASERootFR {
    Q_OBJECT
public:
    using TBASERootFR::TBASERootFR;
};

// A handler that fails: the button's own handler of a command raises. (Raised from a mouse
// handler or a signal, the failure would pass through Qt's own dispatch code, which frees
// nothing on the way: the reporter still gets it, but the sanitizer sees Qt's leak.)
class FailingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // QEvent::User is the first type Qt leaves free for applications, so no built-in event reaches
    // the throwing branch.
    static constexpr QEvent::Type Command = QEvent::User;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == Command)
            throw std::runtime_error("Запись занята");
        // Every other event goes to QPushButton unchanged, so the button still shows, paints and
        // lays out normally.
        return QPushButton::event(event);
    }
};

// Stands in for the mail client: QDesktopServices calls the slot named at registration with each
// mailto URL it is asked to open.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must stay a slot, because QDesktopServices invokes it by name.
    void handle(const QUrl& url) { urls << url; }
};

class TestShellError : public QObject {
    Q_OBJECT
private slots:
    void failureOfButtonReportsChainAndLog()
    {
        TMainFM main;
        QList<QString> shown;
        // The hook replaces showing the error window: it records the message and the details,
        // split by '|', then hides the window so the test runs on.
        main.erMain->setShowHook([&shown](TErrorFR& w) {
            shown << w.laMessage->text() + QLatin1Char('|') + w.laFull->text();
            w.hide();
        });
        // Removing the log first makes the first failure create the file and write its header.
        QFile::remove(os::AppLog::fileName());
        TChainFM window;
        window.resize(600, 400);
        // The frame is a child of the window, and the button a child of the frame, which gives the
        // chain button, frame, window, application.
        TChainFR frame(&window);
        frame.setObjectName(QStringLiteral("frChain"));
        auto* button = new FailingButton(QStringLiteral("go"), &frame);
        button->setObjectName(QStringLiteral("btGo"));
        frame.content->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        frame.OpenFrame();
        QEvent command(FailingButton::Command);
        // sendEvent delivers synchronously, so the failure has been raised and reported before the
        // next line runs.
        QCoreApplication::sendEvent(button, &command);
        QCOMPARE(shown.size(), 1);
        const QStringList parts = shown[0].split(QLatin1Char('|'));
        // The reporter adds a full stop to the message text.
        QCOMPARE(parts[0], QStringLiteral("Запись занята."));
        // From the button up through its frame and window to the application.
        const QString chain = parts[1];
        // Lines of the chain are separated by CRLF; the button is named as QPushButton because
        // FailingButton has no Q_OBJECT of its own and so shares QPushButton's meta-object.
        QVERIFY2(chain.startsWith(QStringLiteral("Объект:\r\nbtGo: QPushButton(QtWidgets)\r\nfrChain: TChainFR(Not defined)\r\n")), qPrintable(chain));
        // Checked with contains, not startsWith, because the window's entry comes later in the
        // details.
        QVERIFY(chain.contains(QStringLiteral("\r\nChainFM: TChainFM(Not defined)\r\nNot name: TVintoraApplication(tvintoraapplication)\r\n")));
        // The first failure creates the log with its header, the second only appends.
        const QString first = readLog();
        QVERIFY2(first.startsWith(QStringLiteral("Журнал приложения Vintora ")), qPrintable(first.left(60)));
        QVERIFY(first.contains(QStringLiteral("Vintora ") ));
        QVERIFY(first.contains(QStringLiteral("Запись занята.")));
        // The reporter is installed again after continuing.
        QVERIFY(TcoError::installed() == main.erMain);
        QCoreApplication::sendEvent(button, &command);
        const QString second = readLog();
        // A second failure must append to the existing log: one header and two copies of the
        // message.
        QCOMPARE(second.count(QStringLiteral("Журнал приложения")), 1);
        QCOMPARE(second.count(QStringLiteral("Запись занята.")), 2);
        QCOMPARE(shown.size(), 2);
    }

    void unwritableLogStillShowsAndStaysInstalled()
    {
        TMainFM main;
        QStringList shown;
        main.erMain->setShowHook([&shown](TErrorFR& w) {
            shown << w.laMessage->text() + QLatin1Char('|') + w.laFull->text();
            w.hide();
        });
        // The log's place is a file, so its folder cannot be made.
        QTemporaryDir dir;
        // A plain file named "logs" blocks the folder "logs/inner", so every attempt to write the
        // log fails.
        QFile blocker(dir.filePath(QStringLiteral("logs")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The current log folder is kept so it can be restored at the end, and later tests log to
        // the usual place.
        const QString logFolder = QFileInfo(os::AppLog::fileName()).absolutePath();
        os::AppLog::setFolder(dir.filePath(QStringLiteral("logs/inner")));
        QWidget hinted;
        hinted.setToolTip(QStringLiteral("Удалить исполнителя"));
        QEvent enter(QEvent::Enter);
        // Entering a widget that has a tooltip makes its text part of the next report, checked
        // below as the "Сообщение" line of the details.
        QApplication::sendEvent(&hinted, &enter);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(TcoError::installed() == main.erMain);
            // Two reports with no sender show that a failed log write neither stops the window
            // from showing nor uninstalls the reporter.
            TcoError::installed()->handle(nullptr, QStringLiteral("EDatabaseError"), QStringLiteral("Удаление отклонено"));
        }
        os::AppLog::setFolder(logFolder);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].startsWith(QStringLiteral("Удаление отклонено.|")), qPrintable(shown[1]));
        QVERIFY2(shown[1].contains(QStringLiteral("Сообщение: Удалить исполнителя")), qPrintable(shown[1]));
        // The details tell the user that the log was not written.
        QVERIFY2(shown[1].contains(QStringLiteral("Журнал не записан")), qPrintable(shown[1]));
        QVERIFY(TcoError::installed() == main.erMain);
    }

    void options_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<bool>("sendEnabled");
        QTest::addColumn<bool>("continueShown");
        QTest::addColumn<bool>("fullShown");
        // The default options are mail, log and full details; the rows below add terminate or keep
        // only mail.
        const int def = TcoError::eoSendMail | TcoError::eoWriteLog | TcoError::eoShowFull;
        QTest::newRow("default") << def << "support@example.org" << true << true << true;
        QTest::newRow("empty address") << def << "" << false << true << true;
        QTest::newRow("terminate") << (def | TcoError::eoTerminate) << "support@example.org" << true << false << true;
        // Without eoShowFull, the details and the button that switches them stay hidden.
        QTest::newRow("short") << int(TcoError::eoSendMail) << "support@example.org" << true << true << false;
    }
    void options()
    {
        QFETCH(int, option);
        QFETCH(QString, mail);
        QFETCH(bool, sendEnabled);
        QFETCH(bool, continueShown);
        QFETCH(bool, fullShown);
        TcoError reporter;
        reporter.Option = option;
        reporter.EMail = mail;
        // The hook shows the window, because isVisible is false for a widget that was never shown,
        // and the checks below would then say nothing.
        reporter.setShowHook([](TErrorFR& w) { w.show(); });
        reporter.handle(nullptr, QStringLiteral("EDatabaseError"), QStringLiteral("Ошибка."));
        TErrorFR* w = reporter.window();
        QVERIFY(w);
        // A message that ends with a full stop gets a second one.
        QCOMPARE(w->laMessage->text(), QStringLiteral("Ошибка.."));
        QCOMPARE(w->btMail->isEnabled(), sendEnabled);
        QCOMPARE(w->btContinue->isVisible(), continueShown);
        QCOMPARE(w->laFull->isVisible(), fullShown);
        QCOMPARE(w->btSwitch->isVisible(), fullShown);
        QVERIFY(w->subject.startsWith(QStringLiteral("Vintora ")));
        // The subject ends with the exception's class name in brackets after the word "Ошибка".
        QVERIFY(w->subject.endsWith(QStringLiteral(": Ошибка (EDatabaseError) в программе!")));
        if (fullShown) {
            // "Кратко" gives the details' room back at once; "Подробно" takes it again.
            const int full = w->height();
            QTest::mouseClick(w->btSwitch, Qt::LeftButton);
            QVERIFY(!w->laFull->isVisible());
            QVERIFY2(w->height() < full, qPrintable(QStringLiteral("%1 -> %2").arg(full).arg(w->height())));
            QTest::mouseClick(w->btSwitch, Qt::LeftButton);
            QCOMPARE(w->height(), full);
        }
    }

    void sendMailOpensMailtoAddress()
    {
        MailCatcher catcher;
        // Sends mailto URLs to the catcher instead of the system mail client, so nothing is
        // launched.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "handle");
        // The "&" in the subject and the CRLF in the body must be percent-encoded, or they would
        // split the query or be lost.
        QVERIFY(TcoError::SendMail(QStringLiteral("support@example.org"), QStringLiteral("Тема & 1"), QStringLiteral("Текст\r\nстрока"), false));
        // Unset before the checks, so a failed comparison does not leave the handler installed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(catcher.urls.size(), 1);
        const QUrl u = catcher.urls[0];
        QCOMPARE(u.scheme(), QStringLiteral("mailto"));
        QCOMPARE(u.path(), QStringLiteral("support@example.org"));
        QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Тема & 1"));
        QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Текст\r\nстрока"));
    }
};

VINTORA_SHELL_TEST_MAIN(TestShellError)
#include "test_shellerror.moc"

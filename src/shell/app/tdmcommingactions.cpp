/*
 * Creates the named actions of the catalogue's execute menu in an action list, groups them into a
 * popup menu and hands that menu to the main form. Most actions start disabled and become usable
 * only when a window registers an opener for the action's name through setOpener. Triggering any
 * action calls open, which runs that opener or does nothing when none is registered. A few actions
 * also carry their own handlers: exit ends the application, version beeps, the two report actions
 * open pages on a report server, and the single-import action starts a second copy of the program.
 * DispatchCommandLine maps start-up arguments to the same openers, so it works only after the
 * windows have registered theirs.
 */
#include "shell/app/tdmcommingactions.h"

#include "catalogue/tdmcomming.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "shell/app/tmainfm.h"
#include "shell/app/tvintoraapplication.h"
#include "shell/bases/tbasedatadm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace vintora::shell {

namespace {
// A guarded pointer, so instance() gives null once the registered object is destroyed.
QPointer<TdmCommingActions> g_actions;
}

TdmCommingActions::TdmCommingActions(catalogue::TdmComming* data, QObject* parent)
    : QObject(parent)
    , alExec(new ui::ActionList(this))
    , m_data(data)
    , m_menu(new QMenu)
{
    setObjectName(QStringLiteral("dmComming"));
    alExec->setObjectName(QStringLiteral("alExec"));
    m_menu->setObjectName(QStringLiteral("pmExecute"));
    const QString ex = QStringLiteral("Execute"), stuff = QStringLiteral("Execute.Stuff"),
                  dict = QStringLiteral("Execute.Dictionary"), rep = QStringLiteral("Execute.Report");
    add("acPerformer", QStringLiteral("Исполнитель"), ex, TBASEDataDM::ToolPerformer);
    add("acPlayList", QStringLiteral("Воспроизведение"), ex, TBASEDataDM::ToolPlayList);
    add("acDetail", QStringLiteral("Детальное описание"), ex, TBASEDataDM::ToolDetail);
    add("acSearch", QStringLiteral("Поиск"), ex, TBASEDataDM::ToolFind);
    add("acImportFileTag", QStringLiteral("Импорт TAG"), stuff, TBASEDataDM::ToolImportTag);
    add("acImportConver", QStringLiteral("Поиск файлов для обработки"), stuff, TBASEDataDM::ToolImportConvert);
    add("acExport", QStringLiteral("Экспорт данных"), stuff, TBASEDataDM::ToolExport);
    add("acMp3Palce", QStringLiteral("Место расположения Mp3"), dict, TBASEDataDM::ToolMp3Place);
    add("acCheckData", QStringLiteral("Проверка данных"), stuff, TBASEDataDM::ToolCheckData);
    add("acGenre", QStringLiteral("Жанр"), dict, TBASEDataDM::ToolGenre);
    // The caption uses the reordered version form. The tooltip, set below, comes from the
    // catalogue when there is one.
    QAction* version = add("acVersion", os::getVersionCaption(QStringLiteral("Версия "), true), QString(), TBASEDataDM::ToolVersion);
    QAction* exit = add("acExit", QStringLiteral("Выход"), QString(), TBASEDataDM::ToolExit);
    add("acFirm", QStringLiteral("Фирма, студия"), dict, TBASEDataDM::ToolFirm);
    add("acTask", QStringLiteral("Задание"), stuff, TBASEDataDM::ToolTask);
    add("acAlbumNeed", QStringLiteral("Искомое"), stuff, TBASEDataDM::ToolAlbumNeed);
    add("acSubstitute", QStringLiteral("Замена в названиях"), dict, TBASEDataDM::ToolSubstitute);
    add("acRoleSubstitute", QStringLiteral("Замена в ролях"), dict, TBASEDataDM::ToolSubstitute);
    add("acIssueKind", QStringLiteral("Вид издания"), dict, TBASEDataDM::ToolIssueKind);
    add("acDelimiterRole", QStringLiteral("Разделитель (роль)"), dict, TBASEDataDM::ToolDelimiter);
    QAction* reportPublic = add("acReportPublic", QStringLiteral("Оъекты для публикации"), rep, TBASEDataDM::ToolReportPublic);
    QAction* singly = add("acImportSingly", QStringLiteral("Импорт TAG (отдельно)"), stuff, TBASEDataDM::ToolImportSingly);
    QAction* reportError = add("acReportError", QStringLiteral("Ошибки для исправления"), rep, TBASEDataDM::ToolReportError);
    add("acPerformerZipScan", QStringLiteral("Поиск архивов"), stuff, TBASEDataDM::ToolZipScan);
    add("acDelimiterPerformerName", QStringLiteral("Разделитель (исполнитель)"), dict, TBASEDataDM::ToolDelimiter);

    exit->setToolTip(QStringLiteral("Закончить работу с программой"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exit, &QAction::triggered, this, [] { TVintoraApplication::terminate(); });
    if (m_data)
        version->setToolTip(m_data->BuildVersionHint());
    connect(version, &QAction::triggered, this, [] { QApplication::beep(); });
    // These four work without any opener, so they are enabled here, overriding the disabled state
    // that add gives every action.
    for (QAction* a : {version, exit, reportPublic, reportError})
        a->setEnabled(true);
    // The host comes from the stored ReportServer setting, or "localhost" when it is absent.
    // reportAddress then joins the host with the page path and query.
    auto report = [](const QString& path) {
        const QString host = os::readRegistryValue(QString(), QStringLiteral("ReportServer"), QStringLiteral("localhost")).toString();
        QDesktopServices::openUrl(QUrl(reportAddress(host, path)));
    };
    connect(reportPublic, &QAction::triggered, this, [report] {
        report(QStringLiteral("/ReportServer/Pages/ReportViewer.aspx?%2fVintora%2fEncycl+Info&rs:Command=Render&rc:Section=99"));
    });
    connect(reportError, &QAction::triggered, this, [report] {
        report(QStringLiteral("/ReportServer/Pages/ReportViewer.aspx?%2fVintora%2fCorrection&rs:Command=Render"));
    });
    // The second copy opens the import window alone, on this copy's catalogue.
    connect(singly, &QAction::triggered, this, [this] {
        QStringList arguments{QStringLiteral("-imp")};
        // Passes the catalogue's connection address on, so the second copy opens the same
        // catalogue. commandWords skips this pair when it reads window words.
        if (m_data)
            arguments << QStringLiteral("--db") << m_data->cnVintora().url();
        QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    });
    buildMenu();
    // When the main form does not exist yet, the menu is still built but is not attached anywhere.
    if (TMainFM* main = TMainFM::instance())
        main->setPmExecute(m_menu);
    g_actions = this;
}

TdmCommingActions::~TdmCommingActions()
{
    delete m_menu;
}

TdmCommingActions* TdmCommingActions::instance()
{
    return g_actions.data();
}

QAction* TdmCommingActions::add(const char* name, const QString& caption, const QString& category, int icon)
{
    QAction* a = alExec->add(QString::fromLatin1(name), caption, category);
    // The icon is looked up by its number in the base data module.
    a->setIcon(TBASEDataDM::toolIcon(icon));
    // Present but disabled until its window registers an opener.
    a->setEnabled(false);
    const QString n = a->objectName();
    // The lambda captures the action's object name, not its pointer. open looks the opener up by
    // that name when the action fires, so an opener registered later still takes effect.
    connect(a, &QAction::triggered, this, [this, n] { open(n); });
    return a;
}

void TdmCommingActions::buildMenu()
{
    // Names are resolved through action(), so every name listed here must have been added in the
    // constructor. "-" stands for a separator.
    auto put = [](QMenu* m, std::initializer_list<const char*> names, TdmCommingActions* self) {
        for (const char* n : names) {
            if (QLatin1String(n) == QLatin1String("-"))
                m->addSeparator();
            else
                m->addAction(self->action(QString::fromLatin1(n)));
        }
    };
    put(m_menu, {"acPerformer", "acPlayList", "acDetail", "acSearch", "-"}, this);
    QMenu* reports = m_menu->addMenu(QStringLiteral("Отчёты"));
    reports->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolReports));
    reports->menuAction()->setObjectName(QStringLiteral("imReport"));
    put(reports, {"acReportPublic", "acReportError"}, this);
    QMenu* dict = m_menu->addMenu(QStringLiteral("Справочники"));
    dict->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolDictionaries));
    dict->menuAction()->setObjectName(QStringLiteral("imDiction"));
    put(dict, {"acGenre", "-", "acFirm", "acIssueKind", "-", "acMp3Palce", "-", "acSubstitute", "acRoleSubstitute", "-",
               "acDelimiterRole", "acDelimiterPerformerName"}, this);
    QMenu* utils = m_menu->addMenu(QStringLiteral("Обслуживание"));
    utils->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolUtilities));
    utils->menuAction()->setObjectName(QStringLiteral("imUtils"));
    put(utils, {"acImportFileTag", "acImportConver", "acPerformerZipScan", "-", "acExport", "-", "acTask", "acAlbumNeed", "-",
                "acCheckData", "-", "acImportSingly"}, this);
    put(m_menu, {"-", "acVersion", "-", "acExit"}, this);
    m_menu->setToolTipsVisible(true);
}

void TdmCommingActions::setOpener(const QString& actionName, std::function<void()> opener)
{
    // Registering again under the same name replaces the earlier opener.
    m_openers.insert(actionName, std::move(opener));
    if (QAction* a = action(actionName))
        a->setEnabled(true);
    // A second copy is of use only once it has its window.
    if (actionName == QLatin1String("acImportFileTag"))
        action(QStringLiteral("acImportSingly"))->setEnabled(true);
}

bool TdmCommingActions::open(const QString& actionName)
{
    // Returns false, with no effect, when no window registered this name.
    const auto it = m_openers.constFind(actionName);
    if (it == m_openers.constEnd())
        return false;
    it.value()();
    return true;
}

TdmCommingActions::Words TdmCommingActions::commandWords(const QStringList& arguments)
{
    Words w;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The word is lower-cased and stripped of leading dashes and slashes, so "-IMP", "/imp"
        // and "--imp" all end as "imp".
        QString word = arguments[i].toLower();
        // Both the "--db value" and the "--db=value" forms are skipped whole.
        if (word == QLatin1String("--db")) {
            ++i; // its value names a catalogue, not a window
            continue;
        }
        if (word.startsWith(QLatin1String("--db=")))
            continue;
        while (word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('/')))
            word.remove(0, 1);
        // Unknown words are ignored. Flags only accumulate, so a repeated word changes nothing.
        w.imp |= word == QLatin1String("imp");
        w.play |= word == QLatin1String("play");
        w.exp |= word == QLatin1String("exp");
        w.check |= word == QLatin1String("check");
        w.task |= word == QLatin1String("task");
    }
    return w;
}

void TdmCommingActions::DispatchCommandLine(const QStringList& arguments, bool connected)
{
    const Words w = commandWords(arguments);
    // Import mode opens only the import window and does not check the connection; the remaining
    // windows are skipped.
    if (w.imp) {
        open(QStringLiteral("acImportFileTag"));
        return;
    }
    // Without a connection the application ends here instead of opening windows.
    if (!connected) {
        TVintoraApplication::terminate();
        return;
    }
    if (w.play)
        open(QStringLiteral("acPlayList"));
    if (w.exp)
        open(QStringLiteral("acExport"));
    if (w.check)
        open(QStringLiteral("acCheckData"));
    if (w.task)
        open(QStringLiteral("acTask"));
    // A registered restore step decides how the detail window comes back. Without one, the detail
    // action is disabled.
    if (m_restoreDetail)
        m_restoreDetail();
    else if (QAction* detail = action(QStringLiteral("acDetail")))
        detail->setEnabled(false);
    // The performer and playlist windows open on every connected start, after any windows the
    // arguments asked for.
    open(QStringLiteral("acPerformer"));
    open(QStringLiteral("acPlayList"));
}

QString TdmCommingActions::reportAddress(const QString& host, const QString& pathAndQuery)
{
    return QStringLiteral("http://") + host + QStringLiteral(":8020") + pathAndQuery;
}

} // namespace vintora::shell

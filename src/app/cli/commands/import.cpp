// vintora-cli import [--db URL] [--create] FOLDER: the tag import of a folder tree without a
// display. Questions no one can answer are reported and their files skipped, or with --create
// the missing rows are made from the tags. The run is the import window's own (import/importrun.h).
#include "catalogue/tdmcomming.h"
#include "cli/cliutil.h"
#include "import/icheckfolderview.h"
#include "import/iimportprogress.h"
#include "import/importroutines.h"
#include "import/importrun.h"
#include "import/tbatchchooser.h"
#include "platform/os/files.h"
#include "platform/utf8.h"

#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace vintora::cli {

namespace {

// The run's lines as they come: files it could not take, refusals of the catalogue and
// unresolved files on standard error (the files' lines on standard output as well, where the
// run's report is read), the count of files found on a terminal's standard error.
class PrintingProgress : public import::IImportProgress {
public:
    explicit PrintingProgress(const import::TBatchChooser& chooser) : m_chooser(chooser) {}
    const bool terminal = isatty(fileno(stderr));
    void filesFound(qlonglong found) override
    {
        if (terminal && found % 50 == 1) {
            std::fprintf(stderr, "\r%lld", found);
            std::fflush(stderr);
        }
    }
    void problem(const QString& line) override
    {
        printLine(line);
        printError(line);
    }
    void databaseError(const QString& path, const QString& message) override
    {
        printError(path + QStringLiteral(": ") + message);
    }
    void unresolved(const QString& path) override
    {
        const QString line = QStringLiteral("unresolved: ") + m_chooser.lastUnresolved() + QStringLiteral(" - ") + path;
        printLine(line);
        printError(line);
    }

private:
    const import::TBatchChooser& m_chooser;
};

} // namespace

int command_import(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString url = takeDatabaseUrl(args);
    const bool create = takeFlag(args, QStringLiteral("create"));
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        throw UsageError{QStringLiteral("usage: vintora-cli import [--db URL] [--create] FOLDER")};
    const QFileInfo folderInfo(args[0]);
    if (!folderInfo.isDir())
        throw UsageError{QStringLiteral("not a folder: ") + args[0]};
    const QString folder = os::withTrailingBackslash(folderInfo.absoluteFilePath());

    catalogue::TdmComming dm(url);
    import::registerRoutines();
    import::TBatchChooser chooser(dm, create);
    PrintingProgress progress(chooser);
    import::ImportRun run(dm, chooser, folder, progress);
    while (run.step()) {
    }
    run.finishWalk();
    const import::ImportTotals& t = run.totals();
    if (progress.terminal && t.found > 0)
        std::fprintf(stderr, "\r%lld\n", t.found);

    printLine(QStringLiteral("-----"));
    printLine(S("Файлов %1, обработано %2, ошибок %3.").arg(t.visited).arg(t.processed).arg(t.errors));
    if (t.unresolved > 0)
        printLine(QStringLiteral("unresolved files: %1").arg(t.unresolved));
    if (create && chooser.created() > 0)
        printLine(QStringLiteral("rows created: %1").arg(chooser.created()));
    printLine(QStringLiteral("-----"));
    printLine(S("Проверка файлов в папке: ") + folder + QStringLiteral("."));
    import::CheckFolderLines view;
    run.checkFolder(view);
    for (const QString& line : view.lines)
        printLine(line);
    printLine(QStringLiteral("-----"));
    return run.succeeded() ? 0 : 1;
}

} // namespace vintora::cli

// vintora-cli import [--db URL] [--create] FOLDER: the tag import of a folder tree without a
// display. Questions no one can answer are reported and their files skipped, or with --create
// the missing rows are made from the tags. The folder is marked as a scan not finished while the
// run goes on, as the import window does, and stays marked unless every file was done.
#include "audio/tmpegaudio.h"
#include "catalogue/searchindex.h"
#include "catalogue/tdmcomming.h"
#include "cli/cliutil.h"
#include "import/filewalk.h"
#include "import/importroutines.h"
#include "import/tbatchchooser.h"
#include "import/timportmp3tagdm.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/os/files.h"
#include "platform/os/system.h"
#include "platform/utf8.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace vintora::cli {

namespace {

// "+" marks the folder of this computer as a scan not finished, "-" removes the mark.
void markFolder(db::Connection& c, const QString& action, const QString& folder)
{
    db::callRoutine(c, QStringLiteral("ExecDirNoDone;1"),
                    {{QStringLiteral("@R"), action}, {QStringLiteral("@CMP"), os::getComputerNameText()},
                     {QStringLiteral("@PH"), folder}});
}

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
    import::TBatchChooser chooser(dm, create);
    import::TImportMp3TagDM engine(dm, chooser);
    audio::TMPEGaudio reader;

    import::registerRoutines();

    // The files are taken as the walk finds them, so that a tree of any size costs the same memory.
    import::FileWalk walk(folder, QStringLiteral("mp3"), QStringLiteral(".skip"));
    const bool terminal = isatty(fileno(stderr));
    qlonglong found = 0;
    int visited = 0, processed = 0, errors = 0, unresolved = 0;
    // Files are committed in batches (a few hundred, or what 200 ms brings), each file in a
    // savepoint of its own: what one file brings is kept or lost together, and a killed run
    // loses at most the batch it had not committed.
    std::optional<db::Transaction> batch;
    int inBatch = 0;
    QElapsedTimer batchAge;
    const auto commitBatch = [&] {
        if (batch) {
            catalogue::SearchIndex::catchUp(dm.cnVintora());
            batch->commit();
        }
        batch.reset();
        inBatch = 0;
    };
    // The folder is marked unfinished once there is something to do in it; the mark goes only
    // when everything was done.
    bool marked = false;
    const auto markUnfinished = [&] {
        if (!marked)
            markFolder(dm.cnVintora(), QStringLiteral("+"), folder);
        marked = true;
    };
    QString path;
    while (walk.next(path)) {
        // Unchanged files between changed ones do not keep a batch waiting.
        if (batch && batchAge.elapsed() >= 200)
            commitBatch();
        ++found;
        markUnfinished();
        if (terminal && found % 50 == 1) {
            std::fprintf(stderr, "\r%lld", found);
            std::fflush(stderr);
        }
        ++visited;
        try {
            if (!engine.NeedsImport(path))
                continue;
            // A file that cannot be read or holds no MPEG audio is an error: nothing of it is
            // written, so the next run tries it again.
            reader.ReadFromFile(path);
            if (const QString problem = reader.FileProblem(); !problem.isEmpty()) {
                printLine(path + problem);
                ++errors;
                continue;
            }
            ++processed;
            if (!batch) {
                batch.emplace(dm.cnVintora());
                catalogue::SearchIndex::defer(dm.cnVintora());
                batchAge.start();
            }
            // Everything the file brings, rows made for it included, is kept or lost together.
            db::Transaction t(dm.cnVintora());
            bool skipped = false;
            engine.ImportFile(path, reader, [](int) {}, [&skipped]() { skipped = true; });
            t.commit();
            if (skipped) {
                ++unresolved;
                printLine(QStringLiteral("unresolved: ") + chooser.lastUnresolved() + QStringLiteral(" - ") + path);
            }
        } catch (const db::DbError& e) {
            ++errors;
            printError(path + QStringLiteral(": ") + e.message());
        }
        dm.importState.reset();
        if (batch && (++inBatch >= 500 || batchAge.elapsed() >= 200))
            commitBatch();
    }
    commitBatch();
    if (terminal && found > 0)
        std::fprintf(stderr, "\r%lld\n", found);
    // A folder whose entries cannot be read is an error, not an empty folder.
    for (const QString& unreadable : walk.unreadable()) {
        markUnfinished();
        printLine(unreadable + S(" [ошибка доступа]"));
        ++errors;
    }

    printLine(QStringLiteral("-----"));
    printLine(S("Файлов %1, обработано %2, ошибок %3.").arg(visited).arg(processed).arg(errors));
    if (unresolved > 0)
        printLine(QStringLiteral("unresolved files: %1").arg(unresolved));
    if (create && chooser.created() > 0)
        printLine(QStringLiteral("rows created: %1").arg(chooser.created()));
    printLine(QStringLiteral("-----"));
    printLine(S("Проверка файлов в папке: ") + folder + QStringLiteral("."));
    import::CheckFolderLines view;
    // A file whose writes were rolled back may have been counted as registered: after an error
    // every registered file is looked at.
    const int unknown = engine.CheckFolderFiles(folder, view, errors == 0 ? engine.SeenRegistered() : -1);
    for (const QString& line : view.lines)
        printLine(line);
    if (unknown > 0) {
        errors += unknown;
        markUnfinished();
    }
    if (marked && errors == 0 && unresolved == 0)
        markFolder(dm.cnVintora(), QStringLiteral("-"), folder);
    printLine(QStringLiteral("-----"));
    return errors > 0 || unresolved > 0 ? 1 : 0;
}

} // namespace vintora::cli

// vintora-cli tags [--json] FILE...: what the tag and stream readers make of MP3 files.
#include "audio/tagreport.h"
#include "audio/tmpegaudio.h"
#include "cli/cliutil.h"

#include <cstdio>
#include <thread>
#include <utility>

namespace vintora::cli {

namespace {

using audio::TMPEGaudio;

// The lines of a run of files, and where a file that could not be read had its message.
struct Block {
    QByteArray out;
    QList<std::pair<qsizetype, QString>> errors; // offset in out, message (table form only)
    int failures = 0;
};

void formatBlock(const QStringList& files, qsizetype begin, qsizetype end, bool json, Block& block)
{
    TMPEGaudio mpeg;
    block.out.reserve(1 << 17);
    for (qsizetype i = begin; i < end; ++i) {
        const QString& file = files.at(i);
        // Each line holds only what was read from its own file. The reader itself refuses what
        // is not a regular file, from the one descriptor it opens.
        mpeg.ResetData();
        const bool ok = mpeg.ReadFromFile(file);
        if (!ok) {
            ++block.failures;
            if (!json) // what came before the message is printed before it
                block.errors.append({block.out.size(), QStringLiteral("cannot read %1").arg(file)});
        }
        if (json)
            audio::TagReport::appendJson(block.out, file, ok, mpeg);
        else
            audio::TagReport::appendTable(block.out, file, ok, mpeg);
    }
}

void writeBlock(const Block& block)
{
    qsizetype from = 0;
    for (const auto& [at, message] : block.errors) {
        std::fwrite(block.out.constData() + from, 1, size_t(at - from), stdout);
        printError(message);
        from = at;
    }
    std::fwrite(block.out.constData() + from, 1, size_t(block.out.size() - from), stdout);
}

} // namespace

int command_tags(const QStringList& arguments)
{
    QStringList args = arguments;
    const bool json = takeFlag(args, QStringLiteral("json"));
    for (const QString& a : args) {
        if (a.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("tags: unknown option %1").arg(a)};
    }
    if (args.isEmpty())
        throw UsageError{QStringLiteral("usage: vintora-cli tags [--json] FILE...")};
    // Two runs of files at a time, the second read on a thread of its own, so that reading uses
    // both of the machine's cores; the lines go out in the order of the files.
    constexpr qsizetype run = 512; // a thread costs about a millisecond to start here
    int failures = 0;
    for (qsizetype start = 0; start < args.size(); start += 2 * run) {
        const qsizetype middle = qMin(start + run, args.size());
        const qsizetype end = qMin(start + 2 * run, args.size());
        Block first, second;
        std::thread worker;
        if (middle < end)
            worker = std::thread([&] { formatBlock(args, middle, end, json, second); });
        formatBlock(args, start, middle, json, first);
        if (worker.joinable())
            worker.join();
        writeBlock(first);
        writeBlock(second);
        failures += first.failures + second.failures;
    }
    return failures ? 1 : 0;
}

} // namespace vintora::cli

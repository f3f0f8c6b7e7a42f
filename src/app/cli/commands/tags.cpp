// vintora-cli tags [--json] FILE...: what the tag and stream readers make of MP3 files.
#include "audio/tagreport.h"
#include "audio/tmpegaudio.h"
#include "cli/cliutil.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vintora::cli {

namespace {

using audio::TMPEGaudio;

// The lines of a run of files, and where a file that could not be read had its message.
struct Block {
    QByteArray out;
    QList<std::pair<qsizetype, QString>> errors; // offset in out, message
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
            // On standard error in both forms; what came before the message is printed before it.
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
    // The files are read in blocks by this thread and one more, each taking the next block not
    // yet taken, so that reading uses both of the machine's cores; a block's lines go out as soon
    // as every block before it is out, in the order of the files. One worker for the whole run:
    // starting a thread costs about a millisecond here.
    constexpr qsizetype blockSize = 128;
    const qsizetype blockCount = (args.size() + blockSize - 1) / blockSize;
    std::vector<Block> blocks(static_cast<size_t>(blockCount));
    std::atomic<qsizetype> nextBlock{0};
    std::mutex mutex;
    std::condition_variable blockDone;
    std::vector<char> done(size_t(blockCount), 0);
    const auto work = [&] {
        for (qsizetype b; (b = nextBlock.fetch_add(1)) < blockCount;) {
            formatBlock(args, b * blockSize, qMin((b + 1) * blockSize, args.size()), json, blocks[size_t(b)]);
            const std::lock_guard lock(mutex);
            done[size_t(b)] = 1;
            blockDone.notify_one();
        }
    };
    std::thread worker;
    if (blockCount > 1)
        worker = std::thread(work);
    int failures = 0;
    qsizetype written = 0;
    const auto writeReady = [&](bool wait) {
        std::unique_lock lock(mutex);
        while (written < blockCount) {
            if (!done[size_t(written)]) {
                if (!wait)
                    return;
                blockDone.wait(lock, [&] { return done[size_t(written)] != 0; });
            }
            lock.unlock();
            Block& block = blocks[size_t(written)];
            writeBlock(block);
            failures += block.failures;
            block = Block();
            lock.lock();
            ++written;
        }
    };
    for (qsizetype b; (b = nextBlock.fetch_add(1)) < blockCount;) {
        formatBlock(args, b * blockSize, qMin((b + 1) * blockSize, args.size()), json, blocks[size_t(b)]);
        {
            const std::lock_guard lock(mutex);
            done[size_t(b)] = 1;
        }
        writeReady(false);
    }
    writeReady(true);
    if (worker.joinable())
        worker.join();
    return failures ? 1 : 0;
}

} // namespace vintora::cli

// vintora-cli tags [--json] FILE...: what the tag and stream readers make of MP3 files.
#include "audio/tagreport.h"
#include "audio/tmpegaudio.h"
#include "cli/cliutil.h"

#include <QFileInfo>
#include <cstdio>

namespace vintora::cli {

namespace {

using audio::TMPEGaudio;

// The lines go out through one buffer, a large piece at a time.
void writeOut(QByteArray& out)
{
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    out.clear();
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
    int failures = 0;
    TMPEGaudio mpeg;
    QByteArray out;
    out.reserve(1 << 17);
    for (const QString& file : args) {
        // Each line holds only what was read from its own file.
        mpeg.ResetData();
        const bool ok = QFileInfo(file).isFile() && mpeg.ReadFromFile(file);
        if (!ok) {
            ++failures;
            if (!json) {
                writeOut(out); // what came before the message is printed before it
                printError(QStringLiteral("cannot read %1").arg(file));
            }
        }
        if (json)
            audio::TagReport::appendJson(out, file, ok, mpeg);
        else
            audio::TagReport::appendTable(out, file, ok, mpeg);
        if (out.size() > (1 << 16))
            writeOut(out);
    }
    writeOut(out);
    return failures ? 1 : 0;
}

} // namespace vintora::cli

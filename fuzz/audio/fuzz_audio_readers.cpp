// Any bytes through the tag and stream readers, from memory, through a device and from a file as
// the import reads it (open, size, positioned reads): no crash, no hang, no read outside the
// bytes.
#include "audio/tmpegaudio.h"
#include "audio/boundeddevice.h" // tests/audio

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace vintora::audio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    TByteSource memory(bytes);
    TMPEGaudio mpeg;
    mpeg.ReadFromSource(memory);
    volatile double d = mpeg.Duration();
    (void)d;
    (void)mpeg.BitRate();
    (void)mpeg.DurationText();
    (void)mpeg.Encoder();
    (void)mpeg.TagVersion();

    fixtures::BoundedDevice device(bytes);
    TByteSource source(&device);
    TID3v2 v2;
    v2.ReadFromSource(source);
    TID3v1 v1;
    v1.ReadFromSource(source);
    mpeg.ReadFromSource(source);
    if (device.outside() || device.largestRequest() > qint64(size))
        abort();

    // The same bytes as a file on disk, one file per fuzzing process.
    static const QByteArray path = "/tmp/vintora-fuzz-" + QByteArray::number(qint64(::getpid())) + ".mp3";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        abort();
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            abort();
        done += size_t(n);
    }
    ::close(fd);
    TMPEGaudio fromFile;
    fromFile.ReadFromFile(QString::fromLatin1(path));
    (void)fromFile.FileProblem();
    (void)fromFile.Encoder();
    if (fromFile.FileLength != qint64(size) && fromFile.Frame.Found)
        abort();
    return 0;
}

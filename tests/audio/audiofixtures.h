/*
 * Builds test inputs in memory: ID3v2 frames and tags, ID3v1 blocks, UTF-16 text and MPEG audio
 * frames. be and synchsafe encode the integers the tag builders need. mpegFrame decodes its own
 * header with MPEGFrame to learn its length, and mpegStream and xingStream repeat or patch that
 * frame. A test builds a file by joining a tag, a stream and an optional ID3v1 block.
 */
#pragma once
// Byte builders for the reader tests: tags, frames and MPEG streams made in memory.
#include "audio/mpegframe.h"

#include <QByteArray>
#include <QString>

namespace vintora::audio::fixtures {

// Writes the low n bytes of v, most significant first, so be(300, 3) gives 00 01 2C. Bytes above n
// are dropped.
inline QByteArray be(quint32 v, int n)
{
    QByteArray out;
    for (int i = n - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// Seven bits per byte with the top bit clear, in four bytes, so only values below 2^28 survive.
// For example, 300 = 2 * 128 + 44 gives 00 00 02 2C.
inline QByteArray synchsafe(quint32 v)
{
    QByteArray out;
    for (int i = 3; i >= 0; --i)
        out.append(char((v >> (7 * i)) & 0x7F));
    return out;
}

// One frame of a tag body. Version 4 sizes are synchsafe unless plainSize.
inline QByteArray v2Frame(int version, const QByteArray& id, const QByteArray& data, quint16 flags = 0,
                          bool plainSize = false)
{
    // Version 2.2 frames have a 3-byte id, a 3-byte size and no flags.
    if (version == 2)
        return id + be(quint32(data.size()), 3) + data;
    const QByteArray size = (version == 4 && !plainSize) ? synchsafe(quint32(data.size()))
                                                         : be(quint32(data.size()), 4);
    return id + size + be(flags, 2) + data;
}

// A whole tag: header, body, padding.
inline QByteArray v2Tag(int version, const QByteArray& body, quint8 flags = 0, int padding = 0)
{
    const QByteArray padded = body + QByteArray(padding, '\0');
    // The header holds the major version, a zero revision byte and the flags, then the synchsafe
    // size of body plus padding. The whole tag is therefore 10 + body + padding bytes.
    return QByteArray("ID3") + char(version) + char(0) + char(flags) + synchsafe(quint32(padded.size())) +
           padded;
}

// An encoding-0 text frame's data.
inline QByteArray text0(const QByteArray& bytes)
{
    return QByteArray(1, '\0') + bytes;
}

inline QByteArray utf16le(const QString& s, bool bom = true)
{
    QByteArray out;
    if (bom)
        out += "\xFF\xFE";
    // Writes each UTF-16 code unit, so a character outside the BMP comes out as its two surrogate
    // units.
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

inline QByteArray utf16be(const QString& s, bool bom = true)
{
    QByteArray out;
    if (bom)
        out += "\xFE\xFF";
    for (QChar c : s) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

inline QByteArray id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                        const QByteArray& year, char b125, char b126, uchar genre)
{
    // Cuts each field to its width and fills the rest with zeros.
    auto pad = [](QByteArray s, int n) {
        s.truncate(n);
        return s + QByteArray(n - s.size(), '\0');
    };
    // The block is 128 bytes: 3 + 30 * 3 + 4 + 28 + 3. b125 and b126 are written raw, so a zero
    // and a track number give the ID3v1.1 form.
    return QByteArray("TAG") + pad(title, 30) + pad(artist, 30) + pad(album, 30) + pad(year, 4) +
           QByteArray(28, '\0') + b125 + b126 + char(genre);
}

// One MPEG frame: the header and zeros up to its length.
inline QByteArray mpegFrame(uchar b1 = 0xFB, uchar b2 = 0x90, uchar b3 = 0x00)
{
    // decode() gives the frame length, and that length sizes the zero-filled buffer. A run of
    // these frames therefore puts each next header where the reader looks for it.
    const uchar h[4] = {0xFF, b1, b2, b3};
    MPEGFrame f;
    f.decode(h);
    QByteArray out(f.FrameLength(), '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(h[i]);
    return out;
}

inline QByteArray mpegStream(int frames, uchar b1 = 0xFB, uchar b2 = 0x90, uchar b3 = 0x00)
{
    QByteArray out;
    const QByteArray one = mpegFrame(b1, b2, b3);
    for (int i = 0; i < frames; ++i)
        out += one;
    return out;
}

// The first frame with a Xing header at offset off, then plain frames.
inline QByteArray xingStream(int offset, quint32 frames, quint32 bytes, const QByteArray& vendor,
                             uchar b3 = 0x00, int count = 8)
{
    QByteArray first = mpegFrame(0xFB, 0x90, b3);
    // The block holds the id and a flags word, then the frame and byte counts, a 100-byte table, a
    // four-byte field and up to nine vendor bytes: 129 bytes at most.
    QByteArray xing = QByteArray("Xing") + be(0x0F, 4) + be(frames, 4) + be(bytes, 4) + QByteArray(100, '\0') +
                      be(77, 4) + vendor.left(9);
    // Overwrites in place, so the 417-byte frame keeps its length as long as offset + 129 stays
    // inside it.
    first.replace(offset, xing.size(), xing);
    // The plain frames after it let the reader confirm the first header at the next frame
    // position.
    return first + mpegStream(count, 0xFB, 0x90, b3);
}

} // namespace vintora::audio::fixtures

/*
 * Reads the header of one ID3v2 frame from a tag body and works out where its data begins. In
 * version 4 the four size bytes can be read either as a synchsafe or as a plain big-endian number,
 * so parse asks landsOnFrame which reading puts the position right after the frame on the exact
 * tag end, on zero padding that runs to the end, or on another plausible frame header. dataRange
 * then turns the frame's format flags into a count of leading bytes to skip and an unsynchronised
 * mark, and refuses compressed or encrypted frames.
 */
#include "audio/id3v2frame.h"

#include "audio/id3v2header.h"

namespace vintora::audio {

namespace {

bool isIdChar(char c)
{
    // Frame IDs hold only capital ASCII letters and digits.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool ID3v2Frame::landsOnFrame(QByteArrayView body, qsizetype pos, qsizetype end, int version)
{
    // A frame ending exactly at the tag's end is a valid place to land.
    if (pos == end)
        return true;
    if (pos > end || pos < 0)
        return false;
    if (body.at(pos) == 0) {
        // Padding is zeros to the end of the tag; a lone zero is data (of a picture, say).
        for (qsizetype q = pos; q < end; ++q)
            if (body.at(q) != 0)
                return false;
        return true;
    }
    const int idLen = version == 2 ? 3 : 4;
    if (pos + headerLength(version) > end)
        return false;
    for (int i = 0; i < idLen; ++i) {
        if (!isIdChar(body.at(pos + i)))
            return false;
    }
    // The first character must be a letter, so an ID that starts with a digit is rejected even
    // though digits are allowed after it.
    if (body.at(pos) < 'A' || body.at(pos) > 'Z')
        return false;
    // Text that merely looks like an ID rarely continues with a size that fits the tag.
    const auto* p = reinterpret_cast<const uchar*>(body.constData() + pos + idLen);
    const qint64 room = end - pos - headerLength(version);
    if (version == 2)
        return ID3v2Header::bigEndian(p, 3) <= room;
    const qint64 safe = ID3v2Header::synchsafe(p, 4);
    // Either reading of the size is enough here, because only the landing position is being
    // tested; a negative synchsafe value counts as unreadable.
    return (safe >= 0 && safe <= room) || ID3v2Header::bigEndian(p, 4) <= room;
}

bool ID3v2Frame::parse(QByteArrayView body, qsizetype pos, qsizetype end, int version)
{
    *this = ID3v2Frame();
    const int hl = headerLength(version);
    // Checking end against the body's size keeps every read below inside the buffer.
    if (pos < 0 || pos + hl > end || end > body.size())
        return false;
    const auto* p = reinterpret_cast<const uchar*>(body.constData() + pos);
    if (version == 2) {
        ID = QByteArray(reinterpret_cast<const char*>(p), 3);
        // Version 2 headers have no flags, so Flags stays at the zero left by the reset.
        Size = ID3v2Header::bigEndian(p + 3, 3);
        return true;
    }
    ID = QByteArray(reinterpret_cast<const char*>(p), 4);
    // The two flag bytes follow the four-byte ID and the four-byte size.
    Flags = quint16(p[8] << 8 | p[9]);
    const qint64 plain = ID3v2Header::bigEndian(p + 4, 4);
    Size = plain;
    if (version == 4) {
        const qint64 safe = ID3v2Header::synchsafe(p + 4, 4);
        // When the two readings agree there is nothing to choose. For example, the size bytes 00
        // 00 00 64 give 100 either way.
        if (safe == plain)
            return true;
        const qsizetype next = pos + hl;
        // The preference order is synchsafe if it lands, then plain if it lands, then synchsafe if
        // it is readable, and otherwise plain. For example, the bytes 00 00 01 00 read 128
        // synchsafe and 256 plain, and whichever one reaches the next frame wins.
        if (safe >= 0 && landsOnFrame(body, next + safe, end, version))
            Size = safe;
        else if (landsOnFrame(body, next + plain, end, version))
            Size = plain;
        else if (safe >= 0)
            Size = safe;
    }
    return true;
}

// The flag bits sit in different places in versions 3 and 4; for version 2, skip stays 0 and the
// frame is never refused.
bool ID3v2Frame::dataRange(int version, qsizetype& skip, bool& unsynchronised) const
{
    skip = 0;
    unsynchronised = false;
    if (version == 3) {
        if (Flags & 0x00C0) // compressed or encrypted
            return false;
        if (Flags & 0x0020) // group byte
            skip += 1;
    } else if (version == 4) {
        if (Flags & 0x000C) // compressed or encrypted
            return false;
        if (Flags & 0x0040) // group byte
            skip += 1;
        if (Flags & 0x0001) // data length indicator
            skip += 4;
        unsynchronised = Flags & 0x0002;
    }
    return true;
}

} // namespace vintora::audio

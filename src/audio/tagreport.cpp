/*
 * Turns what TMPEGaudio read from one file into bytes appended to a caller's QByteArray, either as
 * one JSON object a line or as an indented table block. Both forms write UTF-8 through
 * appendEncoded, which makes worst-case room first, writes through a pointer and then trims the
 * rest; JSON mode escapes by JSON's rules, and table mode escapes control characters. Members
 * writes one JSON object by scope: the opening brace in its constructor, the closing brace in its
 * destructor and commas between keys. A nested object opens on the array that key returns. Keys
 * are written in alphabetical order by hand.
 */
#include "audio/tagreport.h"

#include "audio/tmpegaudio.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace vintora::audio {

namespace {

// One object's members in key order, each preceded by a comma but the first.
class Members {
public:
    // The brace is written at construction and closed at destruction, so a nested Members must go
    // out of scope before its parent writes its next key; the inner braces blocks in appendJson
    // see to that.
    explicit Members(QByteArray& out) : m_out(out) { m_out += '{'; }
    ~Members() { m_out += '}'; }
    // Returns the output so that a value or a nested Members follows the colon directly. The name
    // is copied unescaped, so only plain literal names belong here.
    QByteArray& key(const char* name)
    {
        if (m_any)
            m_out += ',';
        m_any = true;
        m_out += '"';
        m_out += name;
        m_out += "\":";
        return m_out;
    }
    void text(const char* name, QStringView value) { TagReport::appendJsonString(key(name), value); }
    void number(const char* name, double value) { TagReport::appendJsonNumber(key(name), value); }
    void integer(const char* name, qint64 value) { key(name) += QByteArray::number(value); }
    void flag(const char* name, bool value) { key(name) += value ? "true" : "false"; }

private:
    QByteArray& m_out;
    bool m_any = false;
};

const char hexDigits[] = "0123456789abcdef";

char* writeEscape(char* p, char16_t c)
{
    *p++ = '\\';
    *p++ = 'u';
    *p++ = hexDigits[(c >> 12) & 0xF];
    *p++ = hexDigits[(c >> 8) & 0xF];
    *p++ = hexDigits[(c >> 4) & 0xF];
    *p++ = hexDigits[c & 0xF];
    return p;
}

// A control character of a table row as a C escape: a tag must neither drive the terminal nor
// break the one-row-a-line output.
char* writeTableEscape(char* p, char16_t c)
{
    const char letter = c == u'\t' ? 't' : c == u'\n' ? 'n' : c == u'\r' ? 'r' : 0;
    if (!letter)
        return writeEscape(p, c);
    *p++ = '\\';
    *p++ = letter;
    return p;
}

// Appends text in UTF-8, written through a pointer into room made beforehand (six bytes a code
// unit at most): appending byte by byte cost more than reading the file. For JSON, with its
// escapes and a lone half of a surrogate pair escaped as Qt's writer does; otherwise control
// characters (C0, DEL, C1) are escaped and a lone half is "?", as QString::toUtf8 writes it.
template <bool Json>
void appendEncoded(QByteArray& out, QStringView text)
{
    const qsizetype n = text.size();
    const qsizetype at = out.size();
    out.resize(at + n * 6 + 2);
    // The pointers are taken after the resize, because growing the array may move its data;
    // nothing else touches out until the final resize.
    char* const begin = out.data();
    char* p = begin + at;
    if constexpr (Json)
        *p++ = '"';
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if constexpr (Json) {
                if (c < 0x20 || c == u'"' || c == u'\\') {
                    *p++ = '\\';
                    switch (c) {
                    case u'"': *p++ = '"'; break;
                    case u'\\': *p++ = '\\'; break;
                    case u'\b': *p++ = 'b'; break;
                    case u'\f': *p++ = 'f'; break;
                    case u'\n': *p++ = 'n'; break;
                    case u'\r': *p++ = 'r'; break;
                    case u'\t': *p++ = 't'; break;
                    default: p = writeEscape(p - 1, c);
                    }
                    continue;
                }
            } else if (c < 0x20 || c == 0x7F) {
                p = writeTableEscape(p, c);
                continue;
            }
            *p++ = char(c);
        } else if (!Json && c < 0xA0) {
            p = writeEscape(p, c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // The ++i consumes the low half. For example, D83D DE00 gives U+1F600, written as F0
            // 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, text[++i].unicode());
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            if constexpr (Json)
                p = writeEscape(p, c);
            else
                *p++ = '?';
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    if constexpr (Json)
        *p++ = '"';
    // Trims the room that was made but not written.
    out.resize(p - begin);
}

void appendUtf8(QByteArray& out, QStringView text)
{
    appendEncoded<false>(out, text);
}

} // namespace

void TagReport::appendJsonString(QByteArray& out, QStringView text)
{
    appendEncoded<true>(out, text);
}

void TagReport::appendJsonNumber(QByteArray& out, double value)
{
    // Whole numbers that fit 64 bits are written as integers, others in the shortest form that
    // reads back the same; what is not a number is null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Whole values below 2^63 in magnitude go out as integers, so 3.0 is written as "3"; 2.5 and
    // 1e19 fall through to the shortest form.
    if (value == std::trunc(value) && std::fabs(value) < 9223372036854775808.0) {
        out += QByteArray::number(qint64(value));
        return;
    }
    // The shortest form that reads back the same value, so 0.1 is written as "0.1" and not as a
    // long expansion.
    out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void TagReport::appendJson(QByteArray& out, const QString& file, bool ok, const TMPEGaudio& m)
{
    const TID3v1& v1 = m.ID3v1;
    const TID3v2& v2 = m.ID3v2;
    {
        // The extra scope makes o's destructor write the closing brace before the newline below.
        Members o(out);
        o.integer("bitrate", m.BitRate());
        o.number("duration", m.Duration());
        o.text("duration_text", m.DurationText());
        o.text("encoder", m.Encoder());
        o.integer("encoder_id", m.EncoderID());
        o.text("file", file);
        // Passed as a double, but a whole length still comes out as an integer.
        o.number("file_length", double(m.FileLength));
        {
            // The frame object opens right after its key's colon, and its block closes it before
            // the next key, "id3v1", is written.
            Members f(o.key("frame"));
            f.flag("found", m.Frame.Found);
            f.integer("layer_id", m.Frame.LayerID);
            f.integer("mode_id", m.Frame.ModeID);
            f.number("position", double(m.Frame.Position));
            f.integer("sample_rate", m.Frame.SampleRate());
            f.integer("size", m.Frame.Size);
            f.integer("version_id", m.Frame.VersionID);
        }
        {
            Members t(o.key("id3v1"));
            t.text("album", v1.Album);
            t.text("artist", v1.Artist);
            t.flag("exists", v1.Exists);
            t.text("genre", v1.Genre());
            t.text("title", v1.Title);
            t.integer("track", v1.Track);
            // The version is left empty when the tag is absent, so the key is always present.
            t.text("version", v1.Exists ? v1.Version() : QString());
            t.text("year", v1.Year);
        }
        {
            Members t(o.key("id3v2"));
            t.text("album", v2.Album);
            t.text("artist", v2.Artist);
            t.text("composer", v2.Composer);
            t.flag("exists", v2.Exists);
            t.text("genre", v2.Genre);
            t.text("lyrics", v2.Lyrics);
            t.text("original_artist", v2.OriginalArtist);
            t.number("size", double(v2.Size));
            t.text("title", v2.Title);
            t.integer("track", v2.Track);
            t.text("version", v2.Exists ? v2.Version() : QString());
            t.text("year", v2.Year);
        }
        o.flag("ok", ok);
        o.text("tag_version", m.TagVersion());
        {
            Members v(o.key("vbr"));
            v.number("bytes", double(m.VBR.Bytes));
            v.flag("found", m.VBR.Found);
            v.number("frames", double(m.VBR.Frames));
            v.text("id", m.VBR.ID);
            v.integer("scale", m.VBR.Scale);
            v.text("vendor", m.VBR.VendorID);
        }
    }
    // One object a line, so a batch of files can be read line by line.
    out += '\n';
}

void TagReport::appendTable(QByteArray& out, const QString& file, bool ok, const TMPEGaudio& m)
{
    // Written straight as UTF-8, a row at a time: the name and its colon in a column of 16, then
    // the value. No piece is built apart: a few thousand files print in a few milliseconds.
    auto head = [&out](QLatin1StringView name) {
        // Sixteen spaces plus the terminating zero, enough for the widest padding used below.
        static constexpr char spaces[] = "                ";
        out += "  ";
        out.append(name.data(), name.size());
        out += ':';
        // Name and colon plus padding always fill 17 characters when width is at most 16; a longer
        // name gets a single space. For example, "Bit rate" has width 9 and gets 8 spaces.
        const qsizetype width = name.size() + 1;
        out.append(spaces, width < 16 ? 17 - width : 1);
    };
    auto text = [&out](QStringView value) { appendUtf8(out, value); };
    auto num = [&out](qint64 v) {
        // 24 characters hold any qint64, whose longest form, with its sign, is 20.
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
    };
    auto row = [&](QLatin1StringView name, QStringView value) {
        head(name);
        text(value);
        out += '\n';
    };
    text(file);
    // An unreadable file still gets its rows below, from whatever state the reader was left in.
    if (!ok)
        out += "  (not readable)";
    out += '\n';
    row(QLatin1StringView("Tag version"), m.TagVersion());
    head(QLatin1StringView("File length"));
    num(m.FileLength);
    out += '\n';
    // Rate, duration, encoder and frame details are printed only when a frame was found; otherwise
    // one "none found" row stands in for them.
    if (m.Frame.Found) {
        head(QLatin1StringView("Bit rate"));
        num(m.BitRate());
        out += " kbit/s";
        if (m.VBR.Found) {
            out += " (VBR, ";
            text(m.VBR.ID);
            out += ')';
        }
        out += '\n';
        head(QLatin1StringView("Duration"));
        text(m.DurationText());
        out += " (";
        // The duration is printed in seconds with three decimals, after the text form of the
        // duration.
        out += QByteArray::number(m.Duration(), 'f', 3);
        out += " s)\n";
        row(QLatin1StringView("Encoder"), m.Encoder());
        head(QLatin1StringView("Frame"));
        out += "at ";
        num(m.Frame.Position);
        out += ", ";
        num(m.Frame.Size);
        out += " bytes, ";
        num(m.Frame.SampleRate());
        out += " Hz, version ";
        num(m.Frame.VersionID);
        out += ", layer ";
        num(m.Frame.LayerID);
        out += ", mode ";
        num(m.Frame.ModeID);
        out += '\n';
    } else {
        head(QLatin1StringView("Frame"));
        out += "none found\n";
    }
    auto trackRow = [&](int track) {
        // The two leading spaces in the name indent sub-rows under their tag's heading; they count
        // toward the padding width.
        head(QLatin1StringView("  Track"));
        num(track);
        out += '\n';
    };
    const TID3v2& v2 = m.ID3v2;
    if (v2.Exists) {
        head(QLatin1StringView("ID3v2"));
        text(v2.Version());
        out += ", ";
        num(v2.Size);
        out += " bytes\n";
        row(QLatin1StringView("  Title"), v2.Title);
        row(QLatin1StringView("  Artist"), v2.Artist);
        row(QLatin1StringView("  Album"), v2.Album);
        row(QLatin1StringView("  Year"), v2.Year);
        trackRow(v2.Track);
        row(QLatin1StringView("  Genre"), v2.Genre);
        row(QLatin1StringView("  Composer"), v2.Composer);
        row(QLatin1StringView("  Orig. artist"), v2.OriginalArtist);
        head(QLatin1StringView("  Lyrics"));
        // Lyrics are shown only as a count of UTF-16 code units, and empty lyrics leave the row
        // with no value.
        if (!v2.Lyrics.isEmpty()) {
            num(v2.Lyrics.size());
            out += " characters";
        }
        out += '\n';
    }
    const TID3v1& v1 = m.ID3v1;
    if (v1.Exists) {
        // The ID3v1 block is printed only when that tag exists.
        row(QLatin1StringView("ID3v1"), v1.Version());
        row(QLatin1StringView("  Title"), v1.Title);
        row(QLatin1StringView("  Artist"), v1.Artist);
        row(QLatin1StringView("  Album"), v1.Album);
        row(QLatin1StringView("  Year"), v1.Year);
        trackRow(v1.Track);
        row(QLatin1StringView("  Genre"), v1.Genre());
    }
}

} // namespace vintora::audio

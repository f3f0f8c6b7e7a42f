// The yardstick of `vintora-cli tags`: the same fields, as far as TagLib gives them, printed by a
// plain TagLib program, as a JSON object a line (--json) or an indented table. Written the way a
// careful author of such a tool would: one output buffer, no per-file allocations beyond
// TagLib's own.
//   taglib_tags [--json] FILE...
#include <taglib/id3v1genres.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/xingheader.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The one output buffer that every printer appends to; main writes it to standard output once it
// passes 64 KiB, and again at the end.
std::string out;

void flush()
{
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
}

void jsonString(const std::string& s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

std::string utf8(const TagLib::String& s)
{
    // to8Bit(true) returns the string encoded as UTF-8 rather than Latin-1.
    return s.to8Bit(true);
}

// Returns the text of the first frame with this ID, or an empty string when the tag has none. The
// isEmpty test keeps front() from being called on an empty list.
std::string frame(TagLib::ID3v2::Tag* tag, const char* id)
{
    const auto& map = tag->frameListMap();
    const auto it = map.find(id);
    return it == map.end() || it->second.isEmpty() ? std::string() : utf8(it->second.front()->toString());
}

// Everything printed for one file. The defaults of zero and empty are what an unreadable file
// prints; v2 and v1 tell whether their groups of fields were filled.
struct Fields {
    bool ok = false;
    long long length = 0;
    int bitrate = 0, sampleRate = 0, version = 0, layer = 0, mode = 0;
    double duration = 0;
    bool xing = false;
    unsigned xingFrames = 0, xingBytes = 0;
    bool v2 = false, v1 = false;
    int v2Major = 0, v2Revision = 0;
    unsigned v2Size = 0;
    std::string title, artist, album, year, genre, composer, originalArtist, lyrics;
    unsigned track = 0;
    std::string v1Title, v1Artist, v1Album, v1Year, v1Genre;
    unsigned v1Track = 0;
};

Fields read(const char* path)
{
    Fields f;
    // Opens the file with its audio properties read in TagLib's Average style; a file TagLib
    // cannot take returns the defaults with ok left false.
    TagLib::MPEG::File file(path, true, TagLib::AudioProperties::Average);
    if (!file.isValid())
        return f;
    f.ok = true;
    f.length = file.length();
    if (const auto* p = file.audioProperties()) {
        f.bitrate = p->bitrate();
        f.sampleRate = p->sampleRate();
        // Milliseconds to seconds: 215340 ms gives 215.34.
        f.duration = p->lengthInMilliseconds() / 1000.0;
        // The version and channel-mode enums are printed as their numeric values.
        f.version = int(p->version());
        f.layer = p->layer();
        f.mode = int(p->channelMode());
        if (const auto* x = p->xingHeader()) {
            f.xing = true;
            f.xingFrames = x->totalFrames();
            f.xingBytes = x->totalSize();
        }
    }
    if (file.hasID3v2Tag()) {
        TagLib::ID3v2::Tag* t = file.ID3v2Tag();
        f.v2 = true;
        f.v2Major = int(t->header()->majorVersion());
        f.v2Revision = int(t->header()->revisionNumber());
        f.v2Size = t->header()->completeTagSize();
        f.title = utf8(t->title());
        f.artist = utf8(t->artist());
        f.album = utf8(t->album());
        // A year of 0 means no year and is kept empty rather than printed as "0".
        f.year = t->year() ? std::to_string(t->year()) : std::string();
        f.track = t->track();
        f.genre = utf8(t->genre());
        f.composer = frame(t, "TCOM");
        f.originalArtist = frame(t, "TOPE");
        f.lyrics = frame(t, "USLT");
    }
    if (file.hasID3v1Tag()) {
        TagLib::ID3v1::Tag* t = file.ID3v1Tag();
        f.v1 = true;
        f.v1Title = utf8(t->title());
        f.v1Artist = utf8(t->artist());
        f.v1Album = utf8(t->album());
        f.v1Year = t->year() ? std::to_string(t->year()) : std::string();
        f.v1Track = t->track();
        f.v1Genre = utf8(t->genre());
    }
    return f;
}

void key(const char* name)
{
    out += '"';
    out += name;
    out += "\":";
}
// text, number and flag each end their member with a comma, which close or the next member
// follows.
void text(const char* name, const std::string& value)
{
    key(name);
    jsonString(value);
    out += ',';
}
void number(const char* name, long long value)
{
    key(name);
    out += std::to_string(value);
    out += ',';
}
void flag(const char* name, bool value)
{
    key(name);
    out += value ? "true," : "false,";
}
void close()
{
    // Overwrites the trailing comma of the last member, so {"found":true, becomes {"found":true}.
    // An object must have at least one member before this call, or its opening brace would be
    // overwritten instead.
    out.back() = '}';
}

// Keys are written in alphabetical order at each level. The id3v1, id3v2 and vbr objects appear
// only when their data was found.
void json(const char* path, const Fields& f)
{
    out += '{';
    number("bitrate", f.bitrate);
    key("duration");
    char d[32];
    // %.17g prints enough digits for the double to read back exactly; the member's comma is part
    // of the format.
    std::snprintf(d, sizeof d, "%.17g,", f.duration);
    out += d;
    text("file", path);
    number("file_length", f.length);
    key("frame");
    out += '{';
    flag("found", f.ok);
    number("layer_id", f.layer);
    number("mode_id", f.mode);
    number("sample_rate", f.sampleRate);
    number("version_id", f.version);
    close();
    // close used up the comma of the nested object's last member, so the comma after the object
    // itself is added here.
    out += ',';
    if (f.v1) {
        key("id3v1");
        out += '{';
        text("album", f.v1Album);
        text("artist", f.v1Artist);
        flag("exists", true);
        text("genre", f.v1Genre);
        text("title", f.v1Title);
        number("track", f.v1Track);
        text("year", f.v1Year);
        close();
        out += ',';
    }
    if (f.v2) {
        key("id3v2");
        out += '{';
        text("album", f.album);
        text("artist", f.artist);
        text("composer", f.composer);
        flag("exists", true);
        text("genre", f.genre);
        text("lyrics", f.lyrics);
        text("original_artist", f.originalArtist);
        number("size", f.v2Size);
        text("title", f.title);
        number("track", f.track);
        text("version", "2." + std::to_string(f.v2Major) + "." + std::to_string(f.v2Revision));
        text("year", f.year);
        close();
        out += ',';
    }
    flag("ok", f.ok);
    if (f.xing) {
        key("vbr");
        out += '{';
        number("bytes", f.xingBytes);
        flag("found", true);
        number("frames", f.xingFrames);
        close();
        out += ',';
    }
    // The last outer member, ok or vbr, always ends in a comma, so close can end the line's
    // object.
    close();
    out += '\n';
}

// Prints one indented "name: value" line with the values aligned. For "Bit rate" the width is 8 +
// 1 = 9, so 7 spaces are added, then one more space. Names of 15 or more characters get only that
// one space.
void row(const char* name, const std::string& value)
{
    out += "  ";
    out += name;
    out += ':';
    const size_t width = std::strlen(name) + 1;
    if (width < 16)
        out.append(16 - width, ' ');
    out += ' ';
    out += value;
    out += '\n';
}

void table(const char* path, const Fields& f)
{
    out += path;
    // An unreadable file still gets its file-length row, which is 0, but no audio rows.
    if (!f.ok)
        out += "  (not readable)";
    out += '\n';
    row("File length", std::to_string(f.length));
    if (f.ok) {
        row("Bit rate", std::to_string(f.bitrate) + " kbit/s" + (f.xing ? " (VBR)" : ""));
        char d[32];
        std::snprintf(d, sizeof d, "%.3f s", f.duration);
        row("Duration", d);
        row("Frame", std::to_string(f.sampleRate) + " Hz, version " + std::to_string(f.version) + ", layer " +
                         std::to_string(f.layer) + ", mode " + std::to_string(f.mode));
    }
    if (f.v2) {
        row("ID3v2", "2." + std::to_string(f.v2Major) + "." + std::to_string(f.v2Revision) + ", " +
                         std::to_string(f.v2Size) + " bytes");
        row("  Title", f.title);
        row("  Artist", f.artist);
        row("  Album", f.album);
        row("  Year", f.year);
        row("  Track", std::to_string(f.track));
        row("  Genre", f.genre);
        row("  Composer", f.composer);
        row("  Orig. artist", f.originalArtist);
        // Lyrics are shown only as their length in UTF-8 bytes.
        row("  Lyrics", f.lyrics.empty() ? std::string() : std::to_string(f.lyrics.size()) + " bytes");
    }
    if (f.v1) {
        row("ID3v1", "present");
        row("  Title", f.v1Title);
        row("  Artist", f.v1Artist);
        row("  Album", f.v1Album);
        row("  Year", f.v1Year);
        row("  Track", std::to_string(f.v1Track));
        row("  Genre", f.v1Genre);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool asJson = false;
    int first = 1;
    // --json is recognised only as the first argument; anywhere else it is taken as a file name.
    if (argc > 1 && std::strcmp(argv[1], "--json") == 0) {
        asJson = true;
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: taglib_tags [--json] FILE...\n");
        // No files given: usage on standard error, exit status 2.
        return 2;
    }
    // 128 KiB of room: because the buffer is flushed past 64 KiB, it reallocates only when one
    // file's output is larger than about 64 KiB.
    out.reserve(1 << 17);
    int failures = 0;
    for (int i = first; i < argc; ++i) {
        const Fields f = read(argv[i]);
        // Each unreadable file adds 1. Any failure makes the exit status 1, while the other files
        // are still printed.
        failures += !f.ok;
        if (asJson)
            json(argv[i], f);
        else
            table(argv[i], f);
        if (out.size() > (1 << 16))
            flush();
    }
    flush();
    return failures ? 1 : 0;
}

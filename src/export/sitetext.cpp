#include "export/sitetext.h"

#include <QFile>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vintora::export_ {

namespace {

// Both directions of the code page, taken once from the platform's codec. Every character
// of the Basic Multilingual Plane has its byte in a flat table (0: none), since pages are
// encoded a character at a time.
struct Cp1251Table {
    char16_t toUnicode[256];
    uchar toByte[0x10000] = {};

    Cp1251Table()
    {
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            toUnicode[b] = s.isEmpty() ? u'?' : s.at(0).unicode();
            // 0x98 is unassigned; the codec maps it to the replacement character.
            if (b >= 128 && !s.isEmpty() && s.at(0) != QChar::ReplacementCharacter)
                toByte[toUnicode[b]] = uchar(b);
        }
    }
};

const Cp1251Table& table()
{
    static const Cp1251Table t;
    return t;
}

// Appends the Windows-1251 bytes of n characters to out at position at (moved on). out is
// grown only when a character needs a numeric reference or its room runs out. With lineBreaks,
// every break in the text (CR, LF or CR LF) is written as CR LF.
void encodeInto(const QChar* text, qsizetype n, QByteArray& out, qsizetype& at, bool lineBreaks = false)
{
    const auto& t = table();
    char* d = out.data() + at;
    char* end = out.data() + out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        const uchar b = u < 128 ? uchar(u) : t.toByte[u];
        const bool isBreak = lineBreaks && (u == u'\r' || u == u'\n');
        if ((b != 0 || u == 0) && !isBreak && d != end) {
            *d++ = char(b);
            continue;
        }
        char piece[16];
        qsizetype size = 0;
        if (isBreak) {
            if (u == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            piece[size++] = '\r';
            piece[size++] = '\n';
        } else if (b != 0 || u == 0) {
            piece[size++] = char(b);
        } else {
            char32_t code = u;
            if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(u, text[i + 1].unicode());
                ++i;
            }
            size = qsizetype(std::snprintf(piece, sizeof piece, "&#%u;", unsigned(code)));
        }
        if (end - d < size) {
            // Room for the piece and the rest at a byte each; grown by half at least, so that a
            // text full of references is not copied again and again.
            const qsizetype pos = d - out.constData();
            const qsizetype needed = pos + size + (n - i - 1);
            out.resize(std::max(needed + 16, out.size() + out.size() / 2));
            d = out.data() + pos;
            end = out.data() + out.size();
        }
        memcpy(d, piece, size_t(size));
        d += size;
    }
    at = d - out.constData();
}

} // namespace

QString LetterCode(qint64 n, int k)
{
    if (k <= 0)
        return {};
    // Written in place: every link of every page asks for one.
    QString result(k, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(result.data());
    quint64 v = n < 0 ? 0 : quint64(n);
    for (int i = k - 1; i >= 0; --i) {
        out[i] = char16_t(u'a' + v % 26);
        v /= 26;
    }
    return result;
}

int cp1251Byte(QChar c)
{
    if (c.unicode() < 128)
        return c.unicode();
    const uchar b = table().toByte[c.unicode()];
    return b == 0 ? -1 : int(b);
}

bool isCp1251(const QString& text)
{
    for (QChar c : text) {
        if (cp1251Byte(c) < 0)
            return false;
    }
    return true;
}

static QString escaped(const QString& text, bool attribute)
{
    // Most catalogue texts hold nothing to escape: they are handed back as they are, shared.
    // A control character a tag brought (escape, bell, DEL, C1) has no place in a page and
    // becomes U+FFFD; tabs and line breaks are HTML's white space, and a lyric's lines.
    const auto control = [](char16_t c) {
        return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c < 0xA0);
    };
    const auto special = [attribute, control](char16_t c) {
        return c == u'&' || c == u'<' || c == u'>' || (attribute && (c == u'"' || c == u'\'')) || control(c);
    };
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype first = 0;
    while (first < n && !special(p[first].unicode()))
        ++first;
    if (first == n)
        return text;
    QString out;
    out.reserve(n + 16);
    out.append(text.constData(), first);
    for (QChar c : QStringView(text).mid(first)) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        case u'\'':
            if (attribute)
                out += QLatin1String("&#39;");
            else
                out += c;
            break;
        default: out += control(c.unicode()) ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return out;
}

QString htmlText(const QString& text)
{
    return escaped(text, false);
}

QString htmlAttr(const QString& text)
{
    return escaped(text, true);
}

QByteArray encodePage(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype at = 0;
    encodeInto(text.constData(), text.size(), out, at);
    out.truncate(at);
    return out;
}

namespace {

// One line of a page, at out's position at (moved on), with its CR LF: a line that ends in a
// break has it already.
void encodeLine(const QString& l, QByteArray& out, qsizetype& at)
{
    static const QChar crlf[2] = {u'\r', u'\n'};
    encodeInto(l.constData(), l.size(), out, at, true);
    if (l.isEmpty() || (l.back() != u'\r' && l.back() != u'\n'))
        encodeInto(crlf, 2, out, at);
}

} // namespace

QByteArray encodePageLines(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    qsizetype at = 0;
    for (const QString& l : lines)
        encodeLine(l, out, at);
    out.truncate(at);
    return out;
}

void TemplateBytes::add(const QStringList& lines)
{
    for (const QString& l : lines) {
        if (!l.isEmpty() && !m_lines.contains(l.constData()))
            m_lines.insert(l.constData(), Line{l, encodePageLines({l})});
    }
}

const TemplateBytes::Line* TemplateBytes::known(const QString& line) const
{
    if (line.isEmpty())
        return nullptr;
    const auto it = m_lines.constFind(line.constData());
    return it != m_lines.constEnd() && it->text.size() == line.size() ? &*it : nullptr;
}

QByteArray TemplateBytes::encode(const QStringList& lines) const
{
    QVarLengthArray<const Line*, 256> found(lines.size());
    qsizetype size = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        const Line* k = found[i] = known(l);
        size += k ? k->bytes.size() : l.size() + 2;
    }
    QByteArray out(size, Qt::Uninitialized);
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        const Line* k = found[i];
        if (!k) {
            encodeLine(l, out, at);
            continue;
        }
        // A line encoded before this one may have taken more room than its characters.
        if (at + k->bytes.size() > out.size())
            out.resize(std::max(at + k->bytes.size() + 16, out.size() + out.size() / 2));
        memcpy(out.data() + at, k->bytes.constData(), size_t(k->bytes.size()));
        at += k->bytes.size();
    }
    out.truncate(at);
    return out;
}

QString decodePage(const QByteArray& bytes)
{
    const auto& t = table();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(t.toUnicode[uchar(bytes.at(i))]);
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << text.mid(start, i - start);
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

bool readPageLines(const QString& path, QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = splitLines(decodePage(f.readAll()));
    return true;
}

bool fileContains(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readAll().contains(encodePage(text));
}

QString limitedLink(const QString& href, const QString& text, qsizetype limit)
{
    const QString open = QStringLiteral("<a href=\"") + href + QStringLiteral("\">");
    const QString close = QStringLiteral("</a>");
    QString body = htmlText(text);
    // The plain text is cut, never an entity or the markup.
    for (qsizetype keep = text.size(); open.size() + body.size() + close.size() > limit && keep > 0;) {
        keep = std::min(keep - 1, limit - open.size() - close.size() - 1);
        body = htmlText(text.left(std::max<qsizetype>(keep, 0)).trimmed()) + QChar(0x2026);
    }
    return open + body + close;
}

bool isWebAddress(const QString& address)
{
    const QString a = address.trimmed();
    return a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool isLinkAddress(const QString& address)
{
    return isWebAddress(address) || address.trimmed().startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

QString addressLink(const QString& address, const QString& name, const QString& extraAttributes)
{
    if (!isLinkAddress(address))
        return htmlText(name) + QStringLiteral(" (") + htmlText(address) + QLatin1Char(')');
    return QStringLiteral("<a href=\"") + htmlAttr(address.trimmed()) + QLatin1Char('"') + extraAttributes + QLatin1Char('>') +
           htmlText(name) + QStringLiteral("</a>");
}

} // namespace vintora::export_

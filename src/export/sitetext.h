#pragma once
// Text helpers of the site writer: letter codes, HTML escaping and the Windows-1251 files that
// templates and pages are. General string helpers come from text/stringhelpers.h.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vintora::export_ {

// n written as exactly k lower-case Latin letters, base 26, most significant first; letters
// above the k-th are dropped. LetterCode(1, 4) = "aaab", LetterCode(65, 2) = "cn".
QString LetterCode(qint64 n, int k);

// The Windows-1251 byte of a character, or -1 when the code page lacks it.
int cp1251Byte(QChar c);
// Whether every character of the text has a Windows-1251 byte.
bool isCp1251(const QString& text);

// Catalogue text for the body of a page: "&", "<" and ">" become entities.
QString htmlText(const QString& text);
// Catalogue text inside a double-quoted attribute: as htmlText, and '"' and "'" as well.
QString htmlAttr(const QString& text);

// Whether a stored address may become a link of a page: a web address (http, https) or mailto.
// Anything else ("javascript:", "data:", a bare word) is written as text.
bool isWebAddress(const QString& address);
bool isLinkAddress(const QString& address);
// A link to a stored address with its name as text; an address that may not be a link is
// written as text after the name: "Name (address)".
QString addressLink(const QString& address, const QString& name, const QString& extraAttributes = {});

// The width of a last-change link in the catalogue (EncyclLastChange.Link).
constexpr qsizetype kLastLinkLength = 500;

// A link "<a href="href">text</a>" of at most limit characters: the text is shortened (ending
// in "…") so the markup stays whole. href is written as given.
QString limitedLink(const QString& href, const QString& text, qsizetype limit);

// Text encoded in Windows-1251; a character the code page lacks is written as "&#N;".
QByteArray encodePage(const QString& text);
// The lines of a page as its file holds them: each ends in CR LF, and a line break inside a
// line (CR LF, CR or LF) becomes CR LF as well, as if the line had been split there.
QByteArray encodePageLines(const QStringList& lines);
QString decodePage(const QByteArray& bytes);

// The encoded lines of the templates a run writes its pages from. A page keeps most lines of its
// template unchanged, and such a line shares its text with the template's (the same QString
// data), so its bytes are encoded once a run instead of once a page.
class TemplateBytes {
public:
    void add(const QStringList& lines);
    void clear() { m_lines.clear(); }
    // encodePageLines(lines), byte for byte.
    QByteArray encode(const QStringList& lines) const;

private:
    struct Line {
        QString text; // held, so that its data stays unchanged and is not reused for another text
        QByteArray bytes;
    };
    const Line* known(const QString& line) const;
    QHash<const QChar*, Line> m_lines;
};

// Lines of a Windows-1251 text: CR LF, a lone CR or a lone LF each end a line.
QStringList splitLines(const QString& text);
// Reads a file's lines; false when it cannot be opened.
bool readPageLines(const QString& path, QStringList& lines);
// Whether the file's text contains the given text (read as Windows-1251).
bool fileContains(const QString& path, const QString& text);

} // namespace vintora::export_

// The string helpers of the text rules, character for character.
#include "platform/os/files.h"
#include "text/conversionerror.h"
#include "text/stringhelpers.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vintora::text;

namespace {
// Turns a UTF-8 source literal into a QString, so Cyrillic, Latin diacritics and characters
// outside the basic plane reach the helpers intact.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Each _data slot fills the table that Qt Test feeds row by row to the slot of the same name
// without the suffix.
class TestStringHelpers : public QObject {
    Q_OBJECT
private slots:
    void escapeControls_data();
    void escapeControls();
    void titleCase_data();
    void titleCase();
    void titleCaseDelimitersAreTheFifty();
    void quoteGuillemets_data();
    void quoteGuillemets();
    void joinNonEmpty_data();
    void joinNonEmpty();
    void charSetHelpers();
    void trimAndBlank_data();
    void trimAndBlank();
    void caseKeepsLength_data();
    void caseKeepsLength();
    void siteFromUrl_data();
    void siteFromUrl();
    void numberAfterFirstChar();
    void lineLists();
    void safeFileNameIsStripAndCollapse_data();
    void safeFileNameIsStripAndCollapse();
    void safeFileNameAgreesOnRandomTexts();
};

// A letter right after a delimiter, or at the very start, becomes upper case and every other
// letter becomes lower case; characters that are not delimiters do not begin a new word.
void TestStringHelpers::titleCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash splits words") << u8("AC/DC") << u8("Ac/Dc");
    // A digit is not a delimiter, so "3rd" keeps its lower-case r.
    QTest::newRow("digit takes the word start") << u8("3rd world") << u8("3rd World");
    QTest::newRow("apostrophe is no delimiter") << u8("o'neil") << u8("O'neil");
    // "?what" stays lower case because '?' does not start a word, while the blank before "a&b"
    // does.
    QTest::newRow("! ? & + are no delimiters") << u8("hey!you ?what a&b c+d") << u8("Hey!you ?what A&b C+d");
    QTest::newRow("brackets, quotes, guillemets") << u8("(live) \"x\" «y» [z] {w} `v")
                                                  << u8("(Live) \"X\" «Y» [Z] {W} `V");
    QTest::newRow("punctuation") << u8("a,b.c:d;e\\f-g") << u8("A,B.C:D;E\\F-G");
    QTest::newRow("control characters split") << u8("a\tb\nc") << u8("A\tB\nC");
    QTest::newRow("upper-case input lowered") << u8("THE DARK SIDE") << u8("The Dark Side");
    QTest::newRow("russian words") << u8("КИНО группа крови") << u8("Кино Группа Крови");
    QTest::newRow("yo") << u8("ёжик в тумане") << u8("Ёжик В Тумане");
    QTest::newRow("hyphenated surname") << u8("римский-корсаков") << u8("Римский-Корсаков");
    // The apostrophe in "d'été" does not start a new word, so only the 'd' after the blank is
    // raised.
    QTest::newRow("latin diacritics") << u8("ÉCOLE d'été ÅSA") << u8("École D'été Åsa");
    // U+00A0 does not start a word, so the 'b' after it stays lower case.
    QTest::newRow("no-break space is no delimiter") << u8("a\u00a0b") << u8("A\u00a0b");
    QTest::newRow("empty") << QString() << QString();
}

void TestStringHelpers::titleCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TitleCase(text), expected);
}

void TestStringHelpers::titleCaseDelimitersAreTheFifty()
{
    const QString& d = TitleCaseDelimiters();
    // 50 = 33 codes from 0x00 to 0x20, blank included, plus the 17 punctuation marks checked next.
    QCOMPARE(d.size(), 50);
    for (char16_t c = 0; c <= 0x20; ++c)
        QVERIFY(d.contains(QChar(c)));
    for (const QChar c : u8("\"(),-./:;[]\\`{}«»"))
        QVERIFY2(d.contains(c), qPrintable(QString(c)));
    // Apostrophe, ! ? & +, the digits and the no-break space must all be absent from the set.
    for (const QChar c : u8("'!?&+0123456789\u00a0"))
        QVERIFY2(!d.contains(c), qPrintable(QString(c)));
}

void TestStringHelpers::quoteGuillemets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // One apostrophe is taken from each end, and the text is then put between guillemets.
    QTest::newRow("apostrophes dropped") << u8("'Abbey Road'") << u8("«Abbey Road»");
    QTest::newRow("guillemets kept once") << u8("«x»") << u8("«x»");
    // An empty text still gets both guillemets.
    QTest::newRow("empty") << QString() << u8("«»");
    QTest::newRow("only one apostrophe each side") << u8("''a''") << u8("«'a'»");
    QTest::newRow("inner apostrophe stays") << u8("rock'n'roll") << u8("«rock'n'roll»");
    // All eight quote marks become blanks, and trimming then removes them from the ends.
    QTest::newRow("all eight quotes blanked") << u8("\"‘’„“”«»x") << u8("«x»");
    // Quotes inside the text turn into blanks instead of being removed, so words stay apart.
    QTest::newRow("inner quotes become blanks") << u8("a\"b„c“d") << u8("«a b c d»");
    QTest::newRow("russian low-high quotes") << u8("„Мастер и Маргарита“") << u8("«Мастер и Маргарита»");
    // Trimming removes every code from 0 to 32, so tab and \x01 go as well as blanks.
    QTest::newRow("trim of 0..32") << u8("\t x \x01") << u8("«x»");
}

void TestStringHelpers::quoteGuillemets()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QuoteGuillemets(text), expected);
}

void TestStringHelpers::joinNonEmpty_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    // A blank is added after the separator: ";" joins as "; " and " —" as " — ".
    QTest::newRow("b empty") << u8("a") << QString() << u8(";") << u8("a");
    QTest::newRow("a empty") << QString() << u8("b") << u8(";") << u8("b");
    QTest::newRow("both") << u8("a") << u8("b") << u8(";") << u8("a; b");
    QTest::newRow("comma") << u8("a") << u8("b") << u8(",") << u8("a, b");
    QTest::newRow("single space") << u8("a") << u8("b") << u8(" ") << u8("a b");
    // When one side is blank (codes 0 to 32 only), the other side is returned untrimmed and no
    // separator is added.
    QTest::newRow("b blank gives a as is") << u8(" a ") << u8("  ") << u8(",") << u8(" a ");
    QTest::newRow("a blank gives b as is") << u8("\t") << u8(" b") << u8(",") << u8(" b");
    QTest::newRow("both blank gives a") << u8(" ") << u8("") << u8(",") << u8(" ");
    QTest::newRow("longer separator") << u8("Иванов") << u8("Петров") << u8(" —") << u8("Иванов — Петров");
}

void TestStringHelpers::joinNonEmpty()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(JoinNonEmpty(a, b, separator), expected);
}

void TestStringHelpers::charSetHelpers()
{
    QCOMPARE(DeleteChars(u8("a-b--c-"), QLatin1Char('-')), u8("abc"));
    // Each run of the character shrinks to one copy, including runs at the ends; nothing is
    // trimmed.
    QCOMPARE(CollapseRuns(u8("  a   b  c "), QLatin1Char(' ')), u8(" a b c "));
    QCOMPARE(CollapseRuns(u8("ёёёжёё"), QChar(u'ё')), u8("ёжё"));
    // Deletions first, so blanks brought together by them are collapsed too.
    QCOMPARE(StripAndCollapse(u8("a * b..c"), u8("*"), u8(" .")), u8("a b.c"));
    QCOMPARE(ReplaceCharSet(u8("a[b]c"), u8("[]"), QLatin1Char('_')), u8("a_b_c"));
    QCOMPARE(DropFirstChars(u8("abcd"), 2), u8("cd"));
    QCOMPARE(DropLastChars(u8("abcd"), 2), u8("ab"));
    // Dropping more characters than the text has gives an empty string instead of an error.
    QCOMPARE(DropFirstChars(u8("abcd"), 9), QString());
    QCOMPARE(DropLastChars(u8("abcd"), 9), QString());
    QCOMPARE(DropFirstChars(u8("abcd"), 0), u8("abcd"));
    // Positions count from 1, with 0 for no match: ':' sits at index 1, so the result is 2, ahead
    // of '-' at index 5.
    QCOMPARE(FindFirstOf(u8("-:"), u8("A: b - c")), qsizetype(2));
    QCOMPARE(FindFirstOf(u8("-:"), u8("abc")), qsizetype(0));
    QCOMPARE(FindFirstOf(QString(), u8("abc")), qsizetype(0));
    // Each square bracket is swapped for its round counterpart, nested ones included.
    QCOMPARE(SquareToRound(u8("[a] [[b]]")), u8("(a) ((b))"));
    QCOMPARE(FirstChar(u8("Ёж")), u8("Ё"));
    QCOMPARE(FirstChar(QString()), QString());
}

void TestStringHelpers::trimAndBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << QString() << true;
    // trim removes codes 0 to 32 from both ends, and IsBlank is true when nothing else is left.
    QTest::newRow("control characters and blanks") << u8("\x01\t \x1f") << QString() << true;
    QTest::newRow("inner blanks stay") << u8("  a  b ") << u8("a  b") << false;
    // U+00A0 is above 32, so trim keeps it and a text made only of it is not blank.
    QTest::newRow("no-break space is kept") << u8("\u00a0a\u00a0") << u8("\u00a0a\u00a0") << false;
    QTest::newRow("only no-break space") << u8("\u00a0") << u8("\u00a0") << false;
}

void TestStringHelpers::trimAndBlank()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(bool, blank);
    QCOMPARE(trim(text), trimmed);
    QCOMPARE(IsBlank(text), blank);
}

void TestStringHelpers::caseKeepsLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // Case is mapped one character at a time, so the result always has the same length as the
    // input.
    QTest::newRow("cyrillic with yo") << u8("Ёлка ёж") << u8("ЁЛКА ЁЖ") << u8("ёлка ёж");
    QTest::newRow("diacritics") << u8("Ångström ÉÇ") << u8("ÅNGSTRÖM ÉÇ") << u8("ångström éç");
    // A full mapping would make "SS" of ß and shift every position after it.
    QTest::newRow("sharp s keeps one character") << u8("straße") << u8("STRAßE") << u8("straße");
    // Worked: U+10400 and U+10428 are surrogate pairs, and each pair maps to a pair, so the length
    // stays four UTF-16 units.
    QTest::newRow("outside the basic plane") << u8("𐐀𐐨") << u8("𐐀𐐀") << u8("𐐨𐐨");
}

void TestStringHelpers::caseKeepsLength()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(upperCase(text), upper);
    QCOMPARE(lowerCase(text), lower);
}

// The site runs from just after the first "//" up to the next '/', or from the start when there is
// no "//", and to the end when no '/' follows.
void TestStringHelpers::siteFromUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("site");
    QTest::newRow("address with path") << u8("https://www.example.org/a/b.html") << u8("www.example.org");
    QTest::newRow("host only") << u8("http://example.org") << u8("example.org");
    QTest::newRow("no scheme") << u8("example.org/page") << u8("example.org");
    QTest::newRow("no slash at all") << u8("example.org") << u8("example.org");
    // "a//b//c/d": after the first "//" comes "b", and the second "//" ends it.
    QTest::newRow("first double slash counts") << u8("a//b//c/d") << u8("b");
    QTest::newRow("empty") << QString() << QString();
}

void TestStringHelpers::siteFromUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, site);
    QCOMPARE(SiteFromURL(url), site);
}

// The first character is dropped and the rest must be a whole int; an empty rest, letters,
// trailing characters or overflow raise ConversionError.
void TestStringHelpers::numberAfterFirstChar()
{
    QCOMPARE(NumberAfterFirstChar(u8("P15")), 15);
    QCOMPARE(NumberAfterFirstChar(u8("A-3")), -3);
    QVERIFY_THROWS_EXCEPTION(ConversionError, NumberAfterFirstChar(u8("Px")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, NumberAfterFirstChar(u8("P")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, NumberAfterFirstChar(u8("P1x")));
    // 99999999999 is above 2147483647, the largest 32-bit int, so it overflows.
    QVERIFY_THROWS_EXCEPTION(ConversionError, NumberAfterFirstChar(u8("P99999999999")));
}

void TestStringHelpers::lineLists()
{
    QStringList lines{u8("  a "), u8("\tб"), QString(), u8(" ")};
    TrimLines(lines);
    // Each line is trimmed on its own, so blank lines become empty and the list keeps its length.
    QCOMPARE(lines, (QStringList{u8("a"), u8("б"), QString(), QString()}));

    QStringList caps{u8("ёлка зелёная"), QString(), u8("abc DEF"), u8(" x")};
    CapitalizeLines(caps);
    // Only the first character is raised and the rest is left as is, so "DEF" keeps its case and "
    // x", starting with a blank, is unchanged.
    QCOMPARE(caps, (QStringList{u8("Ёлка зелёная"), QString(), u8("Abc DEF"), u8(" x")}));

    QStringList trailing{u8("a"), QString(), u8(" "), QString(), QString()};
    DropTrailingEmptyLines(trailing);
    // Only empty lines are dropped from the end; " " is not empty, so it stops the removal.
    QCOMPARE(trailing, (QStringList{u8("a"), QString(), u8(" ")}));
    QStringList onlyEmpty{QString(), QString()};
    DropTrailingEmptyLines(onlyEmpty);
    QVERIFY(onlyEmpty.isEmpty());
    QStringList none;
    DropTrailingEmptyLines(none);
    QVERIFY(none.isEmpty());
}

namespace {
// The nine characters that Windows file names forbid.
const QString fileNameDeleted = QStringLiteral("<>\"\\/*:?|");
}

void TestStringHelpers::safeFileNameIsStripAndCollapse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("forbidden characters") << u8("AC/DC: <Live> \"77\"?*|\\") << u8("ACDC Live 77");
    QTest::newRow("blanks joined by a deletion") << u8("a  :  b") << u8("a b");
    // Leading and trailing runs of blanks shrink to one blank but are not removed.
    QTest::newRow("no trim") << u8("  a  ") << u8(" a ");
    QTest::newRow("cyrillic") << u8("Кино / Группа крови") << u8("Кино Группа крови");
}

void TestStringHelpers::safeFileNameIsStripAndCollapse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(StripAndCollapse(text, fileNameDeleted, u8(" ")), expected);
    // safeFileName must give exactly what StripAndCollapse gives with these nine characters
    // deleted and blanks collapsed.
    QCOMPARE(vintora::os::safeFileName(text), expected);
}

void TestStringHelpers::safeFileNameAgreesOnRandomTexts()
{
    const QString alphabet = fileNameDeleted + u8("  aЖ.");
    // The fixed seed makes the 2000 texts the same on every run, so a failure can be reproduced
    // from the printed text.
    QRandomGenerator random(20261211);
    for (int n = 0; n < 2000; ++n) {
        QString text;
        // Lengths 0 to 11; the alphabet holds the blank twice, making runs of blanks common, and a
        // dot, which is kept because only blanks are collapsed.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        QVERIFY2(StripAndCollapse(text, fileNameDeleted, u8(" ")) == vintora::os::safeFileName(text), qPrintable(text));
    }
}

// What the command line prints of a stored text: its control characters as C escapes.
void TestStringHelpers::escapeControls_data()
{
    // keepLines only keeps '\n' raw; every other control is still escaped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepLines");
    QTest::addColumn<QString>("printed");
    // A backslash is not escaped, so printed text can be ambiguous where a stored backslash meets
    // letters.
    QTest::newRow("plain stays") << u8("Кино \\ x") << false << u8("Кино \\ x");
    // Tab, CR and LF print as their short C escapes.
    QTest::newRow("tab and breaks") << u8("a\tb\r\nc") << false << u8("a\\tb\\r\\nc");
    QTest::newRow("escape, bell, backspace, DEL") << u8("\x1b[2J\x07\x08\x7f") << false << u8("\\u001b[2J\\u0007\\u0008\\u007f");
    // C1 controls from 0x80 to 0x9F are escaped too, while the no-break space just above them is
    // printed as is.
    QTest::newRow("C1 control") << u8("a\u009bb\u00a0c") << false << u8("a\\u009bb\u00a0c");
    // With keepLines, a note keeps its line breaks, but the tab and the escape character in it are
    // still escaped.
    QTest::newRow("a note keeps its lines") << u8("line 1\nline\t2\x1b") << true << u8("line 1\nline\\t2\\u001b");
}

void TestStringHelpers::escapeControls()
{
    QFETCH(QString, text);
    QFETCH(bool, keepLines);
    QFETCH(QString, printed);
    QCOMPARE(EscapeControls(text, keepLines), printed);
}

// The helpers need no widgets, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestStringHelpers)
#include "test_stringhelpers.moc"

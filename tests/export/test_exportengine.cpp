// The export engine: letter codes, the region writer, folder markers, escaping and code page,
// publication marks and the limits of the runs.
#include "exportfixture.h"

#include "export/exportabort.h"
#include "export/sitepaths.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

using namespace vintora;
using namespace vintora::export_;
using vintora::test::ExportFixture;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Creating the parent folders first lets a test write a target or template at any depth.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open records a failure and returns from this helper only.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as a fixed marker text, so a comparison with expected
    // bytes fails instead of matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestExportEngine : public QObject {
    Q_OBJECT
private slots:
    void letterCode_data();
    void letterCode();
    void sitePaths_data();
    void sitePaths();
    void escapingAndCodePage();
    void splitLinesEndings();
    void pageLines_data();
    void pageLines();
    void templateLinesChangedInAPage();
    void writeRegion_data();
    void writeRegion();
    void writeRegionFailuresLeaveTarget();
    void markPublicFolder();
    void pathsAndRedirect();
    void objCountZero_data();
    void objCountZero();
    void singleObjectExportLeavesMark_data();
    void singleObjectExportLeavesMark();
    void workListDueAndSpread_data();
    void workListDueAndSpread();
    void abortIsLoggedNotRaised();
    void unwritablePageKeepsItsMark_data();
    void brokenTemplateLeavesGoodPage_data();
    void lastChangeLinksKeepTheirMarkup_data();
    void lastChangeLinksKeepTheirMarkup();
    void addresses_data();
    void addresses();
    void percentSignsInNamesStay();
    void brokenTemplateLeavesGoodPage();
    void unwritablePageKeepsItsMark();
};

// The rows expect LetterCode to write n in base 26, a for 0 through z for 25, most significant
// letter first, in exactly k letters: 27 = 1·26 + 1 gives abb for k 3, and 65 = 2·26 + 13 gives cn
// for k 2.
void TestExportEngine::letterCode_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("code");
    QTest::newRow("one") << qint64(1) << 4 << QStringLiteral("aaab");
    QTest::newRow("27/3") << qint64(27) << 3 << QStringLiteral("abb");
    QTest::newRow("A") << qint64(65) << 2 << QStringLiteral("cn");
    QTest::newRow("zero") << qint64(0) << 4 << QStringLiteral("aaaa");
    QTest::newRow("26") << qint64(26) << 4 << QStringLiteral("aaba");
    // Only the lowest k digits are kept: 26⁴ + 1 with k 4 gives the same code as 1.
    QTest::newRow("wraps") << qint64(26 * 26 * 26 * 26 + 1) << 4 << QStringLiteral("aaab");
    // With k 0 the code is empty whatever n is.
    QTest::newRow("k0") << qint64(5) << 0 << QString();
    QTest::newRow("track") << qint64(3) << 5 << QStringLiteral("aaaad");
}

void TestExportEngine::letterCode()
{
    QFETCH(qint64, n);
    QFETCH(int, k);
    QFETCH(QString, code);
    QCOMPARE(LetterCode(n, k), code);
}

// Every page's place follows from its key alone, so that a page and every link to it agree.
void TestExportEngine::sitePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // A performer's ID gives a four-letter code: its first three letters are folders and the last
    // follows prf. So 1 is aaab and gives a/a/a/prfb.htm.
    QTest::newRow("performer 1") << site::performerURL(1) << u"a/a/a/prfb.htm"_s;
    // 704 = 1·676 + 1·26 + 2 is abbc, giving the folders a/b/b and the name prfc.
    QTest::newRow("performer 704") << site::performerURL(676 + 26 + 2) << u"a/b/b/prfc.htm"_s;
    // Albums follow the same scheme with alb: 28 = 1·26 + 2 is aabc.
    QTest::newRow("album") << site::albumURL(28) << u"a/a/b/albc.htm"_s;
    // Genres and firms use a three-letter code inside a single folder.
    QTest::newRow("genre") << site::genreURL(27) << u"genre/abb.htm"_s;
    QTest::newRow("firm") << site::firmURL(0) << u"firm/aaa.htm"_s;
    // An index page is named by a two-letter code of its text's first letter, here the same code
    // as LetterCode(192, 2).
    QTest::newRow("letter А") << site::alphaURL(u"Аб"_s) << u"index/"_s + LetterCode(192, 2) + u".htm"_s;
    // A character the code page lacks gets the same code as 63, and an empty text gets the code of
    // 0.
    QTest::newRow("letter outside the code page") << site::letterOfChar(u"中"_s) << LetterCode(63, 2);
    QTest::newRow("no letter") << site::letterOfChar(QString()) << LetterCode(0, 2);
    // Without a host the redirect is relative and climbs three folders; with a host it is an
    // absolute http address under index/.
    QTest::newRow("alias, no host") << site::redirectURL(QString(), 1) << u"../../../a/a/a/prfb.htm"_s;
    QTest::newRow("alias, host") << site::redirectURL(u"music.example"_s, 1) << u"http://music.example/index/a/a/a/prfb.htm"_s;
}

void TestExportEngine::sitePaths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

void TestExportEngine::escapingAndCodePage()
{
    // htmlText escapes <, > and & but leaves both kinds of quote; htmlAttr escapes the quotes as
    // well, the single one as &#39;.
    QCOMPARE(htmlText(QStringLiteral("<b>&Co \"x\"")), QStringLiteral("&lt;b&gt;&amp;Co \"x\""));
    QCOMPARE(htmlAttr(QStringLiteral("a\"b'c<&")), QStringLiteral("a&quot;b&#39;c&lt;&amp;"));
    // Texts with nothing to escape come back whole; the first sign to escape may be last.
    QCOMPARE(htmlText(u"Ёж 'x' \"y\""_s), u"Ёж 'x' \"y\""_s);
    // Text with nothing to escape comes back equal to its input, Cyrillic included.
    QCOMPARE(htmlAttr(u"Ёж x"_s), u"Ёж x"_s);
    QCOMPARE(htmlText(u"Ёж x&"_s), u"Ёж x&amp;"_s);
    QCOMPARE(htmlAttr(u"Ёж x'"_s), u"Ёж x&#39;"_s);
    QCOMPARE(htmlText(QString()), QString());
    // A tag's control characters are not written into a page; tabs and line breaks are its white space.
    QCOMPARE(htmlText(u"a\x1b[31mb\x07\x08\x7f\u009b\tc\r\nd"_s), u"a\ufffd[31mb\ufffd\ufffd\ufffd\ufffd\tc\r\nd"_s);
    // An attribute gets the same U+FFFD replacement for controls, and its quotes are still escaped
    // after it.
    QCOMPARE(htmlAttr(u"x\x1by\""_s), u"x\ufffdy&quot;"_s);
    // encodePage has no byte for U+FFFD, so it writes the character as a reference.
    QCOMPARE(encodePage(htmlText(u"\x1b"_s)), QByteArray("&#65533;"));
    // Cyrillic and the typographic signs of the code page stay bytes; others become references.
    const QString text = u"Ёж — «x» ℗ 😀"_s;
    const QByteArray bytes = encodePage(text);
    // A character outside the code page becomes a decimal reference to its code point. A character
    // beyond U+FFFF, like the emoji, gets one reference, not one per surrogate.
    QCOMPARE(bytes, QByteArray("\xA8\xE6 \x97 \xAB" "x\xBB &#8471; &#128512;"));
    QCOMPARE(decodePage(QByteArray("\xA8\xE6")), u"Ёж"_s);
    // LetterOfChar gives the same code that alphaURL uses for a page of that letter.
    QCOMPARE(TExportEncyclopaediaDM::LetterOfChar(u"А"_s), LetterCode(192, 2));
}

void TestExportEngine::splitLinesEndings()
{
    // CR LF, a lone CR and a lone LF each end a line. A break at the very end adds no empty last
    // line, and an empty text gives an empty list.
    QCOMPARE(splitLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    QCOMPARE(splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{u"a"_s, u""_s}));
    QCOMPARE(splitLines(QString()), QStringList());
}

void TestExportEngine::pageLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // encodePageLines ends every line with CR LF, the last one included.
    QTest::newRow("plain lines") << QStringList{u"a"_s, u""_s, u"b"_s} << QByteArray("a\r\n\r\nb\r\n");
    // A break of any of the three kinds inside a line becomes CR LF.
    QTest::newRow("breaks inside a line") << QStringList{u"a\rb\nc\r\nd"_s} << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    // A break that ends a line is not doubled: a\n gives one line, b\r\n\r\n gives b and then an
    // empty line, and \n alone gives one empty line.
    QTest::newRow("a trailing break ends the line") << QStringList{u"a\n"_s, u"b\r\n\r\n"_s, u"\n"_s}
                                                    << QByteArray("a\r\nb\r\n\r\n\r\n");
    QTest::newRow("code page and references") << QStringList{u"Ёж ℗"_s, u"😀"_s} << QByteArray("\xA8\xE6 &#8471;\r\n&#128512;\r\n");
    // These rows mix long ASCII runs with code-page bytes and references, so every run must be
    // copied whole and in order.
    QTest::newRow("long ASCII runs around others")
        << QStringList{u"abcdЁfghijklm😀nopq"_s, u"abcdefgh\r\nijk℗"_s}
        << QByteArray("abcd\xA8" "fghijklm&#128512;nopq\r\nabcdefgh\r\nijk&#8471;\r\n");
    QTest::newRow("breaks within long ASCII runs")
        << QStringList{u"0123456789abcdef\rghijklmnopqrstu\n\rwxyz0123456789AB"_s}
        << QByteArray("0123456789abcdef\r\nghijklmnopqrstu\r\n\r\nwxyz0123456789AB\r\n");
    // Ten one-character breaks become twenty bytes, twice the input's length.
    QTest::newRow("a line of breaks outgrows its room") << QStringList{u"\n\n\n\n\n\n\n\n\n\n"_s}
                                                        << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    QTest::newRow("long Russian runs") << QStringList{u"Съешь же ещё этих мягких французских булок, да выпей чаю — ЁЖ\tяА@Яа`"_s}
                                       << QByteArray("\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5 \xF4\xF0\xE0\xED\xF6\xF3\xE7\xF1\xEA\xE8\xF5 \xE1\xF3\xEB\xEE\xEA, \xE4\xE0 \xE2\xFB\xEF\xE5\xE9 \xF7\xE0\xFE \x97 \xA8\xC6\t\xFF\xC0@\xDF\xE0`\r\n");
    // ѐ, which the code page lacks, becomes a reference even among letters that it has.
    QTest::newRow("letters just beside the Russian ones") << QStringList{u"ЏАБВГДЕЖѐЗИЙКЛМН"_s}
                                                          << QByteArray("\x8F\xC0\xC1\xC2\xC3\xC4\xC5\xC6&#1104;\xC7\xC8\xC9\xCA\xCB\xCC\xCD\r\n");
    // No lines give no bytes, not a lone CR LF.
    QTest::newRow("no lines") << QStringList() << QByteArray();
}

// A page's bytes are what joining its lines, split at every break, with CR LF would give.
void TestExportEngine::pageLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodePageLines(lines), bytes);
    // Each line is split at its breaks and joined with CR LF, plus a closing CR LF. This builds
    // the text that encodePage must turn into the same bytes.
    QString joined;
    for (const QString& l : lines)
        joined += splitLines(l).join(u"\r\n"_s) + u"\r\n"_s;
    QCOMPARE(encodePage(joined), bytes);

    // A page of a template's lines gives the same bytes, whether its lines share the template's
    // text or are copies of their own, and whatever the template holds besides.
    TemplateBytes fromTemplate;
    // The template also holds a line that no page uses, so that extra content must not change the
    // result.
    fromTemplate.add(lines + QStringList{u"Ёж ℗ elsewhere"_s});
    QCOMPARE(fromTemplate.encode(lines), bytes);
    QStringList copies;
    // Building a QString from a pointer and a size allocates new storage, so these copies share no
    // data with the strings added to the template.
    for (const QString& l : lines)
        copies << QString(l.constData(), l.size());
    QCOMPARE(fromTemplate.encode(copies), bytes);
    QStringList reversed(lines.crbegin(), lines.crend());
    // Reversing the lines checks that the output follows the page's order, not the template's.
    QCOMPARE(fromTemplate.encode(reversed), encodePageLines(reversed));
}

// A template's line changed in a page is the page's own text, not the template's.
void TestExportEngine::templateLinesChangedInAPage()
{
    const QStringList templ{u"<p>"_s, u"<!-- mark -->"_s, u"</p>"_s};
    TemplateBytes fromTemplate;
    fromTemplate.add(templ);
    QStringList page = templ;
    // The page's lines are changed in four ways: text appended, the closing --> chopped off, p
    // replaced, and a new line inserted. Each change makes a line differ from every template line.
    page[0] += u"Ё"_s;
    page[1].chop(4);
    page[2].replace(u"p"_s, u"б"_s);
    page.insert(1, u"&#128512; 😀"_s);
    QCOMPARE(fromTemplate.encode(page), encodePageLines(page));
    // The expected bytes spell out each changed line: Ё and б as code-page bytes, both the written
    // and the literal emoji as &#128512;.
    QCOMPARE(fromTemplate.encode(page), QByteArray("<p>\xA8\r\n&#128512; &#128512;\r\n<!-- mark\r\n</\xE1>\r\n"));
    // After clear the template holds nothing, and encode must still give the same bytes as
    // encodePageLines.
    fromTemplate.clear();
    QCOMPARE(fromTemplate.encode(templ), encodePageLines(templ));
}

void TestExportEngine::writeRegion_data()
{
    QTest::addColumn<QByteArray>("templateText");
    QTest::addColumn<QByteArray>("existing"); // empty: no target yet
    QTest::addColumn<bool>("fromTemplate");
    QTest::addColumn<QByteArray>("expected");
    // Lines between a begin marker and an end marker are replaced; lines from the end marker on
    // are kept.
    const QByteArray tpl = QByteArray("head\r\n<!-- Vintora EAB -->\r\nold\r\n<!-- Vintora EAE -->\r\ntail\r\n");
    QTest::newRow("fills the template") << tpl << QByteArray() << true
                                        << QByteArray("head\r\n<!-- Vintora EAB -->\r\nL1\r\nL2\r\n<!-- Vintora EAE -->\r\ntail\r\n");
    // Without a begin marker the template is copied with its endings turned into CR LF and a final
    // CR LF added.
    QTest::newRow("no begin marker copies the template") << QByteArray("a\nb") << QByteArray() << true
                                                         << QByteArray("a\r\nb\r\n");
    // With fromTemplate false the existing target is the source. Text outside the markers stays,
    // and its LF becomes CR LF.
    QTest::newRow("hand edits outside the region survive")
        << tpl << QByteArray("edited head\r\n<!-- Vintora EAB -->\r\nstale\r\n<!-- Vintora EAE -->\r\nmy note\n") << false
        << QByteArray("edited head\r\n<!-- Vintora EAB -->\r\nL1\r\nL2\r\n<!-- Vintora EAE -->\r\nmy note\r\n");
    // Each begin marker receives the lines, and whatever stood before the next end marker is
    // dropped, here x.
    QTest::newRow("a begin marker found twice gets the lines twice")
        << QByteArray("<!-- Vintora EAB -->\rx\r<!-- Vintora EAE -->\r<!-- Vintora EAB -->\r<!-- Vintora EAE -->\r")
        << QByteArray() << true
        << QByteArray("<!-- Vintora EAB -->\r\nL1\r\nL2\r\n<!-- Vintora EAE -->\r\n<!-- Vintora EAB -->\r\nL1\r\nL2\r\n"
                      "<!-- Vintora EAE -->\r\n");
    // Markers are matched inside a line, and the whole line that holds one is kept.
    QTest::newRow("markers found as part of a line") << QByteArray("<div><!-- Vintora EAB --></div>\nx\n  <!-- Vintora EAE -->")
                                                     << QByteArray() << true
                                                     << QByteArray("<div><!-- Vintora EAB --></div>\r\nL1\r\nL2\r\n  <!-- Vintora EAE -->\r\n");
}

void TestExportEngine::writeRegion()
{
    QFETCH(QByteArray, templateText);
    QFETCH(QByteArray, existing);
    QFETCH(bool, fromTemplate);
    QFETCH(QByteArray, expected);
    test::TestCatalogue cat(QStringLiteral("sqlite"));
    ExportFixture fx(cat.connection());
    const QString tpl = fx.dir.path() + QStringLiteral("/t.htm");
    // When no existing target is written first, the folders x/y do not exist yet and the write
    // must create them.
    const QString target = fx.site() + QStringLiteral("x/y/page.htm");
    writeFile(tpl, templateText);
    if (!existing.isEmpty())
        writeFile(target, existing);
    // L1 and L2 are the lines written into every region.
    fx.dm->WriteRegion(target, marker::EAB(), marker::EAE(), fromTemplate, tpl, {QStringLiteral("L1"), QStringLiteral("L2")});
    QCOMPARE(readFile(target), expected);
}

void TestExportEngine::writeRegionFailuresLeaveTarget()
{
    test::TestCatalogue cat(QStringLiteral("sqlite"));
    ExportFixture fx(cat.connection());
    const QString target = fx.site() + QStringLiteral("page.htm");
    // This target has a begin marker but no end marker.
    const QByteArray before = QByteArray("keep\r\n<!-- Vintora EAB -->\r\nold\r\n");
    writeFile(target, before);
    // End marker missing: nothing is written.
    try {
        fx.dm->WriteRegion(target, marker::EAB(), marker::EAE(), false, {}, {QStringLiteral("new")});
        QFAIL("no abort");
    } catch (const ExportAbort& a) {
        // The abort's message must name the target and the missing end marker exactly.
        QCOMPARE(a.message(), u"В файле %1 отсутствует разделитель <!-- Vintora EAE -->"_s.arg(target));
    }
    // After the abort the target still holds its earlier bytes, byte for byte.
    QCOMPARE(readFile(target), before);
    // Missing template for a new page.
    const QString fresh = fx.site() + QStringLiteral("new.htm");
    try {
        // A page that does not exist yet needs its template even when there are no lines to write.
        fx.dm->WriteRegion(fresh, marker::EAB(), marker::EAE(), true, QStringLiteral("/nonexistent.htm"), {});
        QFAIL("no abort");
    } catch (const ExportAbort& a) {
        QCOMPARE(a.message(), u"Для файла %1 отсутсвует шаблон /nonexistent.htm"_s.arg(fresh));
    }
    // The failed call leaves no file at the new path.
    QVERIFY(!QFile::exists(fresh));
    // A folder that cannot be created (a file stands in its way).
    writeFile(fx.site() + QStringLiteral("blocker"), QByteArray("x"));
    const QString blocked = fx.site() + QStringLiteral("blocker/page.htm");
    try {
        // fx.params.alpha serves as a template that exists, so the only failure left is creating
        // the folder.
        fx.dm->WriteRegion(blocked, marker::EAB(), marker::EAE(), true, fx.params.alpha, {});
        QFAIL("no abort");
    } catch (const ExportAbort& a) {
        QCOMPARE(a.message(), u"Для файла %1 произошла ошибка создания папки"_s.arg(blocked));
    }
    // No temporary file is left beside a target after a good write.
    fx.dm->WriteRegion(fresh, marker::EAB(), marker::EAE(), true, fx.params.alpha, {QStringLiteral("ok")});
    // Only the site root is searched, which is where fresh was written.
    QCOMPARE(QDir(fx.site()).entryList({QStringLiteral("*.vintora-new")}, QDir::Files), QStringList());
}

void TestExportEngine::markPublicFolder()
{
    test::TestCatalogue cat(QStringLiteral("sqlite"));
    ExportFixture fx(cat.connection());
    // The file-path and marker calls below are made between BeginExport and EndExport.
    fx.dm->BeginExport();
    // 12345 = 18·676 + 6·26 + 21 gives the letters a, s, g and v, so the path is a/s/g/prfv.htm.
    const QString performer = fx.dm->PerformerFile(12345);
    QCOMPARE(performer.mid(fx.site().size()), QStringLiteral("a/s/g/prfv.htm"));
    // For this page three folders deep, the marker goes into its second folder, a/s, not into the
    // page's own folder g.
    fx.dm->MarkPublicFolder(performer);
    QVERIFY(QFile::exists(fx.site() + QStringLiteral("a/s/_public.web")));
    QVERIFY(!QFile::exists(fx.site() + QStringLiteral("a/s/g/_public.web")));
    // A page only one folder deep gets the marker in that same folder.
    fx.dm->MarkPublicFolder(fx.site() + QStringLiteral("index/ab.htm"));
    QVERIFY(QFile::exists(fx.site() + QStringLiteral("index/_public.web")));
    // An existing marker is left alone.
    writeFile(fx.site() + QStringLiteral("firm/_public.web"), QByteArray("mine"));
    // The firm folder already has a marker with other content, and the call must leave it as it
    // is.
    fx.dm->MarkPublicFolder(fx.site() + QStringLiteral("firm/index.htm"));
    QCOMPARE(readFile(fx.site() + QStringLiteral("firm/_public.web")), QByteArray("mine"));
    fx.dm->EndExport();
}

void TestExportEngine::pathsAndRedirect()
{
    test::TestCatalogue cat(QStringLiteral("sqlite"));
    ExportFixture fx(cat.connection());
    fx.dm->BeginExport();
    // AlbumURL is static: 1 gives aaab and so a/a/a/albb.htm.
    QCOMPARE(TExportEncyclopaediaDM::AlbumURL(1), QStringLiteral("a/a/a/albb.htm"));
    QCOMPARE(fx.dm->FirmFile(27).mid(fx.site().size()), QStringLiteral("firm/abb.htm"));
    QCOMPARE(fx.dm->GenreFile(0).mid(fx.site().size()), QStringLiteral("genre/aaa.htm"));
    // The page for A gets cn, the same as LetterCode(65, 2) in the rows above.
    QCOMPARE(fx.dm->AlphaFile(QStringLiteral("A")).mid(fx.site().size()), QStringLiteral("index/cn.htm"));
    QCOMPARE(fx.dm->redirectURL(1), QStringLiteral("../../../a/a/a/prfb.htm"));
    auto p = fx.params;
    p.siteHost = QStringLiteral("music.example.org");
    // setParameters replaces the export's parameters, so the next redirect is built with the host.
    fx.setParameters(p);
    QCOMPARE(fx.dm->redirectURL(1), QStringLiteral("http://music.example.org/index/a/a/a/prfb.htm"));
    fx.dm->EndExport();
}

void TestExportEngine::objCountZero_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// The limit is tested before each row against pages already written: with 0, the run goes
// through genre and firm rows and stops after the first performer or album page.
void TestExportEngine::objCountZero()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    ExportFixture fx(cat.connection());
    // The genre's Publication mark lies in the past, which makes it due.
    fx.exec(QStringLiteral("INSERT INTO Genre (ID, Name, Publication) VALUES (1, 'Rock', '2000-01-01T00:00:00.000')"));
    // Three performers are due, their marks a day apart in ID order.
    for (int id : {1, 2, 3})
        fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName, Publication) VALUES (%1, 'P%1', '2000-01-0%1T00:00:00.000')")
                    .arg(id));
    auto p = fx.params;
    p.objCount = 0;
    fx.setParameters(p);
    QVERIFY(fx.dm->ExportEncyclopaedia(false));
    // With the genre page written as well, the count of 1 holds the single performer page.
    QCOMPARE(fx.dm->pageCount(), 1);
    const int left = cat.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Performer WHERE Publication IS NOT NULL")).toInt();
    // Two performers keep their marks.
    QCOMPARE(left, 2);
    // Performer 1, the one with the earliest mark, is the one that lost it.
    QVERIFY(cat.connection().scalar(QStringLiteral("SELECT Publication FROM Performer WHERE ID = 1")).isNull());
    QVERIFY(cat.connection().scalar(QStringLiteral("SELECT Publication FROM Genre WHERE ID = 1")).isNull());
    // Genre 1 has the three-letter code aab.
    QVERIFY(QFile::exists(fx.site() + QStringLiteral("genre/aab.htm")));
}

void TestExportEngine::singleObjectExportLeavesMark_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

void TestExportEngine::singleObjectExportLeavesMark()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    ExportFixture fx(cat.connection());
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Solo')"));
    fx.exec(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (5, 1, 'One')"));
    QString opened;
    // The callback receives the full path of the page that was written.
    fx.dm->setOpenPage([&](const QString& page) { opened = page; });
    // Two seconds on either side of the run leave room for time passing and for rounding of the
    // stored mark.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    // A5 names album 5 by a kind letter followed by the ID.
    QVERIFY(fx.dm->ExportObject(QStringLiteral("A5")));
    // 5 is aaaf, so the page is a/a/a/albf.htm.
    QCOMPARE(opened, fx.site() + QStringLiteral("a/a/a/albf.htm"));
    QVERIFY(QFile::exists(opened));
    // Exporting a single object sets the album's Publication to the present time instead of
    // clearing it.
    const QDateTime mark = db::Connection::toDateTime(cat.connection().scalar(QStringLiteral("SELECT Publication FROM Album WHERE ID = 5")));
    QVERIFY(mark.isValid());
    QVERIFY(mark >= before && mark <= QDateTime::currentDateTime().addSecs(2));
    // No index page is written by a single-object export.
    QVERIFY(!QFile::exists(fx.site() + QStringLiteral("index/index.htm")));
}

void TestExportEngine::workListDueAndSpread_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// Due means marked and not later than now; a spread mark lies 1 to 29 days ahead.
void TestExportEngine::workListDueAndSpread()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    ExportFixture fx(cat.connection());
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Main')"));
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName, Main) VALUES (2, 'Alias', 1)"));
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (3, 'Later')"));
    fx.exec(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (4, 'Label')"));
    // Performer 2 is an alias whose Main is 1; marking it is expected to list it as L2 and to
    // bring in P1.
    fx.dm->MarkPublication(QStringLiteral("P"), 2, false);
    // With true the mark is spread into the future, so performer 3 is not in the work list.
    fx.dm->MarkPublication(QStringLiteral("P"), 3, true);
    // Firm rows are listed under the kind S.
    fx.dm->MarkPublication(QStringLiteral("S"), 4, false);
    const db::RowSet work = fx.dm->open(QStringLiteral("EncyclObject"));
    QStringList keys;
    for (qsizetype i = 0; i < work.size(); ++i)
        keys << work.value(i, QStringLiteral("Kind")).toString() + work.value(i, QStringLiteral("ID")).toString();
    // The alias only loses its mark, and brings its main performer whose page writes the redirect.
    QCOMPARE(keys, (QStringList{u"L2"_s, u"S4"_s, u"P1"_s}));
    const QDateTime spread = db::Connection::toDateTime(cat.connection().scalar(QStringLiteral("SELECT Publication FROM Performer WHERE ID = 3")));
    // The bounds, a day less an hour and thirty days, lie outside the 1 to 29 days ahead where a
    // spread mark is put.
    QVERIFY(spread > QDateTime::currentDateTime().addSecs(23 * 3600));
    QVERIFY(spread < QDateTime::currentDateTime().addDays(30));
    // ResetPublication clears the mark altogether.
    fx.dm->ResetPublication(QStringLiteral("P"), 3);
    QVERIFY(cat.connection().scalar(QStringLiteral("SELECT Publication FROM Performer WHERE ID = 3")).isNull());
}

void TestExportEngine::abortIsLoggedNotRaised()
{
    auto cat = std::make_unique<test::TestCatalogue>(QStringLiteral("sqlite"));
    ExportFixture fx(cat->connection());
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName, Publication) VALUES (1, 'X', '2000-01-01T00:00:00.000')"));
    const QString broken = fx.dir.path() + QStringLiteral("/broken.htm");
    // The performer template has ETB and ETE and a begin EPB but no EPE, so writing a performer
    // page aborts.
    writeFile(broken, QByteArray("<!-- Vintora ETB -->\n<!-- Vintora ETE -->\n<!-- Vintora EPB -->\n"));
    auto p = fx.params;
    p.performer = broken;
    fx.setParameters(p);
    // The abort is caught inside the run: ExportEncyclopaedia returns false, the last progress
    // line is the missing-marker message, and the run has ended.
    QVERIFY(!fx.dm->ExportEncyclopaedia(true));
    QVERIFY(fx.progress.lines.last().startsWith(u"В файле "_s));
    QVERIFY(!fx.dm->inRun());
}

void TestExportEngine::unwritablePageKeepsItsMark_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// A page that cannot be put on disk (a folder stands where its file goes) stops the run with a
// message; its album keeps its mark for the next run, and so does every album whose page came
// after it, while the album written before it loses its mark as usual.
void TestExportEngine::unwritablePageKeepsItsMark()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    ExportFixture fx(cat.connection());
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Band')"));
    for (int id : {1, 2, 3})
        fx.exec(QStringLiteral("INSERT INTO Album (ID, Performer, Title, Publication) VALUES (%1, 1, 'A%1', '2000-01-0%1T00:00:00.000')")
                    .arg(id));
    // Each album's page path follows from its ID alone.
    const auto page = [&](int id) { return fx.site() + TExportEncyclopaediaDM::AlbumURL(id); };
    const QString blocked = page(2);
    // A folder standing at page 2's own path makes writing that file fail.
    QVERIFY(QDir().mkpath(blocked));
    QVERIFY(!fx.dm->ExportEncyclopaedia(false));
    // The progress log names the file that could not be written.
    QVERIFY(fx.progress.lines.contains(u"Не удалось записать файл %1"_s.arg(blocked)));
    QVERIFY(!fx.dm->inRun());
    const auto marked = [&](int id) {
        return !cat.connection().scalar(QStringLiteral("SELECT Publication FROM Album WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).isNull();
    };
    // Album 1 is written before the failure, so it loses its mark and its page exists.
    QVERIFY(!marked(1));
    QVERIFY(QFile::exists(page(1)));
    QVERIFY(marked(2));
    QVERIFY(QFileInfo(blocked).isDir());
    // Album 3, due after album 2, keeps its mark because the run stopped.
    QVERIFY(marked(3));
    // With the obstacle gone, the next run writes what is left.
    QVERIFY(QDir(blocked).removeRecursively());
    // With the folder gone, the second run succeeds and clears the marks of albums 2 and 3.
    QVERIFY(fx.dm->ExportEncyclopaedia(false));
    QVERIFY(!marked(2) && !marked(3));
    QVERIFY(QFileInfo(blocked).isFile() && QFile::exists(page(3)));
}

void TestExportEngine::brokenTemplateLeavesGoodPage_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// A template without its end marker stops the run; the album's good page stays as it was, with
// its tracks, and the album keeps its mark.
void TestExportEngine::brokenTemplateLeavesGoodPage()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    ExportFixture fx(cat.connection());
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Band')"));
    fx.exec(QStringLiteral("INSERT INTO Album (ID, Performer, Title, Publication) VALUES (1, 1, 'First', '2000-01-01T00:00:00.000')"));
    fx.exec(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (1, 1, 'Song one'), (1, 2, 'Song two')"));
    QVERIFY(fx.dm->ExportEncyclopaedia(false));
    const QString page = fx.site() + TExportEncyclopaediaDM::AlbumURL(1);
    QFile good(page);
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray before = good.readAll();
    good.close();
    // The first run wrote the tracks into the page, so the comparison below covers a page with
    // content.
    QVERIFY(before.contains("Song two"));

    QFile shipped(fx.params.album);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    // Removing ELE leaves the album template without its end marker.
    text.replace("<!-- Vintora ELE -->", "");
    const QString broken = fx.dir.path() + QStringLiteral("/album-without-end.htm");
    writeFile(broken, text);
    auto p = fx.params;
    p.album = broken;
    fx.setParameters(p);
    // Every album is made due again, so the second run must reach album 1 with the broken
    // template.
    fx.exec(QStringLiteral("UPDATE Album SET Publication = '2000-01-01T00:00:00.000'"));
    QVERIFY(!fx.dm->ExportEncyclopaedia(false));
    QVERIFY(fx.progress.lines.last().startsWith(u"В файле "_s));
    QVERIFY(good.open(QIODevice::ReadOnly));
    // The failed write leaves the earlier page byte for byte.
    QCOMPARE(good.readAll(), before);
    // Album 1 keeps its mark for a later run.
    QVERIFY(!cat.connection().scalar(QStringLiteral("SELECT Publication FROM Album WHERE ID = 1")).isNull());
}

void TestExportEngine::lastChangeLinksKeepTheirMarkup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << u"AC & DC"_s << u"AC &amp; DC"_s;
    // A row with an empty shown value expects the text to end in the ellipsis U+2026.
    QTest::newRow("long") << QString(600, u'я') << QString();
    // 300 ampersands escape to 1500 characters, so the cut falls among entities.
    QTest::newRow("entities at the cut") << QString(300, u'&') << QString();
}

// A name of any length gives a link that ends in its closing tag: the text is cut, not the markup.
void TestExportEngine::lastChangeLinksKeepTheirMarkup()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    auto cat = std::make_unique<test::TestCatalogue>(QStringLiteral("sqlite"));
    ExportFixture fx(cat->connection());
    // LastName gets at most the first 100 characters; the next statement puts the whole name into
    // AddOn.
    fx.connection.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Publication) VALUES (1, :N, '2000-01-01T00:00:00.000')"),
                          {{QStringLiteral("N"), name.left(100)}});
    fx.connection.execute(QStringLiteral("UPDATE Performer SET AddOn = :A"), {{QStringLiteral("A"), name}});
    QVERIFY(fx.dm->ExportEncyclopaedia(false));
    const QString link = fx.connection.scalar(QStringLiteral("SELECT Link FROM EncyclLastChange")).toString();
    // The stored link may be at most 500 characters long.
    QVERIFY2(link.size() <= 500, qPrintable(QString::number(link.size())));
    QVERIFY2(link.startsWith(u"<a href=\"../"_s) && link.endsWith(u"</a>"_s), qPrintable(link));
    // The text is what lies between the end of the opening tag and the four characters of </a>.
    const QString text = link.mid(link.indexOf(u'>') + 1).chopped(4);
    // The cut never leaves part of a tag inside the text.
    QVERIFY2(!text.contains(u'<'), qPrintable(text));
    // Short names must appear escaped in the text, and long ones must end in the ellipsis. After
    // that, every & must begin a whole &amp;, so an entity cut to &am fails.
    if (!shown.isEmpty())
        QVERIFY2(text.contains(shown), qPrintable(text));
    else
        QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
    // Every entity in the text is whole.
    for (const auto& m : QRegularExpression(u"&[^;]{0,6}"_s).globalMatch(text + u' '))
        QVERIFY2(text.mid(m.capturedStart(), 5) == u"&amp;"_s, qPrintable(text));
}

void TestExportEngine::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("written");
    QTest::newRow("http") << u"http://kino.ru/"_s << u"<a href=\"http://kino.ru/\">Site</a>"_s;
    // Leading space is trimmed, the scheme matches in any case, and & in the address is escaped as
    // &amp;.
    QTest::newRow("https, any case") << u" HTTPS://x.org/?a=1&b=2"_s << u"<a href=\"HTTPS://x.org/?a=1&amp;b=2\">Site</a>"_s;
    QTest::newRow("mail") << u"mailto:band@kino.ru"_s << u"<a href=\"mailto:band@kino.ru\">Site</a>"_s;
    // Other schemes, or none at all, give no link: the label is followed by the escaped address in
    // parentheses.
    QTest::newRow("script") << u"javascript:alert(1)"_s << u"Site (javascript:alert(1))"_s;
    QTest::newRow("data") << u"data:text/html,<b>x</b>"_s << u"Site (data:text/html,&lt;b&gt;x&lt;/b&gt;)"_s;
    QTest::newRow("bare word") << u"kino.ru"_s << u"Site (kino.ru)"_s;
}

void TestExportEngine::addresses()
{
    QFETCH(QString, address);
    QFETCH(QString, written);
    QCOMPARE(addressLink(address, u"Site"_s), written);
}

// A name with "%1" or "%2" in it stays as typed in placeholder pages and log lines.
void TestExportEngine::percentSignsInNamesStay()
{
    auto cat = std::make_unique<test::TestCatalogue>(QStringLiteral("sqlite"));
    ExportFixture fx(cat->connection());
    // Performer 8's name holds %2 and %1, which would be replaced if the name went through
    // QString::arg as a format.
    fx.exec(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (7, 'Band'), (8, 'Guest %2 %1')"));
    fx.exec(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (1, 7, 'Live')"));
    // AlbumRole ties the guest to the album, and exporting the album is expected to write a
    // placeholder page for performer 8.
    fx.exec(QStringLiteral("INSERT INTO AlbumRole (Album, Performer, Role) VALUES (1, 8, 'vocals')"));
    QVERIFY(fx.dm->ExportObject(u"A1"_s));
    // The guest has no page yet: a placeholder with the name as it is.
    const QStringList lines = ExportFixture::region(fx.site() + TExportEncyclopaediaDM::PerformerURL(8), marker::EPB(), marker::EPE());
    QVERIFY2(lines.join(u'\n').contains(u"\"Guest %2 %1\" (код: 8)"_s), qPrintable(lines.join(u'\n')));
    // The log line must carry the name unchanged as well.
    QVERIFY2(fx.progress.lines.join(u'\n').contains(u"\"Guest %2 %1\" (код: 8)"_s), qPrintable(fx.progress.lines.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestExportEngine)
#include "test_exportengine.moc"

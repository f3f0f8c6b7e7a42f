/*
 * Checks the ID3v2 reader against tags built in memory. The cases cover frame-to-field mapping in
 * versions 2.2 to 2.4, fallbacks between frames, track and genre parsing, text encodings, lyrics,
 * header and extended header forms, unsynchronisation, frame size forms and limits, and unreadable
 * frames. Most cases go through readTag, which wraps the bytes in a TByteSource. The last case
 * compares a large tag walked frame by frame with the same tag read whole, both from memory and
 * from a file.
 */
#include "audio/tid3v2.h"
#include "audiofixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vintora::audio;
using namespace vintora::audio::fixtures;
using namespace Qt::StringLiterals;

namespace {

// ok receives ReadFromSource's result. The tag is returned even when the read fails, so callers
// can still check Exists.
TID3v2 readTag(const QByteArray& bytes, bool* ok = nullptr)
{
    TID3v2 tag;
    TByteSource source(bytes);
    const bool r = tag.ReadFromSource(source);
    if (ok)
        *ok = r;
    return tag;
}

QByteArray tagWith(int version, const QByteArray& id, const QByteArray& data)
{
    // 32 bytes of padding and two MPEG frames after the tag give the layout of a real file.
    return v2Tag(version, v2Frame(version, id, data), 0, 32) + mpegStream(2);
}

} // namespace

class TestID3v2 : public QObject {
    Q_OBJECT
private slots:
    void frameTable_data();
    void frameTable();
    void fallbacks();
    void track_data();
    void track();
    void genre_data();
    void genre();
    void encodings_data();
    void encodings();
    void lyrics_data();
    void lyrics();
    void headerCases();
    void extendedHeader_data();
    void extendedHeader();
    void unsynchronisation();
    void frameSizes_data();
    void frameSizes();
    void frameLimits();
    void unreadableFrames();
    void largeTagFrameByFrame_data();
    void largeTagFrameByFrame();
};

void TestID3v2::frameTable_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("2.2") << 2;
    QTest::newRow("2.3") << 3;
    QTest::newRow("2.4") << 4;
}

void TestID3v2::frameTable()
{
    QFETCH(int, version);
    const bool v2 = version == 2;
    // Chooses the four-letter id, or the three-letter id for 2.2. Each frame carries encoding 0
    // text.
    auto f = [&](const char* id34, const char* id2, const QByteArray& text) {
        return v2Frame(version, v2 ? id2 : id34, text0(text));
    };
    // No compared field is expected to hold TXXX's text. USLT is added for 2.3 and 2.4 only:
    // encoding 0, language eng, an empty descriptor ended by a zero, then the words.
    const QByteArray body = f("TIT2", "TT2", "Title") + f("TPE1", "TP1", "Artist") + f("TALB", "TAL", "Album") +
                            f("TRCK", "TRK", "4") + f("TYER", "TYE", "1977") + f("TCON", "TCO", "Jazz") +
                            f("TXXX", "TXX", "skipped") + f("TCOM", "TCM", "Composer") +
                            f("TOPE", "TOA", "Original") +
                            (v2 ? QByteArray() : v2Frame(version, "USLT", text0("eng\0\0Words"_ba)));
    bool ok = false;
    const TID3v2 tag = readTag(v2Tag(version, body, 0, 100) + mpegStream(2), &ok);
    QVERIFY(ok);
    QVERIFY(tag.Exists);
    QCOMPARE(int(tag.VersionID), version);
    QCOMPARE(tag.Version(), QStringLiteral("ID3v2.%1").arg(version));
    // Size counts the 10-byte header, the body and the 100 padding bytes, but not the audio after
    // the tag.
    QCOMPARE(tag.Size, qint64(10 + body.size() + 100));
    QCOMPARE(tag.Title, QStringLiteral("Title"));
    QCOMPARE(tag.Artist, QStringLiteral("Artist"));
    QCOMPARE(tag.Album, QStringLiteral("Album"));
    QCOMPARE(int(tag.Track), 4);
    QCOMPARE(tag.Year, QStringLiteral("1977"));
    QCOMPARE(tag.Genre, QStringLiteral("Jazz"));
    QCOMPARE(tag.Composer, QStringLiteral("Composer"));
    QCOMPARE(tag.OriginalArtist, QStringLiteral("Original"));
    // The 2.2 body has no lyrics frame, so Lyrics stays empty.
    QCOMPARE(tag.Lyrics, v2 ? QString() : QStringLiteral("Words"));
}

void TestID3v2::fallbacks()
{
    // Empty first choices give way to the second ones; a later frame replaces an earlier one.
    const QByteArray body = v2Frame(4, "TIT2", text0("  ")) + v2Frame(4, "TIT1", text0("Grouping")) +
                            v2Frame(4, "TOPE", text0("Orig")) + v2Frame(4, "TOAL", text0("Orig album")) +
                            v2Frame(4, "TDRC", text0("1999-10-01")) + v2Frame(4, "TCOM", text0("First")) +
                            v2Frame(4, "TCOM", text0("Second"));
    const TID3v2 tag = readTag(v2Tag(4, body));
    // A title of spaces counts as empty, so TIT1 fills it.
    QCOMPARE(tag.Title, QStringLiteral("Grouping"));
    // With no TPE1, TOPE fills both the artist and the original artist.
    QCOMPARE(tag.Artist, QStringLiteral("Orig"));
    QCOMPARE(tag.OriginalArtist, QStringLiteral("Orig"));
    QCOMPARE(tag.Album, QStringLiteral("Orig album"));
    // Only the year part of the TDRC timestamp is kept.
    QCOMPARE(tag.Year, QStringLiteral("1999"));
    // Of two TCOM frames, the later one is kept.
    QCOMPARE(tag.Composer, QStringLiteral("Second"));

    // "TYER" wins over "TDRC".
    const TID3v2 both =
        readTag(v2Tag(3, v2Frame(3, "TDRC", text0("2005-01-01")) + v2Frame(3, "TYER", text0("1984"))));
    QCOMPARE(both.Year, QStringLiteral("1984"));
}

void TestID3v2::track_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("track");
    QTest::newRow("number of total") << "03/12"_ba << 3;
    QTest::newRow("plain") << "7"_ba << 7;
    // A leading letter gives 0, not the digit after it.
    QTest::newRow("side letter") << "A1"_ba << 0;
    QTest::newRow("empty") << ""_ba << 0;
    // 65537 is 0x10001; only its low 16 bits are kept, giving 1.
    QTest::newRow("low 16 bits") << "65537"_ba << 1;
}

void TestID3v2::track()
{
    QFETCH(QByteArray, text);
    QFETCH(int, track);
    QCOMPARE(int(readTag(tagWith(3, "TRCK", text0(text))).Track), track);
}

void TestID3v2::genre_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("genre");
    // Many taggers write references only: the genre is their name, never lost.
    QTest::newRow("number only") << "(17)"_ba << QStringLiteral("Rock");
    QTest::newRow("number and name") << "(17)Rock"_ba << QStringLiteral("Rock");
    QTest::newRow("number and other name") << "(17)Hard Rock"_ba << QStringLiteral("Hard Rock");
    QTest::newRow("remix") << "(RX)"_ba << QStringLiteral("Remix");
    QTest::newRow("cover") << "(CR)"_ba << QStringLiteral("Cover");
    // Of two references, the first one's name is expected.
    QTest::newRow("two references") << "(9)(17)"_ba << QStringLiteral("Metal");
    QTest::newRow("name") << "Rock"_ba << QStringLiteral("Rock");
    QTest::newRow("name with parenthesis inside") << "Rock (Live)"_ba << QStringLiteral("Rock (Live)");
    // A doubled opening parenthesis stands for one literal parenthesis.
    QTest::newRow("escaped parenthesis") << "((Live) Rock"_ba << QStringLiteral("(Live) Rock");
    QTest::newRow("references then name") << "(1)(2)Pop"_ba << QStringLiteral("Pop");
    // A number outside the genre list gives an empty genre.
    QTest::newRow("unknown number") << "(250)"_ba << QString();
    // Without parentheses, a number is kept as plain text.
    QTest::newRow("bare number stays") << "17"_ba << QStringLiteral("17");
}

void TestID3v2::genre()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, genre);
    QCOMPARE(readTag(tagWith(3, "TCON", text0(text))).Genre, genre);
}

void TestID3v2::encodings_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("title");
    const QString kino = QStringLiteral("Кино");
    // Encoding 0 text is decoded as Windows-1251 here. The trailing space is dropped from the
    // result.
    QTest::newRow("0 as Windows-1251") << text0("\xCA\xE8\xED\xEE ") << kino;
    // Encoding 1 text ends at a two-byte zero terminator or at the end of the frame.
    QTest::newRow("1 little-endian mark") << "\x01"_ba + utf16le(u"Abc"_s) + "\0\0"_ba << QStringLiteral("Abc");
    QTest::newRow("1 big-endian mark") << "\x01"_ba + utf16be(kino) + "\0\0"_ba << kino;
    // U+00FF gives the bytes FF 00 right after the mark. These must stay a character, not be taken
    // as a mark or a terminator.
    QTest::newRow("1 keeps y diaeresis") << "\x01"_ba + utf16le(QStringLiteral("ÿes")) << QStringLiteral("ÿes");
    QTest::newRow("1 big-endian keeps y diaeresis") << "\x01"_ba + utf16be(QStringLiteral("aÿ")) << QStringLiteral("aÿ");
    // A character beyond the BMP arrives as a surrogate pair and must decode to one code point.
    QTest::newRow("1 surrogate pair") << "\x01"_ba + utf16le(QStringLiteral("x\U0001F3B5")) << QStringLiteral("x\U0001F3B5");
    // Without a mark, encoding 1 is read as little-endian.
    QTest::newRow("1 without mark") << "\x01"_ba + utf16le(u"Abc"_s, false) << QStringLiteral("Abc");
    QTest::newRow("2 big-endian") << "\x02"_ba + utf16be(kino, false) + "\0\0"_ba << kino;
    QTest::newRow("3 UTF-8") << "\x03"_ba + kino.toUtf8() + "\0"_ba << kino;
    // UTF-8 text ends at the first zero byte.
    QTest::newRow("3 stops at terminator") << "\x03"_ba + "One\0Two"_ba << QStringLiteral("One");
    // An encoding byte above 3 leaves the field empty.
    QTest::newRow("4 is not read") << "\x04"_ba + "Text"_ba << QString();
}

void TestID3v2::encodings()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, title);
    // The same data is read once as a 2.4 frame and once as a 2.3 frame.
    QCOMPARE(readTag(tagWith(4, "TIT2", data)).Title, title);
    QCOMPARE(readTag(tagWith(3, "TIT2", data)).Title, title);
}

void TestID3v2::lyrics_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("lyrics");
    QTest::newRow("single-byte with descriptor") << "\0rusDesc\0\xCF\xE5\xF1\xED\xFF"_ba << QStringLiteral("Песня");
    // With no zero after the language, the rest of the frame is taken as the lyrics.
    QTest::newRow("no descriptor terminator") << "\0engWords"_ba << QStringLiteral("Words");
    // utf16le of an empty string is the mark alone, so the descriptor is FF FE followed by its 00
    // 00 terminator.
    QTest::newRow("UTF-16 empty descriptor")
        << "\x01"_ba + "eng"_ba + utf16le({}) + "\0\0"_ba + utf16le(u"Line"_s) << QStringLiteral("Line");
    // "ab" ends in 62 00 and its terminator follows: the first 00 00 pair lies at an odd offset.
    QTest::newRow("UTF-16 descriptor ending in zero byte")
        << "\x01"_ba + "eng"_ba + utf16le(u"ab"_s) + "\0\0"_ba + utf16le(u"Text"_s) << QStringLiteral("Text");
    // In UTF-8 the descriptor "d" ends at a single zero byte.
    QTest::newRow("UTF-8") << "\x03"_ba + "eng"_ba + "d\0"_ba + QStringLiteral("Слова").toUtf8()
                           << QStringLiteral("Слова");
    QTest::newRow("empty frame text") << "\0eng\0"_ba << QString();
}

void TestID3v2::lyrics()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, lyrics);
    QCOMPARE(readTag(tagWith(3, "USLT", data)).Lyrics, lyrics);
}

void TestID3v2::headerCases()
{
    bool ok = false;
    // Eight bytes are shorter than the 10-byte header, so the read fails and no tag is reported.
    TID3v2 tag = readTag("ID3\3\0\0\0\0"_ba, &ok);
    QVERIFY(!ok); // shorter than 10 bytes
    QVERIFY(!tag.Exists);

    // Twenty bytes without an ID3 mark: the read succeeds and reports no tag.
    tag = readTag(QByteArray(20, 'x'), &ok);
    QVERIFY(ok);
    QVERIFY(!tag.Exists);

    // Declared larger than the file: present, but empty.
    QByteArray big = v2Tag(3, v2Frame(3, "TIT2", text0("Lost")));
    // Byte 8 is the third of the four synchsafe size bytes. 0x7F there adds 127 * 128 = 16,256 to
    // the declared size, far beyond the file.
    big[8] = 0x7F;
    tag = readTag(big, &ok);
    QVERIFY(ok);
    QVERIFY(tag.Exists);
    QCOMPARE(tag.Size, qint64(0));
    QVERIFY(tag.Title.isEmpty());

    // A footer counts ten more bytes.
    QByteArray footed = v2Tag(4, v2Frame(4, "TIT2", text0("Foot")), 0x10) + "3DI"_ba + QByteArray(7, '\0');
    tag = readTag(footed + mpegStream(1));
    QCOMPARE(tag.Size, qint64(footed.size()));
    QCOMPARE(tag.Title, QStringLiteral("Foot"));

    // Unknown major versions keep their size but no frames.
    tag = readTag(v2Tag(5, v2Frame(4, "TIT2", text0("Five"))));
    QVERIFY(tag.Exists);
    QCOMPARE(int(tag.VersionID), 5);
    QVERIFY(tag.Title.isEmpty());
}

void TestID3v2::extendedHeader_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("ext");
    // In 2.3 the extended header size counts only the bytes after the size field: two flag bytes
    // and a four-byte padding size.
    QTest::newRow("2.3, 6 bytes after its size") << 3 << be(6, 4) + QByteArray(6, '\0');
    // Flag 0x80 in the first flag byte adds four CRC bytes, so the size becomes 10.
    QTest::newRow("2.3 with CRC") << 3 << be(10, 4) + "\x80\0"_ba + QByteArray(8, '\x41');
    // In 2.4 the size counts the whole extended header, its own four bytes included: 4 + 1 + 1 =
    // 6.
    QTest::newRow("2.4, synchsafe size with itself") << 4 << synchsafe(6) + "\1\0"_ba;
}

void TestID3v2::extendedHeader()
{
    QFETCH(int, version);
    QFETCH(QByteArray, ext);
    // Tag flag 0x40 announces the extended header. In every row the title must still be found
    // after it.
    const TID3v2 tag = readTag(v2Tag(version, ext + v2Frame(version, "TIT2", text0("After")), 0x40, 20));
    QCOMPARE(tag.Title, QStringLiteral("After"));
}

void TestID3v2::unsynchronisation()
{
    // Version 3: the whole tag is unsynchronised; FF FE of the mark and "ÿ" (FF 00) carry inserted zeros.
    const QByteArray data = "\x01"_ba + utf16le(QStringLiteral("ÿ1")) + "\0\0"_ba;
    QByteArray frame = v2Frame(3, "TIT2", data);
    QByteArray unsynced;
    for (char c : frame) {
        unsynced.append(c);
        if (uchar(c) == 0xFF)
            unsynced.append('\0');
    }
    // Tag flag 0x80: the reader must drop the zero after each FF before walking the frames.
    // Otherwise the title and the TALB header behind it would be read shifted.
    TID3v2 tag = readTag(v2Tag(3, unsynced + v2Frame(3, "TALB", text0("Album")), 0x80));
    QCOMPARE(tag.Title, QStringLiteral("ÿ1"));
    QCOMPARE(tag.Album, QStringLiteral("Album"));

    // Version 4: a frame flag, with a data length indicator before the data.
    QByteArray frameData = synchsafe(quint32(data.size()));
    for (char c : data) {
        frameData.append(c);
        if (uchar(c) == 0xFF)
            frameData.append('\0');
    }
    // Frame flags 0x0003 set unsynchronisation and the data length indicator. TALB after it shows
    // the walk moved by the stored frame size.
    tag = readTag(v2Tag(4, v2Frame(4, "TIT2", frameData, 0x0003) + v2Frame(4, "TALB", text0("Next"))));
    QCOMPARE(tag.Title, QStringLiteral("ÿ1"));
    QCOMPARE(tag.Album, QStringLiteral("Next"));
}

void TestID3v2::frameSizes_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("padding");
    QTest::newRow("synchsafe, then frame") << false << 0;
    QTest::newRow("plain, then frame") << true << 0;
    QTest::newRow("synchsafe, padding") << false << 64;
    QTest::newRow("plain, padding") << true << 64;
}

void TestID3v2::frameSizes()
{
    // 300 bytes: synchsafe 00 00 02 2C, plain 00 00 01 2C (which read as synchsafe is 172).
    QFETCH(bool, plain);
    QFETCH(int, padding);
    // 299 bytes plus the encoding byte make 300, a size whose plain and synchsafe forms differ.
    const QByteArray longText = text0(QByteArray(299, 'L'));
    // TPE1's 151 bytes also differ between the forms (00 97 plain, 01 17 synchsafe). So both the
    // frame after TALB and the last frame test which form the reader chose, with or without
    // padding behind them.
    const QByteArray body = v2Frame(4, "TALB", longText, 0, plain) + v2Frame(4, "TIT2", text0("Second"), 0, plain) +
                            v2Frame(4, "TPE1", text0(QByteArray(150, 'P')), 0, plain);
    const TID3v2 tag = readTag(v2Tag(4, body, 0, padding) + mpegStream(2));
    QCOMPARE(tag.Album, QString(299, QLatin1Char('L')));
    QCOMPARE(tag.Title, QStringLiteral("Second"));
    QCOMPARE(tag.Artist, QString(150, QLatin1Char('P')));
}

void TestID3v2::frameLimits()
{
    // At most 65,535 bytes of a frame are read (the encoding byte among them); 500 in version 2.
    const TID3v2 big = readTag(tagWith(3, "TIT2", text0(QByteArray(70000, 'x'))));
    // 70,001 bytes of data are cut to 65,535; after the encoding byte, 65,534 characters remain.
    QCOMPARE(big.Title.size(), 65534);
    // A 2.2 frame is cut at 500 bytes, yet the walk still reaches TP1 by the frame's full size.
    const TID3v2 small = readTag(v2Tag(2, v2Frame(2, "TT2", text0(QByteArray(800, 'y'))) +
                                              v2Frame(2, "TP1", text0("After"))));
    QCOMPARE(small.Title.size(), 499);
    QCOMPARE(small.Artist, QStringLiteral("After"));
}

void TestID3v2::unreadableFrames()
{
    // Compressed frames are skipped without ending the walk; padding ends it.
    const QByteArray body = v2Frame(3, "TIT2", "\x78\x9C garbage"_ba, 0x0080) + v2Frame(3, "TALB", text0("Kept"));
    // Ten zero bytes stand where the next frame id would be. The walk stops there, so the TPE1
    // behind them stays unread.
    TID3v2 tag = readTag(v2Tag(3, body + QByteArray(10, '\0') + v2Frame(3, "TPE1", text0("Hidden"))));
    QVERIFY(tag.Title.isEmpty());
    QCOMPARE(tag.Album, QStringLiteral("Kept"));
    QVERIFY(tag.Artist.isEmpty());

    // A frame running past the tag is read as far as the tag goes.
    QByteArray cut = v2Frame(3, "TIT2", text0("Truncated"));
    // Bytes 4 to 7 hold the 2.3 frame size. 5000 runs past the tag, and the text is read up to the
    // tag's end.
    cut.replace(4, 4, be(5000, 4));
    tag = readTag(v2Tag(3, cut) + mpegStream(2));
    QCOMPARE(tag.Title, QStringLiteral("Truncated"));
}

// A large version 2.3 tag is walked frame by frame, its picture skipped unread: it gives what the
// same tag read whole gives. The whole tag is read when it is flagged unsynchronised, which
// changes nothing in bytes without 0xFF, so each case is read both ways, from memory and from a
// file.
void TestID3v2::largeTagFrameByFrame_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("padding");
    // Letters only, with no FF byte, so setting the unsynchronisation flag leaves the meaning of
    // the bytes unchanged.
    QByteArray pixels(120000, '\0');
    for (qsizetype i = 0; i < pixels.size(); ++i)
        pixels[i] = char('a' + i % 26);
    // APIC data: encoding 0, the MIME type and its zero, a picture type byte, an empty
    // description, then 120,000 bytes.
    const QByteArray picture = v2Frame(3, "APIC", QByteArray("\0image/jpeg\0\x03\0", 14) + pixels);
    const QByteArray title = v2Frame(3, "TIT2", text0("Title"));
    const QByteArray artist = v2Frame(3, "TPE1", text0("Artist"));
    const QByteArray album = v2Frame(3, "TALB", text0("Album"));
    QTest::newRow("picture first") << picture + title + artist + album + v2Frame(3, "TRCK", text0("3/9")) << 0 << 0;
    QTest::newRow("picture between") << title + picture + artist + v2Frame(3, "TCOM", QByteArray(1, '\1') + utf16le(u"Цой"_s)) << 0 << 0;
    QTest::newRow("picture last, padding") << title + v2Frame(3, "TYER", text0("1999")) + picture << 0 << 30000;
    // A TPE1 header whose declared size of 999,999 reaches past the tag.
    QTest::newRow("a frame longer than the tag") << title + QByteArray("TPE1") + be(999999, 4) + be(0, 2) + text0("Artist") + picture
                                                 << 0 << 0;
    QTest::newRow("extended header") << be(6, 4) + QByteArray(6, '\0') + title + picture + artist << 0x40 << 0;
    // After the picture, "abcd" and zeros stand where a frame header should be. Both reads must
    // stop the same way.
    QTest::newRow("no frame after the picture") << album + picture + QByteArray("abcd") + QByteArray(200, '\0') + artist << 0 << 0;
    QTest::newRow("compressed frame") << v2Frame(3, "TIT2", text0("zz"), 0x0080) + picture + artist << 0 << 0;
    // A 90,000-byte lyrics frame, larger than the 65,535 bytes read from a frame, comes before the
    // picture.
    QTest::newRow("large lyrics") << v2Frame(3, "USLT", QByteArray("\0eng\0", 5) + QByteArray(90000, 'l')) + picture + title << 0 << 0;
}

void TestID3v2::largeTagFrameByFrame()
{
    QFETCH(QByteArray, body);
    QFETCH(int, flags);
    QFETCH(int, padding);
    const QByteArray frameByFrame = v2Tag(3, body, quint8(flags), padding) + mpegStream(2);
    // Flag 0x80 makes the reader take the whole tag at once. Because no FF occurs, the result
    // should equal the frame-by-frame walk.
    const QByteArray whole = v2Tag(3, body, quint8(flags | 0x80), padding) + mpegStream(2);
    // Checks the premise above: with no FF 00 pair, removing unsynchronisation zeros changes no
    // byte.
    QVERIFY(!frameByFrame.contains('\xFF' + QByteArray(1, '\0')));
    QTemporaryDir dir;
    // Lists Size and every compared field. A file that fails to write gives a list that cannot
    // match the expected one.
    auto fields = [&dir](const QByteArray& bytes, bool fromFile) {
        TID3v2 tag;
        if (fromFile) {
            const QString path = dir.filePath(u"t.mp3"_s);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return QStringList{u"not written"_s};
            f.close();
            TByteSource source(path);
            tag.ReadFromSource(source);
        } else {
            TByteSource source(bytes);
            tag.ReadFromSource(source);
        }
        return QStringList{QString::number(tag.Size), tag.Title, tag.Artist, tag.Album, tag.Year, tag.Genre, tag.Composer,
                           tag.OriginalArtist, tag.Lyrics, QString::number(tag.Track)};
    };
    const QStringList expected = fields(whole, false);
    QVERIFY2(!expected.mid(1).join(QString()).isEmpty(), "the case reads some field");
    QCOMPARE(fields(frameByFrame, false), expected);
    // The file path goes through TByteSource(path), so reads from disk must give the same fields
    // as reads from memory.
    QCOMPARE(fields(frameByFrame, true), expected);
}

QTEST_GUILESS_MAIN(TestID3v2)
#include "test_id3v2.moc"

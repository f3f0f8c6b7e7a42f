// The tags command's lines are written straight into a buffer; they must be, byte for byte, what
// Qt's JSON objects and formatted rows made of the same files.
#include "audio/tagreport.h"
#include "audio/tmpegaudio.h"
#include "audiofixtures.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace vintora::audio;
using namespace Qt::Literals::StringLiterals;

namespace {

// The corpus is the audio subfolder of the directory named by VINTORA_TEST_DATA; every .mp3 found
// there becomes one row of filesAsBefore.
QString dataDir()
{
    return qEnvironmentVariable("VINTORA_TEST_DATA") + u"/audio"_s;
}

// The lines as the command built them before: object trees and formatted rows.
QByteArray referenceJson(const QString& file, bool ok, const TMPEGaudio& m)
{
    // QJsonObject keeps its keys sorted, so the compact text lists them alphabetically at each
    // level ("bitrate" before "duration", "exists" before "version"), not in the order written
    // here; TagReport::appendJson has to emit that same order to match byte for byte.
    const TID3v1& v1 = m.ID3v1;
    const TID3v2& v2 = m.ID3v2;
    // Byte counts and positions go in as double, the only number type a QJsonValue holds, and
    // small fields as int. A tag's version is an empty string whenever the tag does not exist, so
    // an absent tag still has every key.
    const QJsonObject o{
        {u"file"_s, file}, {u"ok"_s, ok}, {u"tag_version"_s, m.TagVersion()}, {u"file_length"_s, double(m.FileLength)},
        {u"bitrate"_s, int(m.BitRate())}, {u"duration"_s, m.Duration()}, {u"duration_text"_s, m.DurationText()},
        {u"encoder_id"_s, m.EncoderID()}, {u"encoder"_s, m.Encoder()},
        {u"vbr"_s, QJsonObject{{u"found"_s, m.VBR.Found}, {u"id"_s, m.VBR.ID}, {u"frames"_s, double(m.VBR.Frames)},
                              {u"bytes"_s, double(m.VBR.Bytes)}, {u"scale"_s, int(m.VBR.Scale)}, {u"vendor"_s, m.VBR.VendorID}}},
        {u"frame"_s, QJsonObject{{u"found"_s, m.Frame.Found}, {u"position"_s, double(m.Frame.Position)},
                                {u"size"_s, int(m.Frame.Size)}, {u"version_id"_s, int(m.Frame.VersionID)},
                                {u"layer_id"_s, int(m.Frame.LayerID)}, {u"mode_id"_s, int(m.Frame.ModeID)},
                                {u"sample_rate"_s, m.Frame.SampleRate()}}},
        {u"id3v1"_s, QJsonObject{{u"exists"_s, v1.Exists}, {u"version"_s, v1.Exists ? v1.Version() : QString()},
                                {u"title"_s, v1.Title}, {u"artist"_s, v1.Artist}, {u"album"_s, v1.Album}, {u"year"_s, v1.Year},
                                {u"track"_s, int(v1.Track)}, {u"genre"_s, v1.Genre()}}},
        {u"id3v2"_s, QJsonObject{{u"exists"_s, v2.Exists}, {u"version"_s, v2.Exists ? v2.Version() : QString()},
                                {u"size"_s, double(v2.Size)}, {u"title"_s, v2.Title}, {u"artist"_s, v2.Artist},
                                {u"album"_s, v2.Album}, {u"year"_s, v2.Year}, {u"track"_s, int(v2.Track)},
                                {u"genre"_s, v2.Genre}, {u"composer"_s, v2.Composer},
                                {u"original_artist"_s, v2.OriginalArtist}, {u"lyrics"_s, v2.Lyrics}}},
    };
    // One compact object per file, ended by a newline, so that the output of several files is one
    // JSON line each.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// A table's text: control characters (C0, DEL, C1) as C escapes, so that a tag can neither
// drive the terminal nor break a row.
QString printable(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r')
            out += u'\\' + QChar(c == u'\t' ? u't' : c == u'\n' ? u'n' : u'r');
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            out += u"\\u%1"_s.arg(int(c), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

// The plain-text form of one file: a header line, then indented "name: value" rows. The frame rows
// appear only when a frame was found, the ID3v2 block only when that tag exists, then the ID3v1
// block only when that tag exists.
QByteArray referenceTable(const QString& file, bool ok, const TMPEGaudio& m)
{
    QString out;
    auto line = [&out](const QString& l) { out += l + u'\n'; };
    auto row = [&line](const QString& name, const QString& value) {
        // A negative field width left-aligns, so "name:" is padded to 16 characters after two
        // blanks and a blank follows: "Bit rate:" (9 characters) gets 7 padding blanks. A longer
        // label is not cut, it just pushes its value right. Values pass through printable; labels
        // do not.
        line(QStringLiteral("  %1 %2").arg(name + QLatin1Char(':'), -16).arg(printable(value)));
    };
    auto num = [](qint64 v) { return QString::number(v); };
    // The file name is escaped as well, because the name itself can hold control characters.
    line(printable(file) + (ok ? QString() : u"  (not readable)"_s));
    row(u"Tag version"_s, m.TagVersion());
    row(u"File length"_s, num(m.FileLength));
    if (m.Frame.Found) {
        // With a VBR header the rate reads, for example, "128 kbit/s (VBR, …)" with the header's
        // ID; without one only "128 kbit/s".
        row(u"Bit rate"_s, num(m.BitRate()) + u" kbit/s"_s + (m.VBR.Found ? u" (VBR, %1)"_s.arg(m.VBR.ID) : QString()));
        // The seconds always get three decimals: a duration of 184 gives "(184.000 s)".
        row(u"Duration"_s, u"%1 (%2 s)"_s.arg(m.DurationText()).arg(m.Duration(), 0, 'f', 3));
        row(u"Encoder"_s, m.Encoder());
        row(u"Frame"_s, u"at %1, %2 bytes, %3 Hz, version %4, layer %5, mode %6"_s.arg(m.Frame.Position)
                            .arg(m.Frame.Size).arg(m.Frame.SampleRate()).arg(m.Frame.VersionID)
                            .arg(m.Frame.LayerID).arg(m.Frame.ModeID));
    } else {
        row(u"Frame"_s, u"none found"_s);
    }
    const TID3v2& v2 = m.ID3v2;
    if (v2.Exists) {
        // Nested fields get two extra blanks in front of their name, so they sit under their tag's
        // row. The lyrics are shown only as a character count, or as an empty value when there are
        // none.
        row(u"ID3v2"_s, v2.Version() + u", %1 bytes"_s.arg(v2.Size));
        const std::pair<const char*, QString> fields[] = {
            {"Title", v2.Title},       {"Artist", v2.Artist},     {"Album", v2.Album},
            {"Year", v2.Year},         {"Track", num(v2.Track)},  {"Genre", v2.Genre},
            {"Composer", v2.Composer}, {"Orig. artist", v2.OriginalArtist},
            {"Lyrics", v2.Lyrics.isEmpty() ? QString() : u"%1 characters"_s.arg(v2.Lyrics.size())}};
        for (const auto& [name, value] : fields)
            row(u"  "_s + QLatin1String(name), value);
    }
    const TID3v1& v1 = m.ID3v1;
    if (v1.Exists) {
        row(u"ID3v1"_s, v1.Version());
        const std::pair<const char*, QString> fields[] = {
            {"Title", v1.Title}, {"Artist", v1.Artist},     {"Album", v1.Album},
            {"Year", v1.Year},   {"Track", num(v1.Track)}, {"Genre", v1.Genre()}};
        for (const auto& [name, value] : fields)
            row(u"  "_s + QLatin1String(name), value);
    }
    // The expected bytes are whatever QString::toUtf8 yields for the whole text, so the writer
    // under test must encode every character, lone surrogate halves included, the same way.
    return out.toUtf8();
}

} // namespace

class TestTagReport : public QObject {
    Q_OBJECT
private slots:
    // One row per .mp3 in the data folder, in name order, plus one path that does not exist.
    void filesAsBefore_data()
    {
        QTest::addColumn<QString>("path");
        for (const QFileInfo& fi : QDir(dataDir()).entryInfoList({u"*.mp3"_s}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(fi.fileName())) << fi.absoluteFilePath();
        // For the missing file, isFile fails, so ReadFromFile is never called, ok is false and m
        // stays default-constructed; both writers must then render an unread reader exactly as the
        // reference does.
        QTest::newRow("missing file") << dataDir() + u"/no-such-file.mp3"_s;
    }
    void filesAsBefore()
    {
        QFETCH(QString, path);
        TMPEGaudio m;
        // The isFile check comes first, and && stops there for a missing path.
        const bool ok = QFileInfo(path).isFile() && m.ReadFromFile(path);
        QByteArray json, table;
        TagReport::appendJson(json, path, ok, m);
        TagReport::appendTable(table, path, ok, m);
        // Both reports are built from the same reader and flag, so any difference comes from the
        // writers alone.
        QCOMPARE(json, referenceJson(path, ok, m));
        QCOMPARE(table, referenceTable(path, ok, m));
    }

    // Texts and numbers the corpus may not hold: every escape, pairs and lone halves of them,
    // whole and fractional, huge and tiny numbers.
    void piecesAsQtWritesThem_data()
    {
        // Each row pairs a text with a number; one call checks both the string and the number
        // writer.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QString controls;
        for (char16_t c = 0; c < 0x20; ++c)
            controls += QChar(c);
        // Every C0 code from 0 to 0x1F, in one string.
        QTest::newRow("controls") << controls << 0.0;
        QTest::newRow("quotes and slashes") << u"a\"b\\c/d"_s << -0.0;
        QTest::newRow("cyrillic") << u"Ёлка — «ёж»"_s << 62.5;
        QTest::newRow("pair") << QString::fromUcs4(U"\U0001F3B5 x") << 1e21;
        QTest::newRow("lone high") << u"a"_s + QChar(0xD834) + u"b"_s << 0.1 + 0.2;
        QTest::newRow("lone low at end") << u"a"_s + QChar(0xDD1E) << 184.00000000000003;
        QTest::newRow("delete and private use") << u"\x7f\uE000\uFFFF"_s << 9007199254740993.0;
        QTest::newRow("tiny") << QString() << 1e-7;
        QTest::newRow("negative whole") << u"x"_s << -123456789012.0;
        QTest::newRow("not a number") << u"y"_s << qQNaN();
    }
    void piecesAsQtWritesThem()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QByteArray ours;
        // The keys go in as "n" then "t", the alphabetical order QJsonObject prints, so the
        // hand-built object can equal Qt's text. trimmed keeps surrounding whitespace in Qt's
        // output out of the comparison.
        ours += "{\"n\":";
        TagReport::appendJsonNumber(ours, number);
        ours += ",\"t\":";
        TagReport::appendJsonString(ours, text);
        ours += '}';
        QCOMPARE(ours, QJsonDocument(QJsonObject{{u"n"_s, number}, {u"t"_s, text}}).toJson(QJsonDocument::Compact).trimmed());

        // The table writes texts as QString::toUtf8 does, a lone half of a pair included, its
        // control characters escaped.
        TMPEGaudio m;
        // The same text goes into a title, the lyrics and an ID3v1 field, and serves as the file
        // name. With ok false and no frame found, the table has the "(not readable)" header, the
        // "none found" frame row and both tag blocks.
        m.ID3v2.Exists = true;
        m.ID3v2.Title = text;
        m.ID3v2.Lyrics = text;
        m.ID3v1.Exists = true;
        m.ID3v1.Artist = text;
        QByteArray table;
        TagReport::appendTable(table, text, false, m);
        // The lyrics row shows only the count of characters, so there the escaping is not
        // exercised; the title, artist and header are.
        QCOMPARE(table, referenceTable(text, false, m));
    }
};

QTEST_GUILESS_MAIN(TestTagReport)
#include "test_tagreport.moc"

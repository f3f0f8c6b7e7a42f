// The text-piece rule of the owner-drawn cells: blank pieces skipped, the surname from x = 2
// when there is no first name, pieces cut with "…" and the ones for which "…" does not fit.
#include "browse/windows/textpieces.h"

#include <QFontMetrics>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;

class TestTextPieces : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("bold");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<QList<bool>>("drawnBold");
                QTest::newRow("whole name") << QStringList{u"Freddie "_s, u"Mercury "_s, u"(Queen)"_s} << QList<bool>{false, true, false} << 1000
                                    << QStringList{u"Freddie "_s, u"Mercury "_s, u"(Queen)"_s} << QList<bool>{false, true, false};
        QTest::newRow("no first name: the surname first, bold") << QStringList{u" "_s, u"Queen "_s, u""_s} << QList<bool>{false, true, false}
                                                                << 1000 << QStringList{u"Queen "_s} << QList<bool>{true};
        QTest::newRow("empty title drawn as ...") << QStringList{u"1975"_s, u" ..."_s} << QList<bool>{false, true} << 1000
                                                  << QStringList{u"1975"_s, u" ..."_s} << QList<bool>{false, true};
    }
    void layout()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, bold);
        QFETCH(int, width);
        QFETCH(QStringList, drawn);
        QFETCH(QList<bool>, drawnBold);
        QList<browse::TextPiece> pieces;
        for (qsizetype i = 0; i < texts.size(); ++i)
            pieces << browse::TextPiece{texts[i], bold[i]};
        QFont normal;
        QFont b = normal;
        b.setBold(true);
        const QList<browse::PlacedPiece> placed = browse::layoutTextPieces(pieces, width, QFontMetrics(normal), QFontMetrics(b));
        QStringList gotText;
        QList<bool> gotBold;
        for (const auto& p : placed) {
            gotText << p.text;
            gotBold << p.bold;
        }
        QCOMPARE(gotText, drawn);
        QCOMPARE(gotBold, drawnBold);
        // Starts at 2, each next piece one pixel after the one before.
        int x = 2;
        for (const auto& p : placed) {
            QCOMPARE(p.x, x);
            x += QFontMetrics(p.bold ? b : normal).horizontalAdvance(p.text) + 1;
        }
    }

    // A piece wider than the room left loses two characters at a time, "…" after the rest; the
    // next piece gets what is left; where not even "…" fits, nothing is drawn and x stays.
    void cut()
    {
        QFont normal;
        QFont bold = normal;
        bold.setBold(true);
        const QFontMetrics fm(normal), fb(bold);
        const QString longTitle = QStringLiteral("A Night at the Opera and much more");
        const int width = 2 + fm.horizontalAdvance(QStringLiteral("1975")) + 1 + fb.horizontalAdvance(QStringLiteral(" A Night")) + 1;
        const auto placed = browse::layoutTextPieces({{QStringLiteral("1975"), false}, {QStringLiteral(" ") + longTitle, true},
                                                      {QStringLiteral(" • …"), false}},
                                                     width, fm, fb);
        QCOMPARE(placed.size(), 2);
        QVERIFY(placed[1].text.endsWith(QStringLiteral("…")));
        QVERIFY(fb.horizontalAdvance(placed[1].text) + 1 <= width - placed[1].x);
        const QString kept = placed[1].text.chopped(1);
        QVERIFY(!kept.isEmpty());
        QVERIFY(QString(QStringLiteral(" ") + longTitle).startsWith(kept));

        // No room for "…": skipped.
        const auto none = browse::layoutTextPieces({{QStringLiteral("Queen"), true}}, 2 + fb.horizontalAdvance(QStringLiteral("…")), fm, fb);
        QVERIFY(none.isEmpty());
        // Just room for "…" alone.
        const auto dots = browse::layoutTextPieces({{QStringLiteral("Queen"), true}}, 3 + fb.horizontalAdvance(QStringLiteral("…")), fm, fb);
        QCOMPARE(dots.size(), 1);
        QCOMPARE(dots[0].text, QStringLiteral("…"));
    }
};

QTEST_MAIN(TestTextPieces)
#include "test_textpieces.moc"

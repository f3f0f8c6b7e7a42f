// The clipboard helpers: Unicode text whole, and the "&" line that joins a text to the clipboard's.
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace vintora::ui;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void clipboard();
};

void TestClipboard::clipboard()
{
    QClipboard* board = QGuiApplication::clipboard();
    board->clear();
    QCOMPARE(GetClipboardText(), QString());
    QCOMPARE(AppendClipboardText(u8("x")), u8("x\r\n&\r\n"));
    QCOMPARE(AppendClipboardText(QString()), QString());

    // Characters outside the Windows-1251 code page come back whole.
    const QString text = u8("Ёлка — «ель» 𝄞 ü ™ 中");
    PutClipboardText(text);
    QCOMPARE(GetClipboardText(), text);
    QCOMPARE(board->text(), text);
    QCOMPARE(AppendClipboardText(QString()), text);
    QCOMPARE(AppendClipboardText(u8("line 1\r\nline 2")), u8("line 1\r\nline 2\r\n&\r\n") + text);

    // An empty text leaves what the clipboard holds.
    PutClipboardText(QString());
    QCOMPARE(GetClipboardText(), text);
}

QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"

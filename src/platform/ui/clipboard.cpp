// The clipboard belongs to the desktop: the engines and the command-line program never touch it.
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

namespace vintora::ui {

namespace {

QClipboard* clipboard()
{
    if (!qGuiApp)
        throw std::runtime_error("the clipboard needs the graphical application");
    return QGuiApplication::clipboard();
}

} // namespace

void PutClipboardText(const QString& text)
{
    if (text.isEmpty())
        return;
    // Always as Unicode text: a code-page conversion would lose what the code page lacks.
    clipboard()->setText(text);
}

QString GetClipboardText()
{
    return clipboard()->text();
}

QString AppendClipboardText(const QString& text)
{
    const QString c = GetClipboardText();
    if (text.isEmpty())
        return c;
    return text + QStringLiteral("\r\n&\r\n") + c;
}

} // namespace vintora::ui

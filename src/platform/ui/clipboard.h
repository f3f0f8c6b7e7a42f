#pragma once
#include <QString>

namespace vintora::ui {

// The clipboard (needs a QGuiApplication). An empty text leaves the clipboard as it is.
void PutClipboardText(const QString& text);
QString GetClipboardText();
// The clipboard's text after t, a line holding "&" between: t CR LF "&" CR LF clipboard.
// An empty t gives the clipboard's text alone.
QString AppendClipboardText(const QString& text);

} // namespace vintora::ui

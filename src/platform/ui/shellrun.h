#pragma once
#include <QString>

namespace vintora::ui {

enum ShowState { ShowNormal = 0, ShowMinimized = 1, ShowMaximized = 2, ShowHidden = 3 };
// Starts a program (an executable file) with its parameters in folder, or opens a document
// or address with the desktop's handler. No result is examined.
void shellRun(const QString& file, const QString& parameters = {}, const QString& folder = {},
              int state = ShowNormal);

} // namespace vintora::ui

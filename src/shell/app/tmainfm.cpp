/*
 * Creates the hidden main form with its error reporter and hint window. It is recorded in a
 * guarded pointer, so instance() returns null once the form is destroyed.
 */
#include "shell/app/tmainfm.h"

#include "platform/os/settings.h"
#include "shell/app/tcoerror.h"
#include "shell/controls/tcohint.h"

#include <QMenu>

namespace vintora::shell {

namespace {
QPointer<TMainFM> g_main;
}

TMainFM::TMainFM(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint)
    , erMain(new TcoError(this))
    , hiMain(new TcoHint(this))
{
    setObjectName(QStringLiteral("MainFM"));
    // The support address is a setting of the installation.
    erMain->EMail = os::readRegistryValue(QString(), QStringLiteral("SupportMail"), QString()).toString();
    // A form created later replaces an earlier one as the instance.
    g_main = this;
}

TMainFM::~TMainFM() = default;

TMainFM* TMainFM::instance()
{
    return g_main.data();
}

} // namespace vintora::shell

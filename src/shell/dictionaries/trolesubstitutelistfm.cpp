/*
 * Gives the shared substitution window a role kind and a way to start a rule from a role text.
 * ruleFromText turns the text into an Old and New pair, and newRule appends a row holding them.
 * ShowRoleSubstituteList creates the single window once and brings it forward; given a non-empty
 * text, it also starts a rule from it.
 */
#include "shell/dictionaries/trolesubstitutelistfm.h"

#include "text/stringhelpers.h"

#include <QPointer>

namespace vintora::shell {

namespace {
QPointer<TRoleSubstituteListFM> g_window;
}

const TSubstituteListFM::Kind& TRoleSubstituteListFM::roles()
{
    static const Kind kind{QStringLiteral("RoleSubstitute"), QStringLiteral("Замена в ролях"), QStringLiteral("Роль"),
                           QStringLiteral("acRoleSubstitute")};
    return kind;
}

TRoleSubstituteListFM* TRoleSubstituteListFM::instance()
{
    return g_window.data();
}

QPair<QString, QString> TRoleSubstituteListFM::ruleFromText(const QString& text)
{
    const QString r = text::lowerCase(text::SquareToRound(text));
    QString replacement;
    const qsizetype open = r.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const QString before = r.left(open);
        const qsizetype close = r.indexOf(QLatin1Char(')'), open + 1);
        // With no closing bracket, the rest of the text counts as inside. With no opening bracket,
        // New stays empty and newRule leaves that field unset.
        const QString inside = close >= 0 ? r.mid(open + 1, close - open - 1) : r.mid(open + 1);
        replacement = (inside + QLatin1Char(' ') + before).trimmed();
    }
    return {r, replacement};
}

void TRoleSubstituteListFM::newRule(const QString& text)
{
    const auto [oldText, newText] = ruleFromText(text);
    SetEditing(true);
    taTable->append();
    taTable->setValue(QStringLiteral("Old"), oldText);
    if (!newText.isEmpty())
        taTable->setValue(QStringLiteral("New"), newText);
}

void ShowRoleSubstituteList(const QString& roleText)
{
    if (!g_window)
        g_window = new TRoleSubstituteListFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    if (!roleText.isEmpty())
        g_window->newRule(roleText);
}

} // namespace vintora::shell

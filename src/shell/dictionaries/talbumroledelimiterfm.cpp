/*
 * An editor window for the DelimiterRole table, with a grid and fields for the character, its code
 * and an active flag. The code box is not bound to the table. showCode fills it from the current
 * row's Code, typing in it puts the row into edit, and before each post itemForCode turns its text
 * into the character stored in Item. After each post the catalogue module closes its rule tables,
 * and ShowDelimiterRoleList keeps a single window.
 */
#include "shell/dictionaries/talbumroledelimiterfm.h"

#include "catalogue/tdmcomming.h"
#include "platform/db/dberror.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/fields/dbfield.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vintora::shell {

namespace {
// Set only by ShowDelimiterRoleList. QPointer clears it when the window is destroyed, so the next
// call builds a new window.
QPointer<TAlbumRoleDelimiterFM> g_window;

// Codes are the character's byte in the single-byte code page of the catalogue's texts.
int codeOf(QChar c)
{
    QStringEncoder enc("windows-1251");
    const QByteArray b = enc.encode(QString(c));
    // A character the encoder does not turn into exactly one byte gives -1, which matches no code
    // from 1 to 255.
    return b.size() == 1 ? int(static_cast<unsigned char>(b[0])) : -1;
}

QString charOf(int code)
{
    QStringDecoder dec("windows-1251");
    return dec.decode(QByteArray(1, char(code)));
}
} // namespace

TAlbumRoleDelimiterFM::TAlbumRoleDelimiterFM(QWidget* parent)
    : TBASETableEditFM(parent)
{
    setWindowTitle(QStringLiteral("Разделитель"));
    laCaption->setText(QStringLiteral("Разделитель"));
    taTable->setTableName(QStringLiteral("DelimiterRole"));
    ui::GridColumn active{QStringLiteral("Active"), QStringLiteral("Использование"), 100};
    active.checkBox = true;
    grTable->setColumns({{QStringLiteral("Item"), QStringLiteral("Символ"), 80}, {QStringLiteral("Code"), QStringLiteral("Код"), 80}, active});
    edItem = dbField<TcoDBEdit>(pnEdit, dsTable, "edItem", "Item");
    edCode = new TcoEdit(pnEdit);
    edCode->setObjectName(QStringLiteral("edCode"));
    cbActive = dbField<TcoDBCheckBox>(pnEdit, dsTable, "cbActive", "Active", QStringLiteral("использование"));
    editFields->addRow(QStringLiteral("Символ"), edItem);
    editFields->addRow(QStringLiteral("Код"), edCode);
    editFields->addRow(QString(), cbActive);
    auto showCode = [this] {
        // The box stays blank while inserting, on a closed or empty table, and when Code is null.
        const bool row = taTable->isActive() && taTable->state() != db::DataSetState::Insert && taTable->recordCount() > 0;
        edCode->setText(row && !taTable->isNull(QStringLiteral("Code")) ? taTable->value(QStringLiteral("Code")).toString() : QString());
    };
    connect(taTable, &db::DataSet::afterScroll, this, showCode);
    connect(taTable, &db::DataSet::afterInsert, this, showCode);
    connect(edCode, &QLineEdit::textEdited, this, [this] {
        // Typing in the unbound box alone does not change the row. Calling edit() here is what
        // allows a later post, and with it beforePost, to run.
        if (taTable->isActive() && !taTable->isEditing() && taTable->recordCount() > 0)
            taTable->edit();
    });
    connect(taTable, &db::DataSet::beforePost, this, [this] {
        const QString item = taTable->text(QStringLiteral("Item"));
        const QString want = itemForCode(item, edCode->text());
        // Item is written only when the result differs. A DbError from itemForCode propagates out
        // of beforePost.
        if (want != item)
            taTable->setValue(QStringLiteral("Item"), want);
    });
    connect(taTable, &db::DataSet::afterPost, this, [] {
        if (auto* d = catalogue::TdmComming::instance())
            d->closeRuleTables();
    });
    openTable();
    if (auto* a = TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acDelimiterRole")));
}

TAlbumRoleDelimiterFM* TAlbumRoleDelimiterFM::instance()
{
    return g_window.data();
}

QString TAlbumRoleDelimiterFM::itemForCode(const QString& item, const QString& codeText)
{
    const QString text = codeText.trimmed();
    // An empty code box leaves the typed character (the catalogue derives its code); storing
    // character 0 instead would lose what was typed and put a NUL into the table.
    if (text.isEmpty()) {
        if (item.isEmpty())
            throw db::DbError(QStringLiteral("Введите символ или его код."));
        return item;
    }
    bool ok = false;
    // The text " 12 " trims to 12 and passes the range check, while "0", "256" or "abc" fail it
    // and throw. A byte that decodes to the replacement character is rejected as well.
    const int code = text.toInt(&ok);
    const QString c = ok && code >= 1 && code <= 255 ? charOf(code) : QString();
    if (c.isEmpty() || c.at(0) == QChar::ReplacementCharacter)
        throw db::DbError(QStringLiteral("Код символа должен быть числом от 1 до 255 (символ кодовой страницы 1251)."));
    // When the typed character already has this code it is kept as typed. Otherwise the character
    // of the code replaces it.
    if (!item.isEmpty() && codeOf(item.at(0)) == code)
        return item;
    return c;
}

void ShowDelimiterRoleList()
{
    // Creates the window on the first call or after it was destroyed; later calls bring the same
    // window to the front.
    if (!g_window)
        g_window = new TAlbumRoleDelimiterFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::shell

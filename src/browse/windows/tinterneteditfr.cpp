/*
 * Edits one row of the Internet table, a named web address attached to an object of some kind.
 * OpenInternetEdit reuses the owner's frame, reopens taData with the ID and kind parameters and,
 * when no row matches, appends one filled with the kind, the object and the clipboard's text. The
 * beforePost handler gives a nameless link its site as name, and btLower lowercases the name.
 */
#include "browse/windows/tinterneteditfr.h"

#include "browse/windows/frametools.h"

#include "platform/db/dbhelpers.h"
#include "platform/ui/clipboard.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/fields/dbfield.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>

namespace vintora::browse {

TInternetEditFR::TInternetEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    setObjectName(QStringLiteral("InternetEditFR"));
    // Filtering on both ID and kind means an ID of another kind finds nothing and opens a new row.
    taData->setSql(QStringLiteral("SELECT ID, Kind, Object, Name, URL FROM Internet WHERE (ID = :ID) AND (Kind = :KD)"),
                   QStringLiteral("Internet"));
    auto* form = setUpRows(QStringLiteral("Ссылка"), 460, 150);
    edName = shell::dbField<shell::TcoDBEdit>(this, dsData, "edName", "Name");
    edURL = shell::dbField<shell::TcoDBEdit>(this, dsData, "edURL", "URL");
    form->addRow(QStringLiteral("Название"), edName);
    form->addRow(QStringLiteral("URL"), edURL);
    btLower = new shell::TcoButton(QStringLiteral("Регистор"), -1, this);
    btLower->setObjectName(QStringLiteral("btLower"));
    btLower->setToolTip(QStringLiteral("В названии ссылки все буквы маленькие."));
    blButton->insertWidget(0, btLower);
    connect(btLower, &QAbstractButton::clicked, this, [this] {
        // The row is put into editing before the write; the whole name is lowercased.
        db::ensureEditing(*taData);
        taData->setValue(QStringLiteral("Name"), taData->text(QStringLiteral("Name")).toLower());
    });
    // A link without a name is named by its site.
    connect(taData, &db::DataSet::beforePost, this, [this] {
        // A blank or spaces-only name is replaced just before the row is posted.
        if (taData->text(QStringLiteral("Name")).trimmed().isEmpty())
            taData->setValue(QStringLiteral("Name"), hostOf(taData->text(QStringLiteral("URL"))));
    });
}

QString TInternetEditFR::hostOf(const QString& url)
{
    return text::SiteFromURL(url);
}

void TInternetEditFR::placeClipboardText(const QString& text, QString* name, QString* url)
{
    QString t = text;
    if (t.startsWith(QLatin1String("//")))
        t.prepend(QStringLiteral("http:"));
    // Empty text leaves both outputs as they are.
    if (t.isEmpty())
        return;
    if (t.contains(QLatin1String("http://")) || t.contains(QLatin1String("https://")))
        *url = t;
    else
        *name = t;
}

TInternetEditFR* OpenInternetEdit(QWidget* owner, const QString& kind, int objectId, int id, std::function<void(const QVariant&)> onSaved)
{
    auto* f = frameOf<TInternetEditFR>(owner, "InternetEditFR");
    f->onSavedKey = std::move(onSaved);
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), id);
    f->taData->setParam(QStringLiteral("KD"), kind);
    f->taData->open();
    // No matching row means a new link.
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Kind"), kind);
        f->taData->setValue(QStringLiteral("Object"), objectId);
        QString name, url;
        TInternetEditFR::placeClipboardText(ui::GetClipboardText(), &name, &url);
        // Only the field placeClipboardText filled is written; the other stays empty.
        if (!url.isEmpty())
            f->taData->setValue(QStringLiteral("URL"), url);
        if (!name.isEmpty())
            f->taData->setValue(QStringLiteral("Name"), name);
    }
    f->OpenFrame();
    f->edURL->setFocus();
    return f;
}

} // namespace vintora::browse

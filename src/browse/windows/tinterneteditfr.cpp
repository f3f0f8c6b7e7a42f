#include "browse/windows/tinterneteditfr.h"

#include "browse/windows/frametools.h"

#include "platform/db/dbhelpers.h"
#include "platform/ui/clipboard.h"
#include "shell/tcobutton.h"
#include "shell/tcodbedit.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>

namespace vintora::browse {

TInternetEditFR::TInternetEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    setObjectName(QStringLiteral("InternetEditFR"));
    resize(460, 150);
    laTitle->setText(QStringLiteral("Ссылка"));
    taData->setSql(QStringLiteral("SELECT ID, Kind, Object, Name, URL FROM Internet WHERE (ID = :ID) AND (Kind = :KD)"),
                   QStringLiteral("Internet"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edName = new shell::TcoDBEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->bind(dsData, QStringLiteral("Name"));
    edURL = new shell::TcoDBEdit(this);
    edURL->setObjectName(QStringLiteral("edURL"));
    edURL->bind(dsData, QStringLiteral("URL"));
    form->addRow(QStringLiteral("Название"), edName);
    form->addRow(QStringLiteral("URL"), edURL);
    btLower = new shell::TcoButton(QStringLiteral("Регистор"), -1, this);
    btLower->setObjectName(QStringLiteral("btLower"));
    btLower->setToolTip(QStringLiteral("В названии ссылки все буквы маленькие."));
    blButton->insertWidget(0, btLower);
    connect(btLower, &QAbstractButton::clicked, this, [this] {
        db::ensureEditing(*taData);
        taData->setValue(QStringLiteral("Name"), taData->text(QStringLiteral("Name")).toLower());
    });
    // A link without a name is named by its site.
    connect(taData, &db::DataSet::beforePost, this, [this] {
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
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Kind"), kind);
        f->taData->setValue(QStringLiteral("Object"), objectId);
        QString name, url;
        TInternetEditFR::placeClipboardText(ui::GetClipboardText(), &name, &url);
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

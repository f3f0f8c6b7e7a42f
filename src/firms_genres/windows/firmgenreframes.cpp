#include "firms_genres/windows/firmgenreframes.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/tcobutton.h"
#include "shell/tcodbedit.h"
#include "shell/tcodbgrideh.h"
#include "shell/tcodblookupcombo.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::firms_genres {

namespace {

// The one frame of a kind over owner, created on first use.
template <class Frame, class... Args> Frame* frameOf(QWidget* owner, const char* name, Args... args)
{
    auto* f = owner->findChild<Frame*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!f) {
        f = new Frame(owner, args...);
        f->setObjectName(QString::fromLatin1(name));
    }
    return f;
}

shell::TcoDBEdit* edit(shell::TBASEEditFR* frame, QFormLayout* form, const char* field, const QString& label)
{
    auto* e = new shell::TcoDBEdit(frame);
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
    e->bind(frame->dsData, QString::fromLatin1(field));
    form->addRow(label, e);
    return e;
}

void storeSynonym(const QString& prefix, const QString& text, const QVariant& id)
{
    db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExecSetSynonym"),
                    {{QStringLiteral("VAL"), prefix + text}, {QStringLiteral("OBJ"), id}});
}

} // namespace

TFirmEditFR::TFirmEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(380, 170);
    laTitle->setText(QStringLiteral("Фирма"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edName = edit(this, form, "Name", QStringLiteral("Название"));
    edShortName = edit(this, form, "ShortName", QStringLiteral("Кратко"));
    edLabelCode = edit(this, form, "LabelCode", QStringLiteral("LC"));
}

TFirmEditFR* OpenFirmEdit(QWidget* owner, bool returnName, const QString& name, int id, Saved onSaved)
{
    auto* f = frameOf<TFirmEditFR>(owner, "FirmEditFR");
    // The first field is what the caller gets back: the name or the key.
    f->taData->setSql(returnName ? QStringLiteral("SELECT Name, ID, ShortName, LabelCode FROM Firm WHERE ID = :ID")
                                 : QStringLiteral("SELECT ID, Name, ShortName, LabelCode FROM Firm WHERE ID = :ID"),
                      QStringLiteral("Firm"));
    f->onSavedKey = std::move(onSaved);
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), id);
    f->taData->open();
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("F")));
        const QString title = text::TitleCase(name.trimmed());
        f->taData->setValue(QStringLiteral("Name"), title);
        f->taData->setValue(QStringLiteral("ShortName"), title);
    }
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

TFirmFindFR::TFirmFindFR(QWidget* owner, bool topLeft)
    : TBASEChoiceDBGridEditFR(owner, 0, topLeft)
{
    laTitle->setText(QStringLiteral("Фирма"));
    setSearchRoutine(QStringLiteral("GridFirmFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Фирма"))});
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        OpenFirmEdit(parentWidget(), true, edFind->text().trimmed(), -1, [this](const QVariant& name) {
            edFind->setText(name.toString());
            search();
        });
    });
}

TFirmFindFR* OpenFirmFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    auto* f = frameOf<TFirmFindFR>(owner, topLeft ? "FirmFindFRTop" : "FirmFindFR", topLeft);
    f->rememberSynonym = rememberSynonym;
    f->openingText = text.isEmpty() ? text::GetClipboardText() : text;
    f->onChosenKey = [f, onChoose = std::move(onChoose)](const QVariant& key) {
        if (f->rememberSynonym && !f->openingText.isEmpty() && !key.isNull())
            storeSynonym(QStringLiteral("S|"), f->openingText, key);
        if (onChoose)
            onChoose(key);
    };
    f->setInitialText(f->openingText);
    f->OpenFrame();
    return f;
}

TFirmParentEditFR::TFirmParentEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(380, 130);
    laTitle->setText(QStringLiteral("Учредитель"));
    taData->setSql(QStringLiteral("SELECT * FROM FirmParent WHERE ID = :ID"), QStringLiteral("FirmParent"));
    auto* row = new QHBoxLayout;
    btFirm = new shell::TcoButton(QStringLiteral("Фирма"), -1, this);
    btFirm->setObjectName(QStringLiteral("btFirm"));
    cbParent = new shell::TcoDBLookupCombo(this);
    cbParent->setObjectName(QStringLiteral("cbParent"));
    row->addWidget(btFirm);
    row->addWidget(cbParent, 1);
    content->addLayout(row);
    content->addStretch(1);
    connect(btFirm, &QAbstractButton::clicked, this, [this] {
        OpenFirmFind(parentWidget(), true, false, QString(), [this](const QVariant& id) {
            db::ensureEditing(*taData);
            taData->setValue(QStringLiteral("Parent"), id);
        });
    });
}

TFirmParentEditFR* OpenFirmParentEdit(QWidget* owner, int firmId, int rowId, Saved onSaved)
{
    auto* f = frameOf<TFirmParentEditFR>(owner, "FirmParentEditFR");
    auto* combo = catalogue::TdmCombo::instance();
    if (combo) {
        catalogue::TdmCombo::ensureOpen(combo->taFirm);
        static QPointer<ui::DataSource> firms;
        if (!firms)
            firms = new ui::DataSource(&combo->taFirm, combo);
        f->cbParent->setLookupSource(firms);
        f->cbParent->setLookupField(QStringLiteral("ID"));
        f->cbParent->setLookupDisplay(QStringLiteral("Name"));
        f->cbParent->setDisplayEmpty(QStringLiteral("<неизвестно>"));
    }
    f->cbParent->bind(f->dsData, QStringLiteral("Parent"));
    f->onSavedKey = std::move(onSaved);
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), rowId);
    f->taData->open();
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Firm"), firmId);
    }
    f->OpenFrame();
    f->cbParent->setFocus();
    return f;
}

TGenreEditFR::TGenreEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(380, 170);
    laTitle->setText(QStringLiteral("Стиль и жанр"));
    taData->setSql(QStringLiteral("SELECT ID, Name, \"Union\", UnionAddition FROM Genre WHERE ID = :ID"), QStringLiteral("Genre"));
    auto* cat = catalogue::TdmComming::instance();
    taUnion = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taUnion->setSql(QStringLiteral("SELECT ID, Name FROM Genre WHERE \"Union\" IS NULL ORDER BY Name"));
    taUnion->setReadOnly(true);
    auto* unions = new ui::DataSource(taUnion, this);
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edName = edit(this, form, "Name", QStringLiteral("Стиль"));
    auto lookup = [this, unions, form](const char* field, const QString& label, const QString& empty) {
        auto* c = new shell::TcoDBLookupCombo(this);
        c->setObjectName(QStringLiteral("cb") + QString::fromLatin1(field));
        c->setLookupSource(unions);
        c->setLookupField(QStringLiteral("ID"));
        c->setLookupDisplay(QStringLiteral("Name"));
        c->setDisplayEmpty(empty);
        c->bind(dsData, QString::fromLatin1(field));
        form->addRow(label, c);
        return c;
    };
    cbUnion = lookup("Union", QStringLiteral("Жанр"), QStringLiteral("<основной>"));
    cbUnionAddition = lookup("UnionAddition", QStringLiteral("Доп."), QStringLiteral("<отсутствует>"));
}

TGenreEditFR* OpenGenreEdit(QWidget* owner, const QString& name, int id, Saved onSaved)
{
    auto* f = frameOf<TGenreEditFR>(owner, "GenreEditFR");
    f->onSavedKey = std::move(onSaved);
    f->taUnion->close();
    f->taUnion->open();
    f->cbUnion->reload();
    f->cbUnionAddition->reload();
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), id);
    f->taData->open();
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("G")));
        if (name != QLatin1String("*"))
            f->taData->setValue(QStringLiteral("Name"), text::TitleCase(name));
    }
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

TGenreFindFR::TGenreFindFR(QWidget* owner, bool topLeft)
    : TBASEChoiceDBGridEditFR(owner, 0, topLeft)
{
    laTitle->setText(QStringLiteral("Жанр (стиль)"));
    setSearchRoutine(QStringLiteral("GridGenreFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Жанр, стиль"))});
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        OpenGenreEdit(parentWidget(), edFind->text().trimmed(), -1, [this](const QVariant& id) {
            edFind->setText(id.toString());
            search();
        });
    });
}

TGenreFindFR* OpenGenreFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    auto* f = frameOf<TGenreFindFR>(owner, topLeft ? "GenreFindFRTop" : "GenreFindFR", topLeft);
    f->rememberSynonym = rememberSynonym;
    f->openingText = text.isEmpty() ? text::GetClipboardText() : text;
    f->onChosenKey = [f, onChoose = std::move(onChoose)](const QVariant& key) {
        if (f->rememberSynonym && !f->openingText.isEmpty() && !key.isNull())
            storeSynonym(QStringLiteral("G|"), f->openingText, key);
        if (onChoose)
            onChoose(key);
    };
    f->setInitialText(f->openingText);
    f->OpenFrame();
    f->edFind->setFocus();
    f->edFind->deselect();
    f->edFind->end(false);
    return f;
}

} // namespace vintora::firms_genres

/*
 * Edits one genre row: its name plus two lookups, Union and UnionAddition. Both lookups offer only
 * main genres, meaning genres with no Union of their own. OpenGenreEdit reloads that list on every
 * open, then opens the given genre or appends a new one with the next free key. checkGenreRow
 * stops a save that would make the genre part of itself.
 */
#include "firms_genres/windows/tgenreeditfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dberror.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::firms_genres {

TGenreEditFR::TGenreEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    taData->setSql(QStringLiteral("SELECT ID, Name, \"Union\", UnionAddition FROM Genre WHERE ID = :ID"), QStringLiteral("Genre"));
    auto* cat = catalogue::TdmComming::instance();
    taUnion = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taUnion->setSql(QStringLiteral("SELECT ID, Name FROM Genre WHERE \"Union\" IS NULL ORDER BY NameFold, Name"));
    taUnion->setReadOnly(true);
    auto* unions = new ui::DataSource(taUnion, this);
    auto* form = setUpRows(QStringLiteral("Стиль и жанр"), 380, 170);
    edName = browse::formEdit(this, form, "Name", QStringLiteral("Стиль"));
    auto lookup = [this, unions, form](const char* field, const QString& label, const QString& empty) {
        auto* c = browse::lookupCombo(this, dsData, field, unions, "Name", empty);
        form->addRow(label, c);
        return c;
    };
    cbUnion = lookup("Union", QStringLiteral("Жанр"), QStringLiteral("<основной>"));
    cbUnionAddition = lookup("UnionAddition", QStringLiteral("Доп."), QStringLiteral("<отсутствует>"));
    connect(taData, &db::DataSet::beforePost, this, [this] { checkGenreRow(*taData); });
}

void checkGenreRow(const db::DataSet& data)
{
    const qlonglong id = data.value(QStringLiteral("ID")).toLongLong();
    // Both fields are checked, and an empty one passes. For example, genre 12 with Union 12 is
    // refused, while genre 12 with Union null and UnionAddition 3 passes.
    for (const char* f : {"Union", "UnionAddition"}) {
        const QVariant v = data.value(QString::fromLatin1(f));
        if (!v.isNull() && v.toLongLong() == id)
            throw db::DbError(QStringLiteral("Жанр не может входить в самого себя."));
    }
}

TGenreEditFR* OpenGenreEdit(QWidget* owner, const QString& name, int id, Saved onSaved)
{
    auto* f = browse::frameOf<TGenreEditFR>(owner, "GenreEditFR");
    f->onSavedKey = std::move(onSaved);
    // The list is reopened on every open so a main genre added since the last use appears; both
    // combos reload after it.
    f->taUnion->close();
    f->taUnion->open();
    f->cbUnion->reload();
    f->cbUnionAddition->reload();
    if (!f->openRow(id)) {
        f->taData->append();
        // The key is set here, before posting, so checkGenreRow has an ID to compare against.
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("G")));
        // "*" leaves the name empty; any other text goes through text::TitleCase.
        if (name != QLatin1String("*"))
            f->taData->setValue(QStringLiteral("Name"), text::TitleCase(name));
    }
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

} // namespace vintora::firms_genres

/*
 * Builds and opens the edit frame for an existing album row. The constructor lays out the shared
 * album fields, places the year pair as the third form row, and adds a read-only main-issue line
 * and the case and quote buttons. Changing the kind combo refreshes the masters. OpenAlbumEdit
 * then loads the row, the performers, the main issue's name, the masters and the compound list,
 * and only after that calls OpenFrame, so the frame shows filled fields.
 */
#include "browse/windows/talbumeditfr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "platform/utf8.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbcombobox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "shell/fields/dbfield.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::browse {

TAlbumEditFR::TAlbumEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Альбом"), 520, 360, QStringLiteral("Album"));
    buildAlbumFields(this, form, fields);
    auto* years = new QHBoxLayout;
    edYear = dbEdit(this, dsData, "RecordYear");
    edYearAdd = dbEdit(this, dsData, "RecordYearAdd");
    years->addWidget(edYear);
    years->addWidget(edYearAdd);
    // Index 2 puts the year pair third, after the rows buildAlbumFields added; QFormLayout appends
    // the row if the form has fewer rows than that.
    form->insertRow(2, QStringLiteral("Год"), years);
    edMainIssue = new shell::TcoEdit(this);
    edMainIssue->setObjectName(QStringLiteral("edMainIssue"));
    // Not bound to dsData, so nothing typed here is saved. The shown text comes only from
    // OpenAlbumEdit.
    edMainIssue->setReadOnly(true);
    form->addRow(QStringLiteral("Издание"), edMainIssue);
    btCase = bottomButton(this, "btCase", QStringLiteral("Регистор"), QStringLiteral("Все первые буквы слов большие,\nостальные маленькие."));
    btQuote = bottomButton(this, "btQuote", QStringLiteral("Кавычки"), QString());
    connect(btCase, &QAbstractButton::clicked, this, [this] { normalizeAlbum(taData); });
    connect(btQuote, &QAbstractButton::clicked, this, [this] { quoteAlbum(taData, fields); });
    connect(fields.cbKind, &shell::TcoDBLookupCombo::keyChanged, this, [this] { RefreshMasters(); });
}

void TAlbumEditFR::RefreshMasters()
{
    refreshMasters(taData, fields);
}

TAlbumEditFR* OpenAlbumEdit(QWidget* owner, int albumId, Saved onSaved)
{
    auto* f = frameOf<TAlbumEditFR>(owner, "AlbumEditFR");
    f->onSavedKey = std::move(onSaved);
    f->openRow(albumId);
    openPerformers(f->fields, -1, albumId);
    // The main issue's name comes from the LookupAlbumIssueMain routine, called with the album's
    // ID as AL.
    const db::RowSet issue = db::callRoutine(catalogueConnection(), QStringLiteral("LookupAlbumIssueMain"), {{QStringLiteral("AL"), albumId}});
    // If the routine returns no rows, the field is left blank. Otherwise it shows IssueName from
    // the first row.
    f->edMainIssue->setText(issue.isEmpty() ? QString() : issue.value(0, QStringLiteral("IssueName")).toString());
    f->RefreshMasters();
    fillCompound(f->fields.cbCompound);
    f->OpenFrame();
    f->fields.edTitle->setFocus();
    return f;
}

} // namespace vintora::browse

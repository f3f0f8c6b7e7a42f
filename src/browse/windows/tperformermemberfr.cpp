/*
 * Lets the user credit a group member on the group's albums: one grid lists the albums the member
 * already has a role on, the other lists the group's albums without one. OpenMemberCredits stores
 * the group and member IDs on the frame and fills the two name boxes. RefreshMemberCredits then
 * reopens both routine data sets with those IDs. The add and delete buttons call the catalogue and
 * refresh again, and updateButtons enables the buttons according to whether each list has rows.
 */
#include "browse/windows/tperformermemberfr.h"

#include "browse/windows/frametools.h"

#include "browse/windows/gridhelpers.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcoedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vintora::browse {

using shell::TBASEDataDM;

TPerformerMemberFR::TPerformerMemberFR(QWidget* owner)
    : TBASERootFR(owner)
{
    setObjectName(QStringLiteral("PerformerMemberFR"));
    resize(620, 420);
    content->addWidget(makeTitle(QStringLiteral("Участие в альбомах группы")));
    auto* form = new QFormLayout;
    content->addLayout(form);
    edGroup = readOnlyRow(this, form, "edGroup", QStringLiteral("Группа"));
    edMember = readOnlyRow(this, form, "edMember", QStringLiteral("Исполнитель"));
    taRole = routineDataSet(this, "taRole", "ListMemberRole");
    taNoRole = routineDataSet(this, "taNoRole", "ListMemberNoRole");
    grRole = makeGrid(this, "grRole", new ui::DataSource(taRole, this));
    grRole->setColumns({ui::GridColumn(QStringLiteral("Role"), QStringLiteral("Участие в альбомах группы"))});
    grNoRole = makeGrid(this, "grNoRole", new ui::DataSource(taNoRole, this));
    grNoRole->setColumns({ui::GridColumn(QStringLiteral("Title"), QStringLiteral("Альбом группы"))});
    auto* grids = new QHBoxLayout;
    grids->addWidget(grRole, 1);
    grids->addWidget(grNoRole, 1);
    content->addLayout(grids, 1);
    edRole = new shell::TcoEdit(this);
    edRole->setObjectName(QStringLiteral("edRole"));
    form->addRow(QStringLiteral("Участие"), edRole);
    // Each new button goes before the bar's last item, so the three keep the order they are made
    // in, ahead of whatever the base frame placed last.
    auto button = [this](const char* name, const QString& caption, int icon, const QString& hint) {
        auto* b = new shell::TcoButton(caption, icon, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        blButton->insertWidget(blButton->count() - 1, b);
        return b;
    };
    btAdd = button("btAdd", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, QStringLiteral("Добавить участие исполнителя\nв альбоме."));
    btDelete = button("btDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete, QStringLiteral("Удалить участие исполнителя\nв альбоме."));
    btCopy = button("btCopy", QStringLiteral("Скопировать роль"), -1, QString());
    connect(btAdd, &QAbstractButton::clicked, this, [this] {
        // The new credit copies the Member flag of the current credited row, or false when the
        // member has no credit yet.
        const bool member = taRole->isActive() && !taRole->isEmpty() && taRole->value(QStringLiteral("Member")).toBool();
        // Credits the album at the cursor of the uncredited list with the typed role text; btAdd
        // is enabled only while that list has rows.
        db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("InsertMemberRole"),
                        {{QStringLiteral("AL"), taNoRole->value(QStringLiteral("ID"))}, {QStringLiteral("PR"), memberId},
                         {QStringLiteral("RL"), edRole->text()}, {QStringLiteral("MM"), member}});
        // Both lists are reread so the grids and buttons show the new credit.
        RefreshMemberCredits();
    });
    connect(btDelete, &QAbstractButton::clicked, this, [this] {
        deleteCurrent(taRole, QStringLiteral("AlbumRole"));
        RefreshMemberCredits();
    });
    // Copies the current credit's RoleText into the role box so it can be reused for another
    // album.
    connect(btCopy, &QAbstractButton::clicked, this, [this] { edRole->setText(taRole->text(QStringLiteral("RoleText"))); });
    // The buttons follow every reopen of either list, not only the reopens made through
    // RefreshMemberCredits.
    for (db::DataSet* d : {taRole, taNoRole})
        connect(d, &db::DataSet::afterOpen, this, &TPerformerMemberFR::updateButtons);
}

void TPerformerMemberFR::updateButtons()
{
    btAdd->setEnabled(taNoRole->isActive() && !taNoRole->isEmpty());
    const bool credits = taRole->isActive() && !taRole->isEmpty();
    btDelete->setEnabled(credits);
    btCopy->setEnabled(credits);
}

void TPerformerMemberFR::RefreshMemberCredits()
{
    for (db::DataSet* d : {taRole, taNoRole}) {
        // Parameters are set while the data set is closed and take effect on the following open.
        d->close();
        d->setParam(QStringLiteral("PR"), memberId);
        d->setParam(QStringLiteral("GR"), groupId);
        d->open();
    }
    updateButtons();
}

TPerformerMemberFR* OpenMemberCredits(QWidget* owner, int groupId, int memberId, std::function<void()> onClose)
{
    auto* f = frameOf<TPerformerMemberFR>(owner, "PerformerMemberFR");
    f->setCloseNotify(std::move(onClose));
    // The IDs are stored before RefreshMemberCredits, which reads them.
    f->groupId = groupId;
    f->memberId = memberId;
    // The cross join yields a row only when both IDs exist; otherwise both name boxes are left
    // blank.
    const db::RowSet names = catalogue::TdmComming::instance()->cnVintora().select(
        QStringLiteral("SELECT Performer.NameFull AS GroupName, Member.NameFull AS MemberName FROM Performer CROSS JOIN Performer AS Member "
                       "WHERE (Performer.ID = :IDG) AND (Member.ID = :IDM)"),
        {{QStringLiteral("IDG"), groupId}, {QStringLiteral("IDM"), memberId}});
    f->edGroup->setText(names.isEmpty() ? QString() : names.rows[0][0].toString());
    f->edMember->setText(names.isEmpty() ? QString() : names.rows[0][1].toString());
    f->RefreshMemberCredits();
    f->OpenFrame();
    return f;
}

} // namespace vintora::browse

/*
 * Sets up a frame whose lookup combo takes its rows from a read-only data set on the catalogue
 * connection. The choose, append and edit buttons go after the first button of the inherited
 * button row. Every change of the combo's key re-checks whether a real row is chosen, and that
 * check enables choose and edit. choose passes the key to onChosenKey and cancel calls onCancel;
 * both then close the frame.
 */
#include "shell/bases/tbasechoicecombofr.h"

#include "catalogue/tdmcomming.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodblookupcombo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vintora::shell {

TBASEChoiceComboFR::TBASEChoiceComboFR(QWidget* owner) : TBASERootFR(owner)
{
    resize(352, 137);
    setAnchors(Qt::TopEdge | Qt::RightEdge);
    auto* cat = catalogue::TdmComming::instance();
    // Without a catalogue instance, the data set is created with no connection.
    taChoice = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taChoice->setObjectName(QStringLiteral("taChoice"));
    taChoice->setReadOnly(true);
    dsChoice = new ui::DataSource(taChoice, this);

    laTitle = makeTitle(QStringLiteral("Заголовок"));
    content->addWidget(laTitle);
    cbChoice = new TcoDBLookupCombo(this);
    cbChoice->setObjectName(QStringLiteral("cbChoice"));
    cbChoice->setDropDownCount(16);
    cbChoice->setLookupSource(dsChoice);
    content->addWidget(cbChoice);
    content->addStretch();

    btChoice = new TcoButton(QStringLiteral("Выбрать"), TBASEDataDM::ToolPost, this);
    btChoice->setObjectName(QStringLiteral("btChoice"));
    btAppend = new TcoButton(QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, this);
    btAppend->setObjectName(QStringLiteral("btAppend"));
    btEdit = new TcoButton(QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, this);
    btEdit->setObjectName(QStringLiteral("btEdit"));
    blButton->insertWidget(1, btAppend);
    blButton->insertWidget(2, btEdit);
    blButton->insertWidget(3, btChoice);
    // Both stay disabled until keyChanged sees a key.
    btChoice->setEnabled(false);
    btEdit->setEnabled(false);

    connect(cbChoice, &TcoDBLookupCombo::keyChanged, this, &TBASEChoiceComboFR::keyChanged);
    // Both the key signal and the index change are followed, so the buttons track the combo
    // whichever one fires.
    connect(cbChoice, &QComboBox::currentIndexChanged, this, &TBASEChoiceComboFR::keyChanged);
    connect(btChoice, &QToolButton::clicked, this, &TBASEChoiceComboFR::choose);
}

void TBASEChoiceComboFR::keyChanged()
{
    const QVariant key = cbChoice->keyValue();
    // Only a positive key counts as a choice: null, 0 or a negative key such as -1 disables both
    // buttons, and a key that does not convert to a number reads as 0.
    const bool chosen = !key.isNull() && key.toLongLong() > 0;
    btChoice->setEnabled(chosen);
    btEdit->setEnabled(chosen);
}

void TBASEChoiceComboFR::choose()
{
    // Without a handler the frame still closes, and the key is dropped.
    if (onChosenKey)
        onChosenKey(cbChoice->keyValue());
    CloseFrame();
}

void TBASEChoiceComboFR::cancelClicked()
{
    if (onCancel)
        onCancel();
    CloseFrame();
}

} // namespace vintora::shell

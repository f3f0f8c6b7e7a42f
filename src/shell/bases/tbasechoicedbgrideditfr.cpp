/*
 * Turns the grid choice frame into a search frame. A find box above the grid re-opens the data set
 * with the box's trimmed text each time that text changes, and the grid shows only the Name
 * column, with no header. The insert, edit and delete actions are hidden by list rules. Two extra
 * actions put the initial text or the clipboard text back into the box. setInitialText searches at
 * once, on whatever routine setSearchRoutine gave the data set.
 */
#include "shell/bases/tbasechoicedbgrideditfr.h"

#include "platform/db/dbhelpers.h"
#include "platform/ui/clipboard.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"
#include "text/stringhelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vintora::shell {

TBASEChoiceDBGridEditFR::TBASEChoiceDBGridEditFR(QWidget* owner, int option, bool topLeft,
                                                 std::function<void(const QVariant& key)> afterClose)
    : TBASEChoiceDBGridFR(owner), m_option(option)
{
    resize(488, 259);
    // topLeft anchors the frame at the top left corner; otherwise it is anchored at the bottom
    // right.
    setAnchors(topLeft ? (Qt::TopEdge | Qt::LeftEdge) : (Qt::BottomEdge | Qt::RightEdge));
    onAfterClose = std::move(afterClose);
    keyField = QStringLiteral("ID");

    edFind = new QLineEdit(this);
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setClearButtonEnabled(true);
    // The box goes into the content column just above the grid.
    content->insertWidget(content->indexOf(grChoice), edFind);

    // Search frames only choose.
    for (QAction* a : {acInsert, acEdit, acDelete}) {
        // The rule hides the action again at each update of the action list, besides hiding it
        // now.
        alChoice->setRule(a, [](QAction* x) { x->setVisible(false); });
        a->setVisible(false);
    }
    grChoice->horizontalHeader()->hide();
    grChoice->setTitleSort(false);
    // The routine's Name column is the title of the row.
    grChoice->setColumns({{QStringLiteral("Name"), QString(), 0}});

    acStartOver = alChoice->add(QStringLiteral("acStartOver"), QStringLiteral("С начала"));
    acPastFind = alChoice->add(QStringLiteral("acPastFind"), QStringLiteral("Вставить"));
    acPastFind->setToolTip(QStringLiteral("Искать текст из буфера обмена."));
    alChoice->setRule(acStartOver, [this](QAction* a) {
        // Start over is offered only while there is an initial text and the box no longer holds
        // it. For example, initial "abc" with "ab" in the box shows it, and "abc" in the box hides
        // it.
        a->setVisible(!m_initialText.isEmpty() && m_initialText != edFind->text());
    });
    // The clipboard is asked when it changes, not at every pause of the event loop.
    updatePastFind();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TBASEChoiceDBGridEditFR::updatePastFind);
    acStartOver->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolFirst));
    acPastFind->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolFind));
    btStartOver = new TcoButton(this);
    btStartOver->setDefaultAction(acStartOver);
    btStartOver->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btStartOver->setObjectName(QStringLiteral("btStartOver"));
    btPastFind = new TcoButton(this);
    btPastFind->setDefaultAction(acPastFind);
    btPastFind->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btPastFind->setObjectName(QStringLiteral("btPastFind"));
    connect(acStartOver, &QAction::changed, btStartOver,
            [this] { btStartOver->setVisible(acStartOver->isVisible()); });
    blButton->insertWidget(0, btStartOver);
    blButton->insertWidget(1, btPastFind);

    // Setting the text runs the search through textChanged.
    connect(acStartOver, &QAction::triggered, this, [this] { edFind->setText(m_initialText); });
    connect(acPastFind, &QAction::triggered, this, [this] { edFind->setText(ui::GetClipboardText()); });
    connect(edFind, &QLineEdit::textChanged, this, [this] {
        search();
        // The list is updated after each search so that start over's rule sees the new text.
        alChoice->update();
    });
    // Enter in the box chooses the row the search found; Down goes into the list.
    connect(edFind, &QLineEdit::returnPressed, this, &TBASEChoiceDBGridEditFR::chooseCurrent);
    edFind->installEventFilter(this);
}

bool TBASEChoiceDBGridEditFR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edFind && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && taChoice->isActive() && !taChoice->isEmpty()) {
        grChoice->setFocus();
        return true;
    }
    return TBASEChoiceDBGridFR::eventFilter(watched, event);
}

void TBASEChoiceDBGridEditFR::updatePastFind()
{
    bool any = false;
    try {
        any = !ui::GetClipboardText().isEmpty();
    } catch (...) {
        any = false; // a clipboard that cannot be read offers nothing
    }
    acPastFind->setEnabled(any);
}

void TBASEChoiceDBGridEditFR::setSearchRoutine(const QString& routine, const QString& input)
{
    taChoice->setRoutine(routine);
    // Clearing first leaves exactly one parameter, named by input, with no value; search fills it
    // in.
    taChoice->params().clear();
    taChoice->setParam(input, QVariant());
}

void TBASEChoiceDBGridEditFR::setInitialText(const QString& text)
{
    m_initialText = text;
    // An unchanged text would raise no textChanged, so the search is called directly.
    if (edFind->text() == text)
        search();
    else
        edFind->setText(text); // searches
    // Refreshes start over now that the initial text has changed.
    alChoice->update();
}

void TBASEChoiceDBGridEditFR::search()
{
    const QString text = edFind->text().trimmed();
    // A blank box searches for blankSearchText() instead. Other text is trimmed, so "  abc " is
    // searched as "abc".
    db::openWithParams(*taChoice, {text.isEmpty() ? blankSearchText() : text});
}

} // namespace vintora::shell

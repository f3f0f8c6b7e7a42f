/*
 * Implements a table-editing window on top of the root window. It has a grid bound to taTable
 * through dsTable, a tool bar of navigation, edit, refresh, save, cancel and print commands, a
 * search box, and an edit panel pinned to the bottom-right corner of the central frame. SetEditing
 * switches between browsing and editing by disabling the grid and showing the panel, and each
 * command's enable rule reads m_editing together with the table's position and record count.
 * Saving posts the row and re-reads the table so the row lands in sort order. Deleting finds a
 * neighbouring row again after the re-read.
 */
#include "shell/bases/tbasetableeditfm.h"

#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcodbgrideh.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace vintora::shell {

TBASETableEditFM::TBASETableEditFM(QWidget* parent)
    : TBASERootFM(parent)
    , confirmDelete([this] { return askUser(QStringLiteral("Удалить запись?")); })
    , askUser([this](const QString& question) {
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        // No is both the default and the escape button, so only clicking Да returns true.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    })
    , tellUser([this](const QString& message) { QMessageBox::information(this, windowTitle(), message); })
{
    setWindowTitle(QStringLiteral("Редактирование таблицы (справочника)"));
    resize(678, 335);
    auto* cat = catalogue::TdmComming::instance();
    // Without the catalogue instance, the data set gets no connection.
    taTable = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taTable->setObjectName(QStringLiteral("taTable"));
    dsTable = new ui::DataSource(taTable, this);

    grTable = new TcoDBGridEh(pnBase);
    grTable->setObjectName(QStringLiteral("grTable"));
    grTable->setDataSource(dsTable);
    pnBase->layout()->addWidget(grTable);
    // The window watches the grid's keys to catch Ctrl+Delete in eventFilter.
    grTable->installEventFilter(this);

    pnEdit = new QFrame(pnBase);
    pnEdit->setObjectName(QStringLiteral("pnEdit"));
    pnEdit->setFrameShape(QFrame::StyledPanel);
    pnEdit->setFrameShadow(QFrame::Raised);
    pnEdit->setAutoFillBackground(true);
    pnEdit->resize(308, 125);
    auto* editLayout = new QVBoxLayout(pnEdit);
    editLayout->setContentsMargins(4, 4, 4, 4);
    laCaption = new QLabel(pnEdit);
    laCaption->setAlignment(Qt::AlignCenter);
    laCaption->setAutoFillBackground(true);
    QPalette p = laCaption->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    laCaption->setPalette(p);
    editLayout->addWidget(laCaption);
    editFields = new QFormLayout;
    editFields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editLayout->addLayout(editFields);
    editLayout->addStretch();
    // The panel is a child of pnBase but is not in its layout, so it floats over the grid and
    // PlaceEditPanel positions it.
    pnEdit->hide();

    auto add = [this](const char* name, const QString& text, int icon) {
        QAction* a = alMain->add(QString::fromLatin1(name), text, QStringLiteral("Dataset"));
        a->setIcon(TBASEDataDM::toolIcon(icon));
        a->setToolTip(text);
        tbMain->addAction(a);
        return a;
    };
    tbMain->addSeparator();
    acDataFirst = add("acDataFirst", QStringLiteral("Первая"), TBASEDataDM::ToolFirst);
    acDataPageUp = add("acDataPageUp", QStringLiteral("Страница вверх"), TBASEDataDM::ToolPageUp);
    acDataPrior = add("acDataPrior", QStringLiteral("Предыдущая"), TBASEDataDM::ToolPrior);
    acDataNext = add("acDataNext", QStringLiteral("Следующая"), TBASEDataDM::ToolNext);
    acDataPageDown = add("acDataPageDown", QStringLiteral("Страница вниз"), TBASEDataDM::ToolPageDown);
    acDataLast = add("acDataLast", QStringLiteral("Последняя"), TBASEDataDM::ToolLast);
    tbMain->addSeparator();
    acDataInsert = add("acDataInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert);
    acDataEdit = add("acDataEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit);
    acDataDelete = add("acDataDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete);
    tbMain->addSeparator();
    acRefresh = add("acRefresh", QStringLiteral("Обновить"), TBASEDataDM::ToolRefresh);
    tbMain->addSeparator();
    acDataPost = add("acDataPost", QStringLiteral("Сохранить"), TBASEDataDM::ToolPost);
    acDataCancel = add("acDataCancel", QStringLiteral("Отменить"), TBASEDataDM::ToolCancel);
    // As in every editing frame: Escape gives the edit up, Ctrl+Enter saves it.
    acDataCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    acDataPost->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    tbMain->addSeparator();
    imPrint = add("imPrint", QStringLiteral("Печать"), TBASEDataDM::ToolPrint);
    tbMain->addSeparator();
    edFind = new QLineEdit(this);
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setToolTip(QStringLiteral("Поиск по первым буквам\r\n(нажать Enter)"));
    edFind->setMaximumWidth(140);
    tbMain->addWidget(edFind);
    connect(edFind, &QLineEdit::returnPressed, this, [this] { find(edFind->text()); });

    auto open = [this] { return taTable->isActive(); };
    // Backward moves need a current record after the first (recNo counts from 1), and forward
    // moves need one before the last; both are off while editing.
    auto notStart = [this, open] { return open() && !m_editing && taTable->recNo() > 1; };
    auto notEnd = [this, open] { return open() && !m_editing && taTable->recNo() < taTable->recordCount(); };
    for (QAction* a : {acDataFirst, acDataPageUp, acDataPrior})
        alMain->setEnabledRule(a, notStart);
    for (QAction* a : {acDataNext, acDataPageDown, acDataLast})
        alMain->setEnabledRule(a, notEnd);
    alMain->setEnabledRule(acDataInsert, [this, open] { return open() && !m_editing; });
    alMain->setEnabledRule(acDataEdit, [this, open] { return open() && !m_editing && taTable->recordCount() > 0; });
    alMain->setEnabledRule(acDataDelete, [this, open] { return open() && !m_editing && taTable->recordCount() > 0; });
    // Saving also requires the data set itself to be in an editing state, not just the panel to be
    // open.
    alMain->setEnabledRule(acDataPost, [this, open] { return open() && m_editing && taTable->isEditing(); });
    alMain->setEnabledRule(acDataCancel, [this, open] { return open() && m_editing; });
    alMain->setEnabledRule(acRefresh, [this, open] { return open() && !m_editing; });
    alMain->setEnabledRule(imPrint, [this, open] { return open() && !m_editing; });

    // Commands follow the table at once, not only when the event loop goes idle: a row started
    // in code (a new rule from a text) must be savable right away.
    connect(dsTable, &ui::DataSource::stateChanged, alMain, &ui::ActionList::update);
    connect(taTable, &db::DataSet::afterScroll, alMain, &ui::ActionList::update);
    connect(taTable, &db::DataSet::afterOpen, alMain, &ui::ActionList::update);
    connect(taTable, &db::DataSet::afterClose, alMain, &ui::ActionList::update);

    connect(acDataFirst, &QAction::triggered, this, [this] { taTable->first(); });
    connect(acDataPrior, &QAction::triggered, this, [this] { taTable->prior(); });
    connect(acDataNext, &QAction::triggered, this, [this] { taTable->next(); });
    connect(acDataLast, &QAction::triggered, this, [this] { taTable->last(); });
    // A page moves two rows fewer than fit in the grid; with 12 visible rows, Page Down moves 10
    // forward.
    connect(acDataPageUp, &QAction::triggered, this, [this] { taTable->moveBy(2 - visibleRows()); });
    connect(acDataPageDown, &QAction::triggered, this, [this] { taTable->moveBy(visibleRows() - 2); });
    connect(acDataInsert, &QAction::triggered, this, [this] {
        SetEditing(true);
        taTable->append();
        grTable->scrollTo(grTable->currentIndex()); // the new row is seen while it is typed
    });
    connect(acDataEdit, &QAction::triggered, this, [this] { SetEditing(true); });
    connect(acDataPost, &QAction::triggered, this, [this] {
        taTable->post();
        SetEditing(false);
        placeSavedRow();
    });
    // A required text typed and cleared again is no text: the catalogue refuses it then.
    connect(taTable, &db::DataSet::beforePost, this, [this] { db::nullEmptyTexts(*taTable); });
    connect(acDataCancel, &QAction::triggered, this, [this] {
        taTable->cancel();
        SetEditing(false);
    });
    connect(acRefresh, &QAction::triggered, this, [this] { taTable->refresh(); });
    connect(acDataDelete, &QAction::triggered, this, [this] {
        // beforeDelete, when set, can veto the deletion. This command asks no question; only
        // Ctrl+Delete in the grid asks one.
        if (!beforeDelete || beforeDelete())
            deleteRow();
    });
    connect(imPrint, &QAction::triggered, this, &TBASETableEditFM::print);
}

void TBASETableEditFM::openTable()
{
    taTable->open();
    PlaceEditPanel();
    alMain->update();
}

int TBASETableEditFM::visibleRows() const
{
    const int h = grTable->verticalHeader()->defaultSectionSize();
    // Counts the rows that fit wholly in the viewport, at least 1: a 300-pixel viewport with
    // 20-pixel rows gives 15.
    return h > 0 ? std::max(1, grTable->viewport()->height() / h) : 1;
}

void TBASETableEditFM::PlaceEditPanel()
{
    const int border = 4;
    // The panel's own layout may need more than its designed size; place it at the size it
    // will have, so it keeps its margin from the window's edges.
    pnEdit->layout()->activate();
    pnEdit->resize(pnEdit->size().expandedTo(pnEdit->minimumSizeHint()));
    const QSize c = pnBase->size();
    // Sets the panel 5 pixels in from the right and bottom edges. With a 670×290 central frame and
    // a 308×125 panel, it lands at 357,160.
    pnEdit->move(c.width() - pnEdit->width() - border - 1, c.height() - pnEdit->height() - border - 1);
    // The central frame may not shrink below the panel plus 10 pixels in each direction (2×4+2).
    pnBase->setMinimumSize(pnEdit->width() + 2 * border + 2, pnEdit->height() + 2 * border + 2);
}

void TBASETableEditFM::SetEditing(bool on)
{
    // A call with the current state does nothing, so focus and the panel are left undisturbed.
    if (on == m_editing)
        return;
    m_editing = on;
    grTable->setEnabled(!on);
    imPrint->setEnabled(!on);
    if (on) {
        PlaceEditPanel();
        pnEdit->show();
        pnEdit->raise();
        // The first field of the panel in tab order takes the focus (the panel's own neighbour
        // in the chain may be any widget of the window).
        for (QWidget* w = pnEdit->nextInFocusChain(); w && w != pnEdit; w = w->nextInFocusChain()) {
            if (pnEdit->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pnEdit)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    } else {
        pnEdit->hide();
        grTable->setFocus();
    }
    alMain->update();
}

int TBASETableEditFM::usesOfCurrent(const QString& countSql) const
{
    // Binds the current row's ID to the parameter named ID and returns the count; a result that
    // does not convert to an integer yields 0.
    return taTable->connection()->scalar(countSql, {{QStringLiteral("ID"), taTable->value(QStringLiteral("ID"))}}).toInt();
}

void TBASETableEditFM::placeSavedRow()
{
    // A saved row goes where the table's order puts it (the re-read stays on it), and the grid
    // shows it there.
    taTable->refresh();
    grTable->scrollTo(grTable->currentIndex());
}

void TBASETableEditFM::deleteRow()
{
    const int position = taTable->currentRow();
    taTable->deleteRecord();
    // The previous row (the new first one when the first was deleted). Set explicitly: the grid
    // may have moved the cursor while the row was being removed from under it.
    if (taTable->recordCount() > 0)
        taTable->setCurrentRow(std::clamp(position - 1, 0, taTable->recordCount() - 1));
    // The sort order's fields (without direction marks) find the neighbour again after the re-read.
    QStringList fields;
    // An order of "Name;Year DESC" gives the fields Name and Year; only a trailing " DESC" with
    // its leading space is removed.
    for (const QString& part : taTable->indexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString f = part.trimmed();
        if (f.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive))
            f.chop(5);
        fields << f.trimmed();
    }
    QVariantList values;
    for (const QString& f : std::as_const(fields))
        values << (taTable->recordCount() > 0 ? taTable->value(f) : QVariant());
    taTable->refresh();
    if (!fields.isEmpty() && taTable->recordCount() > 0)
        taTable->locate(fields.join(QLatin1Char(';')), values);
}

bool TBASETableEditFM::find(const QString& text)
{
    // Uses findField or, when that is empty, the field of the grid's first column. Returns false
    // without searching when no field is known or the table is closed.
    const QString field = findField.isEmpty() ? grTable->gridModel()->fieldOf(0) : findField;
    if (field.isEmpty() || !taTable->isActive())
        return false;
    return taTable->locate(field, text, db::LocateOptions{true, true});
}

void TBASETableEditFM::print()
{
    // Builds the printout from the grid's model with titles and cell texts escaped. The print
    // dialog comes only afterwards, and cancelling it prints nothing.
    QString html = QStringLiteral("<h3>%1</h3><table border=1 cellspacing=0 cellpadding=2><tr>").arg(windowTitle().toHtmlEscaped());
    const auto* m = grTable->gridModel();
    for (int c = 0; c < m->columnCount(); ++c)
        html += QStringLiteral("<th>%1</th>").arg(m->titleOf(c).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int r = 0; r < m->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < m->columnCount(); ++c)
            html += QStringLiteral("<td>%1</td>").arg(m->data(m->index(r, c)).toString().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&printer);
}

void TBASETableEditFM::resizeEvent(QResizeEvent* event)
{
    TBASERootFM::resizeEvent(event);
    // Re-placed on every resize so the panel stays in the bottom-right corner.
    PlaceEditPanel();
    // The window gives up the pixels below the grid's last whole row, so no half row shows.
    if (m_fitting || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    // The emptyRow() pixels are trimmed only if the window stays at or above its minimum height,
    // and only in the normal state. m_fitting stops that resize from trimming again.
    const int extra = grTable->emptyRow();
    if (extra > 0 && height() - extra >= minimumHeight()) {
        m_fitting = true;
        resize(width(), height() - extra);
        m_fitting = false;
    }
}

bool TBASETableEditFM::eventFilter(QObject* watched, QEvent* event)
{
    // A delete typed in the grid asks first (the command in the tool bar does not).
    if (watched == grTable && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) {
        if (acDataDelete->isEnabled() && confirmDelete())
            acDataDelete->trigger();
        return true;
    }
    return TBASERootFM::eventFilter(watched, event);
}

} // namespace vintora::shell

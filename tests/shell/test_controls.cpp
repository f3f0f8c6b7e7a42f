// The program's own controls: input colour, combo items and values, grid title sorting and
// whole-row fitting, the record hint, the picture box, the progress caption, the folder dialog
// and the hint window.
#include "shellfixture.h"

#include "shell/controls/tcocolors.h"
#include "shell/controls/tcodbcombobox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodbimage.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcodbmemo.h"
#include "shell/controls/tcoedit.h"
#include "shell/controls/tcohint.h"
#include "shell/controls/tcolistbox.h"
#include "shell/controls/tcoprogressbar.h"
#include "shell/controls/tcoshellfolderbrowse.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>

using namespace vintora;
using namespace vintora::shell;

// Registering the enum lets the data tables below carry a TcoDBImage::PictureKind column through
// QTest::addColumn and QFETCH; without it those calls do not compile.
Q_DECLARE_METATYPE(TcoDBImage::PictureKind)

namespace {

// An open in-memory data set with the given fields and rows.
std::unique_ptr<db::DataSet> memorySet(const QList<db::FieldDef>& fields, const QList<QVariantList>& rows)
{
    // Fields are added before open() and rows are appended only after it. Each row goes through
    // append, setValue by position and post, so the values in a row must follow the order of the
    // fields.
    auto ds = std::make_unique<db::DataSet>();
    for (const db::FieldDef& f : fields)
        ds->addField(f);
    ds->open();
    for (const QVariantList& row : rows) {
        ds->append();
        for (int i = 0; i < row.size(); ++i)
            ds->setValue(i, row[i]);
        ds->post();
    }
    // With rows, the set is put back on its first record, which is the record a control bound
    // afterwards shows. With no rows, nothing is moved.
    if (!rows.isEmpty())
        ds->first();
    return ds;
}

// Builds a field whose display label is its name, so grid titles and record hints show the bare
// field name unless a column gives a title of its own.
db::FieldDef field(const QString& name, QMetaType::Type type, bool readOnly = false)
{
    db::FieldDef f;
    f.name = name;
    f.displayLabel = name;
    f.type = type;
    f.readOnly = readOnly;
    return f;
}

// This is the active Base colour, the one the controls change between the input colour and the
// button face as they become editable or not.
QColor baseOf(const QWidget& w)
{
    return w.palette().color(QPalette::Active, QPalette::Base);
}

// Encodes the image into a byte array through a QBuffer. If the format cannot be written,
// QImage::save fails and the array stays empty.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    return out;
}

// A 40 x 30 red picture with a blue 20 x 15 block in its top-left corner. The point (30, 20)
// checked after a JPEG round trip lies in the red part.
QImage testPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QPainter p(&image);
    p.fillRect(0, 0, 20, 15, QColor(20, 60, 200));
    return image;
}

// A 1 x 1 GIF (Qt reads GIF but does not write it).
const QByteArray gif1x1 = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
// The start of a placeable metafile.
const QByteArray metafile = QByteArray::fromHex("d7cdc69a0000000000001000100060000000000000");

using Clicks = QList<QPair<int, bool>>; // (column, with Ctrl)

} // namespace

// Each slot builds its own data sets and controls on the stack, so no state carries over between
// tests except the application palette and the clipboard.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    // The palette is set first and TcoColors::recompute() runs after it, so the derived input
    // colour is taken from these fixed colours. With face (212, 208, 200) on white it comes to
    // (242, 241, 239), the value the state test expects.
    void initTestCase()
    {
        // A fixed palette, so that the colours below do not depend on the platform theme.
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Button, QColor(212, 208, 200));
        p.setColor(QPalette::Base, QColor(255, 255, 255));
        QApplication::setPalette(p);
        TcoColors::recompute();
    }

    // The expected values fit a step of `part` from the darker to the lighter value of each
    // channel, with halves rounded up. For example, red 212 + (255 − 212) × 0.7 = 242.1 gives 242,
    // and blue 200 + 55 × 0.7 = 238.5 gives 239. With a dark window, red goes 30 + (60 − 30) × 0.7
    // = 51.
    void inputColourRule_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<double>("part");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("classic face, white, 70%") << QColor(212, 208, 200) << QColor(255, 255, 255) << 0.7 << QColor(242, 241, 239);
        QTest::newRow("classic face, white, 50%") << QColor(212, 208, 200) << QColor(255, 255, 255) << 0.5 << QColor(234, 232, 228);
        QTest::newRow("light face, halves up") << QColor(240, 240, 240) << QColor(255, 255, 255) << 0.7 << QColor(251, 251, 251);
        QTest::newRow("dark window below the face") << QColor(60, 60, 60) << QColor(30, 40, 50) << 0.7 << QColor(51, 54, 57);
        QTest::newRow("equal colours") << QColor(100, 150, 200) << QColor(100, 150, 200) << 0.7 << QColor(100, 150, 200);
    }
    // Tests only the pure colour function, with no widget or palette involved.
    void inputColourRule()
    {
        QFETCH(QColor, face);
        QFETCH(QColor, window);
        QFETCH(double, part);
        QFETCH(QColor, expected);
        QCOMPARE(TcoColors::blend(face, window, part), expected);
    }

    // Each row names a control and the way it is made inactive: read-only, disabled, or read-only
    // set through the base class.
    void inputColourFollowsState_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("edit read-only") << QStringLiteral("edit-readonly");
        QTest::newRow("edit read-only through QLineEdit") << QStringLiteral("edit-qlineedit");
        QTest::newRow("edit disabled") << QStringLiteral("edit-disabled");
        QTest::newRow("memo read-only") << QStringLiteral("memo-readonly");
        QTest::newRow("data-aware edit read-only") << QStringLiteral("dbedit-readonly");
        QTest::newRow("combo read-only") << QStringLiteral("combo-readonly");
        QTest::newRow("lookup combo read-only") << QStringLiteral("lookup-readonly");
        QTest::newRow("list box disabled") << QStringLiteral("list-disabled");
    }
    void inputColourFollowsState()
    {
        QFETCH(QString, how);
        // Both colours are read once from TcoColors, so the control must match exactly the values
        // recomputed in initTestCase.
        const QColor input = TcoColors::inputColor();
        const QColor face = TcoColors::buttonFace();
        QCOMPARE(input, QColor(242, 241, 239));
        // A one-field, one-row set, so that the data-aware controls have a field to bind to before
        // their colours are checked.
        auto ds = memorySet({field(QStringLiteral("Name"), QMetaType::QString)}, {{QStringLiteral("x")}});
        ui::DataSource source(ds.get());

        // `w` owns whichever control is built, and `inactive` switches that control's inactive
        // state on or off, so the three checks at the end serve every row.
        std::unique_ptr<QWidget> w;
        std::function<void(bool)> inactive;
        // The three rows starting with "edit" share one TcoEdit. The "qlineedit" row calls
        // QLineEdit::setReadOnly through a base pointer, which bypasses any setReadOnly that
        // TcoEdit declares, so the colour has to follow the base-class state itself.
        if (how.startsWith(QLatin1String("edit"))) {
            auto* e = new TcoEdit;
            w.reset(e);
            if (how == QLatin1String("edit-readonly"))
                inactive = [e](bool on) { e->setReadOnly(on); };
            else if (how == QLatin1String("edit-qlineedit"))
                inactive = [e](bool on) { static_cast<QLineEdit*>(e)->setReadOnly(on); };
            else
                inactive = [e](bool on) { e->setEnabled(!on); };
        } else if (how == QLatin1String("memo-readonly")) {
            auto* m = new TcoDBMemo;
            m->bind(&source, QStringLiteral("Name"));
            w.reset(m);
            inactive = [m](bool on) { m->setReadOnly(on); };
        } else if (how == QLatin1String("dbedit-readonly")) {
            auto* e = new TcoDBEdit;
            e->bind(&source, QStringLiteral("Name"));
            w.reset(e);
            inactive = [e](bool on) { e->setReadOnly(on); };
        } else if (how == QLatin1String("lookup-readonly")) {
            auto* c = new TcoDBLookupCombo;
            c->bind(&source, QStringLiteral("Name"));
            w.reset(c);
            inactive = [c](bool on) { c->setReadOnly(on); };
        } else if (how == QLatin1String("list-disabled")) {
            auto* l = new TcoListBox;
            w.reset(l);
            inactive = [l](bool on) { l->setEnabled(!on); };
        } else {
            auto* c = new TcoDBComboBox;
            c->bind(&source, QStringLiteral("Name"));
            w.reset(c);
            inactive = [c](bool on) { c->setReadOnly(on); };
        }
        // The colour must come back after the control is made active again, not only change once.
        QCOMPARE(baseOf(*w), input);
        inactive(true);
        QCOMPARE(baseOf(*w), face);
        inactive(false);
        QCOMPARE(baseOf(*w), input);
    }

    void readOnlyFieldTakesButtonFace()
    {
        auto ds = memorySet({field(QStringLiteral("Name"), QMetaType::QString)}, {{QStringLiteral("x")}});
        // The read-only flag is put on the field definition after open() and before binding, so
        // the edit has to take it up at bind time.
        ds->fieldDef(QStringLiteral("Name")).readOnly = true;
        ui::DataSource source(ds.get());
        TcoDBEdit edit;
        edit.bind(&source, QStringLiteral("Name"));
        QVERIFY(edit.isReadOnly());
        QCOMPARE(baseOf(edit), TcoColors::buttonFace());
        // The window's own choice does not make a read-only field editable.
        edit.setReadOnly(false);
        QCOMPARE(baseOf(edit), TcoColors::buttonFace());
    }

    // Items HDD and CD-ROM carry the values 3 and 5. `held` is the field's starting value, `shown`
    // is the index expected for it (−1 for none), and choosing index `choose` must store `stored`.
    void comboItemsAndValues_data()
    {
        QTest::addColumn<bool>("enableValues");
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("5 shows CD-ROM, HDD stores 3") << true << QVariant(5) << 1 << 0 << QVariant(3);
        QTest::newRow("3 shows HDD, CD-ROM stores 5") << true << QVariant(3) << 0 << 1 << QVariant(5);
        QTest::newRow("unknown value shows nothing") << true << QVariant(7) << -1 << 1 << QVariant(5);
        QTest::newRow("empty field shows nothing") << true << QVariant() << -1 << 0 << QVariant(3);
        QTest::newRow("values off: the item text is stored") << false << QVariant(QStringLiteral("HDD")) << 0 << 1
                                                             << QVariant(QStringLiteral("CD-ROM"));
    }
    void comboItemsAndValues()
    {
        QFETCH(bool, enableValues);
        QFETCH(QVariant, held);
        QFETCH(int, shown);
        QFETCH(int, choose);
        QFETCH(QVariant, stored);
        // With values on, the field is an integer matched against the value texts "3" and "5".
        // With values off, it is text and holds the item caption itself.
        const QMetaType::Type type = enableValues ? QMetaType::Int : QMetaType::QString;
        auto ds = memorySet({field(QStringLiteral("Kind"), type)}, {{held}});
        ui::DataSource source(ds.get());
        TcoDBComboBox combo;
        // Values mode and the item lists are set before bind(), so the first display already maps
        // the held value to an item.
        combo.setEnableValues(enableValues);
        combo.setItemsAndValues({QStringLiteral("HDD"), QStringLiteral("CD-ROM")}, {QStringLiteral("3"), QStringLiteral("5")});
        combo.bind(&source, QStringLiteral("Kind"));
        QCOMPARE(combo.currentIndex(), shown);

        // Choosing an item puts the set into Edit and writes the value at once. Posting afterwards
        // must keep both the value and the shown index.
        combo.choose(choose);
        QCOMPARE(ds->state(), db::DataSetState::Edit);
        QCOMPARE(ds->value(QStringLiteral("Kind")), stored);
        QCOMPARE(combo.currentIndex(), choose);
        ds->post();
        QCOMPARE(ds->value(QStringLiteral("Kind")), stored);
        QCOMPARE(combo.currentIndex(), choose);
    }

    // When the combo is read-only, choose(0) is refused: the set stays in Browse, the field keeps
    // 5 and the combo stays on index 1 (CD-ROM).
    void comboReadOnlyStoresNothing()
    {
        auto ds = memorySet({field(QStringLiteral("Kind"), QMetaType::Int)}, {{5}});
        ui::DataSource source(ds.get());
        TcoDBComboBox combo;
        combo.setItemsAndValues({QStringLiteral("HDD"), QStringLiteral("CD-ROM")}, {QStringLiteral("3"), QStringLiteral("5")});
        combo.bind(&source, QStringLiteral("Kind"));
        combo.setReadOnly(true);
        combo.choose(0);
        QCOMPARE(ds->state(), db::DataSetState::Browse);
        QCOMPARE(ds->value(QStringLiteral("Kind")).toInt(), 5);
        QCOMPARE(combo.currentIndex(), 1);
    }

    // Title clicks as the user makes them: a plain click marks one column (again: turns it
    // round), Ctrl+click adds a column or turns an added one.
    void gridSortByTitles_data()
    {
        // In the rows A = 2, 3, 1, 2 and B = 3, 1, 5, 9 (names r1 to r4), ascending A gives r3 r1
        // r4 r2, with the tie r1/r4 kept in record order. Adding B descending puts r4 (9) before
        // r1 (3). Ascending B gives r2 r1 r3 r4.
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QString>("indexList");
        QTest::addColumn<QString>("order"); // the Name column top to bottom
        using C = Clicks;
        QTest::newRow("A") << C{{0, false}} << QStringLiteral("A;") << QStringLiteral("r3 r1 r4 r2");
        QTest::newRow("A twice: descending") << C{{0, false}, {0, false}} << QStringLiteral("A DESC;")
                                             << QStringLiteral("r2 r1 r4 r3");
        QTest::newRow("A, Ctrl B, Ctrl B") << C{{0, false}, {1, true}, {1, true}} << QStringLiteral("A;B DESC;")
                                           << QStringLiteral("r3 r4 r1 r2");
        QTest::newRow("plain click starts over") << C{{0, false}, {1, true}, {1, false}} << QStringLiteral("B;")
                                                 << QStringLiteral("r2 r1 r3 r4");
        QTest::newRow("column sorting by another field") << C{{2, false}} << QStringLiteral("B;")
                                                         << QStringLiteral("r2 r1 r3 r4");
    }
    // Clicks go through the real header viewport, so the grid's own click handling builds the
    // index list rather than a direct call.
    void gridSortByTitles()
    {
        QFETCH(Clicks, clicks);
        QFETCH(QString, indexList);
        QFETCH(QString, order);
        auto ds = memorySet({field(QStringLiteral("A"), QMetaType::Int), field(QStringLiteral("B"), QMetaType::Int),
                             field(QStringLiteral("Name"), QMetaType::QString)},
                            {{2, 3, QStringLiteral("r1")}, {3, 1, QStringLiteral("r2")}, {1, 5, QStringLiteral("r3")},
                             {2, 9, QStringLiteral("r4")}});
        ui::DataSource source(ds.get());
        TcoDBGridEh grid;
        grid.setDataSource(&source);
        // This column shows Name but sorts by B. A click on its title must therefore give "B;",
        // the same as the title of B would.
        ui::GridColumn byB(QStringLiteral("Name"), QStringLiteral("Name"));
        byB.sortField = QStringLiteral("B");
        grid.setColumns({ui::GridColumn(QStringLiteral("A")), ui::GridColumn(QStringLiteral("B")), byB});
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // r4 is made current before sorting, so the check at the end shows whether sorting moves
        // the current record.
        ds->locate(QStringLiteral("Name"), QStringLiteral("r4"));

        QHeaderView* header = grid.horizontalHeader();
        for (const auto& [column, ctrl] : clicks) {
            // Clicks land in the middle of the section's visible span and halfway down the header.
            const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
        }
        // The grid and the data set must agree on the same index text, in the form "A;B DESC;".
        QCOMPARE(grid.indexFieldList(), indexList);
        QCOMPARE(ds->indexFieldNames(), indexList);
        QStringList names;
        // Reads the rows by position in their sorted order, taking column 2 (Name) of each.
        for (int r = 0; r < ds->recordCount(); ++r)
            names << ds->rowValue(r, 2).toString();
        QCOMPARE(names.join(QLatin1Char(' ')), order);
        // The sort stays on the record, and the grid shows it.
        QCOMPARE(ds->text(QStringLiteral("Name")), QStringLiteral("r4"));
        // The grid's current row must follow the data set's current record after the rows are
        // reordered.
        QCOMPARE(grid.currentIndex().row(), ds->currentRow());
    }

    // The expected values fit (client − title − footer) mod rowHeight − 1, where the footer counts
    // footerRows × rowHeight + 1 when there is one. For example, (100 − 20) mod 18 − 1 = 7, and
    // (100 − 20 − 19) mod 18 − 1 = 6. Exact whole rows give −1.
    void gridEmptyRow_data()
    {
        QTest::addColumn<int>("client");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("footerRows");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("expected");
        QTest::newRow("8 pixels left") << 100 << 20 << 0 << 18 << 7;
        QTest::newRow("whole rows exactly") << 92 << 20 << 0 << 18 << -1;
        QTest::newRow("no titles") << 100 << 0 << 0 << 18 << 9;
        QTest::newRow("one footer row") << 100 << 20 << 1 << 18 << 6;
        QTest::newRow("two footer rows") << 120 << 20 << 2 << 18 << 8;
    }
    // Tests the static arithmetic alone, with no widget involved.
    void gridEmptyRow()
    {
        QFETCH(int, client);
        QFETCH(int, title);
        QFETCH(int, footerRows);
        QFETCH(int, rowHeight);
        QFETCH(int, expected);
        QCOMPARE(TcoDBGridEh::emptyRow(client, title, footerRows, rowHeight), expected);
    }

    void gridFitsWholeRows_data()
    {
        QTest::addColumn<bool>("titles");
        QTest::addColumn<bool>("owner");
        QTest::newRow("own height, titles") << true << false;
        QTest::newRow("own height, no titles") << false << false;
        QTest::newRow("owner shrinks") << true << true;
    }
    // The grid gets a fixed 211-pixel height and 18-pixel rows, so the leftover is known in
    // advance from the formula checked next.
    void gridFitsWholeRows()
    {
        QFETCH(bool, titles);
        QFETCH(bool, owner);
        // Not shown: fitting runs while windows are being built.
        QWidget panel;
        panel.resize(300, 211);
        TcoDBGridEh grid(&panel);
        grid.horizontalHeader()->setVisible(titles);
        grid.verticalHeader()->setDefaultSectionSize(18);
        grid.setGeometry(0, 0, 300, 211);
        // This is the leftover at the starting size, measured with the same rule as gridEmptyRow
        // but using the real frame width and header height.
        const int before = grid.emptyRow();
        const int header = titles ? grid.horizontalHeader()->sizeHint().height() : 0;
        QCOMPARE(before, (211 - 2 * grid.frameWidth() - header) % 18 - 1);
        // The test needs a positive leftover, or the fitting below would have nothing to remove
        // and the checks would prove nothing.
        QVERIFY(before > 0);
        if (owner) {
            // When given an owner, the panel loses the leftover pixels while the grid's own height
            // stays at 211.
            grid.fitWholeRows(&panel);
            QCOMPARE(panel.height(), 211 - before);
            QCOMPARE(grid.height(), 211);
        } else {
            // Without an owner, the grid shrinks itself by the leftover.
            grid.fitWholeRows();
            QCOMPARE(grid.height(), 211 - before);
            // One pixel stays: the line under the last row.
            QCOMPARE(grid.emptyRow(), 0);
        }
    }

    // The widths 50 and 150 act as shares of 1 to 3. At every window width the two sections must
    // fill the viewport exactly and keep that ratio within 3 pixels of rounding.
    void gridColumnsFitWidth()
    {
        auto ds = memorySet({field(QStringLiteral("A"), QMetaType::Int), field(QStringLiteral("B"), QMetaType::QString)},
                            {{1, QStringLiteral("r1")}});
        ui::DataSource source(ds.get());
        TcoDBGridEh grid;
        grid.setDataSource(&source);
        ui::GridColumn a(QStringLiteral("A"));
        a.width = 50;
        ui::GridColumn b(QStringLiteral("B"));
        b.width = 150;
        grid.setColumns({a, b});
        QHeaderView* header = grid.horizontalHeader();
        // The widths include a shrink after a growth (500 and then 260), so the shares must hold
        // in both directions.
        for (const int width : {300, 500, 260}) {
            grid.resize(width, 200);
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            const int client = grid.viewport()->width();
            QCOMPARE(header->sectionSize(0) + header->sectionSize(1), client);
            QVERIFY2(qAbs(header->sectionSize(1) - 3 * header->sectionSize(0)) <= 3,
                     qPrintable(QStringLiteral("%1 / %2").arg(header->sectionSize(0)).arg(header->sectionSize(1))));
        }
        // A width set later is the column's new share.
        grid.setColumnWidth(0, grid.viewport()->width());
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1), grid.viewport()->width());
        QVERIFY(header->sectionSize(0) > header->sectionSize(1));
    }

    // Title and Year carry captions of their own and ID is hidden. The hint text therefore lists
    // only the visible columns, as "caption: value" lines.
    void gridRecordHint()
    {
        auto ds = memorySet({field(QStringLiteral("ID"), QMetaType::Int), field(QStringLiteral("Title"), QMetaType::QString),
                             field(QStringLiteral("Year"), QMetaType::Int)},
                            {{1, QStringLiteral("Первый"), 1971}, {2, QStringLiteral("Второй"), 1975}});
        ui::DataSource source(ds.get());
        TcoDBGridEh grid;
        grid.setDataSource(&source);
        grid.setColumns({ui::GridColumn(QStringLiteral("ID")), ui::GridColumn(QStringLiteral("Title"), QStringLiteral("Альбом")),
                         ui::GridColumn(QStringLiteral("Year"), QStringLiteral("Год"))});
        grid.setColumnHidden(0, true);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The centre of the second row's Title cell.
        const QPoint row2 = grid.visualRect(grid.model()->index(1, 1)).center();
        // The click makes the row current and the double-click arms the hint for that record.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row2);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, row2);
        QVERIFY(grid.hintArmed());
        QCOMPARE(grid.recordHintText(), QStringLiteral("Альбом: Второй\nГод: 1975"));
        // A tool-tip event on an armed grid uses up the hint: after it has been shown, the hint is
        // no longer armed.
        QHelpEvent help(QEvent::ToolTip, row2, grid.viewport()->mapToGlobal(row2));
        QApplication::sendEvent(grid.viewport(), &help);
        QVERIFY(!grid.hintArmed());

        // A window that handles double-clicks itself gets them; no hint arms.
        int handled = 0;
        // While something is connected to rowDoubleClicked, the double-click goes to that receiver
        // and the grid does not arm a hint.
        const auto handler = connect(&grid, &TcoDBGridEh::rowDoubleClicked, this, [&handled] { ++handled; });
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, row2);
        QCOMPARE(handled, 1);
        QVERIFY(!grid.hintArmed());
        disconnect(handler);
        // With no receiver left, turning setShowHintData off is what keeps the next double-click
        // from arming a hint.
        grid.setShowHintData(false);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, row2);
        QVERIFY(!grid.hintArmed());
    }

    // PNG and GIF are classed as Other but still decoded by their content. A metafile is
    // recognised but gives no image. The damaged JPEG row's bytes are classed as Jpeg yet do not
    // decode, and a single byte is None.
    void pictureKind_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<TcoDBImage::PictureKind>("kind");
        QTest::addColumn<QSize>("size"); // invalid: not shown
        const QImage pic = testPicture();
        QTest::newRow("JPEG") << encoded(pic, "JPEG") << TcoDBImage::PictureKind::Jpeg << QSize(40, 30);
        QTest::newRow("BMP") << encoded(pic, "BMP") << TcoDBImage::PictureKind::Bitmap << QSize(40, 30);
        QTest::newRow("PNG, read by content") << encoded(pic, "PNG") << TcoDBImage::PictureKind::Other << QSize(40, 30);
        QTest::newRow("GIF, read by content") << gif1x1 << TcoDBImage::PictureKind::Other << QSize(1, 1);
        QTest::newRow("icon") << encoded(pic.scaled(16, 16), "ICO") << TcoDBImage::PictureKind::Icon << QSize(16, 16);
        QTest::newRow("metafile, kept but not shown") << metafile << TcoDBImage::PictureKind::Metafile << QSize();
        QTest::newRow("damaged JPEG") << QByteArray::fromHex("ffd8ffe000104a46") << TcoDBImage::PictureKind::Jpeg << QSize();
        QTest::newRow("not a picture") << QByteArray("hello") << TcoDBImage::PictureKind::Other << QSize();
        QTest::newRow("one byte") << QByteArray("B") << TcoDBImage::PictureKind::None << QSize();
    }
    // The kind is checked both through the static kindOf() and after binding, so the box classes
    // the field's bytes the same way.
    void pictureKind()
    {
        QFETCH(QByteArray, data);
        QFETCH(TcoDBImage::PictureKind, kind);
        QFETCH(QSize, size);
        QCOMPARE(TcoDBImage::kindOf(data), kind);
        auto ds = memorySet({field(QStringLiteral("Picture"), QMetaType::QByteArray)}, {{data}});
        ui::DataSource source(ds.get());
        TcoDBImage box;
        box.bind(&source, QStringLiteral("Picture"));
        QCOMPARE(box.kind(), kind);
        // A null image counts as "not shown" and is compared as an invalid QSize.
        QCOMPARE(box.image().isNull() ? QSize() : box.image().size(), size);
    }

    // What a paste stores: pixels become JPEG, encoded JPEG and GIF and metafiles stay as they
    // came; Escape puts the old picture back.
    void pastePicture_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<TcoDBImage::PictureKind>("storedKind");
        QTest::addColumn<bool>("unchanged"); // the bytes are the clipboard's
        QTest::newRow("bitmap pixels") << QStringLiteral("pixels") << TcoDBImage::PictureKind::Jpeg << false;
        QTest::newRow("BMP bytes") << QStringLiteral("image/bmp") << TcoDBImage::PictureKind::Jpeg << false;
        QTest::newRow("PNG screenshot") << QStringLiteral("image/png") << TcoDBImage::PictureKind::Jpeg << false;
        QTest::newRow("JPEG bytes") << QStringLiteral("image/jpeg") << TcoDBImage::PictureKind::Jpeg << true;
        QTest::newRow("GIF bytes") << QStringLiteral("image/gif") << TcoDBImage::PictureKind::Other << true;
        QTest::newRow("metafile") << QStringLiteral("image/x-wmf") << TcoDBImage::PictureKind::Metafile << true;
    }
    // The clipboard takes ownership of `mime` through setMimeData, so it is not deleted here.
    void pastePicture()
    {
        QFETCH(QString, offer);
        QFETCH(TcoDBImage::PictureKind, storedKind);
        QFETCH(bool, unchanged);
        const QImage pic = testPicture();
        QByteArray bytes;
        auto* mime = new QMimeData;
        if (offer == QLatin1String("pixels")) {
            mime->setImageData(pic);
        } else {
            // `bytes` holds what the clipboard offers in every row except "pixels", where it stays
            // empty and is never compared, because that row expects re-encoding.
            bytes = offer == QLatin1String("image/gif")     ? gif1x1
                    : offer == QLatin1String("image/x-wmf") ? metafile
                                                            : encoded(pic, offer == QLatin1String("image/bmp") ? "BMP"
                                                                           : offer == QLatin1String("image/png") ? "PNG"
                                                                                                                 : "JPEG");
            mime->setData(offer, bytes);
        }
        QApplication::clipboard()->setMimeData(mime);

        // The old picture is a 10 x 10 BMP, so after Escape the box must show Bitmap again rather
        // than the pasted kind.
        const QByteArray old = encoded(pic.scaled(10, 10), "BMP");
        auto ds = memorySet({field(QStringLiteral("Picture"), QMetaType::QByteArray)}, {{old}});
        ui::DataSource source(ds.get());
        TcoDBImage box;
        box.bind(&source, QStringLiteral("Picture"));
        box.show();
        box.setFocus();
        // Ctrl+V pastes into the field and leaves the set in Edit, unposted, which is what lets
        // Escape undo it.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ds->state(), db::DataSetState::Edit);
        const QByteArray stored = ds->value(QStringLiteral("Picture")).toByteArray();
        QCOMPARE(TcoDBImage::kindOf(stored), storedKind);
        QCOMPARE(box.kind(), storedKind);
        if (unchanged) {
            QCOMPARE(stored, bytes);
        } else {
            // Re-encoded pastes cannot be compared byte for byte, so the picture is decoded
            // instead. Its size must match, and the red part must be within 16 of 200 after JPEG
            // loss.
            const QImage back = TcoDBImage::decode(stored);
            QCOMPARE(back.size(), pic.size());
            QVERIFY(qAbs(qRed(back.pixel(30, 20)) - 200) < 16); // the same picture, through JPEG
        }

        QTest::keyClick(&box, Qt::Key_Escape);
        QCOMPARE(ds->value(QStringLiteral("Picture")).toByteArray(), old);
        QCOMPARE(box.kind(), TcoDBImage::PictureKind::Bitmap);
    }

    // pasteFromClipboard() is called directly on an empty field, with no window shown. The posted
    // value must be JPEG, and the box must show the 40 x 30 picture.
    void pastedJpegIsPosted()
    {
        auto ds = memorySet({field(QStringLiteral("Picture"), QMetaType::QByteArray)}, {{QVariant()}});
        ui::DataSource source(ds.get());
        TcoDBImage box;
        box.bind(&source, QStringLiteral("Picture"));
        QApplication::clipboard()->setImage(testPicture());
        QVERIFY(box.pasteFromClipboard());
        ds->post();
        QCOMPARE(TcoDBImage::kindOf(ds->value(QStringLiteral("Picture")).toByteArray()), TcoDBImage::PictureKind::Jpeg);
        QCOMPARE(box.image().size(), QSize(40, 30));
    }

    // A pasted cover reaches the catalogue's picture column as JPEG on both servers.
    void pastedCoverStoredInCatalogue_data()
    {
        test::addBackendColumn();
        test::addBackendRows();
    }
    // The album row refers to performer 1, so the performer row is inserted first. Its Picture
    // column starts empty, which the box shows as None.
    void pastedCoverStoredInCatalogue()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        db::Connection& c = cat.connection();
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, :Name)"),
                  {{QStringLiteral("ID"), 1}, {QStringLiteral("Name"), QStringLiteral("Исполнитель")}});
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (:ID, :P, :T)"),
                  {{QStringLiteral("ID"), 7}, {QStringLiteral("P"), 1}, {QStringLiteral("T"), QStringLiteral("Альбом")}});
        db::DataSet album(&c);
        album.setSql(QStringLiteral("select * from Album where ID = :ID"));
        album.setParam(QStringLiteral("ID"), 7);
        album.open();
        ui::DataSource source(&album);
        TcoDBImage box;
        box.bind(&source, QStringLiteral("Picture"));
        QCOMPARE(box.kind(), TcoDBImage::PictureKind::None);
        QApplication::clipboard()->setImage(testPicture());
        QVERIFY(box.pasteFromClipboard());
        // Posting writes the pasted picture through the catalogue connection. A second data set
        // then reads it back, so the check sees what the server stored, not what the first set
        // holds in memory.
        album.post();

        db::DataSet again(&c);
        again.setSql(QStringLiteral("select Picture from Album where ID = :ID"));
        again.setParam(QStringLiteral("ID"), 7);
        again.open();
        const QByteArray stored = again.value(QStringLiteral("Picture")).toByteArray();
        QCOMPARE(TcoDBImage::kindOf(stored), TcoDBImage::PictureKind::Jpeg);
        QCOMPARE(TcoDBImage::decode(stored).size(), QSize(40, 30));
    }

    void pasteRefusedWhereNothingMayChange_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("read-only box") << QStringLiteral("box");
        QTest::newRow("read-only field") << QStringLiteral("field");
        QTest::newRow("no picture on the clipboard") << QStringLiteral("text");
    }
    // In all three rows the paste is refused: pasteFromClipboard() returns false, the set stays in
    // Browse and the stored bytes are untouched.
    void pasteRefusedWhereNothingMayChange()
    {
        QFETCH(QString, why);
        const QByteArray old = encoded(testPicture(), "JPEG");
        auto ds = memorySet({field(QStringLiteral("Picture"), QMetaType::QByteArray)}, {{old}});
        // Only the "field" row marks the field read-only, and only the "box" row marks the control
        // read-only.
        ds->fieldDef(QStringLiteral("Picture")).readOnly = why == QLatin1String("field");
        ui::DataSource source(ds.get());
        TcoDBImage box;
        box.bind(&source, QStringLiteral("Picture"));
        box.setReadOnly(why == QLatin1String("box"));
        // The two read-only rows do offer a real picture, so there the refusal comes from the
        // read-only state, not from an empty clipboard.
        if (why == QLatin1String("text"))
            QApplication::clipboard()->setText(QStringLiteral("not a picture"));
        else
            QApplication::clipboard()->setImage(testPicture().scaled(5, 5));
        QVERIFY(!box.pasteFromClipboard());
        QCOMPARE(ds->state(), db::DataSetState::Browse);
        QCOMPARE(ds->value(QStringLiteral("Picture")).toByteArray(), old);
    }

    // The stored picture is PNG. Ctrl+C must put a decoded image of the same size on the
    // clipboard.
    void copyPicture()
    {
        const QImage pic = testPicture();
        auto ds = memorySet({field(QStringLiteral("Picture"), QMetaType::QByteArray)}, {{encoded(pic, "PNG")}});
        ui::DataSource source(ds.get());
        TcoDBImage box;
        box.bind(&source, QStringLiteral("Picture"));
        // The clipboard is cleared first, so an image left over from an earlier test cannot pass
        // the size check.
        QApplication::clipboard()->clear();
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().size(), pic.size());
    }

    // The percentage is position × 100 / maximum rounded to nearest: 1/3 is 33.3 and gives 33, 2/3
    // is 66.7 and gives 67. With a maximum of 0 there is no division and only the caption is
    // shown.
    void progressCaption_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start") << 0 << 4 << QStringLiteral("Обработка (0%)");
        QTest::newRow("a quarter") << 1 << 4 << QStringLiteral("Обработка (25%)");
        QTest::newRow("a third rounds") << 1 << 3 << QStringLiteral("Обработка (33%)");
        QTest::newRow("two thirds rounds up") << 2 << 3 << QStringLiteral("Обработка (67%)");
        QTest::newRow("done") << 4 << 4 << QStringLiteral("Обработка (100%)");
        QTest::newRow("no maximum: the caption alone") << 0 << 0 << QStringLiteral("Обработка");
    }
    // Tests the static caption builder alone.
    void progressCaption()
    {
        QFETCH(int, position);
        QFETCH(int, maximum);
        QFETCH(QString, expected);
        QCOMPARE(TcoProgressBar::labelText(QStringLiteral("Обработка"), position, maximum), expected);
    }

    // addMaximum adds to the maximum and can set the caption. From 0 it goes to 3, one step shows
    // 33%, and adding 1 makes the maximum 4, so the same position reads 25%.
    void progressOperations()
    {
        TcoProgressBar bar;
        bar.setMaximum(0);
        bar.addMaximum(3, QStringLiteral("Файлы"));
        QCOMPARE(bar.maximum(), 3);
        bar.step();
        QCOMPARE(bar.value(), 1);
        auto* label = bar.findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Файлы (33%)"));
        QCOMPARE(label->x(), 4);
        bar.addMaximum(1);
        QCOMPARE(label->text(), QStringLiteral("Файлы (25%)"));
        // With the position at the maximum, step() leaves the value at 4.
        bar.setPosition(4);
        bar.step(); // never past the maximum
        QCOMPARE(bar.value(), 4);
        QCOMPARE(label->text(), QStringLiteral("Файлы (100%)"));
        // Changing the caption keeps the current percentage after the new text.
        bar.setCaption(QStringLiteral("Папки"));
        QCOMPARE(label->text(), QStringLiteral("Папки (100%)"));
    }

    // The first element and as many trailing elements as fit are kept around "...". In the first
    // long row, "/.../lossless/Rock/1971" is 23 characters; adding "music/" would make 29, which
    // is over 25. When only the last element is left and it is still too long, it is cut to fill
    // the rest: 5 + 7 = 12.
    void folderPathShortened_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << QStringLiteral("/home/music/Rock") << 260 << QStringLiteral("/home/music/Rock");
        QTest::newRow("inner elements give way") << QStringLiteral("/home/collector/music/lossless/Rock/1971") << 25
                                                 << QStringLiteral("/.../lossless/Rock/1971");
        QTest::newRow("keeps the first element") << QStringLiteral("media/disk/archive/2015/covers") << 20
                                                 << QStringLiteral("media/.../covers");
        QTest::newRow("a long last element is cut") << QStringLiteral("/a/") + QString(30, QLatin1Char('x')) << 12
                                                    << QStringLiteral("/.../xxxxxxx");
    }
    // Besides the exact text, the result must never be longer than `max`.
    void folderPathShortened()
    {
        QFETCH(QString, path);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const QString s = TcoShellFolderBrowse::shortenPath(path, max);
        QCOMPARE(s, expected);
        QVERIFY(s.size() <= max);
    }

    void folderDialogOpensOnDirectory()
    {
        QTemporaryDir dir;
        // The folder is created on disk, because the dialog is checked for opening on a directory
        // that exists.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Rock/1971")));
        const QString start = dir.path() + QStringLiteral("/Rock");
        TcoShellFolderBrowse browse;
        browse.Directory = start;
        browse.Title = QStringLiteral("Папка с файлами");
        int initialized = 0;
        connect(&browse, &TcoShellFolderBrowse::initialized, this, [&initialized] { ++initialized; });
        QString title, status, opened;
        // execute() blocks in the dialog's own event loop, so this zero timer runs inside it. It
        // reads the title, the opened directory and the "laStatus" label, then accepts the dialog.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            opened = dialog->directory().absolutePath();
            if (auto* l = dialog->findChild<QLabel*>(QStringLiteral("laStatus")))
                status = l->text();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // After acceptance, Directory holds the absolute path with a trailing slash, and the
        // initialized signal has fired once.
        QVERIFY(browse.execute());
        QCOMPARE(initialized, 1);
        QCOMPARE(title, browse.Title);
        QCOMPARE(opened, QDir(start).absolutePath());
        QCOMPARE(status, QDir::toNativeSeparators(QDir(start).absolutePath()));
        QCOMPARE(browse.Directory, QDir(start).absolutePath() + QLatin1Char('/'));
    }

    // A folder that does not exist is given and the dialog is rejected. execute() returns false
    // and Directory keeps its old text unchanged.
    void folderDialogCancelKeepsDirectory()
    {
        TcoShellFolderBrowse browse;
        browse.Directory = QStringLiteral("/no/such/folder");
        QTimer::singleShot(0, this, [] {
            if (auto* d = QApplication::activeModalWidget())
                static_cast<QDialog*>(d)->reject();
        });
        QVERIFY(!browse.execute());
        QCOMPARE(browse.Directory, QStringLiteral("/no/such/folder"));
    }

    // The expected points put the hint 6 pixels right of and below the pointer. Where 900 + 6 +
    // 200 would pass the 1000 edge, it goes 206 to the left, giving 694. In the lower rows it sits
    // above, 3 pixels off: 700 − 50 − 3 = 647, and x = 103 or 697.
    void hintPlacement_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("expected");
        // Screen 1000 x 800, hint 200 x 50.
        QTest::newRow("upper left: below right") << QPoint(100, 100) << QPoint(106, 106);
        QTest::newRow("upper right: below left") << QPoint(900, 100) << QPoint(694, 106);
        QTest::newRow("lower left: above right") << QPoint(100, 700) << QPoint(103, 647);
        QTest::newRow("lower right: above left") << QPoint(900, 700) << QPoint(697, 647);
    }
    void hintPlacement()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, expected);
        QCOMPARE(TcoHint::placeHint(pointer, QSize(200, 50), QRect(0, 0, 1000, 800)), expected);
    }

    // The fixture builds the main form, and TcoHint::instance() must be that form's hiMain. The
    // 60-word tool tip checks that the hint window is capped at HintWidth plus 16 pixels and is
    // drawn partly transparent.
    void hintServesToolTips()
    {
        vintora::test::ShellFixture f;
        TcoHint* hint = TcoHint::instance();
        QVERIFY(hint);
        QCOMPARE(hint, f.main->hiMain);
        QWidget w;
        w.setToolTip(QStringLiteral("слово ").repeated(60).trimmed());
        w.resize(100, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&w, &help);
        QVERIFY(hint->isShown());
        QCOMPARE(hint->text(), w.toolTip());
        QVERIFY(hint->window()->width() <= hint->HintWidth + 16);
        QCOMPARE(hint->window()->windowOpacity() < 1.0, true);
        // A mouse click on the widget hides the hint.
        QTest::mouseClick(&w, Qt::LeftButton);
        QVERIFY(!hint->isShown());

        // Lines of hints are separated by CR LF or by CR alone (the version history).
        hint->showText(w.mapToGlobal(QPoint(5, 5)), QStringLiteral("Версия программы.\rПеренос данных:\r\nмиграция 3"), &w);
        QCOMPARE(hint->text(), QStringLiteral("Версия программы.\nПеренос данных:\nмиграция 3"));
        hint->hideText();

        // A menu's action hints come through the same window, not the system's tool tip.
        QMenu menu;
        menu.setToolTipsVisible(true);
        QAction* version = menu.addAction(QStringLiteral("Версия"));
        version->setToolTip(QStringLiteral("Версия программы.\rПеренос данных:"));
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint at = menu.actionGeometry(version).center();
        QHelpEvent overAction(QEvent::ToolTip, at, menu.mapToGlobal(at));
        QApplication::sendEvent(&menu, &overAction);
        QVERIFY(hint->isShown());
        QCOMPARE(hint->text(), QStringLiteral("Версия программы.\nПеренос данных:"));
        // The system tool tip must stay hidden, since the menu's action hint was served by the
        // program's own hint window instead.
        QVERIFY(!QToolTip::isVisible());
        menu.close();
        hint->hideText();
    }
};

// The macro's main points the config and data folders and the log at a temporary folder, then
// creates the program's application object before the tests run.
VINTORA_SHELL_TEST_MAIN(TestControls)
#include "test_controls.moc"

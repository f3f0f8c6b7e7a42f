// The rule-table windows on the table-edit base: panel, insert, delete, snapshot invalidation,
// the role rule from a text and the delimiter code box; and a picture of one for the eye.
#include "shellfixture.h"

#include "platform/db/dberror.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/dictionaries/talbumroledelimiterfm.h"
#include "shell/dictionaries/trolesubstitutelistfm.h"
#include "shell/dictionaries/tsubstitutelistfm.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QHeaderView>

using namespace vintora;
using namespace vintora::shell;

namespace {
// Deletes the window when a case ends, also after a failed check, so the next case starts
// without a window left over from a catalogue that is gone.
struct WindowGuard {
    // The QPointer turns null if the window is destroyed elsewhere first, so the destructor then
    // deletes a null pointer, which does nothing.
    QPointer<QWidget> window;
    ~WindowGuard() { delete window.data(); }
};

// Inserts count Substitute rows whose Old and New are both "w" plus the index padded to two digits
// (i = 3 gives "w03"), so the words sort as text in the order they were inserted.
void addRows(db::Connection& c, int count)
{
    for (int i = 0; i < count; ++i)
        c.execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES (:o, :o)"), {{QStringLiteral("o"), QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'))}});
}
} // namespace

class TestRuleTables : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a role text and the Old and New the rule should derive from it: Old is
    // lower-cased with square brackets turned round, New puts the bracketed word before the rest,
    // a text without brackets leaves New empty, and text after a leading bracket is not carried
    // into New.
    void roleRuleFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::newRow("square brackets") << "Vocals [lead]" << "vocals (lead)" << "lead vocals";
        QTest::newRow("plain") << "guitar" << "guitar" << "";
        QTest::newRow("text after bracket dropped") << "(backing) vocals" << "(backing) vocals" << "backing";
        QTest::newRow("cyrillic") << "Вокал [Бэк]" << "вокал (бэк)" << "бэк вокал";
    }
    void roleRuleFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        // ruleFromText returns a pair, split here into the Old and New parts compared below.
        const auto [o, n] = TRoleSubstituteListFM::ruleFromText(text);
        QCOMPARE(o, oldText);
        QCOMPARE(n, newText);
    }

    // Opening the list plainly starts no row, while opening it with a text starts an insert with
    // that text as Old; posting then stores exactly one such row.
    void openingWithTextStartsRule()
    {
        test::ShellFixture f;
        ShowRoleSubstituteList();
        TRoleSubstituteListFM* w = TRoleSubstituteListFM::instance();
        // The guard is made before the first check, so a null or failing window is still dealt
        // with when the case ends.
        WindowGuard guard{w};
        QVERIFY(w);
        QVERIFY(!w->editing()); // from the menu: no new row
        // The result is read from the same w, so the second call is expected to reuse the window
        // already open rather than make another.
        ShowRoleSubstituteList(QStringLiteral("guitar"));
        QVERIFY(w->editing());
        QCOMPARE(w->taTable->state(), db::DataSetState::Insert);
        QCOMPARE(w->edOld->text(), QStringLiteral("guitar"));
        // Only Old comes from the text; New stays null rather than empty until the user fills it.
        QVERIFY(w->taTable->isNull(QStringLiteral("New")));
        w->acDataPost->trigger();
        QVERIFY(!w->editing());
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM RoleSubstitute WHERE Old = 'guitar'")).toInt(), 1);
    }

    // A null stored value marks a refused combination. The code decides over the typed character
    // ("x" with 45 gives "-"), blanks around the code are trimmed, an empty box keeps the typed
    // character, and zero, 300, a non-number or nothing at all are refused with DbError.
    void delimiterCode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored"); // null: refused
        QTest::newRow("code decides") << "x" << "45" << "-";
        QTest::newRow("matching code keeps") << ":" << "58" << ":";
        QTest::newRow("cyrillic by its byte") << "" << "192" << "А";
        QTest::newRow("blanks around the code") << "" << " 47 " << "/";
        QTest::newRow("empty box keeps the typed character") << "x" << "" << "x";
        QTest::newRow("nothing at all") << "" << "" << QString();
        QTest::newRow("not a number") << "x" << "abc" << QString();
        QTest::newRow("zero") << "x" << "0" << QString();
        QTest::newRow("beyond a byte") << "x" << "300" << QString();
    }
    void delimiterCode()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, stored);
        // QString() in the data table is null while "" is not, so this separates refusal rows from
        // the others.
        if (stored.isNull()) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, TAlbumRoleDelimiterFM::itemForCode(item, code));
            return;
        }
        QCOMPARE(TAlbumRoleDelimiterFM::itemForCode(item, code), stored);
    }

    // The same code rule is driven through the window: item "x" with code 47 stores "/", and a
    // code of "abc" makes the post fail without storing or leaving the insert.
    void delimiterWindowStoresCodeCharacter()
    {
        test::ShellFixture f;
        ShowDelimiterRoleList();
        TAlbumRoleDelimiterFM* w = TAlbumRoleDelimiterFM::instance();
        WindowGuard guard{w};
        QVERIFY(w);
        // The code box follows the current row.
        w->taTable->first();
        QCOMPARE(w->edCode->text(), w->taTable->value(QStringLiteral("Code")).toString());
        w->acDataInsert->trigger();
        // A new row starts with an empty code box, so the typed 47 is the only code the post sees.
        QVERIFY(w->edCode->text().isEmpty());
        QTest::keyClicks(w->edItem, QStringLiteral("x"));
        QTest::keyClicks(w->edCode, QStringLiteral("47"));
        w->acDataPost->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM DelimiterRole WHERE Item = '/'")).toInt(), 1);
        // A code that names no character is refused; the row stays in its edit and nothing is stored.
        const int rows = f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM DelimiterRole")).toInt();
        w->acDataInsert->trigger();
        QTest::keyClicks(w->edItem, QStringLiteral(";"));
        QTest::keyClicks(w->edCode, QStringLiteral("abc"));
        // Calling post directly lets the macro observe the DbError itself.
        QVERIFY_THROWS_EXCEPTION(db::DbError, w->taTable->post());
        QVERIFY(w->editing());
        QCOMPARE(w->taTable->state(), db::DataSetState::Insert);
        QCOMPARE(w->edItem->text(), QStringLiteral(";"));
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM DelimiterRole")).toInt(), rows);
        // Ends the pending insert before the guard deletes the window.
        w->acDataCancel->trigger();
    }

    // The new-row display is checked both for a row appended after the last and for one inserted
    // before the first.
    void newRowShowsAsARowOfItsOwn_data()
    {
        QTest::addColumn<bool>("append");
        QTest::newRow("appended") << true;
        QTest::newRow("inserted before the first") << false;
    }
    void newRowShowsAsARowOfItsOwn()
    {
        QFETCH(bool, append);
        test::ShellFixture f;
        ShowDelimiterRoleList();
        TAlbumRoleDelimiterFM* w = TAlbumRoleDelimiterFM::instance();
        WindowGuard guard{w};
        QVERIFY(w);
        // Rows announced before they exist, taken away before they go: the tester fails otherwise.
        QAbstractItemModelTester tester(w->grTable->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* model = w->grTable->gridModel();
        const int rows = model->rowCount();
        w->taTable->first();
        // The first row's text is kept to show later that it moved down or stayed put rather than
        // being overwritten.
        const QString first = model->index(0, 0).data().toString();
        if (append)
            w->taTable->append();
        else
            w->taTable->insert();
        // Where the new row should appear: with 5 rows an appended row is row 5, an inserted one
        // row 0.
        const int at = append ? rows : 0;
        QCOMPARE(model->rowCount(), rows + 1);
        // Shown with what it will be stored with: in use.
        QVERIFY(w->cbActive->isChecked());
        QCOMPARE(model->index(at, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model->index(at, 0).data().toString(), QString());
        // After an insert the old first row has shifted to row 1; after an append it is still row
        // 0.
        QCOMPARE(model->index(append ? 0 : 1, 0).data().toString(), first); // the current row stays itself
        QCOMPARE(w->grTable->currentIndex().row(), at);
        // What is typed is shown in the new row, and the grid is told so that it repaints it.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QTest::keyClicks(w->edItem, QStringLiteral("+"));
        QCOMPARE(model->index(at, 0).data().toString(), QStringLiteral("+"));
        QVERIFY(!changed.isEmpty());
        // The last dataChanged must start at the new row, so the grid repaints that row and not
        // another.
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), at);
        QCOMPARE(model->index(append ? 0 : 1, 0).data().toString(), first);
        // Cancelling takes the shown row away again, restoring the count and the first row.
        w->taTable->cancel();
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(model->index(0, 0).data().toString(), first);
        // A second append is posted so the stored Active value can be read back from the
        // catalogue.
        w->taTable->append();
        QTest::keyClicks(w->edItem, QStringLiteral("+"));
        w->taTable->post();
        QCOMPARE(model->rowCount(), rows + 1);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT Active FROM DelimiterRole WHERE Item = '+'")).toInt(), 1);
    }

    // Escape in the first field of a new row cancels it without adding a record; Ctrl+Enter there
    // posts it.
    void firstFieldEscapeCancelsCtrlEnterSaves()
    {
        test::ShellFixture f;
        ShowDelimiterRoleList();
        TAlbumRoleDelimiterFM* w = TAlbumRoleDelimiterFM::instance();
        WindowGuard guard{w};
        // Keyboard focus only lands in an active window, so the focus check waits for activation
        // first.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const int rows = w->taTable->recordCount();
        // Focus starts on the grid, so the check that follows shows the insert moved it to the
        // first field.
        w->grTable->setFocus();
        w->acDataInsert->trigger();
        // The first field takes the focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->edItem));
        QTest::keyClicks(w->edItem, QStringLiteral("+"));
        QTest::keyClick(w->edItem, Qt::Key_Escape);
        QCOMPARE(w->taTable->state(), db::DataSetState::Browse);
        QCOMPARE(w->taTable->recordCount(), rows);
        w->acDataInsert->trigger();
        QTest::keyClicks(w->edItem, QStringLiteral("+"));
        QTest::keyClick(w->edItem, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w->taTable->state(), db::DataSetState::Browse);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM DelimiterRole WHERE Item = '+'")).toInt(), 1);
    }

    // The substitute window's insert puts the focus in the Old box; Escape then leaves the insert
    // before the guard deletes the window.
    void substituteInsertFocusesTheWord()
    {
        test::ShellFixture f;
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->grTable->setFocus();
        w->acDataInsert->trigger();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->edOld));
        QTest::keyClick(w->edOld, Qt::Key_Escape);
    }

    // The dialog's answer decides whether the row deleted with Ctrl+Delete in the grid is removed.
    void deleteTypedInTheGridAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteTypedInTheGridAsks()
    {
        QFETCH(bool, answer);
        test::ShellFixture f;
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        f.c().execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES ('a', 'b')"));
        // The row was added through the connection directly, so the window's table must re-read to
        // see it.
        w->taTable->refresh();
        const int rows = w->taTable->recordCount();
        int asked = 0;
        // Replaces the question with a counter that returns the row's answer, so no modal dialog
        // is shown.
        w->confirmDelete = [&asked, answer] {
            ++asked;
            return answer;
        };
        w->grTable->setFocus();
        QTest::keyClick(w->grTable, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Substitute")).toInt(), answer ? rows - 1 : rows);
        // The tool bar's command deletes without asking.
        w->acDataDelete->trigger();
        QCOMPARE(asked, 1);
    }

    void savedSubstituteReachesRules()
    {
        test::ShellFixture f;
        // Read before the window opens, so the shared table holds only the rows that existed
        // before the insert.
        const int before = f.data->taSubstitute().recordCount();
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        w->acDataInsert->trigger();
        QTest::keyClicks(w->edOld, QStringLiteral("feat"));
        QTest::keyClicks(w->edNew, QStringLiteral("ft."));
        w->acDataPost->trigger();
        // The kept-open table was closed, so the next use reads the new row.
        QCOMPARE(f.data->taSubstitute().recordCount(), before + 1);
    }

    // With an empty Substitute table, Insert opens the edit panel and disables the grid, printing
    // and Insert itself; Cancel reverses all of it, gives the grid the focus and leaves no row.
    void tableEditPanelAndFocus()
    {
        test::ShellFixture f;
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->alMain->update();
        QVERIFY(w->acDataInsert->isEnabled());
        QVERIFY(!w->acDataEdit->isEnabled()); // empty table
        w->acDataInsert->trigger();
        QVERIFY(w->pnEdit->isVisible());
        QVERIFY(!w->grTable->isEnabled());
        QVERIFY(!w->imPrint->isEnabled());
        QVERIFY(!w->acDataInsert->isEnabled());
        QVERIFY(w->acDataCancel->isEnabled());
        w->acDataCancel->trigger();
        QVERIFY(!w->pnEdit->isVisible());
        QVERIFY(w->grTable->isEnabled());
        QVERIFY(w->grTable->hasFocus());
        QCOMPARE(w->taTable->recordCount(), 0);
    }

    // Rows name the Old word to delete and the one expected current afterwards among a to e: c
    // gives b, e gives d, a gives b.
    void deleteKeepsCursorNextToRow_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("current");
        QTest::newRow("middle: previous row") << "c" << "b";
        QTest::newRow("last: new last") << "e" << "d";
        QTest::newRow("first: new first") << "a" << "b";
    }
    void deleteKeepsCursorNextToRow()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, current);
        test::ShellFixture f;
        // Inserted out of order, so the order seen in the window comes from the index on Old and
        // not from insertion.
        for (const char* o : {"d", "b", "e", "a", "c"})
            f.c().execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES (:o, :o)"), {{QStringLiteral("o"), QString::fromLatin1(o)}});
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        // Sorted by Old the rows read a, b, c, d, e, which the expected neighbours assume.
        QCOMPARE(w->taTable->indexFieldNames(), QStringLiteral("Old;"));
        QVERIFY(w->taTable->locate(QStringLiteral("Old"), deleted));
        w->acDataDelete->trigger();
        QCOMPARE(w->taTable->recordCount(), 4);
        QCOMPARE(w->taTable->text(QStringLiteral("Old")), current);
        // After the delete the grid's current row must match the table's, so the selection shown
        // is the record that became current.
        QCOMPARE(w->grTable->currentIndex().row(), w->taTable->currentRow());
    }

    void findByFirstLetters()
    {
        test::ShellFixture f;
        // The literals are read as UTF-8 so "Бета" arrives as Cyrillic letters.
        for (const char* o : {"alpha", "beta", "Бета"})
            f.c().execute(QStringLiteral("INSERT INTO Substitute (Old) VALUES (:o)"), {{QStringLiteral("o"), QString::fromUtf8(o)}});
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        // The lower-case "бе" is expected to find "Бета" and not the Latin "beta", so the search
        // is by leading letters, ignores case for Cyrillic too, and does not mix the two
        // alphabets.
        QVERIFY(w->find(QStringLiteral("бе")));
        QCOMPARE(w->taTable->text(QStringLiteral("Old")), QStringLiteral("Бета"));
    }

    void windowShowsWholeRows_data()
    {
        QTest::addColumn<int>("height");
        // Several heights, so the requested height falls at different points between whole rows.
        for (int h : {300, 311, 323, 337})
            QTest::addRow("height %d", h) << h;
    }
    void windowShowsWholeRows()
    {
        QFETCH(int, height);
        test::ShellFixture f;
        addRows(f.c(), 12);
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Twelve rows are more than the window can show at these heights, so the grid is full and
        // the snapping to whole rows can be seen.
        w->resize(678, height);
        // Retries until the window has settled at or below the height asked for; it may shrink but
        // never grow.
        QTRY_VERIFY(w->height() <= height);
        QVERIFY(w->grTable->emptyRow() <= 0);
        // At most less than one row's height is taken away, e.g. with rows 20 px high a request
        // for 311 must end between 292 and 311.
        QVERIFY(height - w->height() < w->grTable->verticalHeader()->defaultSectionSize());
    }

    // A picture of a table-edit window with its panel open, for a person to look at.
    void screenshotWithEditPanel()
    {
        test::ShellFixture f;
        // Sample rows so the grid behind the open panel has content in the picture.
        const char* rows[][2] = {{"feat.", "ft."}, {"and", "&"}, {"vol", "Vol."}, {"pt", "Part"}, {"live", "(Live)"}, {"remix", "(Remix)"}};
        for (const auto& r : rows)
            f.c().execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES (:o, :n)"),
                          {{QStringLiteral("o"), QString::fromUtf8(r[0])}, {QStringLiteral("n"), QString::fromUtf8(r[1])}});
        ShowSubstituteList();
        TSubstituteListFM* w = TSubstituteListFM::instance();
        WindowGuard guard{w};
        w->resize(678, 335);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Edits the current row and opens the panel; the typed text is added to the New box so the
        // edit is visible.
        w->acDataEdit->trigger();
        QTest::keyClicks(w->edNew, QStringLiteral(" (edited)"));
        w->alMain->update();
        // Pending events run here so layout and painting are done before the window is grabbed.
        QCoreApplication::processEvents();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // The replace turns each U+0435 character in the name into a Latin e, so the saved file
        // name uses Latin letters only.
        const QString file = dir + QStringLiteral("/tablеedit-panel.png").replace(QChar(0x0435), QLatin1Char('e'));
        // The check fails the case if the picture could not be written.
        QVERIFY(w->grab().save(file));
        qInfo("screenshot: %s", qPrintable(file));
        // The edit is discarded, so the catalogue is not changed by taking the picture.
        w->acDataCancel->trigger();
    }
};

VINTORA_SHELL_TEST_MAIN(TestRuleTables)
#include "test_ruletables.moc"

/*
 * Drives the report list window by keys, typed searches and cursor moves, then reads back its
 * grid, its colours, the shared session values and the messages shown. Each test builds its own
 * ListSession, which registers the windows and seeds the data, and must call open before it uses
 * the session's grid helpers. Tests with an engine column run once for each database engine, the
 * others on sqlite alone.
 */
#include "billing/pickers/frmda.h"
#include "reports/list/report_list_fixture.h"
#include "reports/descriptive/frmhist.h"
#include "reports/results/frmrp.h"
#include "reports/list/frmrpl.h"
#include "reports/list/list_session.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace list_session;

// The report list window: its searches and its grid.
class FrmrplTest : public QObject
{
    Q_OBJECT
private slots:
    // Heads and line numbers, the focus on QUIT; Enter there goes back to the utilities list.
    void opensOnQuitAndLeavesForTheUtilities()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL &w = s.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("REPORT LIST"));
        QTRY_VERIFY(w.Command1->hasFocus());
        QVERIFY(!w.Command2->isVisible());
        QCOMPARE(w.Command2->text(), QStringLiteral("DELETE    DATA"));
        QStringList heads;
        // Row 0 holds the heads and column 0 the line numbers, so both loops and cursor positions
        // for real cells start at 1.
        for (int column = 1; column <= 7; ++column)
            heads << w.grid().text(0, column);
        QCOMPARE(heads, QStringList({"REF_NO", "DATE", "NAME", "TYPE", "DESCRIPTION", "USER NAME", "TIME"}));
        QCOMPARE(w.grid().text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(w.grid().text(999, 0), QStringLiteral(" 999"));
        QCOMPARE(w.grid().lineCount(), 999);

        // Nothing in this test has shown FRMUT before, so finding it visible proves that leaving
        // the list brought it up.
        QTest::keyClick(w.Command1, Qt::Key_Return);
        QVERIFY(!s.listOpen());
        QVERIFY(s.t.windows.existing("FRMUT")->isVisible());
    }

    // The login type has to match exactly: SADM and SUADM show the button, while lower-case sadm
    // does not. ADM, the default of ListSession, does not show it either, so tests that need the
    // button must pass a type.
    void deleteDataForAdministratorsOnly_data()
    {
        QTest::addColumn<QString>("loginType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("SADM") << "SADM" << true;
        QTest::newRow("SUADM") << "SUADM" << true;
        QTest::newRow("ADM") << "ADM" << false;
        QTest::newRow("blank") << "    " << false;
        QTest::newRow("sadm") << "sadm" << false;
    }
    void deleteDataForAdministratorsOnly()
    {
        QFETCH(QString, loginType);
        QFETCH(bool, shown);
        // The type goes in through the constructor because the session must hold it before open
        // creates the window.
        ListSession s(QStringLiteral("sqlite"), loginType);
        FRMRPL &w = s.open();
        QCOMPARE(w.Command2->isVisible(), shown);
    }

    // Each box searches on Enter into an emptied list; a shorter list after a
    // longer one leaves none of the longer one's lines.
    void theFourBoxes_data() { PATHLAB_ENGINE_ROWS() }
    void theFourBoxes()
    {
        QFETCH(QString, engine);
        ListSession s(engine);
        FRMRPL &w = s.open();
        // All the searches below use this one window, so each starts from the lines the previous
        // one left.
        s.searchIn(w.TXTREF, "7");
        // Each string joins columns 1 to 8 of a row, the last being the bill number. Reference 7
        // fills seven rows: the bill heading, three bill lines, the REPORT DETAILS heading and two
        // result lines. The eighth is read to show that nothing follows.
        QCOMPARE(s.lines(8), QStringList({Row1, "7|05/03/2026|ASHA D'SOUZA|CBC|150|ADMIN|10:15:30|125",
                                          "7|05/03/2026|ASHA D'SOUZA|LIPID PROFILE|99.5|ADMIN|10:15:30|125",
                                          "7|05/03/2026|ASHA D'SOUZA| ||ADMIN|10:15:30|125",
                                          "||REPORT DETAILS|||||", "7|06/03/2026|ASHA D'SOUZA|CBC|HAEMOGRAM|LAB|11:00:00|125",
                                          "7|06/03/2026|ASHA D'SOUZA|LIPID PROFILE| |LAB|11:00:00|125", "|||||||"}));
        QCOMPARE(s.t.session.CUR_REF_NO, QStringLiteral("7"));

        s.searchIn(w.TXTN, "GOPAL");
        // Row 3 held a LIPID PROFILE line after the search for reference 7, so its eight empty
        // cells show that the old lines were cleared.
        QCOMPARE(s.lines(3), QStringList({Row1, "12A|09/03/2026|GOPAL|CBC|150|ADMIN|10:15:30|130", "|||||||"}));
        QCOMPARE(w.grid().lastFilledLine(), 2);

        s.searchIn(w.txtmob, "9830012345");
        QCOMPARE(w.grid().lastFilledLine(), 5);
        QCOMPARE(s.line(5), QStringLiteral("8|07/03/2026|ASHA D'SOUZA|ESR|80|ADMIN|10:15:30|126"));

        s.searchIn(w.txtkot, "126");
        QCOMPARE(s.lines(3), QStringList({Row1, "8|07/03/2026|ASHA D'SOUZA|ESR|80|ADMIN|10:15:30|126", "|||||||"}));
        // Messages pile up in this list, so one check here covers the four searches above and lets
        // the next one expect exactly one message.
        QVERIFY(s.t.messages.shown.isEmpty());

        // Results without a bill: told, then listed from line 1.
        s.searchIn(w.TXTREF, "9");
        QCOMPARE(s.t.messages.shown, QStringList{"Bill No Not Found"});
        QCOMPARE(s.lines(2), QStringList({"||REPORT DETAILS|||||", "9|08/03/2026|RAVI KUMAR|URINE|ROUTINE|LAB|11:00:00|127"}));

        // Keys without a number above 0 empty the list and tell nothing.
        s.t.messages.shown.clear();
        // The search before left two filled lines, so a last filled line of 0 means that this one
        // emptied the grid. The messages are cleared first, or the earlier one would still be
        // counted.
        s.searchIn(w.txtkot, "A12");
        QCOMPARE(w.grid().lastFilledLine(), 0);
        QCOMPARE(s.t.messages.shown, QStringList());
    }

    // The reference box turns red on the focus, white on typing and on Enter in the bill-number box.
    void theReferenceBoxColours()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL &w = s.open();
        w.TXTREF->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(backgroundOf(w.TXTREF), FormBase::FocusRed);
        QTest::keyClicks(w.TXTREF, "7");
        QCOMPARE(backgroundOf(w.TXTREF), FormBase::White);
        // Typing has just turned the box white, so it has to lose the focus and get it back to be
        // red again before leaving it can be tested.
        w.txtkot->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.txtkot->hasFocus());
        w.TXTREF->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.TXTREF->hasFocus());
        w.txtkot->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.txtkot->hasFocus());
        QCOMPARE(backgroundOf(w.TXTREF), FormBase::FocusRed); // leaving it keeps the colour
        QCOMPARE(backgroundOf(w.txtkot), FormBase::White);
        // TXTREF is still red at this point, so the white checked at the end comes from the keys
        // pressed in txtkot and not from the move of the focus.
        QTest::keyClicks(w.txtkot, "125");
        QTest::keyClick(w.txtkot, Qt::Key_Return);
        QCOMPARE(backgroundOf(w.TXTREF), FormBase::White);
    }

    // Enter off column 1 moves down; a typed character notes column 8; F10 goes to QUIT.
    void theGridKeys()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "7");
        GridCellEditor &g = w.grid();
        s.onCell(2, 3);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        QCOMPARE(g.currentRow(), 3);
        QCOMPARE(g.currentColumn(), 3);
        QCOMPARE(g.background(3, 3), FormBase::FocusRed);
        QCOMPARE(g.background(2, 3), FormBase::White);
        g.setCurrentCell(999, 4);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        QCOMPARE(g.currentRow(), 999);
        QCOMPARE(s.t.windows.existing("FRMRP"), nullptr);

        g.setCurrentCell(3, 4);
        // Set to true beforehand so that the false checked below can only come from the typed
        // character.
        s.t.session.WI_PICKED = true;
        QTest::keyClicks(w.MF3, "A");
        QTRY_VERIFY(w.TEXT2->hasFocus());
        QCOMPARE(w.TEXT2->text(), QStringLiteral("A"));
        QVERIFY(!s.t.session.WI_PICKED);
        // The character was typed in column 4, yet the cursor goes to column 8 of the same line,
        // and the editing box already holds that first character.
        QCOMPARE(g.currentColumn(), 8);
        QCOMPARE(g.currentRow(), 3);
        QTest::keyClicks(w.TEXT2, "B");
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        // The cell held bill number 125 from the search. The A that opened the box and the B typed
        // into it replace that number instead of being added to it.
        QCOMPARE(g.text(3, 8), QStringLiteral("AB"));
        QTRY_VERIFY(w.MF3->hasFocus());
        QVERIFY(!w.TEXT2->isVisible());
        QCOMPARE(g.currentRow(), 1);
        QCOMPARE(g.currentColumn(), 1);
        // Column 4, where the typing began, keeps its text.
        QCOMPARE(g.text(3, 4), QStringLiteral("LIPID PROFILE"));

        // F10 only moves the focus, so the list stays open until Enter is pressed on QUIT.
        QTest::keyClick(w.MF3, Qt::Key_F10);
        QTRY_VERIFY(w.Command1->hasFocus());
        QVERIFY(s.listOpen());
        QTest::keyClick(w.Command1, Qt::Key_Return);
        QVERIFY(!s.listOpen());
    }

    // F9 blanks columns 1 to 7 of the line and deletes nothing; Enter on it then hands over no reference.
    void f9BlanksTheLine_data() { PATHLAB_ENGINE_ROWS() }
    void f9BlanksTheLine()
    {
        QFETCH(QString, engine);
        ListSession s(engine);
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "7");
        s.onCell(2, 3);
        QTest::keyClick(w.MF3, Qt::Key_F9);
        // Seven empty cells and then the bill number: column 8 survives the blanking, as does the
        // line number in column 0.
        QCOMPARE(s.line(2), QStringLiteral("|||||||125"));
        QCOMPARE(w.grid().text(2, 0), QStringLiteral(" 2"));
        QCOMPARE(s.line(3), QStringLiteral("7|05/03/2026|ASHA D'SOUZA|LIPID PROFILE|99.5|ADMIN|10:15:30|125"));
        QCOMPARE(s.t.session.CUR_REF_NO, QStringLiteral("7"));
        // The session still has the user name of the line although its cell is now empty.
        QCOMPARE(s.t.session.LIST_ROW_COL6, QStringLiteral("ADMIN"));
        // Both counts take in the whole table, so a row lost from any bill would show, not just
        // one of bill 125.
        QCOMPARE(s.t.main().scalar("SELECT COUNT(*) FROM SALES").toInt(), 5);
        QCOMPARE(s.t.main().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 8);

        // The cursor goes to column 1 because Enter opens a report only from there. The grid
        // already has the focus, so setting the cell is enough.
        w.grid().setCurrentCell(2, 1);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        auto *report = qobject_cast<FRMRP *>(s.t.windows.existing("FRMRP"));
        // With the test name blanked too, the line still opens FRMRP, but with an empty reference
        // box and an empty PICK_TEXT.
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->TXTREF->text(), QString());
        QCOMPARE(s.t.session.PICK_TEXT, QString());
    }
};

// The moc include has to follow the class, since a Q_OBJECT class declared in a .cpp file needs
// its generated code compiled with it.
PATHLAB_TEST(FrmrplTest)
#include "frmrpl_test.moc"

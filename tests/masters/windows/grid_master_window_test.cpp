/*
 * Drives the grid master windows through real key presses, mouse clicks and the SAVE button, then
 * checks the grid, the stored tables and the screen that opens next. A typical test opens a
 * MastersSession, seeds its database, opens a window so that the grid loads those rows, acts on
 * it, and reads the result back. Seeding has to come before opening, because the tests expect the
 * seeded rows in the list at once. Grid lines and data columns count from 1: row 0 holds the
 * headings and column 0 the line numbers.
 */
#include "data/database.h"
#include "data/rows.h"
#include "masters/windows/frm_gnad.h"
#include "masters/windows/frm_gpad.h"
#include "masters/windows/frmdre.h"
#include "masters/windows/frmspd.h"
#include "masters/windows/frmtadd.h"
#include "masters/forms/master_grid.h"
#include "masters/masters_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

namespace {

// Reads a query's rows as text lines, so a test can compare a whole table with one literal. The
// values go through the same master_grid::lineOf helper for each row, which makes the numbers
// text: CPER 12.5 is compared as "12.5".
QList<QStringList> tableRows(Database &db, const QString &sql)
{
    // Rows keep the order the query returns, so a caller expecting several rows has to give an
    // ORDER BY that settles it.
    QList<QStringList> all;
    for (const QSqlRecord &row : db.rows(sql))
        all << master_grid::lineOf(row, QStringList(row.count(), QStringLiteral("<null>")));
    return all;
}

// Adds two doctors without emptying DNMK first, and the tests count on these being its only rows.
// Values go in by position in the table's order, name before title, while the grid shows title,
// name and figure: B. DAS appears as "Prof.", "B. DAS", "12.5".
void seedDoctors(Database &db)
{
    // The user, pass, type and time values stored in each row, kept apart because they stand
    // between the name columns and the figure.
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    rows::insert(db, "DNMK", QVariantList{"A. RAO", "Dr."} + stamp + QVariantList{10.0});
    rows::insert(db, "DNMK", QVariantList{"B. DAS", "Prof."} + stamp + QVariantList{12.5});
}

// Two tests in place of the starting test names.
void seedTests(Database &db)
{
    db.exec("DELETE FROM TNMK");
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    rows::insert(db, "TNMK", QVariantList{"HB", 1, "H", " ", " ", "Single", 80.0} + stamp
                                 + QVariantList{"HAEMATOLOGY", "1", "Value Based"});
    rows::insert(db, "TNMK", QVariantList{"ESR", 2, "E", " ", " ", "Single", 60.0} + stamp
                                 + QVariantList{"HAEMATOLOGY", "1", "Value Based"});
}

// Two titles in place of the starting list.
void seedTitles(Database &db)
{
    db.exec("DELETE FROM GN_MAST");
    rows::insert(db, "GN_MAST", {"M", "Mr.", 1});
    rows::insert(db, "GN_MAST", {"F", "Mrs.", 2});
}

} // namespace

// The grid masters driven by their keys: the floating box, Enter, the
// function keys, the buttons and the END line.
class GridMasterWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The column is where the cursor must stand when the grid first gets the focus. It is 2 for
    // the lists with several columns; the specimen list has a single data column, so it starts in
    // 1.
    void firstFocusPlacesTheCursor_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("column");
        QTest::newRow("doctors") << "FRMDRE" << 2;
        QTest::newRow("specimens") << "FRMSPD" << 1;
        QTest::newRow("test names") << "FRMTADD" << 2;
        QTest::newRow("test groups") << "FRM_GPAD" << 2;
        QTest::newRow("titles") << "FRM_GNAD" << 2;
    }
    void firstFocusPlacesTheCursor()
    {
        QFETCH(QString, window);
        QFETCH(int, column);
        MastersSession s;
        auto *w = s.open<GridMasterForm>(window);
        QVERIFY(w);
        // Focus arrives through the event loop after the window is shown, so the test waits for
        // it. Checking the cursor earlier could see the grid before it was placed.
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->grid().currentRow(), 1);
        QCOMPARE(w->grid().currentColumn(), column);
        QCOMPARE(w->grid().background(1, column), FormBase::FocusRed);
        QVERIFY(!w->TEXT2->isVisible());

        // F10 goes to SAVE; coming back leaves the cursor where it was.
        QTest::keyClick(w->MF3, Qt::Key_Down);
        QTest::keyClick(w->MF3, Qt::Key_F10);
        QVERIFY(w->Command1->hasFocus());
        focusOn(w->MF3);
        QCOMPARE(w->grid().currentRow(), 2);
        QCOMPARE(w->grid().currentColumn(), column);
    }

    // Borrows the window rows of the focus test; its "column" value is simply not fetched here.
    void everyHeadingIsReadWhole_data() { firstFocusPlacesTheCursor_data(); }
    // Measures each heading in the header's own font and requires the column to be at least that
    // wide, so that a changed width or a longer heading that cuts the text is caught.
    void everyHeadingIsReadWhole()
    {
        QFETCH(QString, window);
        MastersSession s;
        auto *w = s.open<GridMasterForm>(window);
        QVERIFY(w);
        const QFontMetrics metrics(w->MF3->horizontalHeader()->font());
        for (int c = 0; c < w->MF3->columnCount(); ++c) {
            const QTableWidgetItem *heading = w->MF3->horizontalHeaderItem(c);
            // Columns of width 0 are hidden and cannot show a heading, and a heading without text
            // has nothing to measure.
            if (!heading || heading->text().isEmpty() || w->MF3->columnWidth(c) == 0)
                continue;
            QVERIFY2(w->MF3->columnWidth(c) >= metrics.horizontalAdvance(heading->text()),
                     qPrintable(heading->text()));
        }
    }

    // Follows one edit from the first key to the commit: a key on the grid opens TEXT2 with the
    // cell's text plus that key, the cell stays as it was, and Enter writes the box back, empties
    // and hides it, and moves the cursor one column on.
    void typingOpensTheBoxAndEnterCommitsAndMovesOn()
    {
        MastersSession s;
        seedDoctors(s.db());
        auto *w = s.open<FRMDRE>("FRMDRE");
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->grid().text(1, 2), QStringLiteral("A. RAO"));

        QTest::keyClicks(w->MF3, "X");
        QVERIFY(w->TEXT2->isVisible());
        QCOMPARE(w->TEXT2->text(), QStringLiteral("A. RAOX"));
        // "A. RAO" has 6 characters and the typed X makes 7, so the cursor stands at the end and
        // further typing appends.
        QCOMPARE(w->TEXT2->cursorPosition(), 7);
        QCOMPARE(w->grid().text(1, 2), QStringLiteral("A. RAO")); // the cell waits for Enter
        // Backspace takes the X away again and " JR" is appended, which gives "A. RAO JR". From
        // here the keys go to the box, since it holds the edit.
        QTest::keyClick(w->TEXT2, Qt::Key_Backspace);
        QTest::keyClicks(w->TEXT2, " JR");
        QTest::keyClick(w->TEXT2, Qt::Key_Return);
        QCOMPARE(w->grid().text(1, 2), QStringLiteral("A. RAO JR"));
        QVERIFY(!w->TEXT2->isVisible());
        QVERIFY(w->TEXT2->text().isEmpty());
        QVERIFY(w->MF3->hasFocus());
        QCOMPARE(w->grid().currentColumn(), 3);
        QCOMPARE(w->grid().background(1, 2), FormBase::White);
        QCOMPARE(w->grid().background(1, 3), FormBase::FocusRed);

        // In the last column Enter goes to column 1 of the next line.
        MastersSession::typeCell(w, "5");
        // Typing adds to what the cell holds instead of replacing it: "10" and "5" become "105". A
        // test that wants a fresh value has to empty the cell or start on an empty one.
        QCOMPARE(w->grid().text(1, 3), QStringLiteral("105"));
        QCOMPARE(w->grid().currentRow(), 2);
        QCOMPARE(w->grid().currentColumn(), 1);

        // Enter on the grid moves the same way and changes nothing.
        MastersSession::typeCell(w, "");
        MastersSession::typeCell(w, "");
        MastersSession::typeCell(w, "");
        QCOMPARE(w->grid().currentRow(), 3);
        QCOMPARE(w->grid().currentColumn(), 1);
        QCOMPARE(MastersSession::line(w, 2), (QStringList{"Prof.", "B. DAS", "12.5"}));
    }

    // Backspace and Escape carry control characters as their key text. Appending that text as for
    // a letter would put an invisible character into the box, and Enter would then commit it to
    // the cell.
    void backspaceAndEscapeOnTheGridOpenTheBoxWithoutAControlCharacter()
    {
        MastersSession s;
        seedDoctors(s.db());
        auto *w = s.open<FRMDRE>("FRMDRE");
        QTRY_VERIFY(w->MF3->hasFocus());
        QTest::keyClick(w->MF3, Qt::Key_Backspace);
        QVERIFY(w->TEXT2->isVisible());
        QCOMPARE(w->TEXT2->text(), QStringLiteral("A. RAO"));
        QTest::keyClick(w->TEXT2, Qt::Key_Return);
        QCOMPARE(w->grid().text(1, 2), QStringLiteral("A. RAO"));
        focusOn(w->MF3);
        QTest::keyClick(w->MF3, Qt::Key_Escape);
        QVERIFY(w->TEXT2->isVisible());
        // Enter moved the cursor from column 2 to 3, so the box now opens with the figure's text
        // and not the name.
        QCOMPARE(w->TEXT2->text(), w->grid().text(1, 3));
        // Escape on the grid must act as an opening key only and ask nothing.
        QVERIFY(s.messages().questions.isEmpty());
    }

    // Only Enter commits. The box holds "A. RAOZZZ" when the mouse moves the cursor elsewhere, and
    // that text is dropped.
    void anEditLeftByTheMouseKeepsTheOldText()
    {
        MastersSession s;
        seedDoctors(s.db());
        auto *w = s.open<FRMDRE>("FRMDRE");
        QTRY_VERIFY(w->MF3->hasFocus());
        QTest::keyClicks(w->MF3, "Z");
        QTest::keyClicks(w->TEXT2, "ZZ");
        const QRect other = w->MF3->visualItemRect(w->MF3->item(2, 0));
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the table itself.
        QTest::mouseClick(w->MF3->viewport(), Qt::LeftButton, {}, other.center());
        QCOMPARE(w->grid().text(1, 2), QStringLiteral("A. RAO"));
        QCOMPARE(w->grid().currentRow(), 3);
    }

    void enterPastTheLastLineStaysOnIt()
    {
        MastersSession s;
        auto *w = s.open<FRMSPD>("FRMSPD");
        QTRY_VERIFY(w->MF3->hasFocus());
        const int last = w->grid().lineCount();
        QCOMPARE(last, 500);
        w->grid().setCurrentCell(last, 1);
        MastersSession::typeCell(w, "SPUTUM");
        QCOMPARE(w->grid().text(last, 1), QStringLiteral("SPUTUM"));
        QCOMPARE(w->grid().currentRow(), last);
        QCOMPARE(w->grid().lineCount(), 500);
    }

    // In lists without line keys, F9 empties columns 1 and 2 of the current line and leaves the
    // third: "Prof.", "B. DAS", "12.5" becomes "", "", "12.5". The specimen list has only one cell
    // to empty.
    void f9EmptiesTwoCellsAndF6One_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("afterF9");
        QTest::addColumn<int>("columnAfterF9");
        QTest::newRow("doctors") << "FRMDRE" << QStringList{"", "", "12.5"} << 2;
        QTest::newRow("titles") << "FRM_GNAD" << QStringList{"", "", "2"} << 2;
        QTest::newRow("specimens") << "FRMSPD" << QStringList{""} << 1;
    }
    void f9EmptiesTwoCellsAndF6One()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, afterF9);
        QFETCH(int, columnAfterF9);
        MastersSession s;
        seedDoctors(s.db());
        seedTitles(s.db());
        rows::insert(s.db(), "DSPECIMAN", {"BLOOD"});
        rows::insert(s.db(), "DSPECIMAN", {"URINE"});
        auto *w = s.open<GridMasterForm>(window);
        QTRY_VERIFY(w->MF3->hasFocus());
        const QStringList first = MastersSession::line(w, 1);
        // The size of the expected line is also its last data column. Starting there, on column 3
        // for doctors, shows that F9 empties the first two cells wherever the cursor stands, and
        // then moves it.
        w->grid().setCurrentCell(2, afterF9.size());
        QTest::keyClick(w->MF3, Qt::Key_F9);
        QCOMPARE(MastersSession::line(w, 2), afterF9);
        QCOMPARE(w->grid().currentRow(), 2);
        QCOMPARE(w->grid().currentColumn(), columnAfterF9);

        w->grid().setCurrentCell(1, 1);
        QTest::keyClick(w->MF3, Qt::Key_F6);
        QCOMPARE(MastersSession::line(w, 1), QStringList{""} + first.mid(1));
        QCOMPARE(w->grid().lineCount() >= 3, true);
    }

    // markerColumn is where the window puts END below its loaded rows: column 2 for test names,
    // column 1 for test groups.
    void lineKeysInsertAndDeleteLines_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("markerColumn");
        QTest::newRow("test names") << "FRMTADD" << 2;
        QTest::newRow("test groups") << "FRM_GPAD" << 1;
    }
    // In these two windows F4 inserts a line and F9 deletes the current one, moving the lines
    // below it, unlike the F9 of the other lists that only empties cells.
    void lineKeysInsertAndDeleteLines()
    {
        QFETCH(QString, window);
        QFETCH(int, markerColumn);
        MastersSession s;
        seedTests(s.db());
        rows::insert(s.db(), "TMGP", {"HAEMATOLOGY", 1, 1, "HAEMATOLOGY"});
        rows::insert(s.db(), "TMGP", {"SEROLOGY", 2, 2, "SEROLOGY"});
        auto *w = s.open<GridMasterForm>(window);
        QTRY_VERIFY(w->MF3->hasFocus());
        const QList<QStringList> loaded = MastersSession::filledLines(w);
        QCOMPARE(loaded.size(), 3);
        // Lines read from the grid are lists counted from 0 and leave out the line number, hence
        // the minus 1.
        QCOMPARE(loaded.at(2).at(markerColumn - 1), QStringLiteral("END"));

        // F4 opens a blank line at the END line, the marker moving down.
        w->grid().setCurrentCell(3, 2);
        QTest::keyClick(w->MF3, Qt::Key_F4);
        QCOMPARE(w->grid().currentRow(), 3);
        QCOMPARE(w->grid().currentColumn(), 1);
        QVERIFY(w->grid().lineIsEmpty(3));
        QCOMPARE(MastersSession::line(w, 4), loaded.at(2));
        QCOMPARE(w->grid().text(4, 0), QStringLiteral(" 4"));

        // F5 does nothing; F9 on line 1 moves every line up one.
        QTest::keyClick(w->MF3, Qt::Key_F5);
        QCOMPARE(MastersSession::line(w, 4), loaded.at(2));
        w->grid().setCurrentCell(1, 1);
        QTest::keyClick(w->MF3, Qt::Key_F9);
        // Before F9 the lines are first row, second row, blank, END; after it they are second row,
        // blank, END. The blank line is moved like any other and is not swallowed.
        QCOMPARE(MastersSession::line(w, 1), loaded.at(1));
        QVERIFY(w->grid().lineIsEmpty(2));
        QCOMPARE(MastersSession::line(w, 3), loaded.at(2));
        QCOMPARE(w->grid().currentRow(), 1);
        QCOMPARE(w->grid().currentColumn(), 2);
    }

    void insertWithAFullLastLineGrowsTheGrid()
    {
        MastersSession s;
        auto *w = s.open<FRM_GPAD>("FRM_GPAD");
        QTRY_VERIFY(w->MF3->hasFocus());
        const int last = w->grid().lineCount();
        w->grid().setText(last, 1, "LAST GROUP");
        w->grid().setCurrentCell(1, 1);
        QTest::keyClick(w->MF3, Qt::Key_F4);
        QCOMPARE(w->grid().lineCount(), last + 1);
        QCOMPARE(w->grid().text(last + 1, 1), QStringLiteral("LAST GROUP"));
        QCOMPARE(w->grid().text(last + 1, 0), QStringLiteral(" %1").arg(last + 1));
    }

    // Two ways out without SAVE: the q key on the SAVE button, or Tab from the grid. The doctor
    // list is left out of the Tab rows because there Tab stops at SAVE first.
    void quitLeavesForTheMenuWithoutSaving_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("q on SAVE, doctors") << "FRMDRE" << false;
        QTest::newRow("q on SAVE, titles") << "FRM_GNAD" << false;
        QTest::newRow("Tab out of the grid, test groups") << "FRM_GPAD" << true;
        QTest::newRow("Tab out of the grid, titles") << "FRM_GNAD" << true;
    }
    void quitLeavesForTheMenuWithoutSaving()
    {
        QFETCH(QString, window);
        QFETCH(bool, byTab);
        MastersSession s;
        seedDoctors(s.db());
        seedTitles(s.db());
        auto *w = s.open<GridMasterForm>(window);
        QTRY_VERIFY(w->MF3->hasFocus());
        MastersSession::typeCell(w, "CHANGED");
        if (byTab) {
            QTest::keyClick(w->MF3, Qt::Key_Tab);
        } else {
            QTest::keyClick(w->MF3, Qt::Key_F10);
            QTest::keyClicks(w->Command1, "q");
        }
        QTRY_VERIFY(!w->isVisible());
        // Leaving this way opens FRMUT; FRMI is what a save opens, so its count must stay 0.
        QCOMPARE(s.openings("FRMUT"), 1);
        QCOMPARE(s.openings("FRMI"), 0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DNMK WHERE DR_NAME = 'CHANGED'").toInt(), 0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM GN_MAST WHERE GN_NAME = 'CHANGED'").toInt(), 0);
    }

    // In the doctor list the first Tab only moves the focus to SAVE with the window still open; a
    // second Tab, from SAVE, leaves for FRMUT.
    void tabFromTheGridOfTheDoctorsReachesSaveFirst()
    {
        MastersSession s;
        auto *w = s.open<FRMDRE>("FRMDRE");
        QTRY_VERIFY(w->MF3->hasFocus());
        QTest::keyClick(w->MF3, Qt::Key_Tab);
        QVERIFY(w->Command1->hasFocus());
        QVERIFY(w->isVisible());
        QTest::keyClick(w->Command1, Qt::Key_Tab);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(s.openings("FRMUT"), 1);
    }

    // Saves one added, one emptied and one untouched doctor together. The window then closes and
    // opens FRMI, and a second opening proves the rows can be read back.
    void saveReplacesTheTableAndShowsTheMainScreen()
    {
        MastersSession s;
        seedDoctors(s.db());
        // The save stamps rows with the session's user and type, which the query below reads as
        // USER_NAME and USER_TYPE.
        s.session().ADM_USER = "ADMIN";
        s.session().ADM_TYPE = "SADM";
        auto *w = s.open<FRMDRE>("FRMDRE");
        QTRY_VERIFY(w->MF3->hasFocus());
        w->grid().setCurrentCell(5, 1);
        MastersSession::typeCell(w, "Dr.(Mrs.)");
        MastersSession::typeCell(w, "D'SOUZA");
        MastersSession::typeCell(w, "7.5");
        w->grid().setCurrentCell(1, 2);
        QTest::keyClick(w->MF3, Qt::Key_F9); // A. RAO loses title and name: not written
        QTest::keyClick(w->MF3, Qt::Key_F10);
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(s.openings("FRMI"), 1);
        QCOMPARE(s.openings("FRMUT"), 0);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.messages().notes, QStringList{"DOCTOR DETAILS SAVED"}); // the status bar's line
        QCOMPARE(tableRows(s.db(), "SELECT DR_NAME, SN, USER_NAME, USER_PASS, USER_TYPE, CPER FROM DNMK ORDER BY DR_NAME"),
                 (QList<QStringList>{{"B. DAS", "Prof.", "ADMIN", "", "SADM", "12.5"},
                                     {"D'SOUZA", "Dr.(Mrs.)", "ADMIN", "", "SADM", "7.5"}}));

        // Opened again, the list shows what was saved.
        w = s.open<FRMDRE>("FRMDRE");
        QCOMPARE(MastersSession::filledLines(w),
                 (QList<QStringList>{{"Prof.", "B. DAS", "12.5"}, {"Dr.(Mrs.)", "D'SOUZA", "7.5"}}));
    }

    // Test names and test groups accept the marker in small letters and keep the window open after
    // the save; the title list needs capital END and goes on to the main screen.
    void theSaveStopsAtTheEndLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("notice");
        QTest::newRow("test names END") << "FRMTADD" << "END" << true << "TEST NAMES SAVED";
        QTest::newRow("test names end") << "FRMTADD" << "end" << true << "TEST NAMES SAVED";
        QTest::newRow("test groups end") << "FRM_GPAD" << "end" << true << "TEST GROUPS SAVED";
        QTest::newRow("titles END") << "FRM_GNAD" << "END" << false << "TITLES AND GENDERS SAVED";
    }
    void theSaveStopsAtTheEndLine()
    {
        QFETCH(QString, window);
        QFETCH(QString, marker);
        QFETCH(bool, staysOpen);
        QFETCH(QString, notice);
        MastersSession s;
        seedTests(s.db());
        seedTitles(s.db());
        rows::insert(s.db(), "TMGP", {"HAEMATOLOGY", 1, 1, "HAEMATOLOGY"});
        auto *w = s.open<GridMasterForm>(window);
        QTRY_VERIFY(w->MF3->hasFocus());
        const int markerColumn = window == "FRM_GPAD" ? 1 : 2;
        // Freshly loaded, the marker is the last filled line: 3 for two tests or two titles, 2 for
        // the single group.
        const int markerLine = w->grid().lastFilledLine();
        QCOMPARE(w->grid().text(markerLine, markerColumn), QStringLiteral("END"));
        w->grid().setText(markerLine, markerColumn, marker);
        // A line below the marker is never written.
        for (int c = 1; c <= w->MF3->columnCount(); ++c)
            w->grid().setText(markerLine + 1, c, QStringLiteral("9"));
        w->Command1->click();
        QCOMPARE(w->isVisible(), staysOpen);
        QCOMPARE(s.openings("FRMI"), staysOpen ? 0 : 1);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.messages().notes, QStringList{notice});
        const QString table = window == "FRMTADD" ? "TNMK" : window == "FRM_GPAD" ? "TMGP" : "GN_MAST";
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM " + table).toInt(), markerLine - 1);
    }

    void endInSmallLettersIsATitle()
    {
        MastersSession s;
        seedTitles(s.db());
        auto *w = s.open<FRM_GNAD>("FRM_GNAD");
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->grid().text(3, 2), QStringLiteral("END"));
        w->grid().setText(3, 2, "end");
        w->grid().setText(3, 3, "3");
        w->grid().setText(4, 1, "END"); // END in the code column is data
        w->grid().setText(4, 2, "Baby");
        w->Command1->click();
        // An empty code is stored as one space and an empty number as 0, which is why Baby, typed
        // last without a number, sorts first.
        QCOMPARE(tableRows(s.db(), "SELECT GN_CODE, GN_NAME, GN_SL FROM GN_MAST ORDER BY GN_SL, GN_NAME"),
                 (QList<QStringList>{{"END", "Baby", "0"}, {"M", "Mr.", "1"}, {"F", "Mrs.", "2"}, {" ", "end", "3"}}));
    }

    void anEmptyTitleListGetsNoMarkerAndSavesNoBlankRows()
    {
        MastersSession s;
        s.db().exec("DELETE FROM GN_MAST"); // the starting titles removed
        auto *w = s.open<FRM_GNAD>("FRM_GNAD");
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->grid().lastFilledLine(), 0);
        // Row 0 is the heading row and column 2 the marker's column: with no titles loaded, END
        // must not overwrite the heading.
        QCOMPARE(w->grid().text(0, 2), QStringLiteral("DESC"));
        w->grid().setText(3, 1, "M");
        w->grid().setText(3, 2, "Mr.");
        w->Command1->click();
        QCOMPARE(tableRows(s.db(), "SELECT GN_CODE, GN_NAME, GN_SL FROM GN_MAST"), (QList<QStringList>{{"M", "Mr.", "0"}}));
    }

    void aTableLargerThanTheGridIsShownWholeAndSavedWhole()
    {
        MastersSession s;
        for (int i = 1; i <= 520; ++i)
            rows::insert(s.db(), "DSPECIMAN", {QStringLiteral("SPECIMEN %1").arg(i, 4, 10, QLatin1Char('0'))});
        auto *w = s.open<FRMSPD>("FRMSPD");
        QVERIFY(w->grid().lineCount() > 520);
        QCOMPARE(w->grid().text(520, 1), QStringLiteral("SPECIMEN 0520"));
        QCOMPARE(w->grid().text(521, 1), QString());
        QCOMPARE(w->grid().text(521, 0), QStringLiteral(" 521"));
        w->grid().setText(521, 1, "SPECIMEN 0521");
        w->Command1->click();
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSPECIMAN").toInt(), 521);
        QCOMPARE(s.messages().notes, QStringList{"SPECIMENS SAVED"});
    }

    void aFailedSaveKeepsTheGridAsTypedAndTheTableAsItWas_data() { PATHLAB_ENGINE_ROWS(); }
    // A save is all or nothing: one refused row must undo the rest, leave the window open with the
    // typed lines for another try, and show the error without the saved notice.
    void aFailedSaveKeepsTheGridAsTypedAndTheTableAsItWas()
    {
        QFETCH(QString, engine);
        MastersSession s(engine);
        seedDoctors(s.db());
        // The database refuses one doctor's row, after the others were written.
        if (engine == "postgres") {
            // PostgreSQL triggers call a function, so it is created first. RETURN NEW lets the
            // other rows through; a BEFORE trigger that returned null would silently skip them.
            s.db().exec("CREATE FUNCTION refuse_doctor() RETURNS trigger AS $$ BEGIN "
                        "IF NEW.dr_name = 'REFUSED' THEN RAISE EXCEPTION 'doctor refused'; END IF; RETURN NEW; END $$ "
                        "LANGUAGE plpgsql");
            s.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON DNMK FOR EACH ROW EXECUTE FUNCTION refuse_doctor()");
        } else {
            // In SQLite, ABORT undoes only the failing statement. Rows inserted earlier in the
            // same transaction stay until it is rolled back, so the table check below depends on
            // the save doing that.
            s.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON DNMK WHEN NEW.DR_NAME = 'REFUSED' "
                        "BEGIN SELECT RAISE(ABORT, 'doctor refused'); END");
        }
        auto *w = s.open<FRMDRE>("FRMDRE");
        QTRY_VERIFY(w->MF3->hasFocus());
        w->grid().setText(3, 2, "REFUSED");
        w->grid().setText(4, 2, "E. KHAN");
        w->Command1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(s.openings("FRMI"), 0);
        QCOMPARE(s.messages().shown.size(), 1);
        // Only the start of the message is compared, as the rest comes from the database and
        // differs by engine.
        QVERIFY(s.messages().shown.first().startsWith("DATA NOT SAVED : "));
        QVERIFY(s.messages().notes.isEmpty()); // nothing is said to be saved
        QCOMPARE(w->grid().text(3, 2), QStringLiteral("REFUSED"));
        QCOMPARE(w->grid().text(4, 2), QStringLiteral("E. KHAN"));
        // E. KHAN was a valid line after the refused one, yet must be absent too, while both
        // seeded doctors are still there.
        QCOMPARE(tableRows(s.db(), "SELECT DR_NAME FROM DNMK ORDER BY DR_NAME"),
                 (QList<QStringList>{{"A. RAO"}, {"B. DAS"}}));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included here,
// after the full class definition.
PATHLAB_TEST(GridMasterWindowTest)
#include "grid_master_window_test.moc"

/*
 * Drives the report window FRMRP with keys, focus changes and mouse clicks, then compares its
 * boxes, lists and result grid, the shared session fields and the messages shown with literal
 * expected values. Each test makes its own ReportSession, so nothing carries over from one test to
 * the next. Rows, settings and handed-over session fields a test depends on go in before the
 * window opens, because opening fills the lists and header. From there a test picks a day, enters
 * a reference and checks what was loaded. Focus moves and loads are mostly awaited with the QTRY
 * macros, since they may finish only once events have been processed.
 */
#include "common/dates.h"
#include "data/database.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Gives each table row as one string, its cells joined with a bar, so a whole list can be compared
// in one check that also covers row and column order.
QStringList dayListRows(QTableWidget *list)
{
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        // A cell that was never set has a null item; it counts as empty text, so the number of
        // bars in a row stays the same.
        for (int column = 0; column < list->columnCount(); ++column)
            cells << (list->item(row, column) ? list->item(row, column)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Texts come in list order, so a comparison fails on a wrong order as well as on a missing or
// repeated entry.
QStringList entries(QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

} // namespace

// Opening the report window, finding a bill through the day list, and
// loading it into the header and the result grid.
class FrmrpLoadTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the function with the _data suffix first and then runs the test once for each
    // row it added; QFETCH reads the engine name of the current row.
    void openingShowsTodaysBillsAndTheWindowsLists_data() { PATHLAB_ENGINE_ROWS() }
    void openingShowsTodaysBillsAndTheWindowsLists()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        // The day is read once and used both for the seeded bills and for every expected date text
        // below.
        const QDate today = QDate::currentDate();
        seedReports(s.db(), today);
        // The three handed-over fields are set before open(), and the checks below expect them in
        // the reference, name and doctor boxes although no bill has been loaded.
        s.session().CUR_REF_NO = QStringLiteral("9");
        s.session().CUR_NAME = QStringLiteral("HANDED OVER");
        s.session().CUR_DOCTOR = QStringLiteral("Dr. ARORA");
        s.context.settings.D_OTH_FLD_RPT = 1;
        s.context.settings.D_H_CHW = 5000;
        s.open();
        FRMRP &r = s.report();
        QTRY_VERIFY(r.TXTRDT->hasFocus());
        QCOMPARE(r.TXTRDT->text(), dates::toDisplay(today));
        QCOMPARE(r.txtcdt->text(), dates::toDisplay(today));
        QCOMPARE(r.TXTREF->text(), QStringLiteral("9"));
        QCOMPARE(r.txtname->text(), QStringLiteral("HANDED OVER"));
        QCOMPARE(r.TXTDR->text(), QStringLiteral("Dr. ARORA"));
        QVERIFY(r.MF2->isVisible());
        const QString date = dates::toDisplay(today);
        // The apostrophe in the name also checks that such a name comes through the database and
        // the day list unchanged.
        QCOMPARE(dayListRows(r.MF2), (QStringList{"7|" + date + "|ASHA D'SOUZA", "8|" + date + "|ASHA D'SOUZA",
                                                  "9|" + date + "|RAVI KUMAR"}));
        QCOMPARE(r.MF2->horizontalHeaderItem(0)->text(), QStringLiteral("REF. NO"));
        GridCellEditor &grid = r.resultGrid().editor();
        QCOMPARE(grid.text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid.text(239, 0), QStringLiteral(" 239"));
        QCOMPARE(QStringList({grid.text(0, 1), grid.text(0, 2), grid.text(0, 3), grid.text(0, 4)}),
                 (QStringList{"DESCRIPTION", "METHOD", "VALUE", "NORMAL VALUE"}));
        QCOMPARE(entries(r.List6), (QStringList{"BLOOD", "SERUM", "URINE"}));
        QCOMPARE(entries(r.DLIST), (QStringList{" ", "ARORA", "BOSE", "SEN"}));
        // The titles end in a blank, and the title box is compared with that blank too, as in
        // "Mrs. ". Trimming the entries would break both checks.
        QCOMPARE(entries(r.List1), (QStringList{" ", "Mr. ", "Mrs. ", "Miss ", "Mohd. ", "Baby ", "Master "}));
        // The element type is spelled out because the widgets are of different classes. The object
        // name is given as the message, so a failure tells which one was showing.
        for (QWidget *hidden : std::initializer_list<QWidget *>{r.List1, r.List2, r.List3, r.List6, r.DLIST, r.TEXT2,
                                                                 r.txts, r.TXTRDTW, r.CMDEXTR})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        const Session &session = s.session();
        QCOMPARE(session.DOCTOR1_LINE[1], QStringLiteral("DR. A. MEHTA"));
        QCOMPARE(session.DOCTOR1_LINE[3], QStringLiteral(" "));
        QCOMPARE(session.LAB_INCHARGE_LINE, QStringLiteral("LAB IN CHARGE"));
        QCOMPARE(session.BP_REMARK[4], QStringLiteral("None found"));
        QVERIFY(session.OVERTYPE);
        QCOMPARE(r.LBL_EXFL->text(), QStringLiteral("UHID"));
        // A twip is 1/1440 inch, so at 96 dpi 4000 twips come to about 267 pixels and 4400 to
        // about 293. Using the same conversion here keeps the check independent of the screen's
        // resolution.
        QCOMPARE(r.RLIST->height(), FormBase::twipsToPixels(4000, r.logicalDpiY()));
        QCOMPARE(r.CMDOK->y(), FormBase::twipsToPixels(4400, r.logicalDpiY()));
        QCOMPARE(r.P_FILE->text(), s.context.settings.D_DATA_FL);
    }

    // The rows a deleted or cleared bill saved under the same reference and
    // day (another bill number) are never read for the bill loaded: none of
    // its results fills a line, nor its age or title the header.
    void anotherBillsSavedRowsAreNotRead_data() { PATHLAB_ENGINE_ROWS() }
    void anotherBillsSavedRowsAreNotRead()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        // The values 16 and 45 differ from the defaults 14 and 10, so a row wrongly taken from
        // bill 99 would show up in the checks below.
        report_fixture::addSaved(s.db(), {.testCode = "101", .description = "HAEMOGLOBIN", .value = "16", .bill = 99});
        report_fixture::addSaved(s.db(), {.testCode = "102", .description = "ESR", .value = "45", .bill = 99});
        s.seedAndOpen();
        s.loadBill();
        FRMRP &r = s.report();
        // section() with 0 and 2 keeps the first three fields: description, method and value.
        QCOMPARE(s.row(3).section(QLatin1Char('|'), 0, 2), QStringLiteral("HAEMOGLOBIN|AUTO|14"));
        QCOMPARE(s.row(9).section(QLatin1Char('|'), 0, 2), QStringLiteral("ESR|AUTO|10"));
        // Saved rows from the same helper bring age 35 and title "Ms. ", as
        // savedResultsTakeThePlaceOfTheDefaults shows; 34 and "Mrs. " therefore prove that the
        // header came from the bill itself.
        QCOMPARE(r.txtage->text(), QStringLiteral("34"));
        QCOMPARE(r.txtmr->text(), QStringLiteral("Mrs. "));
        QCOMPARE(r.TXTSPECI->text(), QString());
    }

    // Keys typed on the day list pick the line of exactly the reference
    // typed, and Enter hands it to the reference box; where no line has it,
    // Enter hands nothing over and the person is told that the day has no
    // bill of it, though a line's reference begins with it. Arrow keys still
    // pick lines, and Backspace takes back the last key typed. Steps: keys
    // typed, or {Down} and {Backspace}.
    void aReferenceTypedOnTheDayListPicksItsOwnBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("handed"); // the reference box after Enter; empty: nothing handed over
        QTest::addColumn<QStringList>("told");
        // The date in the message is fixed because the test below always types 05032026 as the
        // day.
        const auto noBill = [](const QString &reference) {
            return QStringList{QStringLiteral("NO BILL HAS REF NO %1 OF 05/03/2026.").arg(reference)};
        };
        struct Case
        {
            const char *name;
            QStringList steps;
            const char *handed;
            QStringList told;
        };
        // The references on the list are 7, 8, 9, 110 and 11. Typing 1 matches none of them
        // exactly although two begin with it, so nothing may be handed over. Typing 99 and then
        // Backspace leaves 9, which is on the list. Typing 8 and then the down arrow moves on to
        // the next line, 9.
        const QList<Case> cases{
            {"a reference on the list", {"9"}, "9", {}},
            {"a reference beginning another", {"11"}, "11", {}},
            {"the reference another begins with", {"110"}, "110", {}},
            {"a reference on no line", {"116"}, "", noBill("116")},
            {"the beginning of references, itself on no line", {"1"}, "", noBill("1")},
            {"a reference typed, then an arrow", {"8", "{Down}"}, "9", {}},
            {"a reference on no line, then Backspace", {"99", "{Backspace}"}, "9", {}},
        };
        // Every case runs on every engine, and the row name carries both, so a failure can be
        // traced to its pair.
        for (const QString &engine : test_databases::engines())
            for (const Case &c : cases)
                QTest::addRow("%s, %s", qPrintable(engine), c.name)
                    << engine << c.steps << QString(c.handed) << c.told;
    }
    void aReferenceTypedOnTheDayListPicksItsOwnBill()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, steps);
        QFETCH(QString, handed);
        ReportSession s(engine);
        using report_fixture::addSales;
        // Reference 110 goes in before 11 and has the lower bill number, so a search that stops at
        // the first line beginning with 11 could land on the wrong bill.
        addSales(s.db(), {.bill = 20, .reference = "110", .item = "ESR", .testCode = "102", .name = "GOPAL DAS"});
        addSales(s.db(), {.bill = 21, .reference = "11", .item = "ESR", .testCode = "102", .name = "HARI PAL"});
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.enterDate(QStringLiteral("05032026"));
        QTRY_VERIFY(r.MF2->hasFocus());
        // Three seeded bills and the two added above.
        QCOMPARE(r.MF2->rowCount(), 5);
        // Kept to show that a refused Enter leaves the reference box as it was.
        const QString before = r.TXTREF->text();
        for (const QString &step : steps) {
            if (step == "{Down}")
                QTest::keyClick(r.MF2, Qt::Key_Down);
            else if (step == "{Backspace}")
                QTest::keyClick(r.MF2, Qt::Key_Backspace);
            else
                QTest::keyClicks(r.MF2, step);
        }
        // The line picked is the one of the reference typed, in red; none where no line has it.
        const int picked = r.MF2->currentRow();
        // The current row is -1 when no line is picked. That counts as empty text here, which is
        // also how the cases write "nothing handed over", so one comparison serves both outcomes.
        QCOMPARE(picked >= 0 ? r.MF2->item(picked, 0)->text() : QString(), handed);
        if (picked >= 0)
            QCOMPARE(r.MF2->item(picked, 0)->background().color(), FormBase::FocusRed);
        QTest::keyClick(r.MF2, Qt::Key_Return);
        // QTEST compares with the "told" column of the current row; where the reference was found
        // that list is empty, so no message at all may have been shown.
        QTEST(s.messages().shown, "told");
        // After a refusal the focus stays on the list for another try, and no line may be left red
        // as if it were picked.
        if (handed.isEmpty()) {
            QVERIFY(r.MF2->hasFocus());
            QCOMPARE(r.TXTREF->text(), before);
            for (int row = 0; row < r.MF2->rowCount(); ++row)
                QCOMPARE(r.MF2->item(row, 0)->background().color(), FormBase::White);
            return;
        }
        // The reference has to arrive both in the box and in the session field that other code
        // reads.
        QTRY_VERIFY(r.TXTREF->hasFocus());
        QCOMPARE(r.TXTREF->text(), handed);
        QCOMPARE(s.session().CUR_REF_NO, handed);
    }

    // The road: a day typed, a bill picked in the day list and loaded.
    void aBillPickedFromTheDayListIsLoaded_data() { PATHLAB_ENGINE_ROWS() }
    void aBillPickedFromTheDayListIsLoaded()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        s.context.settings.D_NM_ED = 1;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.enterDate(QStringLiteral("05032026"));
        QTRY_VERIFY(r.MF2->hasFocus());
        QCOMPARE(r.MF2->rowCount(), 3);
        // The first line is picked as soon as the list gets the focus, so Enter without typing
        // takes reference 7.
        QCOMPARE(r.MF2->item(0, 0)->background().color(), FormBase::FocusRed);
        QTest::keyClick(r.MF2, Qt::Key_Return);
        QTRY_VERIFY(r.TXTREF->hasFocus());
        QCOMPARE(r.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(s.session().CUR_REF_NO, QStringLiteral("7"));
        // Picking only hands the reference over; it takes this second Enter, in the reference box,
        // to load the bill and move on to the grid.
        QTest::keyClick(r.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(r.MF3->hasFocus());

        QVERIFY(!r.MF2->isVisible());
        QCOMPARE(r.txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(r.txtmr->text(), QStringLiteral("Mrs. "));
        QCOMPARE(r.txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(r.TXTDR->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(r.TXTINV->text(), QStringLiteral("CBC,LFT"));
        QCOMPARE(r.TXTCARD->text(), QStringLiteral("U-9"));
        QCOMPARE(r.txtmob->text(), QStringLiteral("9830012345"));
        QCOMPARE(r.TXTBILL->text(), QStringLiteral("15"));
        QVERIFY(!r.TXTBILL->isEnabled());
        QCOMPARE(r.txtdue->text(), QStringLiteral("150"));
        QCOMPARE(r.T_DUE_AMT_BL, 150);
        QCOMPARE(r.CTM, QStringLiteral("10:15:30"));
        QCOMPARE(r.TXT_MSG->toPlainText(),
                 QStringLiteral("Hi ASHA D'SOUZA Your Final Pathology Report with Lab No./Ref. No. 7  is Ready Please "
                                "Collect Your Report"));
        // A row is written as 13 fields, grid columns 1 to 13. In a result line, field 3 is the
        // value, field 8 the test code, field 10 the line within the test and field 12 the test's
        // place in the bill: 1 for CBC, 2 for ESR. Field 13 is the mark, empty as long as nothing
        // was saved.
        QCOMPARE(s.row(1), QStringLiteral("HAEMATOLOGY||||||SP||1||1||"));
        QCOMPARE(s.row(3), QStringLiteral("HAEMOGLOBIN|AUTO|14|13-17| |g/dl| |101|G101|1|Single|1|"));
        QCOMPARE(s.row(4), QStringLiteral("RBC|AUTO|4.5|4-6|RBC|mill/cumm| |101|G101|2|Single|1|"));
        QCOMPARE(s.row(7), QStringLiteral("BLOOD REPORT||||||SP||1||2||"));
        QCOMPARE(s.row(9), QStringLiteral("ESR|AUTO|10|0-20| |mm/hr| |102|G102|1|Single|2|"));
        QCOMPARE(s.row(12), QStringLiteral("END||||||||||||"));
        // The cursor waits in column 3, the value column, so typing can start at once.
        QCOMPARE(r.resultGrid().editor().currentRow(), 1);
        QCOMPARE(r.resultGrid().editor().currentColumn(), 3);
        QCOMPARE(entries(r.RLIST), (QStringList{"CBC :   1 101", "ESR :   1 102"}));
        // The entry carries its test code as user data, so the code need not be cut out of the
        // padded text.
        QCOMPARE(r.RLIST->item(1)->data(Qt::UserRole).toString(), QStringLiteral("102"));
        QCOMPARE(s.session().PICK_TEXT, QStringLiteral("ESR"));
        QVERIFY(r.txtname->isEnabled());
        // QVERIFY leaves the test when it fails, so the next line never reads through an empty
        // loadedBill().
        QVERIFY(r.loadedBill());
        QCOMPARE(r.loadedBill()->billNumber, 15);

        // Left and opened again: the handed-over header, nothing else of the
        // bill, and leaving the reference box loads it again.
        QTest::mouseClick(r.Command4, Qt::LeftButton);
        // Leaving hides the window without destroying it. The reference r stays valid across the
        // next open(), which therefore has to clear what the earlier bill left behind.
        QVERIFY(!r.isVisible());
        s.open();
        QCOMPARE(r.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(r.txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        for (QLineEdit *box : {r.TXTBILL, r.txtdue, r.txtmob, r.TXTINV, r.TXTCARD})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(r.TXT_MSG->toPlainText(), QStringLiteral("TYPE YOUR MESSAGE"));
        QCOMPARE(r.RLIST->count(), 0);
        QCOMPARE(s.row(3), QStringLiteral("||||||||||||"));
        QVERIFY(!r.loadedBill());
        s.loadBill();
        QCOMPARE(s.row(3), QStringLiteral("HAEMOGLOBIN|AUTO|14|13-17| |g/dl| |101|G101|1|Single|1|"));
    }

    // A bill with a saved report shows the saved results, marks and header.
    void savedResultsTakeThePlaceOfTheDefaults_data() { PATHLAB_ENGINE_ROWS() }
    void savedResultsTakeThePlaceOfTheDefaults()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        // Only the first of the two saved lines is marked, so the checks can tell a mark that was
        // read from one put on every line. Test 102 gets no saved row.
        report_fixture::addSaved(s.db(), {.testCode = "101", .description = "HAEMOGLOBIN", .value = "11.2", .mark = 1,
                                          .normalRange = "13-17", .specimen = "BLOOD", .card = "CARD 4"});
        report_fixture::addSaved(s.db(), {.testCode = "101", .lineCode = 2, .description = "RBC", .value = "5.1",
                                          .normalRange = "4-6", .unit = "mill/cumm", .specimen = "BLOOD",
                                          .card = "CARD 4"});
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        // The last field is 1 for the marked line and 0 for the saved but unmarked one; a line
        // without a saved result has it empty.
        QCOMPARE(s.row(3), QStringLiteral("HAEMOGLOBIN|SAVED METHOD|11.2|13-17| |g/dl| |101|G101|1|Single|1|1"));
        QCOMPARE(s.row(4), QStringLiteral("RBC|SAVED METHOD|5.1|4-6|RBC|mill/cumm| |101|G101|2|Single|1|0"));
        QVERIFY(r.resultGrid().isMarked(3, 3));
        QVERIFY(!r.resultGrid().isMarked(4, 3));
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("BLOOD"));
        QCOMPARE(r.txtmr->text(), QStringLiteral("Ms. "));
        QCOMPARE(s.session().CUR_TITLE, QStringLiteral("Ms. "));
        QCOMPARE(r.txtage->text(), QStringLiteral("35"));
        QCOMPARE(r.TXTCARD->text(), QStringLiteral("CARD 4"));

        // Another bill then has no mark left over on its rows.
        s.enterReference(QStringLiteral("9"));
        // Waiting for the new bill number makes sure the load is done before the grid is looked
        // at.
        QTRY_COMPARE(r.TXTBILL->text(), QStringLiteral("17"));
        // Row 3 carried the mark of the earlier bill and is filled again by this one, so a mark
        // that was not cleared would show on ESR.
        for (int row = 1; row <= 6; ++row)
            QVERIFY(!r.resultGrid().isMarked(row, 3));
        // ESR stands on row 3 with place 1 because it is the first test of this bill; in bill 7 it
        // came second, on row 9 with place 2.
        QCOMPARE(s.row(3), QStringLiteral("ESR|AUTO|10|0-20| |mm/hr| |102|G102|1|Single|1|"));
    }

    // A cancelled bill is refused; a reference of another day loads nothing.
    void aCancelledBillIsRefused_data() { PATHLAB_ENGINE_ROWS() }
    void aCancelledBillIsRefused()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        // Bill 7 is loaded first so that a refusal can be seen to leave its lines and header
        // untouched.
        const QString before = s.row(3);

        s.enterReference(QStringLiteral("8"));
        QTRY_COMPARE(s.messages().shown, QStringList{"THIS BILL IS CANCELLED , YOU CAN NOT PRINT REPORT"});
        QCOMPARE(s.row(3), before);
        QCOMPARE(r.TXTBILL->text(), QStringLiteral("15"));
        QCOMPARE(r.txtname->text(), QStringLiteral("ASHA D'SOUZA"));

        // This reference is passed over in silence: bill 7 stays loaded and the count of messages
        // remains at the one for the cancelled bill.
        s.enterReference(QStringLiteral("70"));
        QCOMPARE(s.row(3), before);
        QCOMPARE(r.loadedBill()->reference, QStringLiteral("7"));
        QCOMPARE(s.messages().shown.size(), 1);
    }

    // Leaving the reference box again loads nothing new; results typed and
    // not saved are given up only when the person says so.
    void typedResultsAreNotLostByLeavingTheReference_data() { PATHLAB_ENGINE_ROWS() }
    void typedResultsAreNotLostByLeavingTheReference()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        QTRY_VERIFY(r.MF3->hasFocus());
        r.resultGrid().editor().setCurrentCell(3, 3);
        // The first key, typed on the grid, opens the edit box TEXT2, and the rest go into that
        // box. The digits 1 and 6 give 16, not 1416, so typing replaces the old value instead of
        // adding to it.
        QTest::keyClicks(r.MF3, "1");
        QTRY_VERIFY(r.TEXT2->hasFocus());
        QTest::keyClicks(r.TEXT2, "6");
        QTest::keyClick(r.TEXT2, Qt::Key_Return);
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16")); // a new value over the default 14
        const QString typed = r.resultGrid().text(3, 3);

        // The same reference again: nothing is reloaded, nothing asked.
        s.enterReference(QStringLiteral("7"));
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(r.resultGrid().text(3, 3), typed);
        QVERIFY(s.messages().questions.isEmpty());

        // Another reference: asked; No keeps the bill and puts its reference back.
        s.messages().answer(false);
        // The answer is set before the key that raises the question, so it is ready when the
        // window asks.
        s.enterReference(QStringLiteral("9"));
        QTRY_COMPARE(s.messages().questions.size(), 1);
        QCOMPARE(r.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(r.resultGrid().text(3, 3), typed);
        QCOMPARE(r.TXTBILL->text(), QStringLiteral("15"));

        // Yes loads the other bill.
        s.messages().answer(true);
        s.enterReference(QStringLiteral("9"));
        QTRY_COMPARE(r.TXTBILL->text(), QStringLiteral("17"));
        // The questions add up over the whole test: one answered No, one answered Yes.
        QCOMPARE(s.messages().questions.size(), 2);
        QCOMPARE(s.row(3), QStringLiteral("ESR|AUTO|10|0-20| |mm/hr| |102|G102|1|Single|1|"));
    }

    // After F7 the window opens with a blank date: an empty day list, the
    // rest of the opening done all the same; closing and opening again starts afresh.
    void aBlankDateStillOpensTheWholeWindow_data() { PATHLAB_ENGINE_ROWS() }
    void aBlankDateStillOpensTheWholeWindow()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        seedReports(s.db(), QDate::currentDate());
        s.open();
        FRMRP &r = s.report();
        QCOMPARE(r.MF2->rowCount(), 3);
        s.focus(r.TXTRDT);
        QTest::keyClick(r.TXTRDT, Qt::Key_F7);
        // QCOMPARE needs both sides to have the same type, hence the cast of the plain 0.
        QCOMPARE(s.session().SESSION_START, qint16(0));
        // A blank date still shows its two separators, so it is not an empty string.
        QCOMPARE(r.TXTRDT->text(), QStringLiteral("//"));
        s.enterReference(QStringLiteral("7"));
        QTRY_VERIFY(r.MF3->hasFocus());
        QVERIFY(!r.loadedBill()); // no date, no bill

        // Focus given by code must not close the window; only the click that follows does.
        r.Command4->setFocus(Qt::OtherFocusReason); // not the person's move: nothing happens
        QVERIFY(r.isVisible());
        QTest::mouseClick(r.Command4, Qt::LeftButton);
        QVERIFY(!r.isVisible());
        QCOMPARE(s.opened.value("FRMI"), 1);
        // The row is deleted while the window is hidden. List6 can lack URINE afterwards only if
        // opening reads the table again instead of keeping the old entries.
        s.context.main().exec("DELETE FROM DSPECIMAN WHERE DSP_NAME = 'URINE'");

        s.open();
        // The blank report date is kept across closing and opening, while txtcdt still gets
        // today's date.
        QCOMPARE(r.TXTRDT->text(), QStringLiteral("//"));
        QCOMPARE(r.txtcdt->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(r.MF2->rowCount(), 0);
        QCOMPARE(r.MF2->horizontalHeaderItem(0)->text(), QString());
        QCOMPARE(entries(r.List6), (QStringList{"BLOOD", "SERUM"}));
        // Four entries, the blank one and three doctors, as at a first opening: the list is
        // refilled, not added to.
        QCOMPARE(entries(r.DLIST).size(), 4);
        QCOMPARE(r.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(r.resultGrid().text(1, 1), QString());
        // A date typed now lists that day, and the handed-over reference loads on leaving.
        s.enterDate(dates::toDisplay(QDate::currentDate()).remove(QLatin1Char('/')));
        // The separators are taken out of the typed date because enterDate() is given digits
        // alone, as in 05032026.
        QTRY_COMPARE(r.MF2->rowCount(), 3);
        s.enterReference(QStringLiteral("7"));
        QTRY_COMPARE(r.TXTBILL->text(), QStringLiteral("15"));
    }

    // The grid grows to what a long bill holds.
    void theGridGrowsToALongBill()
    {
        ReportSession s;
        // The 298 added lines go in as one transaction, which must be committed before the window
        // opens and reads them.
        Transaction tx(s.db());
        for (int line = 3; line <= 300; ++line)
            report_fixture::addLine(s.db(), "CBC", "101", line, {QStringLiteral("LINE %1").arg(line), "", "", " ", " ", " "});
        tx.commit();
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        // In the short bill the last CBC line is on row 4 and END on row 12, eight rows further.
        // Here the last CBC line is on row 302, so END needs row 310, beyond the 239 lines checked
        // on opening.
        QVERIFY(r.resultGrid().lineCount() >= 310);
        QCOMPARE(r.resultGrid().text(302, 1), QStringLiteral("LINE 300"));
        // Rows added by growing must be numbered as well, in the same form as the first ones.
        QCOMPARE(r.resultGrid().text(302, 0), QStringLiteral(" 302"));
    }

    // Escape asks; No changes nothing, Yes leaves through QUIT, closing the
    // report list and the utilities when the report list opened the window.
    void theEscapeQuestion_data() { PATHLAB_ENGINE_ROWS() }
    void theEscapeQuestion()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        // Both windows are shown first, so that finding them hidden at the end proves that leaving
        // closed them.
        s.context.windows.show("FRMRPL");
        s.context.windows.show("FRMUT");
        s.session().FROM_REPORT_LIST = true;
        s.open();
        FRMRP &r = s.report();
        s.focus(r.TXTREF);
        // Unfinished text in the box shows that answering No leaves the typing as well as the
        // focus alone.
        QTest::keyClicks(r.TXTREF, "12");
        s.messages().answer(false);
        QTest::keyClick(r.TXTREF, Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
        QVERIFY(r.TXTREF->hasFocus());
        QCOMPARE(r.TXTREF->text(), QStringLiteral("12"));

        s.messages().answer(true);
        QTest::keyClick(r.TXTREF, Qt::Key_Escape);
        // Checked without waiting: QUIT turns red on the Yes itself, while the hiding of the
        // window is awaited on the next line.
        QCOMPARE(backgroundOf(r.Command4), FormBase::FocusRed);
        QTRY_VERIFY(!r.isVisible());
        QVERIFY(!s.context.windows.existing("FRMRPL")->isVisible());
        QVERIFY(!s.context.windows.existing("FRMUT")->isVisible());
        // The flag is cleared on leaving; left set, it would make a later opening look as if it
        // came from the report list.
        QVERIFY(!s.session().FROM_REPORT_LIST);
        QVERIFY(s.context.windows.existing("FRMI")->isVisible());
    }
};

// Q_OBJECT stands in a .cpp file here, so the generated moc code has to be included after the
// class, as the last line does.
PATHLAB_TEST(FrmrpLoadTest)
#include "frmrp_load_test.moc"

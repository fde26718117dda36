#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "output/print/preview_window.h"
#include "output/layouts/report_layout.h"
#include "output/print/report_output.h"
#include "reports/leaving.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "reports/saved_report_watch.h"
#include "reports/shared/report_list_search.h"
#include "reports/output/report_print_runs.h"
#include "reports/shared/report_windows.h"
#include "reports/saved/report_work_tables.h"
#include "reports/saved/saved_results_write.h"
#include "reports/results/frmrp_output_session.h"
#include "support/pdf_text.h"
#include "support/pdf_words.h"
#include "support/print_queue.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "ui/grid_cell_editor.h"
#include "ui/output_services.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <optional>

using namespace frmrp_output;

// Saving the report from the report window, by keyboard: what is saved, what
// another desk saved meanwhile, and leaving typed results.
class FrmrpSaveTest : public QObject
{
    Q_OBJECT

private slots:
    // A bill of 1 February 2024 loaded, the date typed after Home over the
    // date box: PRINT saves the report on the date typed, or refuses it and
    // saves nothing.
    void theReportIsSavedOnTheDateTyped_data() { typed_dates::addRows(typed_dates::Box::MaskedShowingToday, true); }
    void theReportIsSavedOnTheDateTyped()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        ReportSession s(engine);
        layoutSettings(s);
        s.seedAndOpen(QDate(2024, 2, 1));
        FRMRP &r = s.report();
        s.enterDate(QStringLiteral("01022024"));
        s.enterReference(QStringLiteral("7"));
        QTRY_VERIFY(r.loadedBill());
        typeResult(s, 3, "16");
        r.TXTRDT->setText(dates::toDisplay(QDate::currentDate()));
        typed_dates::type(r.TXTRDT, typed);
        pressPrint(s);
        const QString days = QStringLiteral("SELECT DISTINCT REC_DT FROM PER_DT WHERE REF_NO = 7");
        if (!date.isValid()) {
            QCOMPARE(s.messages().shown, QStringList{typed_dates::refusal(QStringLiteral("REPORT DATE"), farYear)});
            QTRY_VERIFY(r.TXTRDT->hasFocus());
            QVERIFY(!s.db().firstRow(days));
            return;
        }
        QTRY_VERIFY(r.Frame1->isVisible());
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(dates::fromIso(s.db().scalar(days).toString()), std::optional<QDate>(date));
    }

    // The saved results carry the type of the report loaded, even after
    // another window put its own name into PICK_TEXT; the report list shows
    // each saved test under its own name, not under that type.
    void theSavedReportCarriesItsOwnType_data() { PATHLAB_ENGINE_ROWS() }
    void theSavedReportCarriesItsOwnType()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        s.seedAndOpen();
        s.loadBill();
        s.session().PICK_TEXT = QStringLiteral("CONFIGURATION"); // as the utilities list leaves it
        typeResult(s, 3, "16");
        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        QCOMPARE(s.db().scalar("SELECT COUNT(DISTINCT PAD) FROM PER_DT WHERE REF_NO = 7").toInt(), 1);
        QCOMPARE(s.db().scalar("SELECT PAD FROM PER_DT WHERE REF_NO = 7").toString(), QStringLiteral("ESR"));
        const report_list_search::Result listed =
            report_list_search::find(s.db(), report_list_search::By::Reference, QStringLiteral("7"));
        QStringList tests; // of the lines under the report group's head
        bool reportGroup = false;
        for (const QStringList &line : listed.lines) {
            if (reportGroup)
                tests << line.at(3);
            reportGroup = reportGroup || line.at(2) == QLatin1String("REPORT DETAILS");
        }
        QCOMPARE(tests, (QStringList{"CBC", "ESR"}));
    }

    // Another desk saves the report after this window loaded it: PRINT asks
    // before replacing it, and No keeps the other desk's report and prints
    // nothing; Yes stores this window's results.
    void aReportSavedOnAnotherDeskIsReplacedOnlyWhenAsked_data() { PATHLAB_ENGINE_ROWS() }
    void aReportSavedOnAnotherDeskIsReplacedOnlyWhenAsked()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        saveOnAnotherDesk(s, QStringLiteral("12.2"));
        const QString stored = QStringLiteral("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'");
        QCOMPARE(s.db().scalar(stored).toString(), QStringLiteral("12.2"));
        typeResult(s, 3, "11.1");
        pressPrint(s); // answered No
        QTRY_COMPARE(s.messages().questions,
                     QStringList{"THE REPORT OF THIS BILL WAS SAVED ON ANOTHER DESK AFTER IT WAS LOADED HERE. REPLACE IT ?"});
        QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
        QVERIFY(!r.Frame1->isVisible());
        QCOMPARE(s.db().scalar(stored).toString(), QStringLiteral("12.2"));
        s.focus(r.CMDOK);
        QTest::keyClick(r.CMDOK, Qt::Key_Return); // nothing saved here: nothing put out
        QCOMPARE(run.calls, 0);

        s.messages().answer(true);
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        QCOMPARE(s.db().scalar(stored).toString(), QStringLiteral("11.1"));
        pressPrint(s); // its own save now: no question
        QCOMPARE(s.messages().questions.size(), 2);
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(run.calls, 1);
        QVERIFY(printedTexts(s).contains("11.1"));
    }

    // Results typed and not saved are left only when the person says so,
    // whichever way the window is left; saved ones are left without a
    // question, and so are they after Yes to the Escape question.
    void typedResultsAreLeftOnlyWhenAsked_data() { leaving::addWays(); }
    void typedResultsAreLeftOnlyWhenAsked()
    {
        QFETCH(QString, way);
        ReportSession s;
        layoutSettings(s);
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeResult(s, 3, "16");
        leaving::leaveBy(r, way); // answered No
        QTRY_COMPARE(s.messages().questions, QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QVERIFY(r.isVisible());
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16"));
        QCOMPARE(s.opened["FRMI"], 0);
        s.messages().answer(true);
        leaving::leaveBy(r, way);
        QTRY_VERIFY(!r.isVisible());
        QCOMPARE(s.opened["FRMI"], 1);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT WHERE TEST_V = '16'").toInt(), 0);

        // Saved by PRINT: left without a question.
        s.open();
        s.loadBill();
        typeResult(s, 3, "17");
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        leaving::leaveBy(r, way);
        QTRY_VERIFY(!r.isVisible());
        QCOMPARE(s.messages().questions.size(), 2);

        // Yes to the Escape question leaves without a second question; with
        // results typed and not saved, Enter alone answers it No.
        s.open();
        s.loadBill();
        typeResult(s, 3, "18");
        s.messages().answer(true);
        s.focus(r.TXTREF);
        QTest::keyClick(r.TXTREF, Qt::Key_Escape);
        QTRY_VERIFY(!r.isVisible());
        QCOMPARE(s.messages().questions.last(), QStringLiteral("DO WANT TO QUIT "));
        QCOMPARE(s.messages().questionsDefaultNo.last(), QStringLiteral("DO WANT TO QUIT "));
        QCOMPARE(s.messages().questions.size(), 3);
    }

    // A result typed and left open, no Enter: PRINT and PRINT PREVIEW take
    // it into its line, marked by its range, and save it as shown.
    void aResultLeftOpenIsSavedAsShown_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        for (const QString &engine : test_databases::engines())
            for (bool preview : {false, true})
                QTest::addRow("%s, %s", qPrintable(engine), preview ? "PRINT PREVIEW" : "PRINT") << engine << preview;
    }
    void aResultLeftOpenIsSavedAsShown()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        ReportSession s(engine);
        layoutSettings(s);
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        s.focus(r.MF3);
        r.resultGrid().editor().setCurrentCell(3, 3);
        QTest::keyClicks(r.MF3, "2");
        QTRY_VERIFY(r.TEXT2->hasFocus());
        QTest::keyClicks(r.TEXT2, "5");
        QTest::mouseClick(preview ? r.Command6 : r.Command1, Qt::LeftButton);
        QTRY_VERIFY(r.Frame1->isVisible());
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QVERIFY(!r.TEXT2->isVisible());
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("25"));
        QVERIFY(r.resultGrid().isMarked(3, 3)); // above 10-20
        QCOMPARE(s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString(),
                 QStringLiteral("25"));
    }

    // The report list hands over another bill while results typed here are
    // not saved: they are given up only when the person says so.
    void anotherBillFromTheReportListAsksFirst()
    {
        ReportSession s;
        layoutSettings(s);
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeResult(s, 3, "16");
        report_windows::handOverLine(s.session(), QStringLiteral("9"), QStringLiteral("RAVI KUMAR"),
                                     report_list_search::Bill{QDate(2026, 3, 5), 17}, std::nullopt);
        s.session().FROM_REPORT_LIST = true;
        r.open(); // answered No
        QCOMPARE(s.messages().questions,
                 QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. LOAD ANOTHER BILL AND LEAVE THEM ?"});
        QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
        QCOMPARE(r.loadedBill()->billNumber, 15);
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16"));
        s.messages().answer(true);
        r.open();
        QCOMPARE(r.loadedBill()->billNumber, 17);
        QCOMPARE(r.txtname->text(), QStringLiteral("RAVI KUMAR"));
    }

    // References start again each day: bill 14 (reference 7, yesterday,
    // YESTERDAY ANIL) beside today's bill 15 (reference 7, ASHA D'SOUZA),
    // whose results are saved today. Enter on ANIL's line of the report list
    // loads his bill with its own date and his results, never hers; what is
    // typed is saved to his bill alone, and Enter in the reference box keeps
    // his bill.
    void aLineOpensItsBillWhenItsReferenceIsBilledAgainToday_data() { PATHLAB_ENGINE_ROWS() }
    void aLineOpensItsBillWhenItsReferenceIsBilledAgainToday()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        const QDate today = QDate::currentDate();
        const QDate yesterday = today.addDays(-1);
        seedReports(s.db(), today);
        report_fixture::addSales(s.db(), {.bill = 14, .date = yesterday, .item = "CBC", .testCode = "101",
                                          .lineCode = "1", .name = "YESTERDAY ANIL", .title = "Mr. ", .age = "40",
                                          .ageSex = "Yrs./M"});
        s.open();
        FRMRP &r = s.report();
        s.enterDate(dates::toDisplay(today).remove(QLatin1Char('/')));
        s.enterReference(QStringLiteral("7"));
        QTRY_VERIFY(r.loadedBill());
        QCOMPARE(r.txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        typeResult(s, 3, "16");
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        const QString hers = QStringLiteral("SELECT TEST_V FROM PER_DT WHERE BILL_NO = 15 AND T_CODE = 1 AND TS_CODE = '101'");
        QCOMPARE(s.db().scalar(hers).toString(), QStringLiteral("16"));

        report_windows::handOverLine(s.session(), QStringLiteral("7"), QStringLiteral("YESTERDAY ANIL"),
                                     report_list_search::Bill{yesterday, 14},
                                     report_list_search::patientOf(s.db(), {yesterday, 14}));
        s.session().FROM_REPORT_LIST = true;
        r.open();
        QCOMPARE(s.messages().questions, QStringList());
        QVERIFY(r.loadedBill());
        QCOMPARE(r.loadedBill()->billNumber, 14);
        QCOMPARE(r.txtname->text(), QStringLiteral("YESTERDAY ANIL"));
        QCOMPARE(r.TXTRDT->text(), dates::toDisplay(yesterday));
        QCOMPARE(r.TXTBILL->text(), QStringLiteral("14"));
        int haemoglobin = 0;
        for (int row = 1; row <= r.resultGrid().lineCount() && !haemoglobin; ++row)
            if (r.resultGrid().text(row, 1) == QLatin1String("HAEMOGLOBIN"))
                haemoglobin = row;
        QVERIFY(haemoglobin > 0);
        QCOMPARE(r.resultGrid().text(haemoglobin, 3), QStringLiteral("14")); // the test's own value, not hers

        typeResult(s, haemoglobin, "12");
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(s.db().scalar("SELECT TEST_V || '|' || REC_DT || '|' || P_NAME FROM PER_DT WHERE BILL_NO = 14 AND T_CODE = 1")
                     .toString(),
                 "12|" + dates::toIso(yesterday) + "|YESTERDAY ANIL");
        QCOMPARE(s.db().scalar(hers).toString(), QStringLiteral("16"));

        s.focus(r.TXTREF);
        QTest::keyClick(r.TXTREF, Qt::Key_Return);
        QCOMPARE(r.loadedBill()->billNumber, 14);
        QCOMPARE(r.txtname->text(), QStringLiteral("YESTERDAY ANIL"));
    }

    // Desk A saves 11.1, desk B then saves 12.2 over it, and desk A presses
    // SELECT ALL and OK: A's values, no longer the stored ones, are never
    // printed. A is told and asked to load the stored report: Yes shows
    // 12.2, which then prints; No keeps A's screen and prints nothing.
    void anotherDesksLaterSaveIsNotPrintedOver_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("load");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, the stored report loaded", qPrintable(engine)) << engine << true;
            QTest::addRow("%s, the screen kept", qPrintable(engine)) << engine << false;
        }
    }
    void anotherDesksLaterSaveIsNotPrintedOver()
    {
        QFETCH(QString, engine);
        QFETCH(bool, load);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        typeResult(s, 3, "11.1");
        pressPrint(s);
        QTRY_COMPARE(s.db().scalar("SELECT TEST_V FROM PER_DT WHERE T_CODE = 1 AND TS_CODE = '101'").toString(),
                     QStringLiteral("11.1"));
        saveOnAnotherDesk(s, QStringLiteral("12.2"));
        s.messages().answer(load);
        QTest::mouseClick(r.XMD_SEL, Qt::LeftButton);
        QTest::mouseClick(r.CMDOK, Qt::LeftButton);
        QCOMPARE(s.messages().questions,
                 QStringList{"THE REPORT OF THIS BILL WAS SAVED ON ANOTHER DESK AFTER IT WAS SAVED HERE. NOTHING IS "
                             "PRINTED. LOAD THE SAVED REPORT ?"});
        QCOMPARE(run.calls, 0);
        QVERIFY(s.context.printers.printed.empty());
        QCOMPARE(remarks(s.db()).join(QLatin1Char(' ')).contains(PrintedMark), false);
        QCOMPARE(r.resultGrid().text(3, 3), load ? QStringLiteral("12.2") : QStringLiteral("11.1"));
        QCOMPARE(r.Frame1->isVisible(), !load);
        if (!load)
            return;
        pressPrint(s); // the stored report, saved again as it is: no question
        QCOMPARE(s.messages().questions.size(), 1);
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(run.calls, 1);
        QVERIFY(printedTexts(s).contains("12.2"));
        QVERIFY(!printedTexts(s).contains("11.1"));
    }

    // Results typed after the save are not put out under the saved ones:
    // OK asks for the save first.
    void resultsChangedAfterTheSaveAreNotPrinted()
    {
        ReportSession s;
        layoutSettings(s);
        TestRun run;
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        typeResult(s, 3, "17");
        s.focus(r.CMDOK);
        QTest::keyClick(r.CMDOK, Qt::Key_Return);
        QTRY_COMPARE(s.messages().shown, QStringList{"THE REPORT ON SCREEN IS NOT SAVED. PRESS PRINT OR PRINT PREVIEW FIRST"});
        QCOMPARE(run.calls, 0);
        pressPrint(s);
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(run.calls, 1);
        QVERIFY(printedTexts(s).contains("17"));
    }

    // A save that fails is told; the choice does not open and the results
    // saved before are kept.
    void aFailedSaveIsToldAndKeepsTheEarlierOne_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveIsToldAndKeepsTheEarlierOne()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        r.Frame1->hide();
        s.db().exec("DROP TABLE DNOTE_PER");
        typeResult(s, 3, "9");
        pressPrint(s);
        QTRY_COMPARE(s.messages().shown.size(), 1);
        QVERIFY(!r.Frame1->isVisible());
        QCOMPARE(s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString(),
                 QStringLiteral("14"));
        s.focus(r.CMDOK);
        QTest::keyClick(r.CMDOK, Qt::Key_Return); // OK after a failed save puts nothing out
        QTRY_COMPARE(s.messages().shown.size(), 2);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("THE REPORT ON SCREEN IS NOT SAVED. PRESS PRINT OR PRINT PREVIEW FIRST"));
    }

    // Another desk changes the bill on screen under its number (another
    // patient's, as a restore of other data can leave it) or cancels it:
    // before the save, the results are not saved over it; after the save,
    // the printed report marks none of its lines, and a cancelled bill keeps
    // its mark.
    void aBillChangedOnAnotherDeskTakesNothingOfTheReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("afterTheSave");
        for (const QString &engine : test_databases::engines())
            for (const char *change : {"another patient", "cancelled"})
                for (const bool after : {false, true})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), change, after ? "after the save" : "before the save")
                        << engine << QString::fromLatin1(change) << after;
    }
    void aBillChangedOnAnotherDeskTakesNothingOfTheReport()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(bool, afterTheSave);
        ReportSession s(engine);
        layoutSettings(s);
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeResult(s, 3, "16");
        if (afterTheSave) {
            pressPrint(s);
            QTRY_VERIFY(r.Frame1->isVisible());
        }
        {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            otherDesk.exec(change == QLatin1String("cancelled")
                               ? "UPDATE SALES SET RPT_REM = 'CANCELLED' WHERE BILL_NO = 15"
                               : "UPDATE SALES SET WT_NAME = 'RAVI KUMAR' WHERE BILL_NO = 15");
        }
        const QStringList marks = remarks(s.db());
        const QString saved =
            s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString();
        if (afterTheSave)
            chooseAndPressOk(s, {0});
        else
            pressPrint(s);
        const QString refusal = change == QLatin1String("cancelled") ? QStringLiteral("THIS BILL IS CANCELLED")
                                                                      : shown_bill::changedMessage();
        QTRY_COMPARE(s.messages().shown, QStringList{refusal});
        QCOMPARE(remarks(s.db()), marks);
        QCOMPARE(s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString(),
                 saved);
        if (afterTheSave)
            QCOMPARE(saved, QStringLiteral("16"));
        else
            QVERIFY(!r.Frame1->isVisible());
    }

    // Saves refused before anything is written.
    void savesWithoutABillOrNameAreRefused()
    {
        ReportSession s;
        layoutSettings(s);
        s.session().PICK_TEXT = "CBC"; // the test chosen for the window
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.session().PICK_TEXT = "CONFIGURATION"; // as the utilities list leaves it
        s.enterDate("05032026");
        s.enterReference("55"); // no bill of that reference
        r.Command3_Click(); // NEXT: the blank lines of the window's test, no bill
        QCOMPARE(r.resultGrid().text(1, result_rows::Description), QStringLiteral("HAEMOGLOBIN"));
        QTest::keyClicks(r.txtname, "WALK IN");
        s.messages().shown.clear();
        pressPrint(s);
        QTRY_COMPARE(s.messages().shown.size(), 1);
        QCOMPARE(s.messages().shown.front(),
                 QStringLiteral("NO BILL OF THIS REF NO IS LOADED. ENTER THE DATE AND THE REF NO OF A BILL FIRST"));
        s.loadBill();
        r.txtname->clear();
        pressPrint(s);
        QTRY_COMPARE(s.messages().shown.size(), 2);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("NAME IS NOT MENTIONED "));
        QVERIFY(!r.Frame1->isVisible());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 0);
    }

    // OK and DESCRIPTIVE with no test marked and no end-of-report line say
    // so, print nothing and leave the choice open; with the end line on, that
    // line alone prints.
    void nothingChosenIsTold()
    {
        ReportSession s;
        layoutSettings(s);
        s.context.settings.D_END_RPT = 0;
        s.context.settings.D_RPT_TY_RNTM = 1;
        TestRun run;
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        chooseAndPressOk(s, {});
        QCOMPARE(s.messages().shown, QStringList{"NO TEST IS CHOSEN. NOTHING IS PRINTED."});
        QCOMPARE(s.messages().questions, QStringList()); // not asked about the header first
        QCOMPARE(run.calls, 0);
        QVERIFY(s.context.printers.printed.empty());
        QVERIFY(r.Frame1->isVisible());
        QVERIFY(!remarks(s.db()).contains("15|101|" + PrintedMark));
        s.focus(r.CMD_R_C);
        QTest::keyClick(r.CMD_R_C, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList(2, "NO TEST IS CHOSEN. NOTHING IS PRINTED."));
        QCOMPARE(run.calls, 0);

        s.context.settings.D_END_RPT = 1;
        s.messages().answer(true); // with the header
        s.focus(r.CMDOK);
        QTest::keyClick(r.CMDOK, Qt::Key_Return);
        QTRY_COMPARE(run.calls, 1);
        QVERIFY(printedTexts(s).contains("------End of Report------"));
    }

    // SELECT ALL inverts every mark; twice gives the marks back. Escape on
    // the list, on OK and on PRINT PREVIEW asks to leave; No changes nothing.
    void selectAllAndEscape()
    {
        ReportSession s;
        layoutSettings(s);
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        QTRY_VERIFY(r.RLIST->hasFocus());
        QCOMPARE(r.RLIST->selectedItems().size(), 0); // reaching the list marks nothing
        QTest::keyClick(r.RLIST, Qt::Key_Space); // CBC marked
        auto marks = [&r] {
            QList<bool> m;
            for (int i = 0; i < r.RLIST->count(); ++i)
                m << r.RLIST->item(i)->isSelected();
            return m;
        };
        QCOMPARE(marks(), (QList<bool>{true, false}));
        s.focus(r.XMD_SEL);
        QTest::keyClick(r.XMD_SEL, Qt::Key_Return);
        QCOMPARE(marks(), (QList<bool>{false, true}));
        QTest::keyClick(r.XMD_SEL, Qt::Key_Space);
        QCOMPARE(marks(), (QList<bool>{true, false}));
        for (QWidget *asking : std::initializer_list<QWidget *>{r.RLIST, r.CMDOK, r.Command6}) {
            s.messages().answer(false);
            s.focus(asking);
            QTest::keyClick(asking, Qt::Key_Escape);
        }
        QCOMPARE(s.messages().questions, QStringList(3, "DO WANT TO QUIT "));
        QVERIFY(r.Frame1->isVisible());
        QCOMPARE(marks(), (QList<bool>{true, false}));
        QCOMPARE(s.session().PREVIEW_FLAG, qint16(0));
    }

    // Another desk reading the saved results while this window saves again
    // and again sees the whole report each time.
    void anotherDeskSeesWholeReportsOnly_data() { PATHLAB_ENGINE_ROWS() }
    void anotherDeskSeesWholeReportsOnly()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        const int whole = s.db().scalar("SELECT COUNT(*) FROM PER_DT WHERE REF_NO = 7").toInt();
        QCOMPARE(whole, 3);
        SavedReportWatch watch(s.db().location(), whole);
        for (int save = 0; save < 10; ++save) {
            s.focus(r.Command1);
            QTest::keyClick(r.Command1, Qt::Key_Return);
        }
        QTRY_VERIFY(watch.reads() > 0);
        QCOMPARE(watch.stop(), QStringList());
        QCOMPARE(s.messages().shown, QStringList());
    }

    // A fresh data folder's first report of one short test, with every
    // setting as the first start leaves it but the type size, printed to a
    // PDF queue of A4 and of Letter paper: one sheet with the whole
    // letter-head, the result with its unit, one end line, and every word
    // inside the part of the sheet the printer prints on.
    void aFreshLaboratorysFirstReport_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("size");
        for (const char *paper : {"A4", "Letter"})
            for (int size : {10, 11, 12})
                QTest::addRow("%s, type %d", paper, size) << paper << size;
    }
    void aFreshLaboratorysFirstReport()
    {
        QFETCH(QString, paper);
        QFETCH(int, size);
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue queue(paper);
        QVERIFY2(queue.failure().isEmpty(), qPrintable(queue.failure()));
        InstalledPrinters system;
        ReportSession s;
        s.context.settings.D_FT_SZ = qint16(size);
        s.context.printers.paper = system.paperOf(queue.name());
        s.seedAndOpen();
        s.loadBill(QStringLiteral("9")); // ESR of RAVI KUMAR, nothing due
        pressPrint(s);
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(1));
        const RenderedReport &report = s.context.printers.printed.front().report;
        QCOMPARE(int(report.pages.size()), 1);

        QCOMPARE(system.print(queue.name(), report), std::nullopt);
        QVERIFY2(queue.waitUntilPrinted(1), qPrintable(queue.jobs().join(' ')));
        const QString pdf = queue.takeOutput();
        const std::vector<pdf_words::Page> pages = pdf_words::read(pdf);
        QCOMPARE(pages.size(), size_t(1));
        const QRectF printable(report.printable.left() / 20.0, report.printable.top() / 20.0,
                               report.printable.width() / 20.0, report.printable.height() / 20.0);
        QRectF letterHead;
        for (const pdf_words::Word &word : pages.front().words) {
            QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pdf_words::inkOf(word)), qPrintable(word.text));
            if (letterHead.isNull() && word.text == "PATHOLOGY")
                letterHead = word.box;
            else if (letterHead.isValid() && word.text == "LABORATORY" && word.box.top() == letterHead.top())
                letterHead = letterHead.united(word.box);
        }
        // The letter-head centred over the report.
        const double middle = (report.printArea.left() + report.printArea.width() * 0.5) / 20.0;
        QVERIFY2(qAbs(letterHead.center().x() - middle) < 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(letterHead.center().x()).arg(middle)));
        const QString text = pdfText(pdf);
        const QString missing = missingInOrder(text, {"PATHOLOGY LABORATORY", "RAVI KUMAR", "ESR", "10 mm/hr", "0-20"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(text.count("End of Report"), 1);
    }
};

PATHLAB_TEST(FrmrpSaveTest)
#include "frmrp_save_test.moc"

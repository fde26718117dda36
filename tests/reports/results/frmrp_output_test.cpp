#include "data/database.h"
#include "data/rows.h"
#include "output/print/preview_window.h"
#include "output/layouts/report_layout.h"
#include "output/print/report_output.h"
#include "reports/leaving.h"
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

// Putting the report out from the report window, by keyboard: printed,
// previewed or stopped, on the chosen tests' layouts.
class FrmrpOutputTest : public QObject
{
    Q_OBJECT

private slots:
    // Results typed, PRINT, one test chosen, OK: the report prints, the
    // results are saved and found again after closing and reopening the
    // window, and the printed test's bill line carries the mark.
    void typedResultsPrintAndComeBack_data() { PATHLAB_ENGINE_ROWS() }
    void typedResultsPrintAndComeBack()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeResult(s, 3, "16");
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        QCOMPARE(s.session().PREVIEW_FLAG, qint16(0));
        QCOMPARE(s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString(),
                 QStringLiteral("16"));
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(run.calls, 1);
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(s.context.printers.printed.size(), size_t(1));
        QCOMPARE(s.context.printers.printed.front().printer, QStringLiteral("DESK PRINTER"));
        const QStringList texts = printedTexts(s);
        QVERIFY2(texts.contains("16") && texts.contains("4.5") && !texts.contains("10"), qPrintable(texts.join(",")));
        QVERIFY(texts.contains("------End of Report------"));
        QTRY_VERIFY(!r.Frame1->isVisible());
        QTRY_VERIFY(r.TXTRDT->hasFocus());
        QCOMPARE(r.TXTINV->text(), QStringLiteral("CBC "));
        QCOMPARE(remarks(s.db()), QStringList({"15|101|" + PrintedMark, "15|102| ", "16|101|CANCELLED", "17|102| "}));

        r.close();
        s.open();
        s.loadBill();
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16"));
        QCOMPARE(r.RLIST->item(0)->text(), "CBC : " + PrintedMark + " 1 101");
    }

    // PRINT PREVIEW by F11: the group print names applied, the report shown,
    // and the investigation text kept for the saved results.
    void previewShowsTheReport_data() { PATHLAB_ENGINE_ROWS() }
    void previewShowsTheReport()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        rows::insert(s.db(), "TMGP", {"HAEMA", 0, 4, "HAEMATOLOGY DEPT"}); // the group of the fixture's lines
        FRMRP &r = s.report();
        s.loadBill();
        const QString investigation = r.TXTINV->text();
        s.focus(r.MF3);
        QTest::keyClick(r.MF3, Qt::Key_F11);
        QTRY_VERIFY(r.Command6->hasFocus());
        QTest::keyClick(r.Command6, Qt::Key_Return);
        QTRY_VERIFY(r.Frame1->isVisible());
        QCOMPARE(s.session().PREVIEW_FLAG, qint16(-1));
        QCOMPARE(r.TXTINV->text(), investigation);
        QCOMPARE(s.db().scalar("SELECT INV FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString(),
                 investigation);
        chooseAndPressOk(s, {0, 1});
        QTRY_COMPARE(run.calls, 1);
        QVERIFY(run.preview);
        QVERIFY(run.preview->report().pages.front().texts().contains("HAEMATOLOGY DEPT"));
        QCOMPARE(r.TXTINV->text(), QStringLiteral("CBC ,ESR "));
    }

    // What stops the output, each told to the person: a wrong date, the
    // dues rule, a layout not there, a printer not installed, a failed print.
    // Nothing stopped is marked printed.
    void stoppedOutputIsToldAndNotMarked_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("stop");
        for (const QString &engine : test_databases::engines())
            for (const char *stop : {"date", "dues", "layout", "printer", "failure"})
                QTest::addRow("%s, %s", qPrintable(engine), stop) << engine << QString::fromLatin1(stop);
    }
    void stoppedOutputIsToldAndNotMarked()
    {
        QFETCH(QString, engine);
        QFETCH(QString, stop);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        s.db().exec("UPDATE SALES SET DUE_AMT = 250 WHERE BILL_NO = 17");
        FRMRP &r = s.report();
        s.loadBill("9");
        QString told;
        std::optional<TestRun> takenAway; // puts the real run back at the end
        if (stop == "date") {
            s.focus(r.TXTRDT);
            QTest::keyClick(r.TXTRDT, Qt::Key_End);
            for (int n = 0; n < 4; ++n)
                QTest::keyClick(r.TXTRDT, Qt::Key_Backspace);
            told = "DATE IS NOT CORRECT";
        } else if (stop == "dues") {
            s.context.settings.D_DUE_RPT = 0;
            told = "YOUR REPORT IS PENDING CLEAR DUES  Rs./ 250";
        } else if (stop == "layout") {
            s.context.settings.D_FT_SZ = 11;
            takenAway.emplace(LayoutSet{TypeSize::Medium, MethodColumn::Shown});
            report_print_runs::remove(takenAway->set);
            told = "THE MEDIUM TYPE REPORT LAYOUT WITH METHOD IS NOT AVAILABLE. NOTHING IS PRINTED.";
        } else if (stop == "printer") {
            s.context.settings.d_kot_printer = "desk printer";
            told = "PRINTER NOT INSTALLED : desk printer\nSAVE THE REPORT AS PDF ?";
        } else {
            s.context.printers.failure = "out of paper";
            told = "PRINTING FAILED : out of paper";
        }
        pressPrint(s);
        if (stop == "date") {
            QTRY_COMPARE(s.messages().shown, QStringList{told});
            QTRY_VERIFY(r.TXTRDT->hasFocus());
            QVERIFY(!r.Frame1->isVisible());
            QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 0);
            return;
        }
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(s.messages().shown + s.messages().questions, QStringList{told});
        QCOMPARE(s.context.printers.printed.size(), size_t(0));
        QCOMPARE(remarks(s.db()).last(), QStringLiteral("17|102| "));
        QVERIFY(r.Frame1->isVisible()); // the person may try again
        if (stop == "dues") {
            QCOMPARE(run.calls, 0);
            QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM TEMP_DT_PRINT").toInt(), 0);
            s.context.settings.D_DUE_RPT = 1; // dues printing allowed: the same bill prints
            s.focus(r.CMDOK);
            QTest::keyClick(r.CMDOK, Qt::Key_Return);
            QTRY_COMPARE(remarks(s.db()).last(), "17|102|" + PrintedMark);
        }
    }

    // With a print mode other than "D" the report prints at once as the
    // named report the settings and the answers choose, on the report
    // printer with the margins of the settings; DESCRIPTIVE takes the
    // descriptive variant and OK the plain one again.
    void namedReportsPrintAtOnce_data() { PATHLAB_ENGINE_ROWS() }
    void namedReportsPrintAtOnce()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        layoutSettings(s);
        Settings &settings = s.context.settings;
        settings.D_PRINT_MOD = "d";
        settings.D_MTHD_SHOW = 0;
        settings.D_RPT_TY = 0;
        settings.D_BL_CL = 1;
        settings.D_RPT_DES = 1;
        settings.D_TOP_MRJ_WHD = 500;
        settings.D_LEFT_MRJ_WHD = 600;
        settings.D_BOTT_MRJ_WHD = 700;
        settings.DTPM = 2500;
        settings.DlFM = 800;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeResult(s, 3, "16");
        QTest::keyClick(r.MF3, Qt::Key_F11);
        QTRY_VERIFY(r.Command6->hasFocus());
        QTest::keyClick(r.Command6, Qt::Key_Return); // a preview: the named report prints all the same
        s.messages().answer(true); // COLOUR PRINT
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(1));
        const RenderedReport &first = s.context.printers.printed.back().report;
        QCOMPARE(first.title, QStringLiteral("REPORT15_C"));
        QCOMPARE(first.printArea.top(), 500);
        QCOMPARE(first.printArea.left(), 600);
        const QStringList texts = first.pages.front().texts();
        QVERIFY(texts.contains("Mrs. ASHA D'SOUZA"));
        QVERIFY(texts.contains("16"));
        QVERIFY(texts.contains("------End of Report------"));

        auto again = [&](QPushButton *button) {
            pressPrint(s);
            QTRY_VERIFY(r.Frame1->isVisible());
            s.focus(button);
            QTest::keyClick(button, Qt::Key_Return);
        };
        s.messages().answer(true);
        again(r.CMD_R_C);
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(2));
        QCOMPARE(s.context.printers.printed.back().report.title, QStringLiteral("REPORT15_C_DES"));
        s.messages().answer(true);
        again(r.CMDOK);
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(3));
        QCOMPARE(s.context.printers.printed.back().report.title, QStringLiteral("REPORT15_C"));

        // Asked for the letter-head: No gives printed stationery, kept by a later DESCRIPTIVE.
        settings.D_RPT_TY_RNTM = 1;
        s.messages().answer(false); // PRINT WITH HEADER
        s.messages().answer(true);  // COLOUR PRINT: stationery has no colour variant
        again(r.CMDOK);
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(4));
        QCOMPARE(settings.D_RPT_TY, qint16(1));
        QCOMPARE(s.context.printers.printed.back().report.title, QStringLiteral("REPORT6"));
        QCOMPARE(s.context.printers.printed.back().report.printArea.top(), 2500);
        s.messages().answer(false);
        again(r.CMD_R_C);
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(5));
        QCOMPARE(s.context.printers.printed.back().report.title, QStringLiteral("REPORT6_DES"));
        QCOMPARE(s.messages().questions, QStringList({"COLOUR PRINT", "COLOUR PRINT", "COLOUR PRINT",
                                                      "PRINT WITH HEADER", "COLOUR PRINT", "COLOUR PRINT"}));

        // A descriptive report with the method column does not exist: told, nothing printed.
        settings.D_MTHD_SHOW = 1;
        s.messages().answer(false);
        again(r.CMD_R_C);
        QTRY_COMPARE(s.messages().shown.size(), 1);
        QCOMPARE(s.messages().shown.front(), QStringLiteral("THE DESCRIPTIVE REPORT WITH METHOD IS NOT AVAILABLE. NOTHING IS PRINTED."));
        QCOMPARE(s.context.printers.printed.size(), size_t(5));
    }

    // The standard type's own layouts print the chosen test, with the method
    // column and without it.
    void theStandardLayoutsPrintTheChosenTests_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("method");
        for (const QString &engine : test_databases::engines())
            for (int method : {1, 0})
                QTest::addRow("%s, method %d", qPrintable(engine), method) << engine << method;
    }
    void theStandardLayoutsPrintTheChosenTests()
    {
        QFETCH(QString, engine);
        QFETCH(int, method);
        ReportSession s(engine);
        layoutSettings(s);
        s.context.settings.D_MTHD_SHOW = qint16(method);
        s.seedAndOpen();
        s.loadBill();
        typeResult(s, 3, "16");
        pressPrint(s);
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(s.context.printers.printed.size(), size_t(1));
        const QStringList texts = printedTexts(s);
        QVERIFY2(texts.contains("HAEMOGLOBIN") && texts.contains("16") && !texts.contains("ESR"),
                 qPrintable(texts.join(",")));
        QCOMPARE(texts.contains("AUTO"), method == 1); // the method column
        QTRY_COMPARE(remarks(s.db()).first(), "15|101|" + PrintedMark);
    }

    // With the print mode "D" the run of the type size and of the method
    // setting puts the report out; 9 and 13 are medium type.
    void theLayoutRunFollowsTypeSizeAndMethod_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("run"); // index into the runs below
        QTest::newRow("standard with method") << 10 << 1 << 0;
        QTest::newRow("standard without method") << 10 << 0 << 1;
        QTest::newRow("medium with method") << 11 << 2 << 2;
        QTest::newRow("medium without method") << 11 << -1 << 3;
        QTest::newRow("big with method") << 12 << 1 << 4;
        QTest::newRow("big without method") << 12 << 0 << 5;
        QTest::newRow("9 is medium") << 9 << 1 << 2;
        QTest::newRow("13 is medium") << 13 << 0 << 3;
    }
    void theLayoutRunFollowsTypeSizeAndMethod()
    {
        QFETCH(int, size);
        QFETCH(int, method);
        QFETCH(int, run);
        ReportSession s;
        layoutSettings(s);
        s.context.settings.D_FT_SZ = qint16(size);
        s.context.settings.D_MTHD_SHOW = qint16(method);
        std::vector<std::unique_ptr<TestRun>> runs;
        for (TypeSize type : {TypeSize::Standard, TypeSize::Medium, TypeSize::Big})
            for (MethodColumn column : {MethodColumn::Shown, MethodColumn::Left})
                runs.push_back(std::make_unique<TestRun>(LayoutSet{type, column}));
        s.seedAndOpen();
        s.loadBill();
        pressPrint(s);
        chooseAndPressOk(s, {1});
        QTRY_COMPARE(runs[size_t(run)]->calls, 1);
        int calls = 0;
        for (const auto &each : runs)
            calls += each->calls;
        QCOMPARE(calls, 1);
        QCOMPARE(runs[size_t(run)]->rows, 2); // the ESR line and the end row
    }

    // When the print work table cannot be refilled nothing prints: not the
    // last patient's lines under this one's header either, and nothing is marked.
    void aFailedCopyPrintsNothing()
    {
        ReportSession s; // the failure is made by a SQLite trigger on the desk's own work table
        layoutSettings(s);
        TestRun run;
        openLoadAndPrint(s);
        FRMRP &r = s.report();
        chooseAndPressOk(s, {0, 1});
        QTRY_COMPARE(run.calls, 1);
        s.loadBill("9");
        pressPrint(s);
        s.db().exec("CREATE TEMP TRIGGER refuse_copy BEFORE INSERT ON TEMP_DT_PRINT BEGIN SELECT RAISE(ABORT, 'refused'); END");
        chooseAndPressOk(s, {0});
        QTRY_COMPARE(s.messages().shown.size(), 1);
        QCOMPARE(run.calls, 1);
        QCOMPARE(s.context.printers.printed.size(), size_t(1));
        QCOMPARE(remarks(s.db()).last(), QStringLiteral("17|102| "));
        QVERIFY(r.Frame1->isVisible());
    }
};

PATHLAB_TEST(FrmrpOutputTest)
#include "frmrp_output_test.moc"

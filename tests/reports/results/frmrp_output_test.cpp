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

namespace {

using lab_report_layouts::LayoutSet;
using lab_report_layouts::MethodColumn;
using lab_report_layouts::TypeSize;

// A run for the tests in place of the registered one: the print work table
// on a one-band layout, printed or previewed as the preview flag says; it
// records what it was given.
struct TestRun
{
    explicit TestRun(LayoutSet set = {}) : set(set)
    {
        if (const report_print_runs::Run *registered = report_print_runs::find(set))
            before = *registered;
        report_print_runs::add(set, [this](Context &c, QWidget *window, Database &db) {
            ++calls;
            previewFlag = c.session.PREVIEW_FLAG;
            auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTTEST"));
            Section &detail = layout->section(SectionKind::Detail);
            detail.setHeight(250);
            detail.addField("DESCRIPTION", QRect(0, 0, 3000, 250), "DESCRIPTION");
            detail.addField("TEST_V", QRect(3100, 0, 3000, 250), "TEST_V");
            detail.addField("TEST_GROUP", QRect(6200, 0, 3000, 250), "TEST_GROUP");
            layout->bind(ReportRows::fromRecords(
                db.rows(report_work_tables::selectInPrintOrder(QStringLiteral("TEMP_DT_PRINT")))));
            rows = layout->rows().count();
            ReportOutput out(c.printers, outputPrompts(c.messages), c.settings.d_kot_printer, c.databases.dataFolder());
            if (previewFlag == -1)
                return out.preview(*layout, window, &preview);
            return out.print(*layout);
        });
    }
    ~TestRun()
    {
        if (before)
            report_print_runs::add(set, before);
        else
            report_print_runs::remove(set);
        delete preview;
    }

    LayoutSet set;
    report_print_runs::Run before; // the run registered before this one, put back after
    int calls = 0;
    int rows = 0;
    qint16 previewFlag = 0;
    QPointer<PreviewWindow> preview;
};

// Settings of a laboratory printing on its report layouts, standard type with method.
void layoutSettings(ReportSession &s)
{
    Settings &settings = s.context.settings;
    settings.D_PRINT_MOD = "D";
    settings.D_FT_SZ = 10;
    settings.D_MTHD_SHOW = 1;
    settings.D_DUE_RPT = 1;
    settings.D_END_RPT = 1;
    settings.D_VL_UN = 0; // results print as typed, without their units
    settings.D_RPT_TY_RNTM = 0;
    settings.D_BL_CL = 0;
    settings.d_kot_printer = "DESK PRINTER";
}

// Types a value over a result cell as a person does: the cursor put there,
// the digits typed, Enter.
void typeResult(ReportSession &s, int row, const QString &value)
{
    FRMRP &r = s.report();
    s.focus(r.MF3);
    r.resultGrid().editor().setCurrentCell(row, 3);
    QTest::keyClicks(r.MF3, value.left(1));
    QTRY_VERIFY(r.TEXT2->hasFocus());
    QTest::keyClicks(r.TEXT2, value.mid(1));
    QTest::keyClick(r.TEXT2, Qt::Key_Return);
}

// F10 from the grid, then a key on PRINT: saved, and the choice of tests open.
void pressPrint(ReportSession &s)
{
    FRMRP &r = s.report();
    s.focus(r.MF3);
    QTest::keyClick(r.MF3, Qt::Key_F10);
    QTRY_VERIFY(r.Command1->hasFocus());
    QTest::keyClick(r.Command1, Qt::Key_P);
}

// Bill 7 seeded, loaded and saved by PRINT: the choice of tests open.
void openLoadAndPrint(ReportSession &s)
{
    s.seedAndOpen();
    s.loadBill();
    pressPrint(s);
    QTRY_VERIFY(s.report().Frame1->isVisible());
}

// In the open choice: marks the entries of `rows` with the space bar, then
// Tab to OK and Enter.
void chooseAndPressOk(ReportSession &s, const QList<int> &rows)
{
    FRMRP &r = s.report();
    QTRY_VERIFY(r.Frame1->isVisible());
    QTRY_VERIFY(r.RLIST->hasFocus());
    for (int row = 0; row < r.RLIST->count(); ++row) {
        r.RLIST->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        if (rows.contains(row) != r.RLIST->item(row)->isSelected())
            QTest::keyClick(r.RLIST, Qt::Key_Space);
    }
    QTest::keyClick(r.RLIST, Qt::Key_Tab);
    QTRY_VERIFY(r.CMDOK->hasFocus());
    QTest::keyClick(r.CMDOK, Qt::Key_Return);
}

QStringList remarks(Database &db)
{
    QStringList out;
    for (const QSqlRecord &row : db.rows("SELECT BILL_NO, TS_CODE, RPT_REM FROM SALES ORDER BY BILL_NO, SL"))
        out << row.value(0).toString() + "|" + row.value(1).toString() + "|" + row.value(2).toString();
    return out;
}

QStringList printedTexts(ReportSession &s)
{
    QStringList texts;
    for (const auto &print : s.context.printers.printed)
        for (const RenderedPage &page : print.report.pages)
            texts += page.texts();
    return texts;
}

const QString PrintedMark = QStringLiteral(" (------ PRINTED ------) ");

// Another desk, on a connection of its own, saves bill 7 of 5 March as this
// window shows it, with `value` on the first result line (grid line 3).
void saveOnAnotherDesk(ReportSession &s, const QString &value)
{
    Database other(s.db().location(), QStringLiteral("other desk"));
    saved_results_write::Report theirs;
    theirs.reference = 7;
    theirs.billNumber = 15;
    theirs.day = QDate(2026, 3, 5);
    theirs.name = QStringLiteral("ASHA D'SOUZA");
    theirs.testName = QStringLiteral("ESR");
    QList<saved_results_write::GridLine> lines;
    for (int row = 1; row <= s.report().resultGrid().lineCount(); ++row) {
        saved_results_write::GridLine line{};
        for (int column = 1; column <= 13; ++column)
            line[size_t(column)] = s.report().resultGrid().text(row, column);
        if (row == 3)
            line[3] = value;
        lines << line;
    }
    QVERIFY(saved_results_write::replace(other, theirs, saved_results_write::build(theirs, lines),
                                         saved_results_write::storedVersion(other, 7, 15))
                .stored);
}

} // namespace

// Saving the report and putting it out from the report window, by keyboard.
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
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.session().PICK_TEXT = "CBC";
        s.enterDate("05032026");
        s.enterReference("55"); // no bill of that reference
        r.Command3_Click(); // NEXT: a test's blank lines, no bill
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

PATHLAB_TEST(FrmrpOutputTest)
#include "frmrp_output_test.moc"

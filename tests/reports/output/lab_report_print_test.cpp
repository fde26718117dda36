/*
 * Runs whole report prints and checks what comes out. A PrintSession supplies the window, the
 * database, the settings and printers that keep what they were sent; a test fills the work table,
 * sets PREVIEW_FLAG, starts a run and then looks at the printed list, the previews and the
 * messages. The flag and settings must stand before the run, since -1 leaves a preview and other
 * values print. One test goes through a print server and reads the page's text back.
 */
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "reports/output/lab_report_print_session.h"
#include "reports/output/lab_report_rows.h"
#include "support/pdf_text.h"
#include "support/print_queue.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using lab_report_layouts::MethodColumn;

// The laboratory report put out from the print work table: printed at once,
// nothing put out, a table that cannot be read, two previews in a row.
class LabReportPrintTest : public QObject
{
    Q_OBJECT

private slots:
    // Every size without the method column, through its own run.
    void printedAtOnceOnTheReportPrinter_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("typeSize");
        QTest::addColumn<QString>("title");
        for (const QString &engine : test_databases::engines())
            for (const auto &[typeSize, title] : {std::pair{10, "LABORATORY REPORT"}, {11, "RPTID"}, {12, "RPTID"}})
                QTest::addRow("%s %d", qPrintable(engine), typeSize) << engine << typeSize << title;
    }
    void printedAtOnceOnTheReportPrinter()
    {
        QFETCH(QString, engine);
        QFETCH(int, typeSize);
        QFETCH(QString, title);
        // The lipid profile fills to 21 lines whatever the page setting, so the line count below
        // does not depend on DBDL.
        PrintSession p(engine, QStringLiteral("LIPID PROFILE"));
        p.s.context.printers.names << "REPORT PRINTER";
        p.s.context.settings.d_kot_printer = "REPORT PRINTER";
        p.fillWorkTable();
        p.s.session().PREVIEW_FLAG = 1; // anything but -1 prints
        // Method switch 0 picks the runs without the method column: PRT_WM for size 10, PRT_M_WM
        // for 11, PRT_B_WM for 12.
        const auto set = lab_report_print::runFor("D", 0, qint16(typeSize));
        QVERIFY(set);

        const OutputResult result = lab_report_print::runOf(*set)(*p.s.context.context, p.s.window.get(), p.s.db());
        QCOMPARE(int(result.outcome), int(OutputOutcome::Printed));
        QVERIFY(!p.onlyPreview());
        QCOMPARE(p.s.context.printers.printed.size(), size_t(1));
        const auto &printed = p.s.context.printers.printed.front();
        QCOMPARE(printed.printer, QStringLiteral("REPORT PRINTER"));
        QCOMPARE(printed.report.title, title);
        const QStringList texts = printed.report.pages.front().texts();
        QVERIFY(texts.contains("......End of Report......."));
        QVERIFY(!texts.contains("Method"));
        // Three rows, a comment block of two notes, the end line and the
        // lipid profile's fill to 21 lines: 3 + 7 + (21 - 18 + 1).
        int detailLines = 0;
        // The 18 lines counted before the fill are 3 rows, 2 notes, 3 lines around the end line
        // and 10 that the lipid profile counts extra. Each detail line places one Text1, blank or
        // not, so counting them counts the lines.
        for (const PlacedItem &item : printed.report.pages.front().items)
            detailLines += item.name == "Text1" ? 1 : 0;
        QCOMPARE(detailLines, 3 + 7 + 4);
    }

    void printedOnThePrintServer()
    {
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue queue;
        QVERIFY2(queue.failure().isEmpty(), qPrintable(queue.failure()));
        InstalledPrinters system;
        PrintSession p(QStringLiteral("sqlite"), QStringLiteral("BIOCHEM"));
        // Shares the session's settings, databases, messages and windows, but takes the system's
        // printers in place of the recording ones, so the job really leaves the program.
        Context desk{p.s.context.settings, p.s.context.session, *p.s.context.databases, p.s.context.messages,
                     p.s.context.windows, system};
        p.s.context.settings.d_kot_printer = queue.name();
        p.fillWorkTable();
        p.s.session().PREVIEW_FLAG = 0;

        const OutputResult result = lab_report_print::PRT1(desk, p.s.window.get(), p.s.db());
        QCOMPARE(int(result.outcome), int(OutputOutcome::Printed));
        // The job runs outside the test, so the output may be read only once the queue reports one
        // finished job.
        QVERIFY2(queue.waitUntilPrinted(1), qPrintable(queue.jobs().join(' ')));
        const QString text = pdfText(queue.takeOutput());
        const QString missing = missingInOrder(text, reportInOrder);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(text.contains("CYANMETH"));
    }

    void anEmptyWorkTablePutsNothingOut_data() { PATHLAB_ENGINE_ROWS() }
    void anEmptyWorkTablePutsNothingOut()
    {
        QFETCH(QString, engine);
        PrintSession p(engine);
        p.fillWorkTable();
        // Filled first and then emptied, so the table can be read and simply has no rows; that
        // case stays silent, while an unreadable table gives a message.
        p.s.db().exec("DELETE FROM TEMP_DT_PRINT");
        for (qint16 flag : {qint16(-1), qint16(0)}) {
            p.s.session().PREVIEW_FLAG = flag;
            // Focus starts elsewhere, so finding it on Command1 afterwards proves that the run
            // moved it, for the preview and for the printer alike.
            p.s.window->TXTREF->setFocus();
            QVERIFY(!p.print(MethodColumn::Shown).done());
            QCOMPARE(p.s.window->focusWidget(), p.s.window->Command1);
        }
        QVERIFY(!p.onlyPreview());
        QVERIFY(p.s.context.printers.printed.empty());
        QCOMPARE(p.s.messages().shown, QStringList());
    }

    void aWorkTableThatCannotBeReadIsTold()
    {
        PrintSession p(QStringLiteral("sqlite"));
        p.s.session().PREVIEW_FLAG = 0;
        // The work table is not filled here. Messages pile up in the session, so each failed run
        // must add exactly one: 1 after the first design, 5 after the last.
        int told = 0;
        for (const lab_report_print::RunDesign *design :
             {&lab_report_print::standardWithMethod, &lab_report_print::mediumWithMethod,
              &lab_report_print::bigWithMethod, &lab_report_print::mediumWithoutMethod,
              &lab_report_print::bigWithoutMethod}) {
            QVERIFY(!p.print(*design).done());
            QCOMPARE(p.s.messages().shown.size(), ++told);
        }
        QVERIFY(p.s.context.printers.printed.empty());
    }

    // A preview stays open while the next report is printed; each shows its own.
    void twoPreviewsInARow()
    {
        PrintSession p(QStringLiteral("sqlite"), QStringLiteral("URINE"));
        p.fillWorkTable();
        p.s.session().PREVIEW_FLAG = -1;
        p.s.context.settings.D_RPT_TY = 1;
        QVERIFY(p.print(MethodColumn::Shown).done());
        p.s.context.settings.D_RPT_TY = 0;
        // Takes the RBC row out of the table while the first preview is open; that preview must
        // still show it.
        p.s.db().exec("DELETE FROM TEMP_DT_PRINT WHERE S_CODE = 3");
        QVERIFY(p.print(MethodColumn::Shown).done());
        const auto previews = p.s.window->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 2);
        QStringList firstTexts = previews[0]->report().pages.front().texts();
        QStringList secondTexts = previews[1]->report().pages.front().texts();
        // The order in which the windows are found is not relied on: the report without the
        // letter-head, printed with D_RPT_TY 1, is put first.
        if (firstTexts.contains("CITY LABORATORY"))
            std::swap(firstTexts, secondTexts);
        QVERIFY(!firstTexts.contains("CITY LABORATORY"));
        QVERIFY(firstTexts.contains("RBC"));
        QVERIFY(secondTexts.contains("CITY LABORATORY"));
        QVERIFY(!secondTexts.contains("RBC"));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc include below is needed and has to follow the
// class.
PATHLAB_TEST(LabReportPrintTest)
#include "lab_report_print_test.moc"

#include "data/database.h"
#include "data/settings.h"
#include "reports/output/lab_report_sample.h"
#include "output/base/text_fit.h"
#include "output/print/preview_window.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "reports/output/lab_report_print.h"
#include "reports/output/lab_report_rows.h"
#include "support/pdf_text.h"
#include "support/print_queue.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using lab_report_layouts::MethodColumn;

namespace {

// The report window with bill 345 (reference 12: the test `testName` for
// Mr. A. B., 45 Yrs./M) loaded, and settings for a letter-head report on one
// page. The window's test chooses the report's layout.
struct PrintSession
{
    explicit PrintSession(const QString &engine, const QString &testName = QStringLiteral("CBC")) : s(engine)
    {
        seedReports(s.db(), QDate(2026, 3, 5));
        const QString testCode = testName == QLatin1String("CBC") ? QStringLiteral("101") : QStringLiteral("201");
        if (testCode != QLatin1String("101"))
            report_fixture::addLine(s.db(), testName, testCode, 1, {"GLUCOSE", "90", "70-110", " ", "mg/dl", " "});
        report_fixture::addSales(s.db(), {.bill = 345, .reference = "12", .item = testName, .testCode = testCode,
                                          .lineCode = "1", .name = "A. B.", .title = "Mr.", .age = "45",
                                          .ageSex = "Yrs./M"});
        lab_report_sample::applySettings(s.context.settings);
        s.context.settings.d_kot_printer = "";
        s.open();
        s.loadBill("12");
    }

    // What the dispatch leaves for the print run: the chosen tests' rows in
    // TEMP_DT_PRINT (written here out of serial order) and the note lines.
    void fillWorkTable()
    {
        Database &db = s.db();
        db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS TEMP_DT_PRINT "
                "(S_CODE BIGINT, DESCRIPTION TEXT, TEST_V TEXT, n_v TEXT, DMETHOD TEXT)");
        db.exec("DELETE FROM TEMP_DT_PRINT");
        const QString insert = "INSERT INTO TEMP_DT_PRINT (S_CODE, DESCRIPTION, TEST_V, n_v, DMETHOD) VALUES (?, ?, ?, ?, ?)";
        db.run(insert, {3, "RBC", "4.5 mill/cumm", "4-6", "IMPEDANCE"});
        db.run(insert, {1, "HAEMATOLOGY", " ", " ", " "});
        db.run(insert, {2, "HAEMOGLOBIN", "14 g/dl", "13-17", "CYANMETH"});
        Session &session = s.session();
        session.NOTE_LINE = {};
        session.NOTE_LINE[1] = "FASTING SAMPLE";
        session.NOTE_LINE[3] = "REPEAT AFTER 3 MONTHS";
        session.LAB_INCHARGE_LINE = "ANOTHER WINDOW'S LINE";
    }

    OutputResult print(const lab_report_print::RunDesign &design)
    {
        return lab_report_print::run(*s.context.context, s.window.get(), s.db(), design);
    }
    OutputResult print(MethodColumn method)
    {
        return print(method == MethodColumn::Shown ? lab_report_print::standardWithMethod
                                                   : lab_report_print::standardWithoutMethod);
    }

    PreviewWindow *onlyPreview()
    {
        const auto shown = s.window->findChildren<PreviewWindow *>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    ReportSession s;
};

const QStringList reportInOrder{"Mr. A. B.",
                                "45 Yrs./M",
                                "05/03/2026 10:15:30",
                                "Referred by",
                                "12/345",
                                "HAEMATOLOGY",
                                "HAEMOGLOBIN",
                                "14 g/dl",
                                "13-17",
                                "RBC",
                                "4.5 mill/cumm",
                                "COMMENTS :-",
                                "FASTING SAMPLE",
                                "REPEAT AFTER 3 MONTHS",
                                "......End of Report.......",
                                "DR. A. MEHTA",
                                "LAB IN CHARGE",
                                "Results checked twice",
                                "Not for medico-legal use"};

} // namespace

// The laboratory report put out from the print work table: previewed and
// saved as PDF, or printed at once.
class LabReportPrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void previewedAndSavedAsPdf_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("alignment");
        for (const char *name : {"CULTURE", "BIOCHEM", "URINE", "CBC"})
            for (int method : {int(MethodColumn::Shown), int(MethodColumn::Left)}) {
                const char *m = method == int(MethodColumn::Shown) ? "with method" : "without method";
                const int centred = method == int(MethodColumn::Shown) ? 1 : 0;
                QTest::addRow("%s %s, plain paper", name, m) << name << method << 0 << centred;
                QTest::addRow("%s %s, stationery", name, m) << name << method << 1 << 1;
            }
    }
    void previewedAndSavedAsPdf()
    {
        QFETCH(QString, testName);
        QFETCH(int, method);
        QFETCH(int, paper);
        QFETCH(int, alignment);
        for (const QString &engine : test_databases::engines()) {
            PrintSession p(engine, testName);
            p.s.context.settings.D_RPT_TY = qint16(paper);
            p.s.context.settings.D_HD_ALIN = qint16(alignment);
            p.fillWorkTable();
            p.s.session().PREVIEW_FLAG = -1;

            const OutputResult result = p.print(MethodColumn(method));
            QCOMPARE(int(result.outcome), int(OutputOutcome::Shown));
            QCOMPARE(p.s.window->focusWidget(), p.s.window->Command1);
            PreviewWindow *preview = p.onlyPreview();
            QVERIFY(preview);
            QCOMPARE(preview->pageCount(), 1);
            const auto heads = preview->report().pages.front().named("LBLHD1");
            QCOMPARE(heads.size(), size_t(paper == 0 ? 1 : 0));
            if (paper == 0)
                QCOMPARE(heads.front()->alignment, alignment > 0 ? Alignment::Centre : Alignment::Right);

            const QString pdf = m_dir.filePath(QStringLiteral("%1 %2 %3 %4 %5.pdf")
                                                   .arg(testName, engine).arg(method).arg(paper).arg(alignment));
            p.s.messages().pdfPaths << pdf;
            QTest::mouseClick(preview->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
            QCOMPARE(p.s.messages().shown, QStringList());
            const QString text = pdfText(pdf);
            const QString missing = missingInOrder(text, reportInOrder);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
            QCOMPARE(text.contains("CITY LABORATORY"), paper == 0);
            QCOMPARE(text.contains("12 PARK STREET"), paper == 0);
            QCOMPARE(text.contains("CYANMETH"), method == int(MethodColumn::Shown));
            QVERIFY(!text.contains("ANOTHER WINDOW'S LINE"));
            preview->close();
        }
    }

    // The medium (11 and any size but 10 and 12) and the big type (12), with
    // the method column and without it, each kind previewed and saved as PDF,
    // then printed at once from a fresh design with the pathologist's lines
    // switched off.
    void mediumAndBigTypeReports_data()
    {
        QTest::addColumn<int>("methodSwitch");
        QTest::addColumn<int>("typeSize");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("detailPoints");
        const char *const titles[] = {"CULTURE", "RPTBIO", "RPTUS", "RPTID"};
        const char *const names[] = {"CULTURE", "BIOCHEM", "STOOL", "CBC"};
        for (int methodSwitch : {1, 0})
            for (int typeSize : {11, 12})
                for (int kind = 0; kind < 4; ++kind)
                    QTest::addRow("%d %s %s", typeSize, names[kind], methodSwitch ? "with method" : "without method")
                        << methodSwitch << typeSize << names[kind] << titles[kind] << (typeSize == 12 ? 12.0 : 11.25);
    }
    void mediumAndBigTypeReports()
    {
        QFETCH(int, methodSwitch);
        QFETCH(int, typeSize);
        QFETCH(QString, testName);
        QFETCH(QString, title);
        QFETCH(double, detailPoints);
        const QString note = "PATIENT'S OWN CONTAINER";
        QStringList expected = reportInOrder;
        expected.insert(expected.indexOf("REPEAT AFTER 3 MONTHS"), note);
        for (const QString &engine : test_databases::engines()) {
            PrintSession p(engine, testName);
            Settings &settings = p.s.context.settings;
            settings.D_PRINT_MOD = "D";
            settings.D_MTHD_SHOW = qint16(methodSwitch);
            settings.D_FT_SZ = qint16(typeSize);
            p.s.context.printers.names << "REPORT PRINTER";
            settings.d_kot_printer = "REPORT PRINTER";
            p.fillWorkTable();
            p.s.session().NOTE_LINE[2] = note;
            const auto set = lab_report_print::runFor(settings.D_PRINT_MOD, settings.D_MTHD_SHOW, settings.D_FT_SZ);
            QVERIFY(set);
            const lab_report_print::Run run = lab_report_print::runOf(*set);

            p.s.session().PREVIEW_FLAG = -1;
            QCOMPARE(int(run(*p.s.context.context, p.s.window.get(), p.s.db()).outcome), int(OutputOutcome::Shown));
            QCOMPARE(p.s.window->focusWidget(), p.s.window->Command1);
            PreviewWindow *preview = p.onlyPreview();
            QVERIFY(preview);
            QCOMPARE(preview->report().title, title);
            const RenderedPage &page = preview->report().pages.front();
            QCOMPARE(page.named("Text1").front()->font.pointSizeF(), detailPoints);
            // A method word wider than its column at the detail size prints
            // whole a step smaller.
            for (const PlacedItem *method : page.named("Text4")) {
                QVERIFY(method->font.pointSizeF() <= detailPoints);
                QVERIFY(method->font.pointSizeF() >= text_fit::SmallestPoints);
                QCOMPARE(method->lines.join(' '), method->text.trimmed());
            }
            QCOMPARE(page.named("Text4").empty(), methodSwitch == 0);
            QVERIFY(!page.texts().contains("Signature"));

            const QString pdf =
                m_dir.filePath(QStringLiteral("%1 %2 %3 %4.pdf").arg(typeSize).arg(testName, engine).arg(methodSwitch));
            p.s.messages().pdfPaths << pdf;
            QTest::mouseClick(preview->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
            QCOMPARE(p.s.messages().shown, QStringList());
            const QString text = pdfText(pdf);
            const QString missing = missingInOrder(text, expected);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
            QCOMPARE(text.count(note), 1);
            // The method; the general layout's column is narrower than the word
            // in the larger types, which breaks it inside.
            QCOMPARE(text.contains("CYANMET"), methodSwitch > 0);
            QCOMPARE(text.contains("Method"), methodSwitch > 0);
            QVERIFY(text.contains("CITY LABORATORY"));
            preview->close();

            settings.D_PATH_DET = 0;
            p.s.session().PREVIEW_FLAG = 0;
            QCOMPARE(int(run(*p.s.context.context, p.s.window.get(), p.s.db()).outcome), int(OutputOutcome::Printed));
            QCOMPARE(p.s.context.printers.printed.size(), size_t(1));
            const QStringList printed = p.s.context.printers.printed.front().report.pages.front().texts();
            QVERIFY(printed.contains("Signature"));
            QVERIFY(!printed.contains("DR. A. MEHTA"));
            QVERIFY(printed.contains(lab_report_rows::EndOfReport));
        }
    }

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
        PrintSession p(engine, QStringLiteral("LIPID PROFILE"));
        p.s.context.printers.names << "REPORT PRINTER";
        p.s.context.settings.d_kot_printer = "REPORT PRINTER";
        p.fillWorkTable();
        p.s.session().PREVIEW_FLAG = 1; // anything but -1 prints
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
        Context desk{p.s.context.settings, p.s.context.session, *p.s.context.databases, p.s.context.messages,
                     p.s.context.windows, system};
        p.s.context.settings.d_kot_printer = queue.name();
        p.fillWorkTable();
        p.s.session().PREVIEW_FLAG = 0;

        const OutputResult result = lab_report_print::PRT1(desk, p.s.window.get(), p.s.db());
        QCOMPARE(int(result.outcome), int(OutputOutcome::Printed));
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
        p.s.db().exec("DELETE FROM TEMP_DT_PRINT");
        for (qint16 flag : {qint16(-1), qint16(0)}) {
            p.s.session().PREVIEW_FLAG = flag;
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
        p.s.db().exec("DELETE FROM TEMP_DT_PRINT WHERE S_CODE = 3");
        QVERIFY(p.print(MethodColumn::Shown).done());
        const auto previews = p.s.window->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 2);
        QStringList firstTexts = previews[0]->report().pages.front().texts();
        QStringList secondTexts = previews[1]->report().pages.front().texts();
        if (firstTexts.contains("CITY LABORATORY"))
            std::swap(firstTexts, secondTexts);
        QVERIFY(!firstTexts.contains("CITY LABORATORY"));
        QVERIFY(firstTexts.contains("RBC"));
        QVERIFY(secondTexts.contains("CITY LABORATORY"));
        QVERIFY(!secondTexts.contains("RBC"));
    }
};

PATHLAB_TEST(LabReportPrintTest)
#include "lab_report_print_test.moc"

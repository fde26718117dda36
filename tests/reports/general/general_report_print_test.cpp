#include "data/database.h"
#include "data/settings.h"
#include "reports/general/general_report_sample.h"
#include "reports/report_rows_fixture.h"
#include "masters/lists/signature_blocks.h"
#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "output/print/preview_window.h"
#include "reports/general/general_report_layout.h"
#include "reports/general/general_report_print.h"
#include "support/pdf_text.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using general_report::Screen;
namespace sample = general_report_sample;

namespace {

// A desk with the sample report on its screen: the settings of the sample,
// the pathologist's lines the window loaded, LAB IN CHARGE in the second
// signature block, and the report printer installed beside the desk's own.
struct PrintDesk
{
    explicit PrintDesk(const QString &engine = QStringLiteral("sqlite")) : t(engine)
    {
        sample::applySettings(t.settings);
        t.session.DOCTOR1_LINE = {QString(), "DR. A. MEHTA", "MD", "PATHOLOGY", QString()};
        t.session.LAB_INCHARGE_LINE = "DR. A. MEHTA";
        signature_blocks::write(t.main(), {{"DR. A. MEHTA", "MD", "PATHOLOGY", ""}, {"LAB IN CHARGE", "", "", ""}});
        t.printers.names = {"DESK PRINTER", "REPORT PRINTER"};
    }

    Context &context() { return *t.context; }
    OutputResult print() { return general_report::printReport(context(), &window, screen, saving); }
    OutputResult preview() { return general_report::previewReport(context(), &window, screen, saving); }

    PreviewWindow *onlyPreview()
    {
        const auto shown = window.findChildren<PreviewWindow *>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
    const RenderedPage &printedPage(size_t print = 0) { return t.printers.printed.at(print).report.pages.front(); }
    int savedRows() { return t.main().scalar("SELECT COUNT(*) FROM PERG_DT").toInt(); }

    TestContext t;
    QWidget window;
    Screen screen = sample::screen();
    general_report::Saving saving; // what the window knows of the saved reports
};

QString textOf(const RenderedPage &page, const QString &name)
{
    const auto items = page.named(name);
    return items.empty() ? QStringLiteral("<none>") : items.front()->text;
}

const PlacedItem &itemOf(const RenderedPage &page, const QString &name)
{
    return *page.named(name).front();
}

// The first detail item of `name` whose text is `text`.
const PlacedItem *detailItem(const RenderedPage &page, const QString &name, const QString &text)
{
    for (const PlacedItem *item : page.named(name))
        if (item->text == text)
            return item;
    return nullptr;
}

} // namespace

// The general report put out: the layout RPTGN previewed or printed, the
// named reports printed at once, and what the print and preview buttons do
// before (SAVE and savep).
class GeneralReportPrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // RPTGN and the four named reports, each with the controls a print sets.
    void layoutsRegisteredWithTheirControls()
    {
        LayoutRegistry registry;
        general_report::registerLayouts(registry);
        QStringList names = registry.names();
        names.sort();
        QCOMPARE(names, (QStringList{"REPORT15_G", "REPORT15_G_BG", "REPORT6_G", "REPORT6_G_BG", "RPTGN"}));
        const QStringList header{"LBLHD1", "LBLHD2", "LBLHD3", "LBLHD4", "IMG3",   "LINE1",  "lblr",  "lblref",
                                 "lbldt",  "lblrec", "LBLTC",  "lblto",  "lbldr",  "lbln",   "RPTAGE", "lblsp",
                                 "lblinv", "Label13", "lblrc", "Label11"};
        const QStringList footer{"lblpn", "lbldgr", "LBLDG2", "Image1", "LBL_FT1", "LBL_FT2", "LBL_FT3", "LINE4",
                                 "LBL_LAB_INCH"};
        for (const QString &name : names) {
            const auto layout = registry.create(name);
            for (const QString &control : header)
                QVERIFY2(layout->control(2, control).exists(), qPrintable(name + " " + control));
            for (const QString &control : footer)
                QVERIFY2(layout->control(5, control).exists(), qPrintable(name + " " + control));
            for (const char *field : {"Text1", "Text2", "Text3"}) // description, value, normal value
                QVERIFY(layout->control(3, field).exists());
            QCOMPARE(layout->control(2, "FRAME").exists(), name.endsWith("_BG"));
            QCOMPARE(layout->title(), name == "RPTGN" ? QStringLiteral("DataReport2") : name);
        }
    }

    void namedReportNames_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<int>("background");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain paper") << 0 << 0 << "REPORT15_G";
        QTest::newRow("plain paper, background") << 0 << 1 << "REPORT15_G_BG";
        QTest::newRow("below 0, background 5") << -1 << 5 << "REPORT15_G_BG";
        QTest::newRow("stationery") << 1 << 0 << "REPORT6_G";
        QTest::newRow("stationery, background") << 2 << 1 << "REPORT6_G_BG";
    }
    void namedReportNames()
    {
        QFETCH(int, reportType);
        QFETCH(int, background);
        QFETCH(QString, name);
        QCOMPARE(general_report::namedReportName(qint16(reportType), qint16(background)), name);
    }

    // PRINT: both saves, then RPTGN printed at once on the report printer:
    // the letter-head, the patient block with each date beside its caption,
    // the lines, one blank line after them, and the signature band.
    void printPutsOutThePage_data() { PATHLAB_ENGINE_ROWS() }
    void printPutsOutThePage()
    {
        QFETCH(QString, engine);
        PrintDesk d(engine);
        d.t.session.PREVIEW_FLAG = -1;
        const OutputResult result = d.print();
        QCOMPARE(int(result.outcome), int(OutputOutcome::Printed));
        QCOMPARE(d.t.session.PREVIEW_FLAG, qint16(0));
        QCOMPARE(d.savedRows(), 5);
        QCOMPARE(d.t.printers.printed.size(), size_t(1));
        QCOMPARE(d.t.printers.printed.front().printer, QStringLiteral("REPORT PRINTER"));
        QCOMPARE(d.t.printers.printed.front().report.title, QStringLiteral("DataReport2"));
        const RenderedPage &page = d.printedPage();

        QCOMPARE(textOf(page, "LBLHD1"), QStringLiteral("CITY LABORATORY"));
        QCOMPARE(textOf(page, "LBLHD4"), QStringLiteral("PHONE 033 2222 3333"));
        QCOMPARE(itemOf(page, "LBLHD2").alignment, Alignment::Centre);
        QCOMPARE(textOf(page, "lbldt"), QStringLiteral("04/03/2026"));
        QCOMPARE(itemOf(page, "lbldt").rect.top(), itemOf(page, "lblrc").rect.top());
        QCOMPARE(textOf(page, "lblrc"), QStringLiteral("Date of Collection :"));
        QCOMPARE(textOf(page, "lblrec"), QStringLiteral("05/03/2026"));
        QCOMPARE(itemOf(page, "lblrec").rect.top(), itemOf(page, "Label13").rect.top());
        QCOMPARE(textOf(page, "Label13"), QStringLiteral("Date of Reporting :"));
        QCOMPARE(textOf(page, "lblr"), QStringLiteral("Ref No."));
        QCOMPARE(textOf(page, "lblref"), QStringLiteral("12"));
        QCOMPARE(textOf(page, "LBLTC"), QString());
        QCOMPARE(textOf(page, "lblto"), QStringLiteral("Referred by"));
        QCOMPARE(textOf(page, "lbldr"), QStringLiteral("Dr. ROY"));
        QCOMPARE(textOf(page, "lbln"), QStringLiteral("Mrs. ASHA D'SOUZA"));
        QCOMPARE(textOf(page, "RPTAGE"), QStringLiteral("34 Yrs./F"));
        QCOMPARE(textOf(page, "lblinv"), QStringLiteral("FNAC OF NECK"));
        QCOMPARE(textOf(page, "lblpn"), QStringLiteral("DR. A. MEHTA"));
        QCOMPARE(textOf(page, "LBL_LAB_INCH"), QStringLiteral("LAB IN CHARGE"));
        QCOMPARE(textOf(page, "LBL_FT3"), QStringLiteral("Not for medico-legal use"));
        QVERIFY(page.named("LINE4").empty());
        QVERIFY(page.named("LBLDG2").empty());
        // Seven work rows and one blank line.
        const auto lines = page.named("Text1");
        QCOMPARE(lines.size(), size_t(8));
        QCOMPARE(lines.front()->text, QStringLiteral("FINDINGS:"));
        QCOMPARE(lines.back()->text, QString());
        QCOMPARE(page.named("Text2")[6]->text, QStringLiteral("------End of Report------"));
        const QRect area = d.t.printers.printed.front().report.printArea;
        QCOMPARE(area.left(), 36);
        QCOMPARE(area.top(), 300);
    }

    // Each column under its heading: the description under "Test
    // Description", wrapping where the value beside it begins, the value
    // under "Results/ Unit", the normal value under "Ref Range"; a line
    // without a value runs across the page.
    void eachColumnPrintsUnderItsHeading()
    {
        PrintDesk d;
        const QString longText = QString("ENLARGED NODE WITH A SMOOTH CAPSULE ").repeated(4).trimmed();
        d.screen.lines[1][1] = longText;
        d.screen.lines[0][1] = longText;
        QVERIFY(d.print().done());
        const RenderedPage &page = d.printedPage();
        const PlacedItem *value = detailItem(page, "Text2", "12.5 cm");
        const PlacedItem *normal = detailItem(page, "Text3", "UPTO 1 cm");
        QVERIFY(value && normal);
        QCOMPARE(value->rect.left(), itemOf(page, "Label3").rect.left());
        QCOMPARE(normal->rect.left(), itemOf(page, "LBLNR").rect.left());
        QCOMPARE(normal->rect.top(), value->rect.top());
        QVERIFY(value->rect.right() < normal->rect.left());
        const PlacedItem *beside = nullptr;
        const PlacedItem *across = nullptr;
        for (const PlacedItem *line : page.named("Text1"))
            if (line->text == longText)
                (line->rect.top() == value->rect.top() ? beside : across) = line;
        QVERIFY(beside && across);
        QVERIFY(beside->rect.right() < value->rect.left());
        QVERIFY(beside->rect.height() > 225); // wrapped on more lines
        QCOMPARE(across->rect.width(), 10152);
        QCOMPARE(detailItem(page, "Text2", QString())->rect.top(), across->rect.top());
    }

    // A line longer than a field holds, stored in several rows of its
    // number, prints as one text wrapped at its words, not as a new line
    // where a stored part ends.
    void aLongLinePrintsAsOneText()
    {
        PrintDesk d;
        QString words;
        while (words.size() < 700)
            words += QStringLiteral("Sheets of atypical cells with scanty cytoplasm. ");
        words = words.trimmed();
        d.screen.lines[2][1] = words;
        QVERIFY(d.print().done());
        const PlacedItem *line = detailItem(d.printedPage(), "Text1", words);
        QVERIFY(line);
        QVERIFY(line->lines.size() > 3);
        QCOMPARE(line->lines.join(' '), words);
    }

    // The header boxes left blank print what the bill says: the
    // investigation its test, the date of collection the day of the bill.
    void blankHeaderBoxesComeFromTheBill_data() { PATHLAB_ENGINE_ROWS() }
    void blankHeaderBoxesComeFromTheBill()
    {
        QFETCH(QString, engine);
        PrintDesk d(engine);
        sample::addTest(d.t.main(), "FNAC", 301);
        report_fixture::addSales(d.t.main(), {.bill = 5, .date = QDate(2026, 3, 3), .reference = "12",
                                             .item = "FNAC", .lineCode = "301"});
        d.screen.investigation = " ";
        d.screen.receivingDate = QString();
        QVERIFY(d.print().done());
        const RenderedPage &page = d.printedPage();
        QCOMPARE(textOf(page, "lblinv"), QStringLiteral("FNAC"));
        QCOMPARE(textOf(page, "lbldt"), QStringLiteral("03/03/2026"));
    }

    void thePaperTypeComesFromCompd_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("after");
        for (const QString &e : test_databases::engines()) {
            QTest::addRow("%s: stationery over plain", qPrintable(e)) << e << QVariant(1) << 0 << 1;
            QTest::addRow("%s: plain over stationery", qPrintable(e)) << e << QVariant(0) << 1 << 0;
            QTest::addRow("%s: no value keeps the setting", qPrintable(e)) << e << QVariant() << 1 << 1;
        }
    }
    // PRT1 takes the paper type of COMPD, and it stays for the reports after.
    void thePaperTypeComesFromCompd()
    {
        QFETCH(QString, engine);
        QFETCH(QVariant, stored);
        QFETCH(int, setting);
        QFETCH(int, after);
        PrintDesk d(engine);
        d.t.main().run("UPDATE COMPD SET RPT_TYPE = ?", {stored});
        d.t.settings.D_RPT_TY = qint16(setting);
        QVERIFY(d.print().done());
        QCOMPARE(int(d.t.settings.D_RPT_TY), after);
        const RenderedPage &page = d.printedPage();
        QCOMPARE(page.named("LBLHD1").empty(), after >= 1);
        QCOMPARE(page.named("LINE1").size(), size_t(1));
        QCOMPARE(textOf(page, "Label11"), QStringLiteral("LABORATORY INVESTIGATION REPORT"));
    }

    // Whatever one print sets never reaches the next: a logo placed from a
    // file, then one without a file, stands where the layout has it.
    void everyPrintStartsFromTheDesign()
    {
        PrintDesk d;
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(d.t.folder.filePath("logo.png")));
        Settings &s = d.t.settings;
        s.D_LOGO_PRINT = 1;
        s.D_LOGO_FL = "logo.png";
        s.D_LOGO_TOP = 100;
        s.D_LOGO_LEFT = 5000;
        s.D_LOGO_WD = 2000;
        s.D_LOGO_HT = 900;
        d.screen.reference = "12";
        QVERIFY(d.print().done());
        s.D_LOGO_FL.clear();
        d.screen.reference = "  ";
        QVERIFY(d.print().done());
        const PlacedItem &placed = itemOf(d.printedPage(0), "IMG3");
        QCOMPARE(placed.rect.size(), QSize(2000, 900));
        QVERIFY(!placed.picture.isNull());
        const PlacedItem &designed = itemOf(d.printedPage(1), "IMG3");
        QCOMPARE(designed.rect.size(), QSize(1140, 705));
        QVERIFY(designed.picture.isNull());
        QCOMPARE(textOf(d.printedPage(1), "lblr"), QString());
        QCOMPARE(textOf(d.printedPage(1), "lblref"), QString());
    }

    void previewOrNamedReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<int>("background");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("messages");
        for (const QString &e : test_databases::engines()) {
            const QByteArray n = e.toLatin1();
            QTest::addRow("%s: D previews", n.data()) << e << "D" << 1 << 1 << "" << 0;
            QTest::addRow("%s: d, stationery, background", n.data()) << e << "d" << 1 << 1 << "REPORT6_G_BG" << 2;
            QTest::addRow("%s: empty, plain paper", n.data()) << e << "" << 0 << 0 << "REPORT15_G" << 1;
            QTest::addRow("%s: X, plain paper, background", n.data()) << e << "X" << 0 << 1 << "REPORT15_G_BG" << 1;
            QTest::addRow("%s: d, stationery", n.data()) << e << "d" << 1 << 0 << "REPORT6_G" << 2;
        }
    }
    // PRINT PREVIEW stores the report as PRINT does; then "D" previews RPTGN,
    // any other mode prints the named report once on the report printer,
    // after its name is shown (twice on stationery), with the margins of
    // the settings and the letter-head only on plain paper.
    void previewOrNamedReport()
    {
        QFETCH(QString, engine);
        QFETCH(QString, mode);
        QFETCH(int, reportType);
        QFETCH(int, background);
        QFETCH(QString, printed);
        QFETCH(int, messages);
        PrintDesk d(engine);
        d.t.settings.D_PRINT_MOD = mode;
        d.t.settings.D_RPT_TY = qint16(reportType);
        d.t.settings.D_BG = qint16(background);
        // The same printer twice in the list prints the report once.
        d.t.printers.names = {"REPORT PRINTER", "DESK PRINTER", "REPORT PRINTER"};
        const OutputResult result = d.preview();
        QVERIFY(result.done());
        QCOMPARE(d.savedRows(), 5);
        QCOMPARE(d.t.main().scalar("SELECT COUNT(*) FROM TEMPG_DT").toInt(), 7);
        QCOMPARE(d.t.messages.shown, QStringList(messages, "REPORT PRINTER"));
        if (printed.isEmpty()) {
            QCOMPARE(d.t.session.PREVIEW_FLAG, qint16(-1));
            QVERIFY(d.t.printers.printed.empty());
            QVERIFY(d.onlyPreview());
            return;
        }
        QVERIFY(!d.onlyPreview());
        QCOMPARE(d.t.printers.printed.size(), size_t(1));
        const RenderedReport &report = d.t.printers.printed.front().report;
        QCOMPARE(report.title, printed);
        QCOMPARE(d.t.printers.printed.front().printer, QStringLiteral("REPORT PRINTER"));
        QCOMPARE(report.printArea, QRect(36, 300, report.pageSize.width() - 36 - 48, report.pageSize.height() - 300 - 400));
        const RenderedPage &page = report.pages.front();
        QCOMPARE(page.named("LBLHD1").empty(), reportType >= 1);
        QCOMPARE(page.named("FRAME").size(), size_t(background));
        QCOMPARE(textOf(page, "lbln"), QStringLiteral("Mrs. ASHA D'SOUZA"));
        QCOMPARE(page.named("Text1").front()->text, QStringLiteral("FINDINGS:"));
    }

    // No printer of the report printer's name: nothing printed, the person
    // told and offered a PDF; the report is stored all the same.
    void aMissingReportPrinterIsTold()
    {
        PrintDesk d;
        d.t.settings.D_PRINT_MOD = "d";
        d.t.settings.d_kot_printer = "GONE";
        QVERIFY(!d.preview().done());
        QCOMPARE(d.t.messages.shown, QStringList());
        QCOMPARE(d.t.messages.questions, QStringList{"PRINTER NOT INSTALLED : GONE\nSAVE THE REPORT AS PDF ?"});
        QVERIFY(d.t.printers.printed.empty());
        QCOMPARE(d.savedRows(), 5);
    }

    // A work table that cannot be written puts nothing out and stores nothing.
    void aFailedWorkTablePrintsNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedWorkTablePrintsNothing()
    {
        QFETCH(QString, engine);
        PrintDesk d(engine);
        QVERIFY(d.print().done());
        d.screen = sample::screen();
        d.screen.name = QString(300, QLatin1Char('x'));
        for (bool preview : {false, true}) {
            QVERIFY(!(preview ? d.preview() : d.print()).done());
            QCOMPARE(d.t.printers.printed.size(), size_t(1));
            QVERIFY(!d.onlyPreview());
        }
        QCOMPARE(d.t.messages.shown.size(), 2);
        QCOMPARE(d.savedRows(), 5);
        QCOMPARE(d.t.main().scalar("SELECT COUNT(*) FROM TEMPG_DT").toInt(), 7);
    }

    // A save that savep refuses is told; the report still prints.
    void aRefusedSaveIsToldAndPrinted()
    {
        PrintDesk d;
        d.screen.name = " ";
        QVERIFY(d.print().done());
        QCOMPARE(d.t.messages.shown, QStringList{"NAME IS NOT MENTIONED "});
        QCOMPARE(d.savedRows(), 0);
        QCOMPARE(d.t.printers.printed.size(), size_t(1));
    }

    void anEmptyWorkTablePutsNothingOut()
    {
        PrintDesk d;
        for (qint16 flag : {qint16(-1), qint16(0)}) {
            d.t.session.PREVIEW_FLAG = flag;
            QVERIFY(!general_report::PRT1(d.context(), &d.window, d.screen).done());
        }
        QVERIFY(!general_report::SelectPrinter(d.context(), d.screen, "REPORT PRINTER").done());
        QVERIFY(d.t.printers.printed.empty());
        QVERIFY(!d.onlyPreview());
    }

    // The road: PRINT PREVIEW in the layout mode, the preview saved as PDF
    // and read back.
    void previewSavedAsPdf_data() { PATHLAB_ENGINE_ROWS() }
    void previewSavedAsPdf()
    {
        QFETCH(QString, engine);
        PrintDesk d(engine);
        QCOMPARE(int(d.preview().outcome), int(OutputOutcome::Shown));
        PreviewWindow *preview = d.onlyPreview();
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle().contains("DataReport2"), true);
        const QString pdf = m_dir.filePath("general " + engine + ".pdf");
        d.t.messages.pdfPaths << pdf;
        QTest::mouseClick(preview->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
        const QString text = pdfText(pdf);
        const QString missing = missingInOrder(
            text, {"CITY LABORATORY", "12 PARK STREET", "LABORATORY INVESTIGATION REPORT", "Mrs. ASHA D'SOUZA",
                   "Age/Sex :", "34 Yrs./F", "Date of Collection :", "04/03/2026", "Referred by", "Dr. ROY",
                   "Date of Reporting :", "05/03/2026", "NECK NODE", "Ref No.", "12", "FNAC OF NECK",
                   "FINDINGS:", "Smears are cellular.", "SIZE", "12.5 cm", "Reactive lymphoid cells.",
                   "IMPRESSION: REACTIVE LYMPHADENITIS", "------End of Report------", "DR. A. MEHTA", "LAB IN CHARGE",
                   "MD", "Results checked twice", "Not for medico-legal use"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(!text.contains("NEVER PRINTED"));
        preview->close();
    }
};

PATHLAB_TEST(GeneralReportPrintTest)
#include "general_report_print_test.moc"

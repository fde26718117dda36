/*
 * Drives report output from a bound layout to its end: a PDF file, a printer or a preview window.
 * Layouts are filled with numbered rows and rendered into pages, so the text read back from a PDF
 * shows which row fell on which page. The printing tests put a recording printer list and scripted
 * answers behind the real output class, then compare what was printed, asked and shown. Preview
 * tests click the window's own buttons and follow the result back to the same recorder. Files go
 * to one temporary folder shared by the tests, so names must differ between them.
 */
#include "output/layouts/layout_render.h"
#include "output/layouts/page_painter.h"
#include "output/print/preview_window.h"
#include "output/print/report_output.h"
#include "output/sample_layout.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"
#include "support/test_registry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Printers of a test machine: a list of names, and a print that records
// what it was given (or fails as told).
class FakePrinters : public PrinterSystem
{
public:
    // The default is the second name, not the first, so a test expecting the default cannot pass
    // because the first in the list was taken.
    QStringList names{QStringLiteral("REPORT PRINTER"), QStringLiteral("Bill Printer")};
    QString defaultName = QStringLiteral("Bill Printer");
    // While this holds a text, print() returns it before recording anything, so a failed print
    // leaves the three records below untouched.
    std::optional<QString> failure;
    QStringList printedOn;
    int pagesPrinted = 0;
    QList<QSize> sheetsPrinted;
    std::optional<Paper> paper; // every printer's; none: the locale's

    QStringList installed() const override { return names; }
    QString defaultPrinter() const override { return defaultName; }
    // The base class is called by its qualified name; a plain paperOf() here would call this
    // override again without end.
    Paper paperOf(const QString &printer) const override { return paper.value_or(PrinterSystem::paperOf(printer)); }
    // An empty result means success and a text is the reason for failure, the same convention as
    // writePdf() and paintAll().
    std::optional<QString> print(const QString &printer, const RenderedReport &report) override
    {
        if (failure)
            return failure;
        printedOn << printer;
        pagesPrinted += int(report.pages.size());
        // The whole sheet in twips, not the printable part: Letter is recorded as 12240 by 15840.
        sheetsPrinted << report.pageSize;
        return std::nullopt;
    }
};

} // namespace

// The temporary folder is a member, so it outlives each single test and is removed with the test
// object.
class ReportOutputTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // With 120 rows the sample layout fills three pages: rows 1 to 46 stand on the first, row 47
    // opens the second and row 120 ends the third. A change to the sample layout's heights or
    // margins moves these numbers.
    void pdfHoldsEveryPageWithItsHeaderAndTheFooterOnce()
    {
        auto layout = sample::makeLayout();
        layout->bind(sample::numberedRows(120));
        const RenderedReport report = render(*layout);
        QCOMPARE(int(report.pages.size()), 3);
        const QString path = m_dir.filePath("three pages.pdf");
        QCOMPARE(page_painter::writePdf(report, path), std::nullopt);

        const QString text = pdfText(path);
        // A form feed separates the pages in the extracted text. Empty parts are skipped so that
        // one after the last page is not counted as a fourth.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        for (const QString &page : pages) {
            // Counting in each page, not in the whole text, catches a header printed twice on one
            // page and left out on another.
            QCOMPARE(page.count("CITY LABORATORY"), 1);
            QCOMPARE(page.count("CONTINUED"), 1);
        }
        QCOMPARE(text.count("INVESTIGATION REPORT"), 1);
        QVERIFY(pages[0].contains("INVESTIGATION REPORT"));
        QCOMPARE(text.count("END OF REPORT"), 1);
        QVERIFY(pages[2].contains("END OF REPORT"));
        // The blank after the number and the word boundary keep ROW 10 and R10 from passing for
        // row 1; the two patterns below use a trailing blank likewise.
        QVERIFY(pages[0].contains(QRegularExpression("ROW 1\\s+R1\\b")));
        QVERIFY(pages[0].contains(QRegularExpression("ROW 46\\s")));
        QVERIFY(pages[1].contains(QRegularExpression("ROW 47\\s")));
        QVERIFY(pages[2].contains(QRegularExpression("ROW 120\\s+R120")));
        // Order within the last page: rows before the report footer.
        QVERIFY(pages[2].indexOf("ROW 120") < pages[2].indexOf("END OF REPORT"));
    }

    void printerDeviceTakesTheWholePaper()
    {
        // The printer path draws on a QPrinter with no margin of its own; a
        // PDF-format printer shows what reached the paper.
        auto layout = sample::makeLayout();
        // Sixty rows run past the 46 of the first page, so the device must also start a new page.
        layout->bind(sample::numberedRows(60));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = m_dir.filePath("printer device.pdf");
        printer.setOutputFileName(path);
        // With full page on, the painter's origin is the corner of the paper rather than of the
        // printable area, so the layout's own margins are not added to the printer's.
        printer.setFullPage(true);
        QCOMPARE(page_painter::paintAll(printer, render(*layout)), std::nullopt);
        const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[1].contains("CITY LABORATORY"));
        QVERIFY(pages[1].contains(QRegularExpression("ROW 60\\s+R60")));
        // The size comes in whole points: 11906 by 16838 twips at 20 to the point is 595.3 by
        // 841.9.
        QCOMPARE(printer.pageLayout().fullRectPoints().size(), QSize(595, 842)); // A4
    }

    // Only the presence of a failure is checked, as its wording is not fixed here. The missing
    // folders must not be created on the way.
    void pdfIntoAFolderThatDoesNotExistFails()
    {
        auto layout = sample::makeLayout();
        const auto failure = page_painter::writePdf(render(*layout), m_dir.filePath("no/such/folder/x.pdf"));
        QVERIFY(failure.has_value());
    }

    void printing_data()
    {
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("giveAPath");
        QTest::addColumn<bool>("printerFails");
        // Carried as an int, so printing() casts the result's outcome the same way before it
        // compares.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("printedOn");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        const int printed = int(OutputOutcome::Printed), pdf = int(OutputOutcome::SavedAsPdf),
                  notDone = int(OutputOutcome::NotDone);
        QTest::newRow("the named printer") << "REPORT PRINTER" << false << false << false << printed << "REPORT PRINTER" << "" << "";
        // A name of one blank counts as no name at all: it goes to the default printer and asks
        // nothing.
        QTest::newRow("blank name: the default printer") << " " << false << false << false << printed << "Bill Printer" << "" << "";
        // Names are matched with their case. The question repeats the name as it was given, and
        // the answer no ends with nothing done.
        QTest::newRow("name differs in case: not installed") << "report printer" << false << false << false << notDone << ""
                                                             << "PRINTER NOT INSTALLED : report printer\nSAVE THE REPORT AS PDF ?" << "";
        QTest::newRow("not installed, PDF taken") << "LASER" << true << true << false << pdf << ""
                                                  << "PRINTER NOT INSTALLED : LASER\nSAVE THE REPORT AS PDF ?" << "";
        // Answering yes is not enough: with no path to give, as when the file dialog is cancelled,
        // nothing is saved and no failure is shown.
        QTest::newRow("not installed, PDF path cancelled") << "LASER" << true << false << false << notDone << ""
                                                           << "PRINTER NOT INSTALLED : LASER\nSAVE THE REPORT AS PDF ?" << "";
        // A printer that is installed but fails gives a message with its reason and no offer of a
        // PDF, so the question column stays empty.
        QTest::newRow("printer fails") << "REPORT PRINTER" << false << false << true << notDone << ""
                                       << "" << "PRINTING FAILED : paper jam";
    }
    void printing()
    {
        QFETCH(QString, printerName);
        QFETCH(bool, answerYes);
        QFETCH(bool, giveAPath);
        QFETCH(bool, printerFails);
        QFETCH(int, outcome);
        QFETCH(QString, printedOn);
        QFETCH(QString, question);
        QFETCH(QString, message);

        FakePrinters printers;
        if (printerFails)
            printers.failure = QStringLiteral("paper jam");
        ScriptedMessages messages;
        messages.answer(answerYes);
        // The row's tag is part of the file name. The folder is shared by all rows, and a PDF left
        // by one would otherwise spoil the check for another's file.
        const QString pdfPath = m_dir.filePath(QStringLiteral("offered %1.pdf").arg(QTest::currentDataTag()));
        QStringList paths;
        if (giveAPath)
            paths << pdfPath;
        ReportOutput output(printers, sample::promptsFor(messages, paths), printerName, m_dir.path());
        auto layout = sample::makeLayout();
        layout->bind(sample::numberedRows(50));

        const OutputResult result = output.print(*layout);
        QCOMPARE(int(result.outcome), outcome);
        // Both a print and a saved PDF count as done.
        QCOMPARE(result.done(), outcome != int(OutputOutcome::NotDone));
        QCOMPARE(printers.printedOn.join(","), printedOn);
        // Fifty rows pass the 46 of the first page and make two pages.
        QCOMPARE(printers.pagesPrinted, printedOn.isEmpty() ? 0 : 2);
        // Joining the list checks number and wording at once: a second question would add a bar
        // and fail the comparison.
        QCOMPARE(messages.questions.join("|"), question);
        QCOMPARE(messages.shown.join("|"), message);
        // Checked in every row, so a file written after a refusal, a cancelled path or a good
        // print is caught too.
        QCOMPARE(QFile::exists(pdfPath), outcome == int(OutputOutcome::SavedAsPdf));
        if (outcome == int(OutputOutcome::SavedAsPdf)) {
            QCOMPARE(result.detail, pdfPath);
            QVERIFY(pdfText(pdfPath).contains("ROW 50"));
        }
    }

    // A print and its preview are laid out on the paper of the printer they
    // go to; the PDF offered for a printer that is missing, on the locale's.
    void thePrintersPaperIsThePage()
    {
        FakePrinters printers;
        // The margins are in points: a quarter inch at the sides, half an inch at the top and
        // bottom. The fake gives this paper for whatever printer is asked about.
        printers.paper = Paper::withMargins(QPageSize(QPageSize::Letter), QMarginsF(18, 36, 18, 36));
        const QSize letter(12240, 15840);
        ScriptedMessages messages;
        const QString pdfPath = m_dir.filePath("missing printer.pdf");
        QStringList paths{pdfPath};
        auto layout = sample::makeLayout();
        layout->bind(sample::numberedRows(10));

        ReportOutput output(printers, sample::promptsFor(messages, paths), "REPORT PRINTER", m_dir.path());
        QCOMPARE(output.print(*layout).outcome, OutputOutcome::Printed);
        QCOMPARE(printers.sheetsPrinted, QList<QSize>{letter});
        QPointer<PreviewWindow> window;
        QCOMPARE(output.preview(*layout, nullptr, &window).outcome, OutputOutcome::Shown);
        QCOMPARE(window->report().pageSize, letter);
        // The printable area must reach the preview as well as the sheet size, or the preview
        // could differ from the print.
        QCOMPARE(window->report().printable, printers.paper->printable);
        // Letter is 12240 twips wide, 8.5 inches, which makes 816 pixels at 96 to the inch; A4
        // would give 794.
        QCOMPARE(window->findChild<QLabel *>("pageView")->pixmap().width(), qRound(12240 / 1440.0 * 96));
        QTest::mouseClick(window->findChild<QPushButton *>("printButton"), Qt::LeftButton);
        // The record keeps the first print, so the button's print shows as a second Letter sheet.
        QCOMPARE(printers.sheetsPrinted, QList<QSize>({letter, letter}));
        window->close();

        messages.answer(true);
        // LASER is not among the fake's names. The fake would still answer Letter for it, so the
        // size of the PDF has to come from the locale.
        ReportOutput missing(printers, sample::promptsFor(messages, paths), "LASER", m_dir.path());
        QCOMPARE(missing.print(*layout).outcome, OutputOutcome::SavedAsPdf);
        const QSizeF locale = localePaper().size.size(QPageSize::Point);
        // One point of tolerance allows for rounding in the file and still tells A4, 595 points
        // wide, from Letter, 612.
        QVERIFY(qAbs(pdfPageSize(pdfPath).width() - locale.width()) < 1);
    }

    void noPrinterAtAllOffersAPdf()
    {
        FakePrinters printers;
        printers.names.clear();
        printers.defaultName.clear();
        ScriptedMessages messages;
        QStringList paths;
        // The path list is empty, so this cannot end in a file. With neither a name nor a default,
        // the question says that no printer is installed instead of naming one.
        ReportOutput output(printers, sample::promptsFor(messages, paths), QString(), m_dir.path());
        const OutputResult result = output.print(*sample::makeLayout());
        QCOMPARE(result.outcome, OutputOutcome::NotDone);
        QCOMPARE(messages.questions, QStringList{"NO PRINTER IS INSTALLED\nSAVE THE REPORT AS PDF ?"});
    }

    void marginsThatLeaveNoRoomAreReported()
    {
        FakePrinters printers;
        ScriptedMessages messages;
        QStringList paths;
        ReportOutput output(printers, sample::promptsFor(messages, paths), "REPORT PRINTER", m_dir.path());
        auto layout = sample::makeLayout();
        // Together the margins take 18000 twips, more than the height of A4 (16838) or Letter
        // (15840).
        layout->setTopMargin(9000);
        layout->setBottomMargin(9000);

        QCOMPARE(output.print(*layout).outcome, OutputOutcome::NotDone);
        QVERIFY(printers.printedOn.isEmpty());
        QPointer<PreviewWindow> shown;
        QCOMPARE(output.preview(*layout, nullptr, &shown).outcome, OutputOutcome::NotDone);
        QVERIFY(shown.isNull());
        // Print and preview give the same reason under their own headings, and neither asks about
        // a PDF.
        QCOMPARE(messages.shown, QStringList({"PRINTING FAILED : The margins leave no room on the page.",
                                              "PREVIEW FAILED : The margins leave no room on the page."}));
    }

    void previewWindowPagesZoomsPrintsAndSaves()
    {
        FakePrinters printers;
        ScriptedMessages messages;
        const QString pdfPath = m_dir.filePath("from preview.pdf");
        QStringList paths{pdfPath};
        ReportOutput output(printers, sample::promptsFor(messages, paths), "REPORT PRINTER", m_dir.path());
        auto layout = sample::makeLayout();
        layout->bind(sample::numberedRows(120));

        QPointer<PreviewWindow> window;
        // The call returns with the window still open, which lets the test drive it. The tracking
        // pointer turns null once the window is deleted.
        const OutputResult result = output.preview(*layout, nullptr, &window);
        layout.reset(); // the window keeps what it shows
        QCOMPARE(result.outcome, OutputOutcome::Shown);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("SAMPLE REPORT"));
        QCOMPARE(window->pageCount(), 3);

        auto *label = window->findChild<QLabel *>("pageLabel");
        auto *next = window->findChild<QPushButton *>("nextPage");
        auto *previous = window->findChild<QPushButton *>("previousPage");
        auto *last = window->findChild<QPushButton *>("lastPage");
        auto *first = window->findChild<QPushButton *>("firstPage");
        auto *view = window->findChild<QLabel *>("pageView");
        QVERIFY(label && next && previous && last && first && view);
        // The label counts pages from one, currentPage() from zero.
        QCOMPARE(label->text(), QStringLiteral("PAGE 1 OF 3"));
        QVERIFY(!previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(window->currentPage(), 1);
        QCOMPARE(label->text(), QStringLiteral("PAGE 2 OF 3"));
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(window->currentPage(), 2);
        QVERIFY(!next->isEnabled());
        QTest::keyClick(window, Qt::Key_PageUp);
        QCOMPARE(window->currentPage(), 1);
        QTest::keyClick(window, Qt::Key_Home);
        QCOMPARE(window->currentPage(), 0);
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(window->currentPage(), 0);

        // 100% shows an A4 page 96 pixels to the inch; 200% twice as wide.
        const int width100 = view->pixmap().width();
        QCOMPARE(width100, qRound(11906 / 1440.0 * 96));
        auto *zoom = window->findChild<QComboBox *>("zoomBox");
        // The entry is found by its percentage, not its place or wording. Choosing it from code
        // redraws the page just as a user's choice would.
        zoom->setCurrentIndex(zoom->findData(200));
        QCOMPARE(window->zoomPercent(), 200);
        // Worked out from twips again rather than doubled: 793.7 rounds to 794 at 100%, while
        // 1587.5 less a little rounds to 1587, not 1588.
        QCOMPARE(view->pixmap().width(), qRound(11906 / 1440.0 * 192));
        // The ink check below converts at 96 pixels to the inch, so the picture must be back at
        // 100% before it is taken.
        zoom->setCurrentIndex(zoom->findData(100));

        // The page picture holds ink where the letter-head is, none in the margin.
        const QImage page = view->pixmap().toImage();
        // Turns a rectangle in twips into pixels, 15 twips to one, and looks for any pixel darker
        // than mid grey, so faint smoothing at the edges of letters does not count. The
        // letter-head's rectangle becomes 667 by 30 pixels from 48, 75.
        auto inkIn = [&](const QRect &twipsRect) {
            const double scale = 96.0 / 1440;
            const QRect px(qRound(twipsRect.x() * scale), qRound(twipsRect.y() * scale),
                           qRound(twipsRect.width() * scale), qRound(twipsRect.height() * scale));
            // The bounds are inclusive because QRect's bottom() and right() name the last pixel
            // inside, not the one after it.
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        QVERIFY(inkIn(QRect(720, 1120, 10000, 450)));  // "CITY LABORATORY"
        QVERIFY(!inkIn(QRect(0, 0, 700, 16838)));     // left margin

        // The layout is already gone here, so both buttons must work from the rendered pages the
        // window holds.
        QTest::mouseClick(window->findChild<QPushButton *>("printButton"), Qt::LeftButton);
        QCOMPARE(printers.printedOn, QStringList{"REPORT PRINTER"});
        QCOMPARE(printers.pagesPrinted, 3);
        QTest::mouseClick(window->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
        QVERIFY(pdfText(pdfPath).contains("ROW 120"));
        QVERIFY(messages.shown.isEmpty());

        // The picture goes beside the test program, not into the temporary folder, so it can be
        // looked at after the run.
        const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("preview_window.png");
        QVERIFY(window->grab().save(shot));
        QVERIFY(QImage(shot).width() > 0);

        QTest::mouseClick(window->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
        // A deferred deletion waits for the event loop, which the test does not return to here.
        // Sending those events by hand deletes the window now, so the pointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

// The class is declared in a source file, so the generated moc code has to be included after it.
PATHLAB_TEST(ReportOutputTest)
#include "report_output_test.moc"

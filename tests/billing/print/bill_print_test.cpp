/*
 * Drives BillPrinting over a bill that has really been saved and checks what comes out: recorded
 * pages, queued jobs, PDFs, preview windows, messages and the session's BILL_PRINTED. Every test
 * builds its own PrintDesk, which stores the sample bill first because the bill's lines are read
 * back from the database. The test then adjusts settings, scripted answers or printers, and only
 * after that calls a print method, since questions are asked during the call. Most tests use
 * printers that merely record, while those with PrintQueue send real jobs and are skipped without
 * the private print server.
 */
#include "billing/bill_print_screens.h"
#include "billing/print/bill_printing.h"
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "billing/sample_bill.h"
#include "support/dialog_watch.h"
#include "support/pdf_text.h"
#include "support/print_queue.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using bill_print_fill::BillScreen;
using bill_print_fill::Mode;
using bill_printing::BillPrinting;

namespace {

// A default queue of the test's own for as long as it lives (the printer
// system reads the default from LPDEST first), so that no other test
// printing at the same time on the server's default counts as a job of this
// one.
struct OwnDefaultQueue
{
    PrintQueue queue;
    // Read while the members are initialised, so before the constructor body overwrites the
    // variable.
    QByteArray before = qgetenv("LPDEST");

    OwnDefaultQueue() { qputenv("LPDEST", queue.name().toUtf8()); }
    ~OwnDefaultQueue()
    {
        // A null value means the variable was not set, so it is removed again rather than left
        // behind as an empty one. This body runs before `queue` is destroyed, so the default no
        // longer names the queue by the time it goes.
        if (before.isNull())
            qunsetenv("LPDEST");
        else
            qputenv("LPDEST", before);
    }
};

// Where a desk's prints go: kept by the test, or through the machine's
// printer system (the run's private print server).
enum class Printers { Recording, System };

// A context whose main database holds the sample bill (number 15, reference
// 7) and whose settings carry a letter-head.
struct PrintDesk
{
    // The cast gives both arms of the choice the common type PrinterSystem, so that deskContext
    // refers to the chosen member itself. The settings are filled in after `printing` is built,
    // and tests change them later still, so they take effect because they are read at print time.
    explicit PrintDesk(const QString &engine, Printers printers = Printers::Recording)
        : context(engine),
          deskContext{context.settings, context.session, *context.databases, context.messages, context.windows,
                      printers == Printers::System ? static_cast<PrinterSystem &>(systemPrinters) : context.printers}
    {
        saveNew(context.main(), sampleBill());
        Settings &s = context.settings;
        s.D_COMP_NAME = QStringLiteral("CITY LABORATORY");
        s.D_COMP_AD1 = QStringLiteral("12 PARK STREET");
        s.D_COMP_AD2 = QStringLiteral("KOLKATA 700016");
        s.D_COMP_AD3 = QStringLiteral("PHONE 033 2222 3333");
        s.D_LOGO_FL = QString();
        s.D_DIGIT_SIG_FL = QString();
        // With 0 a new bill goes straight to the printer; previews() sets 1 or 2 to get a window
        // instead.
        s.D_BILL_PP = 0;
        s.d_bill_printer = QString();
    }

    ScriptedMessages &messages() { return context.messages; }
    RecordingPrinters &printers() { return context.printers; }
    // 0 on a new desk, and -1 once PRT or PRTBL has printed the bill, saved it as PDF or shown its
    // preview. The slips and printSavedBill leave it alone.
    qint16 billPrinted() const { return context.session.BILL_PRINTED; }
    // Finds previews as children of `window`, the parent handed to BillPrinting. The result is
    // nullptr for no preview and also for two or more, so an earlier preview must be gone before
    // the next one is looked up.
    PreviewWindow *onlyPreview()
    {
        const auto shown = window.findChildren<PreviewWindow *>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    TestContext context;
    // Declared before deskContext, which may refer to it; the order of these members is the order
    // they are built in.
    InstalledPrinters systemPrinters;
    Context deskContext;
    QWidget window;
    // Last, because it takes deskContext and the window; it is therefore also the first to be
    // destroyed.
    BillPrinting printing{deskContext, &window};
};

QString lastPrintedText(const RecordingPrinters &printers, const QString &name)
{
    return printers.printed.empty() ? QStringLiteral("<nothing printed>") : textOn(printers.printed.back().report.pages.front(), name);
}

// The rows of text of a PDF page, blanks between words narrowed to one.
bool hasLine(const QString &text, const QString &pattern)
{
    // The pattern has to fill a whole row: "TOTAL\s+954\.00" matches neither "SUB TOTAL 954.00"
    // nor "TOTAL 954.005". The text is searched as it stands, so a pattern must write \s+ wherever
    // the width of a gap may vary, and must escape its dots.
    return text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") + pattern + QStringLiteral("\\s*(\\n|$)")));
}

// What of the bill's number, patient and total a PDF's text lacks; empty
// when all of it is there.
QString missingFromBill(const QString &text)
{
    // The number after BILL NO. is the sample's reference 7, not its bill number 15: PRT prints
    // the reference there, whereas printSavedBill prints the bill number.
    for (const char *line : {"BILL NO\\.\\s+7\\s+Date :\\s+05/03/2024",
                             "Name of the Patient\\s+:\\s+RAVI O'BRIEN\\s+AGE : 25 Yrs\\./M", "TOTAL\\s+954\\.00"}) {
        // Stops at the first row that is missing and hands back the whole text with it, so that
        // the failure message shows what was printed instead.
        if (!hasLine(text, QString::fromLatin1(line)))
            return QStringLiteral("%1 missing in:\n%2").arg(QString::fromLatin1(line), text);
    }
    return QString();
}

} // namespace

// Saved bills read back and printed, previewed or saved as PDF.
class BillPrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Qt Test runs this before the test of the same name and repeats that test for each row; the
    // macro supplies the `engine` column fetched below.
    void theBillAsPdfWhenNoPrinterIsInstalled_data() { PATHLAB_ENGINE_ROWS() }
    // With no printer to go to, PRT asks, takes the scripted yes and path, and writes the PDF. A
    // saved PDF counts as success: PRT returns true and BILL_PRINTED becomes -1.
    void theBillAsPdfWhenNoPrinterIsInstalled()
    {
        QFETCH(QString, engine);
        PrintDesk desk(engine);
        // The list of printers and the default name are separate fields, so both are cleared to
        // leave the desk without any printer.
        desk.printers().names.clear();
        desk.printers().defaultName.clear();
        desk.messages().answer(true);
        const QString pdf = m_dir.filePath(QStringLiteral("bill %1.pdf").arg(engine));
        desk.messages().pdfPaths << pdf;

        QVERIFY(desk.printing.PRT(sampleScreen(), Mode::NewBill));
        QCOMPARE(desk.messages().questions, QStringList{"NO PRINTER IS INSTALLED\nSAVE THE REPORT AS PDF ?"});
        QVERIFY(desk.messages().pdfOffers.front().endsWith("RPTBILL.pdf"));
        QVERIFY(desk.messages().shown.isEmpty());
        QCOMPARE(desk.billPrinted(), qint16(-1));

        const QString text = pdfText(pdf);
        QCOMPARE(text.count(QLatin1Char('\f')), 1); // one page
        const QStringList inOrder{"CITY LABORATORY", "12 PARK STREET", "KOLKATA 700016", "PHONE 033 2222 3333",
                                  "BILL NO.", "RAVI O'BRIEN", "Dr. ROY", "Description", "CBC", "LIPID PROFILE",
                                  "1005.00", "100.50", "Collection Charge", "954.00", "Amount Paid", "Amount Due",
                                  "For CITY LABORATORY"};
        // Each search starts behind the previous hit, so the pieces must appear in this order.
        // "954.00", for example, is accepted only somewhere after "Collection Charge".
        qsizetype at = 0;
        for (const QString &piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + " missing or out of order in:\n" + text));
            at = found + piece.size();
        }
        QVERIFY(hasLine(text, "BILL NO\\.\\s+7\\s+Date :\\s+05/03/2024"));
        QVERIFY(hasLine(text, "Name of the Patient\\s+:\\s+RAVI O'BRIEN\\s+AGE : 25 Yrs\\./M"));
        QVERIFY(hasLine(text, "Doctor\\s+Name\\s+:\\s+Dr\\. ROY"));
        QVERIFY(hasLine(text, "Sl\\.\\s+Description\\s+Qty\\.\\s+Rate\\s+Amount"));
        QVERIFY(hasLine(text, "1\\s+CBC\\s+1\\s+300\\.00\\s+300\\.00"));
        QVERIFY(hasLine(text, "2\\s+LIPID PROFILE\\s+1\\s+705\\.00\\s+705\\.00"));
        // TOTAL stands on the bill twice: here as the sum of the lines, 300 + 705 = 1005, and
        // further down as the net 954.00 after discount and collection charge. Of the net, 900 is
        // paid and 54.00 stays due.
        QVERIFY(hasLine(text, "TOTAL\\s+1005\\.00"));
        QVERIFY(hasLine(text, "Disc\\.\\s+100\\.50"));
        QVERIFY(hasLine(text, "Collection Charge\\s+50"));
        QVERIFY(hasLine(text, "TOTAL\\s+954\\.00"));
        QVERIFY(hasLine(text, "Amount Paid\\s+900"));
        QVERIFY(hasLine(text, "Amount Due\\s+54\\.00"));
        QVERIFY(hasLine(text, "For CITY LABORATORY"));
    }

    // Each row gives the printer named in the settings and whether printing fails, then the
    // expected result, printer, question and message.
    void printers_data()
    {
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("printedOn");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        QTest::newRow("the bill printer of the settings") << "BILL PRINTER" << false << true << "BILL PRINTER" << "" << "";
        // A name of blanks counts as no name and falls back to the default printer, unlike a name
        // that is not installed, which leads to a question.
        QTest::newRow("no name: the default printer") << " " << false << true << "DESK PRINTER" << "" << "";
        // No answer is scripted for this row, and the expected false shows that the question then
        // counts as declined.
        QTest::newRow("not installed, no PDF wanted")
            << "LASER" << false << false << "" << "PRINTER NOT INSTALLED : LASER\nSAVE THE REPORT AS PDF ?" << "";
        QTest::newRow("the printer fails") << "BILL PRINTER" << true << false << "" << ""
                                           << "PRINTING FAILED : paper jam";
    }
    void printers()
    {
        QFETCH(QString, printerName);
        QFETCH(bool, fails);
        QFETCH(bool, printed);
        QFETCH(QString, printedOn);
        QFETCH(QString, question);
        QFETCH(QString, message);
        PrintDesk desk(QStringLiteral("sqlite"));
        // Added to the printers already there, so the default DESK PRINTER stays available for the
        // row without a name.
        desk.printers().names << QStringLiteral("BILL PRINTER");
        if (fails)
            desk.printers().failure = QStringLiteral("paper jam");
        desk.context.settings.d_bill_printer = printerName;

        QCOMPARE(desk.printing.PRT(sampleScreen(), Mode::NewBill), printed);
        QCOMPARE(desk.billPrinted(), qint16(printed ? -1 : 0));
        QCOMPARE(desk.printers().printed.empty() ? QString() : desk.printers().printed.front().printer, printedOn);
        // Joining puts all questions into one string, so an unexpected second one would show up
        // behind a "|" and fail the comparison.
        QCOMPARE(desk.messages().questions.join("|"), question);
        QCOMPARE(desk.messages().shown.join("|"), message);
        QVERIFY(!desk.onlyPreview());
    }

    // Through the printer system, as on a desk: the bill goes at once, with no
    // dialog, to the printer the settings name, on its own paper size, and to
    // no other queue.
    void printedOnTheNamedPrinter()
    {
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue neighbour; // added first, so not a first-found printer that happens to be named
        PrintQueue billPrinter;
        // Checked before any printing, so that a queue that could not be set up is reported as
        // such and not as a missing job.
        QVERIFY2(neighbour.failure().isEmpty() && billPrinter.failure().isEmpty(),
                 qPrintable(neighbour.failure() + billPrinter.failure()));
        const OwnDefaultQueue defaultQueue;
        QVERIFY2(defaultQueue.queue.failure().isEmpty(), qPrintable(defaultQueue.queue.failure()));
        // Makes sure LPDEST has taken effect; otherwise the later check that the default queue got
        // no job would prove nothing.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), defaultQueue.queue.name());
        PrintDesk desk(QStringLiteral("sqlite"), Printers::System);
        desk.context.settings.d_bill_printer = billPrinter.name();
        // From here to the end of this test, a warning with these words fails it, even if the bill
        // itself is printed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("did not take the page size")));
        // Set up before the print, so that a dialog opened during the call is noticed.
        DialogWatch dialogs;

        QVERIFY(desk.printing.PRT(sampleScreen(), Mode::NewBill));
        QCOMPARE(dialogs.seen(), QStringList());
        QVERIFY(!desk.onlyPreview());
        QCOMPARE(desk.messages().shown, QStringList());
        QCOMPARE(desk.messages().questions, QStringList());
        QCOMPARE(desk.billPrinted(), qint16(-1));
        // PRT returns once the job is handed over, and the queue works on it afterwards, so the
        // output is read only after this wait.
        QVERIFY2(billPrinter.waitUntilPrinted(1), qPrintable(billPrinter.jobs().join(' ')));
        const QString first = billPrinter.takeOutput();
        QVERIFY(!first.isEmpty());
        const QString missing = missingFromBill(pdfText(first));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // Letter is 612 by 792 points; a difference of less than one point on either side is
        // accepted as rounding.
        const QSizeF letter = QPageSize(QPageSize::Letter).size(QPageSize::Point); // the queue's own paper
        QVERIFY(qAbs(pdfPageSize(first).width() - letter.width()) < 1
                && qAbs(pdfPageSize(first).height() - letter.height()) < 1);

        // the edit mode's print at once: a job of its own
        QVERIFY(desk.printing.printSavedBill(sampleScreen()));
        QCOMPARE(dialogs.seen(), QStringList());
        // Waits for 2 because the count still includes the first job, although its output has been
        // taken.
        QVERIFY2(billPrinter.waitUntilPrinted(2), qPrintable(billPrinter.jobs().join(' ')));
        const QString second = billPrinter.takeOutput();
        QVERIFY(!second.isEmpty());
        const QString again = pdfText(second);
        // The saved bill prints its bill number, 15, where PRT printed the reference 7.
        QVERIFY2(hasLine(again, "BILL NO\\.\\s+15\\s+Date :\\s+05/03/2024"), qPrintable(again));
        QVERIFY2(hasLine(again, "Name of the Patient\\s+:\\s+RAVI O'BRIEN"), qPrintable(again));
        QVERIFY2(hasLine(again, "TOTAL\\s+1005\\.00"), qPrintable(again));

        // Neither the queue added first nor the default one may get a job: the printer named in
        // the settings decides alone.
        QCOMPARE(neighbour.jobs(), QStringList());
        QCOMPARE(defaultQueue.queue.jobs(), QStringList());
    }

    // A printer that refuses the job: the person is told, and the bill does
    // not count as printed; once it takes jobs again, the bill prints.
    void aRefusedJobIsTold()
    {
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue billPrinter;
        QVERIFY2(billPrinter.failure().isEmpty(), qPrintable(billPrinter.failure()));
        // The queue stays installed but refuses jobs, so the printer is found by name and the
        // failure comes only when the job is handed over.
        QVERIFY(billPrinter.setAcceptingJobs(false));
        PrintDesk desk(QStringLiteral("sqlite"), Printers::System);
        desk.context.settings.d_bill_printer = billPrinter.name();
        DialogWatch dialogs;

        QVERIFY(!desk.printing.PRT(sampleScreen(), Mode::NewBill));
        QCOMPARE(desk.messages().shown.size(), 1);
        const QString told = desk.messages().shown.front();
        // Only the start is compared, since the reason after the colon is not fixed by this test.
        QVERIFY2(told.startsWith(QStringLiteral("PRINTING FAILED : The printer %1 did not take the job: ").arg(billPrinter.name())),
                 qPrintable(told));
        QCOMPARE(desk.billPrinted(), qint16(0));
        QCOMPARE(billPrinter.jobs(), QStringList());

        QVERIFY(billPrinter.setAcceptingJobs(true));
        QVERIFY(desk.printing.PRT(sampleScreen(), Mode::NewBill));
        // Still the one message of the first attempt: the second print added none, and
        // BILL_PRINTED goes from 0 to -1 only now.
        QCOMPARE(desk.messages().shown.size(), 1);
        QCOMPARE(desk.billPrinted(), qint16(-1));
        QVERIFY2(billPrinter.waitUntilPrinted(1), qPrintable(billPrinter.jobs().join(' ')));
        QCOMPARE(dialogs.seen(), QStringList());
    }

    // The printer the settings name is not on the printer system: the person
    // is asked, the bill is saved as a PDF, and no queue receives a job.
    void aPrinterNotInstalledOffersPdf()
    {
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue installed;
        QVERIFY2(installed.failure().isEmpty(), qPrintable(installed.failure()));
        // A default printer exists here on purpose: a named printer that is missing must lead to
        // the question, not to a silent print on the default.
        const OwnDefaultQueue defaultQueue;
        QVERIFY2(defaultQueue.queue.failure().isEmpty(), qPrintable(defaultQueue.queue.failure()));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), defaultQueue.queue.name());
        PrintDesk desk(QStringLiteral("sqlite"), Printers::System);
        // Built from the name of a real queue, so a lookup that accepted a mere beginning of the
        // name would find that queue and fail the test.
        const QString notInstalled = installed.name() + QStringLiteral("-gone");
        desk.context.settings.d_bill_printer = notInstalled;
        desk.messages().answer(true);
        const QString pdf = m_dir.filePath(QStringLiteral("not installed.pdf"));
        desk.messages().pdfPaths << pdf;
        DialogWatch dialogs;

        QVERIFY(desk.printing.PRT(sampleScreen(), Mode::NewBill));
        QCOMPARE(desk.messages().questions,
                 QStringList{QStringLiteral("PRINTER NOT INSTALLED : %1\nSAVE THE REPORT AS PDF ?").arg(notInstalled)});
        QCOMPARE(dialogs.seen(), QStringList());
        // As with no printer at all, a bill saved as PDF counts as printed.
        QCOMPARE(desk.billPrinted(), qint16(-1));
        const QString missing = missingFromBill(pdfText(pdf));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(installed.jobs(), QStringList());
        QCOMPARE(defaultQueue.queue.jobs(), QStringList());
    }

    void everyPrintStartsFromTheDesign_data() { PATHLAB_ENGINE_ROWS() }
    // Prints a bill with logo, discount and dues, then one without them on the same BillPrinting.
    // Whatever the first print put into the layout and the second did not clear would show on the
    // second page.
    void everyPrintStartsFromTheDesign()
    {
        QFETCH(QString, engine);
        PrintDesk desk(engine);
        // Bill 16 must be stored too, since a bill without saved lines prints nothing. Its stored
        // name is still RAVI O'BRIEN, so the ASHA expected below can only come from the screen.
        bill_save::Bill plain = sampleBill(QStringLiteral("16"), QStringLiteral("8"));
        saveNew(desk.context.main(), plain);
        BillScreen second = sampleScreen();
        second.billNumber = QStringLiteral("16");
        second.reference = QStringLiteral("8");
        second.name = QStringLiteral("ASHA");
        second.discount = QStringLiteral("");
        second.due = QString();
        second.collectionCharge = QStringLiteral("0");
        QTemporaryDir pictures;
        QImage logo(40, 40, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        // The picture goes into the data folder while the setting holds just the file name, so the
        // name has to be resolved against that folder.
        QVERIFY(logo.save(QDir(desk.context.databases->dataFolder()).filePath("logo.png")));

        desk.context.settings.D_LOGO_FL = QStringLiteral("logo.png");
        QVERIFY(desk.printing.PRTBL(sampleScreen()));
        desk.context.settings.D_LOGO_FL = QStringLiteral(" ");
        QVERIFY(desk.printing.PRTBL(second));
        QCOMPARE(int(desk.printers().printed.size()), 2);
        const RenderedPage &first = desk.printers().printed.front().report.pages.front();
        QCOMPARE(textOn(first, "lbldr"), QStringLiteral("Amount Due"));
        QVERIFY(!first.named("IMG1").front()->picture.isNull());
        const RenderedPage &next = desk.printers().printed.back().report.pages.front();
        QCOMPARE(textOn(next, "lblref"), QStringLiteral("8"));
        QCOMPARE(textOn(next, "lbln"), QStringLiteral("ASHA"));
        // The labels for dues, discount and collection charge, which have nothing to show on the
        // second bill; a charge of "0" is left blank, not printed as 0.
        for (const char *cleared : {"lbldr", "lbldrm", "lbldisamt", "lbldis", "LBL_COL_CH_AMT"})
            QCOMPARE(textOn(next, cleared), QString());
        QCOMPARE(textOn(next, "IMG1"), QStringLiteral("<none>"));
        QCOMPARE(desk.printers().printed.back().report.title, QStringLiteral("BILL"));
    }

    void aBillWithoutSavedLinesPrintsNothing_data()
    {
        QTest::addColumn<QString>("billNumber");
        QTest::newRow("a number with no lines") << "99";
        QTest::newRow("an empty box") << "";
        // Begins with the number of a stored bill, so reading only the leading digits, or pasting
        // the text into a query, would wrongly find bill 15.
        QTest::newRow("not a number") << "15 OR 1=1";
    }
    // Runs all four ways of printing the bill or its slip; each must return false without a print,
    // a preview or a message.
    void aBillWithoutSavedLinesPrintsNothing()
    {
        QFETCH(QString, billNumber);
        PrintDesk desk(QStringLiteral("sqlite"));
        // Set to -1 beforehand because a new desk starts at 0, where a wrongful reset could not be
        // seen.
        desk.context.session.BILL_PRINTED = -1;
        BillScreen screen = sampleScreen();
        screen.billNumber = billNumber;
        QVERIFY(!desk.printing.PRT(screen, Mode::NewBill));
        QVERIFY(!desk.printing.PRTBL(screen));
        QVERIFY(!desk.printing.prt2(screen));
        QVERIFY(!desk.printing.printSavedBill(screen));
        QVERIFY(desk.printers().printed.empty());
        QVERIFY(!desk.onlyPreview());
        QVERIFY(desk.messages().shown.isEmpty());
        QCOMPARE(desk.billPrinted(), qint16(-1)); // kept
    }

    void aFailingReadIsShown()
    {
        PrintDesk desk(QStringLiteral("sqlite"));
        // Dropped only now, because building the desk saves the sample bill into SALES. A read
        // that fails must show a message, unlike a bill that merely has no lines, which is passed
        // over silently.
        desk.context.main().exec("DROP TABLE SALES");
        QVERIFY(!desk.printing.PRT(sampleScreen(), Mode::NewBill));
        QCOMPARE(desk.messages().shown.size(), 1);
        QCOMPARE(desk.billPrinted(), qint16(0));
        QVERIFY(desk.printers().printed.empty());
    }

    void previews_data()
    {
        QTest::addColumn<int>("previewSetting");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("text letter-head") << 1 << false << Mode::NewBill << "RPTBILL";
        QTest::newRow("picture letter-head") << 2 << true << Mode::NewBill << "BILL";
        // With 0 a new bill would be printed at once; EditAndCancel opens the preview all the
        // same.
        QTest::newRow("edit mode previews whatever D_BILL_PP holds") << 0 << false << Mode::EditAndCancel << "RPTBILL";
    }
    void previews()
    {
        QFETCH(int, previewSetting);
        QFETCH(bool, picture);
        QFETCH(Mode, mode);
        QFETCH(QString, title);
        PrintDesk desk(QStringLiteral("sqlite"));
        desk.context.settings.D_BILL_PP = qint16(previewSetting);
        // PRTBL takes no mode, so the mode of the picture row has no effect.
        QVERIFY(picture ? desk.printing.PRTBL(sampleScreen()) : desk.printing.PRT(sampleScreen(), mode));
        // The preview alone already counts as printed: nothing has reached a printer yet, as the
        // next check shows.
        QCOMPARE(desk.billPrinted(), qint16(-1));
        QVERIFY(desk.printers().printed.empty());
        PreviewWindow *preview = desk.onlyPreview();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        // A modal window would block the desk; this one stays open beside it while the test goes
        // on.
        QVERIFY(!preview->isModal());
        QCOMPARE(preview->windowTitle(), title);
        QCOMPARE(textOn(preview->report().pages.front(), "lbln"), QStringLiteral("RAVI O'BRIEN"));

        // Named after the window title, so the two RPTBILL rows write the same
        // bill_preview_rptbill.png and the later one replaces the earlier.
        const QString shot = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("bill_preview_%1.png").arg(title.toLower()));
        QVERIFY(preview->grab().save(shot));
        QVERIFY(QImage(shot).width() > 0);

        // Only the button sends the previewed report to a printer, and exactly once.
        QTest::mouseClick(preview->findChild<QPushButton *>("printButton"), Qt::LeftButton);
        QCOMPARE(int(desk.printers().printed.size()), 1);
        QCOMPARE(desk.printers().printed.front().printer, QStringLiteral("DESK PRINTER"));
        preview->close();
    }

    void requisitionSlips_data() { PATHLAB_ENGINE_ROWS() }
    void requisitionSlips()
    {
        QFETCH(QString, engine);
        PrintDesk desk(engine);
        QVERIFY(desk.printing.prt2(sampleScreen()));
        PreviewWindow *slip = desk.onlyPreview();
        QVERIFY(slip);
        QCOMPARE(slip->windowTitle(), QStringLiteral("RPTSALES"));
        QVERIFY(desk.printers().printed.empty()); // a slip is only shown
        QTest::mouseClick(slip->findChild<QPushButton *>("printButton"), Qt::LeftButton);
        QCOMPARE(int(desk.printers().printed.size()), 1);
        const RenderedPage &printed = desk.printers().printed.front().report.pages.front();
        QCOMPARE(printed.texts().mid(0, 6), (QStringList{"REF./ID No", "7", "Name", "Mr. RAVI O'BRIEN", "Date", "05/03/2024"}));
        // Texts 6 and 7 lie between the two slices and are not compared; from 8 on come the
        // heading and one entry for each test.
        QCOMPARE(printed.texts().mid(8), (QStringList{"Test Description", "CBC", "LIPID PROFILE"}));
        slip->close();
        // Closing leaves the window to be deleted later, and no event loop runs here to do it.
        // Without this call the old slip would still be a child of the desk's window, and
        // onlyPreview() would find two and return nullptr.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(desk.printing.prt3(sampleScreen()));
        slip = desk.onlyPreview();
        QVERIFY(slip);
        QCOMPARE(slip->windowTitle(), QStringLiteral("REQUISITION"));
        // This slip lists the short names in one text, the same as sampleBill() stores, trailing
        // comma included.
        QCOMPARE(textOn(slip->report().pages.front(), "LBL_TEST_D"), QStringLiteral("CBC,LIPID,"));
        QCOMPARE(desk.billPrinted(), qint16(0)); // slips are not the bill
        slip->close();
    }

    void savedBillPrintedAtOnce_data() { PATHLAB_ENGINE_ROWS() }
    void savedBillPrintedAtOnce()
    {
        QFETCH(QString, engine);
        PrintDesk desk(engine);
        // PRT would open a preview with this setting; printSavedBill prints regardless.
        desk.context.settings.D_BILL_PP = 1; // not asked
        QVERIFY(desk.printing.printSavedBill(sampleScreen()));
        QVERIFY(!desk.onlyPreview());
        QCOMPARE(int(desk.printers().printed.size()), 1);
        QCOMPARE(lastPrintedText(desk.printers(), "lblref"), QStringLiteral("15"));
        QCOMPARE(lastPrintedText(desk.printers(), "LBLHD1"), QStringLiteral("CITY LABORATORY"));
        QCOMPARE(lastPrintedText(desk.printers(), "LBLFOR"), QStringLiteral("For CITY LABORATORY"));
        QCOMPARE(desk.printers().printed.front().report.pages.front().named("Text1").size(), size_t(2));
        QCOMPARE(desk.billPrinted(), qint16(0)); // this print does not touch it
    }
};

// Registers the class with the test program. As Q_OBJECT stands in a .cpp file, the moc output has
// to be included below, after the class is complete.
PATHLAB_TEST(BillPrintTest)
#include "bill_print_test.moc"

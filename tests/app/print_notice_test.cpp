/*
 * Checks what the user is told after a print that asks nothing, using the printers and messages of
 * a test context. The first test runs a table of printers and outcomes and compares the recorded
 * notes and the status bar with the expected notice. The second puts another window over the frame
 * and looks for the same notice in a tooltip too. Both show and activate their window before
 * printing.
 */
#include "app/frmmain.h"
#include "app/window_registry.h"
#include "output/print/report_output.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_registry.h"
#include "ui/output_services.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

namespace {

// A list of `rows` numbered lines, one to a detail band.
std::unique_ptr<ReportLayout> numberedList(int rows)
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTLIST"));
    layout->setTitle(QStringLiteral("LIST"));
    Section &detail = layout->section(SectionKind::Detail);
    // At 300 a row, 3 rows take 900 and stay on one page, while 200 rows take 60000 and run over
    // several.
    detail.setHeight(300);
    detail.addField(QStringLiteral("Text1"), QRect(0, 0, 3000, 240), QStringLiteral("LINE"));
    ReportRows lines({QStringLiteral("LINE")});
    for (int i = 1; i <= rows; ++i)
        lines.append({QStringLiteral("LINE %1").arg(i)});
    layout->bind(lines);
    return layout;
}

} // namespace

// A print that goes straight to a printer says, without a question, which
// printer took how many pages: in the main frame's status bar, and at the foot
// of a window of its own that covers the frame.
class PrintNoticeTest : public QObject
{
    Q_OBJECT
private slots:
    void aStraightPrintIsNoticed_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("printer"); // the setting; blank: the default printer
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("notice"); // %1: the pages printed; empty: no notice
        QTest::newRow("one page on the default printer") << 3 << " " << false << "1 PAGE PRINTED ON DESK PRINTER";
        QTest::newRow("pages on the named printer") << 200 << "BILL PRINTER" << false << "%1 PAGES PRINTED ON BILL PRINTER";
        QTest::newRow("a failed print") << 3 << "BILL PRINTER" << true << "";
        QTest::newRow("a printer not installed") << 3 << "LASER" << false << "";
    }
    void aStraightPrintIsNoticed()
    {
        QFETCH(int, rows);
        QFETCH(QString, printer);
        QFETCH(bool, fails);
        QFETCH(QString, notice);
        TestContext t;
        registerWindows(t.windows);
        // Adds the named printer to those the context offers; "LASER" is not added, so its row
        // ends without a print.
        t.printers.names << "BILL PRINTER";
        if (fails)
            t.printers.failure = QStringLiteral("paper jam");
        FRMMAIN frame(*t.context);
        frame.show();
        QApplication::setActiveWindow(&frame);
        // Activation comes through the event loop, so the print must not start before it has
        // arrived.
        QVERIFY(QTest::qWaitForWindowActive(&frame, generous_waits::Milliseconds));

        ReportOutput output(t.printers, outputPrompts(t.messages), printer, t.folder.path());
        const OutputResult result = output.print(*numberedList(rows));
        // An empty notice in the table also means that the print must not succeed, so one
        // comparison serves all four rows.
        QCOMPARE(result.outcome == OutputOutcome::Printed, !notice.isEmpty());
        if (notice.isEmpty()) {
            QVERIFY(t.messages.notes.isEmpty());
            QCOMPARE(frame.statusBar()->currentMessage(), QString());
            return;
        }
        QCOMPARE(t.printers.printed.size(), size_t(1));
        // The count is taken from the job the printer received, so the expected text follows
        // however many pages the 200 lines fill.
        const qsizetype pages = qsizetype(t.printers.printed.front().report.pages.size());
        QVERIFY(rows < 10 ? pages == 1 : pages > 1);
        // Only a text with a place for the number goes through arg(), which warns when it finds
        // none.
        const QString expected = notice.contains("%1") ? notice.arg(pages) : notice;
        // Comparing the whole list also catches a notice given twice.
        QCOMPARE(t.messages.notes, QStringList{expected});
        QCOMPARE(frame.statusBar()->currentMessage(), expected);
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));
        QVERIFY(t.messages.questions.isEmpty());
    }

    void aWindowOverTheFrameShowsTheNoticeAtItsFoot()
    {
        TestContext t;
        registerWindows(t.windows);
        FRMMAIN frame(*t.context);
        frame.show();
        StandInWindow bill(*t.context, "FRMBILL");
        bill.resize(600, 400);
        bill.show();
        QApplication::setActiveWindow(&bill);
        QVERIFY(QTest::qWaitForWindowActive(&bill, generous_waits::Milliseconds));

        ReportOutput output(t.printers, outputPrompts(t.messages), QString(), t.folder.path());
        QCOMPARE(output.print(*numberedList(3)).outcome, OutputOutcome::Printed);
        QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("1 PAGE PRINTED ON DESK PRINTER"));
        // The tooltip may appear only after some events have run, so this retries until it shows
        // or the time runs out.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("1 PAGE PRINTED ON DESK PRINTER"));
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&bill)); // nothing took the window away
        // The tooltip belongs to the whole application and could otherwise still be showing in a
        // later test.
        QToolTip::hideText();
    }
};

PATHLAB_TEST(PrintNoticeTest)
#include "print_notice_test.moc"

/*
 * Stores or types bills, collects dues on them, and compares the dues list with sums worked out
 * from the amounts put in. Both tests go the same way: collectToday fills the dues window, Return
 * on Command6 completes the collection, and only then is the list opened from the utilities and
 * read with gridLine. One test follows the list on to the preview and the printer, the other
 * follows change from the receipt to the books.
 */
#include "app/window_registry.h"
#include "billing/dues/frmduecol.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "registers/dues/frmdulist.h"
#include "road_steps.h"
#include "support/pdf_text.h"
#include "support/print_queue.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

void typeAndEnter(QWidget *box, const QString &text)
{
    // QTest sends keys to the widget it is given, focused or not, so this wait is what proves that
    // the step before led to this box.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// In the dues window: the bill of `reference` found and `paid` typed as
// collected today; the focus then on PRINT PREVIEW.
void collectToday(FRMDUECOL &dues, const QString &reference, const QString &paid)
{
    // The focus is put in the reference box by hand; from there Enter alone has to lead through
    // the collection date and the payment to Command6.
    dues.TXTREF->setFocus(Qt::OtherFocusReason);
    typeAndEnter(dues.TXTREF, reference);
    QTRY_VERIFY(dues.TXTRDT1->hasFocus());
    typeAndEnter(dues.TXTRDT1, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    typeAndEnter(dues.txtpay, paid);
    QTRY_VERIFY(dues.Command6->hasFocus());
}

QStringList gridLine(const GridCellEditor &grid, int row)
{
    QStringList texts;
    // Column 0 is left out: item 0 of the result is grid column 1, and item 10 is column 11.
    for (int column = 1; column <= 11; ++column)
        texts << grid.text(row, column);
    return texts;
}

// The printer system of a desk whose default printer is the test's own queue.
class QueueAsDefault : public InstalledPrinters
{
public:
    explicit QueueAsDefault(QString queue) : m_queue(std::move(queue)) {}
    QString defaultPrinter() const override { return m_queue; }

private:
    QString m_queue;
};

// The text of a PDF holds a line matching `pattern` (blanks between words as any blanks).
bool hasLine(const QString &text, const QString &pattern)
{
    // `pattern` is a regular expression, so literal dots need escaping, and it must fill the line:
    // "TOTAL\s+700" is not found in "TOTAL 700 5". As \s also matches line ends, cells that the
    // text puts on separate lines still count as one row.
    return text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") + pattern + QStringLiteral("\\s*(\\n|$)")));
}

} // namespace

// A user bills two patients with dues, collects part of one bill's dues in
// the dues window, and opens the dues list for the day: shown, previewed and
// printed on the desk's printer.
class DuesListRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void theDaysDues_data() { PATHLAB_ENGINE_ROWS() }
    void theDaysDues()
    {
        QFETCH(QString, engine);
        const bool printServer = !PrintQueue::server().isEmpty();
        PrintQueue queue; // the desk's printer, with the private print server
        TestContext t(engine);
        QueueAsDefault desk(queue.name());
        // The parts of t, but with the test's queue as default printer when there is a print
        // server. The windows are given its address, so this local must outlive them.
        Context context{t.settings, t.session, *t.databases, t.messages, t.windows,
                        printServer ? static_cast<PrinterSystem &>(desk) : t.printers};
        t.windows.setContext(&context);
        registerWindows(t.windows);
        t.session.LOGIN_USER = QStringLiteral("MEERA");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        t.program().exec("UPDATE RPTSS SET D_COMP_NAME = 'CITY LAB'");
        // The name is put in the table and in the settings object alike, so the heading is the
        // same from either.
        t.settings.D_COMP_NAME = QStringLiteral("CITY LAB");
        // Gives the utilities the entry "L-DUES LIST", made of AKEY and TEST_NAME, which is chosen
        // below by that exact text.
        t.main().exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('DUES LIST', 90, 'L')");
        // 300 + 700 = 1000 billed and 600 paid leaves 400 due; the second bill leaves 300 - 100 =
        // 200.
        storeTodaysBill(t.main(), "MEERA", "1", "ASHA RAO", "Dr. ROY",
                        {{"CBC", "300", "IN SIDE"}, {"LIPID PROFILE", "700", "IN SIDE"}}, "600");
        storeTodaysBill(t.main(), "MEERA", "2", "RAVI DAS", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "100");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

        // 150 of the first bill's 400 collected in the dues window.
        auto *dues = qobject_cast<FRMDUECOL *>(openFromUtilities(t, "  DUES COLLECTION", "FRMDUECOL"));
        QVERIFY(dues);
        collectToday(*dues, "1", "150");
        QCOMPARE(dues->txtname->text(), QStringLiteral("ASHA RAO"));
        QTest::keyClick(dues->Command6, Qt::Key_Return);
        QCOMPARE(t.messages.shown, QStringList());
        for (PreviewWindow *preview : dues->findChildren<PreviewWindow *>())
            preview->close();
        dues->close();

        // The day's dues: what was paid at billing, collected since and still due.
        auto *list = qobject_cast<FRMDULIST *>(openFromUtilities(t, "L-DUES LIST", "FRMDULIST"));
        QVERIFY(list);
        const GridCellEditor &g = list->grid();
        // Columns 4 to 9 are gross, discount, net, payment, dues and sale amount. Payment is 600 +
        // 150 = 750 and dues 1000 - 750 = 250, while the sale amount stays at the 600 paid at
        // billing.
        QCOMPARE(gridLine(g, 1), (QStringList{"1", today, "ASHA RAO", "1000", "0", "1000", "750", "250", "600", "", ""}));
        QCOMPARE(gridLine(g, 2), (QStringList{"2", today, "RAVI DAS", "300", "0", "300", "100", "200", "100", "", ""}));
        QCOMPARE(gridLine(g, 5), (QStringList{"", "", "", "", "", "TOTAL", "", "", "700", "", ""}));
        QCOMPARE(g.text(6, 3), QStringLiteral("DUES COLLECTION"));
        // Under the second heading a line stands for a collection: 0 as sale amount and the 150 in
        // column 10.
        QCOMPARE(gridLine(g, 7), (QStringList{"1", today, "ASHA RAO", "", "", "", "", "", "0", "150", ""}));
        // Still due are 250 + 200 = 450; column 11 holds the money received, 700 at billing + 150
        // collected = 850.
        QCOMPARE(gridLine(g, 10), (QStringList{"", "", "", "", "", "TOTAL", "", "450", "", "150", "850"}));
        QCOMPARE(g.text(11, 1), QStringLiteral("END"));

        // Previewed, then printed.
        QTest::mouseClick(list->Command3, Qt::LeftButton);
        const auto previews = list->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        const QStringList shown = previews.front()->report().pages.front().texts();
        // contains() on the list compares whole texts, so "250" has to be a text of its own on the
        // page, not part of another. One arg() fills both places marked %1.
        for (const QString &text : {QStringLiteral("CITY LAB"), QStringLiteral("DUES LIST FROM %1 TO %1").arg(today),
                                    QStringLiteral("Gross_Amount"), QStringLiteral("ASHA RAO"), QStringLiteral("250")})
            QVERIFY2(shown.contains(text), qPrintable(text + " not in " + shown.join("|")));
        previews.front()->close();

        if (printServer) {
            QVERIFY2(queue.failure().isEmpty(), qPrintable(queue.failure()));
            QTest::mouseClick(list->Command1, Qt::LeftButton);
            QCOMPARE(t.messages.shown, QStringList());
            QVERIFY2(queue.waitUntilPrinted(1), qPrintable(queue.jobs().join(' ')));
            const QString text = pdfText(queue.takeOutput());
            const QString date = QRegularExpression::escape(today);
            // Empty cells leave nothing to match, so the patterns name only the filled ones: the
            // last total of the grid becomes "TOTAL 450 150 850".
            for (const QString &line :
                 {QStringLiteral("CITY LAB"), QStringLiteral("DUES LIST FROM %1 TO %1").arg(date),
                  QStringLiteral("Ref No\\.\\s+Date\\s+Patient Name\\s+Gross_Amount\\s+Discount\\s+Net Amount\\s+Payment\\s+Dues"
                                 "\\s+SALE AMOUNT\\s+DUES REC\\s+Amount\\(Refund\\)"),
                  QStringLiteral("1\\s+%1\\s+ASHA RAO\\s+1000\\s+0\\s+1000\\s+750\\s+250\\s+600").arg(date),
                  QStringLiteral("2\\s+%1\\s+RAVI DAS\\s+300\\s+0\\s+300\\s+100\\s+200\\s+100").arg(date),
                  QStringLiteral("TOTAL\\s+700"), QStringLiteral("DUES COLLECTION"),
                  QStringLiteral("1\\s+%1\\s+ASHA RAO\\s+0\\s+150").arg(date),
                  QStringLiteral("TOTAL\\s+450\\s+150\\s+850")})
                QVERIFY2(hasLine(text, line), qPrintable(line + QStringLiteral(" missing in:\n") + text));
        }

        QTest::mouseClick(list->Command2, Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QVERIFY(t.windows.existing("FRMUT")->isVisible());
        // Locals are destroyed in reverse order, so context and desk go before t; the windows
        // opened with them are deleted while both still exist.
        for (const char *name : {"FRMDULIST", "FRMDUECOL", "FRMUT"})
            delete t.windows.existing(QString::fromLatin1(name));
        // Skipped only at the end, so that without a print server everything but the printing has
        // been checked.
        if (!printServer)
            QSKIP("printed through the private print server only: run through scripts/test.sh");
    }

    // Change handed back is no money received. A bill of 400 paid with 500
    // in the billing window, and 1,000 handed over at the dues window on
    // another bill's due of 200: the receipts print what was handed over and
    // the change, the books keep 400 and 200, and the dues list shows both
    // bills settled and counts only what the drawer keeps.
    void changeHandedBackIsNoMoneyReceived_data() { PATHLAB_ENGINE_ROWS() }
    void changeHandedBackIsNoMoneyReceived()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        t.session.LOGIN_USER = QStringLiteral("MEERA");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        t.main().exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('DUES LIST', 90, 'L')");
        priceCbcAndEsr(t.main());
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

        auto *bill = qobject_cast<FRMBILL *>(t.windows.show("FRMBILL"));
        QVERIFY(activated(bill));
        billCbcAndEsr(*bill, "500");
        const auto totals = t.main().firstRow("SELECT net_amount, payment, dues, amt_refund FROM DSALE WHERE BILL_NO = 1");
        QVERIFY(totals);
        // In the order of the query: net 400, payment 400, dues 0, refund 100. Of the 500 handed
        // over, 500 - 400 = 100 goes back and is kept apart from the payment.
        QCOMPARE((QList<double>{totals->value(0).toDouble(), totals->value(1).toDouble(), totals->value(2).toDouble(),
                                totals->value(3).toDouble()}),
                 (QList<double>{400, 400, 0, 100}));
        // The highest payment on the bill's SALES rows is 400, so none of them holds the 500.
        QCOMPARE(t.main().scalar("SELECT MAX(PAYMENT) FROM SALES WHERE BILL_NO = 1").toDouble(), 400.0);
        QTest::mouseClick(bill->Command2, Qt::LeftButton); // QUIT
        storeTodaysBill(t.main(), "MEERA", "2", "RAVI DAS", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "100");

        auto *dues = qobject_cast<FRMDUECOL *>(openFromUtilities(t, "  DUES COLLECTION", "FRMDUECOL"));
        QVERIFY(dues);
        collectToday(*dues, "2", "1,000");
        QCOMPARE(dues->LBLDISTOT->text(), QStringLiteral("300.00"));
        // The due is 300 - 100 = 200; less the 1000 handed over it is -800, and the same 800 is
        // shown as change. The comma typed in "1,000" does not cut the amount short.
        QCOMPARE(dues->lbldue->text(), QStringLiteral("-800"));
        QCOMPARE(dues->lblrefund->text(), QStringLiteral("800"));
        QTest::keyClick(dues->Command6, Qt::Key_Return);
        QCOMPARE(t.messages.shown, QStringList());
        const auto previews = dues->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        const RenderedPage &receipt = previews.front()->report().pages.front();
        QCOMPARE(textsOn(receipt, "lblPAY"), QStringList{"1000"});
        QCOMPARE(textsOn(receipt, "lblDR"), QStringList{"Amount to be Refund"});
        QCOMPARE(textsOn(receipt, "lblDRm"), QStringList{"800"});
        previews.front()->close();
        dues->close();
        const auto booked = t.main().firstRow("SELECT DUES_RECE, DUES_BAL FROM RECEIVE WHERE DREC_NO = 2");
        QVERIFY(booked);
        // Only the 200 that was due is booked as received, which brings the balance to 0.
        QCOMPARE(booked->value(0).toLongLong(), qint64(200));
        QCOMPARE(booked->value(1).toLongLong(), qint64(0));

        // Both bills settled; 400 and 100 paid at billing, 200 collected: 700 received.
        auto *list = qobject_cast<FRMDULIST *>(openFromUtilities(t, "L-DUES LIST", "FRMDULIST"));
        QVERIFY(list);
        const GridCellEditor &g = list->grid();
        QCOMPARE(gridLine(g, 1), (QStringList{"1", today, "ASHA RAO", "400", "0", "400", "400", "0", "400", "", ""}));
        QCOMPARE(gridLine(g, 2), (QStringList{"2", today, "RAVI DAS", "300", "0", "300", "300", "0", "100", "", ""}));
        QCOMPARE(gridLine(g, 5), (QStringList{"", "", "", "", "", "TOTAL", "", "", "500", "", ""}));
        QCOMPARE(gridLine(g, 7), (QStringList{"2", today, "RAVI DAS", "", "", "", "", "", "0", "200", ""}));
        // Nothing is due any more, and 500 at billing + 200 collected = 700; counting the cash
        // handed over would give 500 + 100 + 1000 = 1600.
        QCOMPARE(gridLine(g, 10), (QStringList{"", "", "", "", "", "TOTAL", "", "0", "", "200", "700"}));
        for (const char *name : {"FRMDULIST", "FRMDUECOL", "FRMBILL", "FRMUT"})
            delete t.windows.existing(QString::fromLatin1(name));
    }
};

PATHLAB_TEST(DuesListRoadTest)
#include "dues_list_road_test.moc"

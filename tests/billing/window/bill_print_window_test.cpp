#include "billing/billing_session.h"
#include "billing/bill_print_screens.h"
#include "common/numbers.h"
#include "data/database.h"
#include "output/print/preview_window.h"
#include "support/lost_commit.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

enum Trigger { PrintButton, PreviewButton, DiscountF2 };

// A one-line bill for `name` on the window, its line written straight into
// the grid and summed.
void enterBill(BillingSession &s, const QString &name)
{
    FRMBILL &b = s.bill();
    b.txtname->setText(name);
    const QStringList line{"CBC", "1", "300", "300"};
    for (int column = 1; column <= line.size(); ++column)
        b.grid().setText(1, column, line.at(column - 1));
    b.TOTCAL();
    QCOMPARE(b.LBLTOT->text(), QStringLiteral("300.00"));
}

void finish(BillingSession &s, Trigger trigger)
{
    FRMBILL &b = s.bill();
    switch (trigger) {
    case PrintButton: QTest::mouseClick(b.Command3, Qt::LeftButton); break;
    case PreviewButton: QTest::mouseClick(b.Command6, Qt::LeftButton); break;
    case DiscountF2:
        s.focus(b.txtdisp);
        QTest::keyClick(b.txtdisp, Qt::Key_F2);
        break;
    }
}

// The window opened to print bills at once, without a slip, with the
// one-line bill for ASHA RAO on it.
FRMBILL &openForPrintAtOnce(BillingSession &s)
{
    s.settings().D_BILL_PP = 0;
    s.settings().D_REQ_P = 0;
    s.open();
    enterBill(s, QStringLiteral("ASHA RAO"));
    return s.bill();
}

// PRINT answered Yes: the first page of the one bill printed; nothing when
// not one bill was printed.
const RenderedPage *printAtOnce(BillingSession &s)
{
    s.messages().answer(true);
    finish(s, PrintButton);
    const auto &printed = s.context.printers.printed;
    return printed.size() == 1 ? &printed.front().report.pages.front() : nullptr;
}

QStringList previewTitles(FRMBILL &window)
{
    QStringList titles;
    for (PreviewWindow *preview : window.findChildren<PreviewWindow *>())
        titles << preview->windowTitle();
    return titles;
}

} // namespace

// The billing window's print commands: the questions, the bill and slip
// they put out, and the window made ready for the next bill.
class BillPrintWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void printCommands_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("pictureBill");
        QTest::addColumn<int>("slips");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("shown");
        const QString bill = QStringLiteral("PRINT BILL"), slip = QStringLiteral("PRINT Requisition Slip"),
                      longSlip = QStringLiteral("LONG REQUISITION");
        QTest::newRow("preview: text letter-head and the long slip")
            << int(PreviewButton) << 0 << 1 << "YYY" << QStringList{bill, slip, longSlip}
            << QStringList{"RPTBILL", "RPTSALES"};
        QTest::newRow("preview: picture letter-head and the short slip")
            << int(PreviewButton) << 1 << 1 << "YYN" << QStringList{bill, slip, longSlip}
            << QStringList{"BILL", "REQUISITION"};
        QTest::newRow("print always takes the text letter-head")
            << int(PrintButton) << 1 << 0 << "Y" << QStringList{bill} << QStringList{"RPTBILL"};
        QTest::newRow("no bill, but the slip") << int(PrintButton) << 0 << 1 << "NYY" << QStringList{bill, slip, longSlip}
                                               << QStringList{"RPTSALES"};
        QTest::newRow("no slip: no second slip question")
            << int(PreviewButton) << 0 << 1 << "YN" << QStringList{bill, slip} << QStringList{"RPTBILL"};
        QTest::newRow("F2: text letter-head and no slip question")
            << int(DiscountF2) << 1 << 1 << "Y" << QStringList{bill} << QStringList{"RPTBILL"};
    }
    void printCommands()
    {
        QFETCH(int, trigger);
        QFETCH(int, pictureBill);
        QFETCH(int, slips);
        QFETCH(QString, answers);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, shown);
        BillingSession s;
        s.settings().D_BILL_PP = 1;
        s.settings().D_BILL_IMG = qint16(pictureBill);
        s.settings().D_REQ_P = qint16(slips);
        s.settings().D_LOGO_FL.clear();
        s.open();
        FRMBILL &b = s.bill();
        enterBill(s, QStringLiteral("ASHA RAO"));
        for (const QChar answer : answers)
            s.messages().answer(answer == QLatin1Char('Y'));

        finish(s, Trigger(trigger));
        QCOMPARE(s.messages().questions, questions);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(previewTitles(b), shown);
        QCOMPARE(s.session().BILL_PRINTED, qint16(answers.startsWith('Y') ? -1 : 0));
        QVERIFY(s.context.printers.printed.empty());
        // What was shown is the saved bill as the window held it.
        for (PreviewWindow *preview : b.findChildren<PreviewWindow *>()) {
            const RenderedPage &page = preview->report().pages.front();
            const bool slip = QStringList{"RPTSALES", "REQUISITION"}.contains(preview->windowTitle());
            QCOMPARE(textOn(page, slip ? "lblkot" : "lblref"), QStringLiteral("1"));
            QVERIFY(textOn(page, "lbln").endsWith(QStringLiteral("ASHA RAO")));
        }
        // The window is ready for the next bill.
        QVERIFY(b.txtname->text().isEmpty());
        QCOMPARE(b.txtkot->text(), QStringLiteral("2"));
        QVERIFY(b.MF2->isEnabled());
        for (PreviewWindow *preview : b.findChildren<PreviewWindow *>())
            preview->close();
    }

    void aBillPrintedAtOnce_data() { PATHLAB_ENGINE_ROWS() }
    void aBillPrintedAtOnce()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        s.settings().d_bill_printer = QStringLiteral("DESK PRINTER");
        openForPrintAtOnce(s);
        QVERIFY(printAtOnce(s));
        QCOMPARE(s.messages().questions, QStringList{"PRINT BILL"});
        const RenderedReport &printed = s.context.printers.printed.front().report;
        QCOMPARE(printed.title, QStringLiteral("RPTBILL"));
        QCOMPARE(textOn(printed.pages.front(), "lbln"), QStringLiteral("ASHA RAO"));
        QCOMPARE(textOn(printed.pages.front(), "Text1"), QStringLiteral("CBC"));
        QCOMPARE(textOn(printed.pages.front(), "LBLAMT"), QStringLiteral("300.00"));
        QCOMPARE(s.session().BILL_PRINTED, qint16(-1));
        QVERIFY(previewTitles(s.bill()).isEmpty());
    }

    // The paid amount is stored in whole rupees: the due on the window, the
    // stored due and the printed bill all agree with what is stored.
    void aPaidAmountWithPaiseIsWorkedAndPrintedAsStored_data() { PATHLAB_ENGINE_ROWS() }
    void aPaidAmountWithPaiseIsWorkedAndPrintedAsStored()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        FRMBILL &b = openForPrintAtOnce(s);
        s.focus(b.txtpay);
        QTest::keyClicks(b.txtpay, QStringLiteral("200.5"));
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QCOMPARE(numbers::amountOf(b.lbldue->text()), 100.0); // 200.5 to the even neighbour, 200
        const RenderedPage *page = printAtOnce(s);
        QVERIFY(page);
        QCOMPARE(textOn(*page, "lblpay"), QStringLiteral("200"));
        QCOMPARE(numbers::amountOf(textOn(*page, "lbldrm")), 100.0);
        Database &db = s.db();
        QCOMPARE(db.scalar("SELECT PAYMENT FROM SALES WHERE BILL_NO = 1 AND SL = 1").toDouble(), 200.0);
        QCOMPARE(db.scalar("SELECT DUE_AMT FROM SALES WHERE BILL_NO = 1 AND SL = 1").toDouble(), 100.0);
    }

    // The collection charge counts in whole rupees, as the net it is added
    // to: the box, its label, the net on the window, the stored charge and
    // net, and the printed bill show one figure. The bill prints the caption
    // "Collection Charge" also without a charge.
    void theCollectionChargeIsOneFigure_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("charge");
        const struct
        {
            const char *typed;
            qint64 charge;
        } charges[] = {{"0.6", 1}, {"12.5", 12}, {"13.5", 14}, {"50", 50}, {"0", 0}};
        for (const QString &engine : test_databases::engines())
            for (const auto &c : charges)
                QTest::addRow("%s, %s", qPrintable(engine), c.typed) << engine << c.typed << c.charge;
    }
    void theCollectionChargeIsOneFigure()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(qint64, charge);
        BillingSession s(engine);
        FRMBILL &b = openForPrintAtOnce(s);
        s.focus(b.TXTCOL_CH);
        typing::typeOver(b.TXTCOL_CH, typed);
        QTest::keyClick(b.TXTCOL_CH, Qt::Key_Return);
        QTRY_VERIFY(b.txtpay->hasFocus());
        const qint64 net = 300 + charge;
        QCOMPARE(b.TXTCOL_CH->text(), charge > 0 ? QString::number(charge) : QStringLiteral("0"));
        QCOMPARE(b.LBLCOL_CH->text(), charge > 0 ? QStringLiteral("%1.00").arg(charge) : QString());
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("%1.00").arg(net));
        QCOMPARE(b.lbldue->text(), QString::number(net));

        const RenderedPage *page = printAtOnce(s);
        QVERIFY(page);
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(textOn(*page, "Label1"), QStringLiteral("Collection Charge"));
        QCOMPARE(textOn(*page, "LBL_COL_CH_AMT"), charge > 0 ? QString::number(charge) : QString());
        QCOMPARE(textOn(*page, "lbldrm"), QString::number(net)); // nothing paid: the net is due
        Database &db = s.db();
        QCOMPARE(db.scalar("SELECT D_COL_CH FROM SALES WHERE BILL_NO = 1").toDouble(), double(charge));
        QCOMPARE(db.scalar("SELECT DUE_AMT FROM SALES WHERE BILL_NO = 1").toDouble(), double(net));
        QCOMPARE(db.scalar("SELECT net_amount FROM DSALE WHERE BILL_NO = 1").toDouble(), double(net));
    }

    void aFailedPrintIsToldAndNotCounted()
    {
        BillingSession s;
        s.settings().D_BILL_PP = 0;
        s.settings().D_REQ_P = 0;
        s.context.printers.failure = QStringLiteral("paper jam");
        s.open();
        enterBill(s, QStringLiteral("ASHA RAO"));
        s.messages().answer(true);
        finish(s, PreviewButton);
        QCOMPARE(s.messages().shown, QStringList{"PRINTING FAILED : paper jam"});
        QCOMPARE(s.session().BILL_PRINTED, qint16(0));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 1").toInt(), 1); // saved all the same
        QCOMPARE(s.bill().txtkot->text(), QStringLiteral("2"));
    }

    // The answer to the bill's commit is lost on the way back from the
    // server: the window learns that the bill is stored, tells nothing, shows
    // the next number and never stores the bill again. When the server is
    // then out of reach, the desk is told that the bill may or may not have
    // been stored, and the bill stays on the window.
    void aBillWhoseCommitAnswerIsLostIsSavedOnce_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("server up") << false;
        QTest::newRow("server down") << true;
    }
    void aBillWhoseCommitAnswerIsLostIsSavedOnce()
    {
        if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_PG"))
            QSKIP("no PostgreSQL server");
        QFETCH(bool, serverDown);
        BillingSession s(QStringLiteral("postgres"));
        const QString server = s.settings().D_DATA_FL;
        ServerRelay relay(server);
        s.settings().D_DATA_FL = relay.location();
        s.settings().D_BILL_PP = 1;
        s.settings().D_REQ_P = 0;
        s.open();
        FRMBILL &b = s.bill();
        enterBill(s, QStringLiteral("ASHA RAO"));
        s.messages().answer(false); // no print
        relay.failNextCommit(ServerRelay::Fault::AnswerLost, serverDown);
        finish(s, PreviewButton);
        QVERIFY(relay.faultMet());
        Database check(server, QStringLiteral("check"));
        QCOMPARE(check.scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
        QCOMPARE(check.scalar("SELECT COUNT(*) FROM SALES").toInt(), 1);
        QCOMPARE(check.scalar("SELECT name FROM DSALE WHERE BILL_NO = 1").toString(), QStringLiteral("ASHA RAO"));
        if (serverDown) {
            QCOMPARE(s.messages().shown, QStringList{lost_commit::MayBeStored});
            QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
            return;
        }
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('\n')));
        QCOMPARE(s.messages().questions, QStringList{"PRINT BILL"});
        QVERIFY(b.txtname->text().isEmpty());
        QCOMPARE(b.txtkot->text(), QStringLiteral("2"));
    }

    void aRefusedBillIsNotOffered()
    {
        BillingSession s;
        s.open();
        s.bill().txtname->setText(QStringLiteral("NO LINES"));
        finish(s, PreviewButton);
        QCOMPARE(s.messages().shown, QStringList{"CHECK BILL NO, DATE, NAME,TOTAL AMOUNT"});
        QVERIFY(s.messages().questions.isEmpty());
    }

    // A bill picked test by test, saved, printed with its slip: the next
    // patient's bill starts without the tests and the mobile number of the
    // one before, and names only its own tests on screen and in its rows.
    void theNextBillNamesOnlyItsOwnTests_data() { PATHLAB_ENGINE_ROWS() }
    void theNextBillNamesOnlyItsOwnTests()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        seedMasters(s.db());
        s.settings().D_BILL_PP = 1;
        s.settings().D_REQ_P = 1;
        s.settings().D_LOGO_FL.clear();
        s.open();
        FRMBILL &b = s.bill();
        b.txtname->setText(QStringLiteral("ASHA RAO"));
        b.txtmob->setText(QStringLiteral("9830012345"));
        b.TXTSAMP->setText(QStringLiteral("GENERAL")); // the tests at their general price
        s.toCell(1, 1);
        s.typeLine({"CBC"});
        s.typeLine({"LIPID PROFILE"});
        QCOMPARE(b.TXTINVD->text(), QStringLiteral("CBC,LIP,"));
        for (int answer = 0; answer < 3; ++answer)
            s.messages().answer(true); // the bill, the slip, the long slip
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(previewTitles(b), (QStringList{"RPTBILL", "RPTSALES"}));
        for (PreviewWindow *preview : b.findChildren<PreviewWindow *>())
            preview->close();

        QCOMPARE(b.txtkot->text(), QStringLiteral("2"));
        QVERIFY(b.TXTINVD->text().isEmpty());
        QVERIFY(b.txtmob->text().isEmpty());
        b.txtname->setText(QStringLiteral("RAVI KUMAR"));
        b.TXTSAMP->setText(QStringLiteral("GENERAL"));
        s.toCell(1, 1);
        s.typeLine({"ESR"});
        QCOMPARE(b.TXTINVD->text(), QStringLiteral("ESR,"));
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.db().scalar("SELECT DINV FROM SALES WHERE BILL_NO = 2").toString(), QStringLiteral("ESR,"));
        QCOMPARE(s.db().scalar("SELECT DMBN FROM SALES WHERE BILL_NO = 2").toString().trimmed(), QString());
        QCOMPARE(s.db().scalar("SELECT DINV FROM SALES WHERE BILL_NO = 1 AND SL = 1").toString(), QStringLiteral("CBC,LIP,"));
    }

    void editModePrintPrintsTheSavedBillAtOnce_data() { PATHLAB_ENGINE_ROWS() }
    void editModePrintPrintsTheSavedBillAtOnce()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        s.settings().D_EDFM = 1;
        s.settings().D_BILL_PP = 1;
        s.settings().D_REQ_P = 1;
        s.open();
        FRMBILL &b = s.bill();
        enterBill(s, QStringLiteral("ASHA RAO"));
        b.txtpay->setText(QStringLiteral("100"));
        b.lbldue->setText(QStringLiteral("200.00"));
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QVERIFY(s.messages().questions.isEmpty());
        QVERIFY(previewTitles(b).isEmpty());
        QCOMPARE(int(s.context.printers.printed.size()), 1);
        const RenderedPage &page = s.context.printers.printed.front().report.pages.front();
        QCOMPARE(textOn(page, "lblref"), b.txtkot->text());
        QCOMPARE(textOn(page, "lbln"), QStringLiteral("ASHA RAO"));
        QCOMPARE(textOn(page, "lblpay"), QStringLiteral("100"));
        QCOMPARE(textOn(page, "lbldr"), QStringLiteral("Amount Due"));
        QCOMPARE(textOn(page, "lbldrm"), QStringLiteral("200.00"));
        // The window keeps the bill, its grid closed.
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QVERIFY(!b.MF2->isEnabled());
        QCOMPARE(s.session().BILL_PRINTED, qint16(0));
    }
};

PATHLAB_TEST(BillPrintWindowTest)
#include "bill_print_window_test.moc"

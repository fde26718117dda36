/*
 * Corrects stored bills through the billing window's edit modes and compares the result with the
 * tables and the printed page. The first test stores its bill directly, fills the session by hand,
 * and edits, reprints and cancels in FRMBILLed, where the D_EDFM setting decides whether the lines
 * can be edited. The second goes through log-in, user master and billing, and opens FRMBILLE by a
 * key in the utilities. In both, the bill has to be loaded by its reference before it is changed,
 * and saving replaces the stored bill of the same number.
 */
#include "app/frmadm.h"
#include "app/frmut.h"
#include "app/window_registry.h"
#include "billing/bill/bill_save.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/settings.h"
#include "data/users.h"
#include "output/print/preview_window.h"
#include "program_run.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// Bill 1, reference 1 of today: CBC 300 and ESR 100, 400 paid.
void storeBill(Database &db)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = QStringLiteral("1");
    h.reference = QStringLiteral("1");
    h.billDate = h.medicalDate = QDate::currentDate();
    h.name = QStringLiteral("ASHA RAO");
    h.total = QStringLiteral("400");
    h.paid = QStringLiteral("400");
    h.net = QStringLiteral("400");
    // CBC is 1 x 300 = 300 and ESR 1 x 100 = 100, which makes the 400 of the header. The cells
    // fill indexes 1 to 4 of a line.
    for (const QStringList &cells : {QStringList{"CBC", "1", "300", "300"}, QStringList{"ESR", "1", "100", "100"}}) {
        bill_lines::Line line;
        for (int c = 1; c <= cells.size(); ++c)
            line[size_t(c)] = cells.at(c - 1);
        bill.lines << line;
    }
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    // A refusal fails the test here, but QVERIFY returns only from this helper and not from the
    // test that called it.
    QVERIFY(!bill_save::save(db, bill, {"ADMIN", "SADM", QTime(9, 0)}, {}).refusal);
}

// Return in TXTREF starts the lookup, and the patient's name appearing is the sign that the bill
// is loaded. The wait looks for ASHA RAO, so the helper fits only bills in that name.
void loadReference(FRMBILL &bill, const QString &reference)
{
    bill.TXTREF->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(bill.TXTREF->hasFocus());
    // setText replaces the whole content, so a reference left in the box does no harm.
    bill.TXTREF->setText(reference);
    QTest::keyClick(bill.TXTREF, Qt::Key_Return);
    QTRY_COMPARE(bill.txtname->text(), QStringLiteral("ASHA RAO"));
}

} // namespace

// A supervisor corrects a saved bill from the utilities menu and reprints
// it, then cancels it from the cancelling window.
class BillEditRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aBillCorrectedReprintedAndCancelled_data() { PATHLAB_ENGINE_ROWS() }
    void aBillCorrectedReprintedAndCancelled()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        storeBill(t.main());
        // No log-in takes place in this test, so the user and type are put into the session before
        // the window opens.
        t.session.LOGIN_USER = QStringLiteral("ADMIN");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        // The setting is changed in RPTSS and in the loaded settings alike, so the two agree
        // whichever one is read.
        t.program().exec("UPDATE RPTSS SET D_EDFM = 1");
        t.settings.D_EDFM = 1;

        FRMBILL *bill = qobject_cast<FRMBILL *>(openFromUtilities(t, "  BILL EDIT/MODIFY", "FRMBILLed"));
        QVERIFY(bill);
        QCOMPARE(bill->mode(), FRMBILL::Mode::EditAndCancel);
        loadReference(*bill, QStringLiteral("1"));
        // ESR deleted, 300 paid; PRINT saves the bill in its place and prints it.
        bill->grid().setCurrentCell(2, 1);
        // The current row decides which line goes. CBC stands in row 1, so row 2 is ESR.
        QTest::keyClick(bill->MF2, Qt::Key_F7);
        // 400 less the 100 of ESR leaves 300, so the payment again equals the total.
        bill->txtpay->setText(QStringLiteral("300"));
        QTest::mouseClick(bill->Command3, Qt::LeftButton);
        QCOMPARE(int(t.printers.printed.size()), 1);
        // Two lines were stored at first. A count of one shows that the save replaced them and did
        // not add to them.
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 1").toInt(), 1);
        QCOMPARE(t.main().scalar("SELECT TOT_AMT FROM SALES WHERE BILL_NO = 1").toDouble(), 300.0);
        QCOMPARE(t.main().scalar("SELECT payment FROM DSALE WHERE BILL_NO = 1").toDouble(), 300.0);
        bill->close();

        // With the setting at 0 the grid is disabled, so the bill can be loaded and cancelled but
        // its lines cannot be changed.
        t.program().exec("UPDATE RPTSS SET D_EDFM = 0");
        t.settings.D_EDFM = 0;
        bill = qobject_cast<FRMBILL *>(openFromUtilities(t, "  BILL CANCILLATION", "FRMBILLed"));
        QVERIFY(bill);
        QVERIFY(!bill->MF2->isEnabled());
        loadReference(*bill, QStringLiteral("1"));
        t.messages.answer(true);
        QTest::mouseClick(bill->CMDDEL, Qt::LeftButton);
        QCOMPARE(t.messages.shown.last(), QStringLiteral("BILL IS CAMNCELLED SUCCESSFULLY"));
        // Cancelling keeps the rows: the SALES line is marked, and its amount and the net amount
        // in DSALE go to 0.
        QCOMPARE(t.main().scalar("SELECT RPT_REM FROM SALES WHERE BILL_NO = 1").toString(), QStringLiteral("CANCELLED"));
        QCOMPARE(t.main().scalar("SELECT AMOUNT FROM SALES WHERE BILL_NO = 1").toDouble(), 0.0);
        QCOMPARE(t.main().scalar("SELECT net_amount FROM DSALE WHERE BILL_NO = 1").toDouble(), 0.0);
        bill->close();
    }

    // A supervisor new to the laboratory logs in, proves who she is in the
    // user master and bills a patient; then she opens the bill edit window
    // by its key in the utilities, loads the bill, changes a test's rate and
    // the payment, and PRINT PREVIEW shows the bill as it is now stored.
    void aNewSupervisorCorrectsABillInTheBillEditWindow_data() { PATHLAB_ENGINE_ROWS() }
    void aNewSupervisorCorrectsABillInTheBillEditWindow()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        users::create(t.program(), "RITA", "Rita's pass", "SADM");
        // AKEY is the letter that opens this entry from the utilities list further down.
        t.main().exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('BILL EDIT/MODIFY', 90, 'E')");
        priceCbcAndEsr(t.main());

        logIn(t, "RITA", "Rita's pass");
        QCOMPARE(t.session.LOGIN_TYPE, QStringLiteral("SADM"));
        // Logging in fills the LOGIN fields of the session. ADM_USER is checked only after the
        // user master has taken the name and password.
        auto *userMaster = qobject_cast<FRMADM *>(t.windows.show("FRMADM"));
        QVERIFY(activated(userMaster));
        typeAndEnter(userMaster->Text1, "RITA");
        typeAndEnter(userMaster->TEXT2, "Rita's pass");
        QCOMPARE(t.session.ADM_USER, QStringLiteral("RITA"));
        userMaster->close();

        // The bill: a patient of the general price, CBC and ESR, 400 paid.
        auto *bill = qobject_cast<FRMBILL *>(t.windows.show("FRMBILL"));
        QVERIFY(activated(bill));
        billCbcAndEsr(*bill);
        QCOMPARE(t.messages.questions, QStringList{"PRINT BILL"});
        // SALES has one row for each test on the bill, here CBC and ESR.
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 1").toInt(), 2);
        QTest::mouseClick(bill->Command2, Qt::LeftButton); // QUIT, to the utilities

        // The bill edit window, by the key of its entry.
        auto *menu = qobject_cast<FRMUT *>(t.windows.existing("FRMUT"));
        // The window is fetched with existing and not with show, so it is visible only if QUIT
        // brought it up.
        QTRY_VERIFY(menu && menu->isVisible());
        // A small e finds the entry whose AKEY is a capital E.
        QTest::keyClicks(menu->List1, "e");
        auto *edit = qobject_cast<FRMBILL *>(t.windows.existing("FRMBILLE"));
        QVERIFY(edit && edit->isVisible());
        QVERIFY(activated(edit));
        QCOMPARE(edit->windowTitle(), QStringLiteral("BILL EDIT/ MODIFY"));
        QTRY_VERIFY(edit->TXTREF->hasFocus());
        QTest::keyClicks(edit->TXTREF, "1");
        QTest::keyClick(edit->TXTREF, Qt::Key_Return);
        QTRY_VERIFY(edit->TXTSAMP->hasFocus());
        QCOMPARE(edit->txtname->text(), QStringLiteral("ASHA RAO"));
        QCOMPARE(edit->grid().text(3, 1), QStringLiteral("NO"));

        // ESR at 150, and 450 paid.
        typeCell(*edit, 2, 3, "150");
        // Column 3 is the rate and column 4 the amount: 1 x 150 = 150, and with 300 for CBC the
        // total comes to 450.00.
        QCOMPARE(edit->grid().text(2, 4), QStringLiteral("150"));
        QCOMPARE(edit->LBLTOT->text(), QStringLiteral("450.00"));
        typeOver(edit->txtpay, "450");
        QTest::keyClick(edit->txtpay, Qt::Key_Return);
        // Return in the payment box moves the focus to Command6, and Return there saves the bill
        // and opens the preview.
        QTRY_VERIFY(edit->Command6->hasFocus());
        QTest::keyClick(edit->Command6, Qt::Key_Return);
        QCOMPARE(t.messages.questions, QStringList{"PRINT BILL"}); // the bill edit window asks nothing
        // The joined messages are printed on failure, so the log tells what the window complained
        // about.
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));

        // What the preview shows is what SALES and DSALE now hold.
        const QList<PreviewWindow *> previews = edit->findChildren<PreviewWindow *>();
        // The search covers children of the edit window only, so a preview opened by the first
        // billing window is not counted.
        QCOMPARE(previews.size(), 1);
        const RenderedPage &page = previews.first()->report().pages.front();
        QStringList items, rates, amounts;
        // SL keeps the rows in the order of the bill's lines, which the lists from the page must
        // match entry by entry.
        for (const QSqlRecord &row : t.main().rows("SELECT ITEM, RATE, AMOUNT, TOT_AMT, PAYMENT, DUE_AMT, USER_NAME, "
                                                   "USER_TYPE FROM SALES WHERE BILL_NO = 1 ORDER BY SL")) {
            items << row.value(0).toString();
            // The page prints rates and amounts with two decimals, so 150 has to become 150.00
            // before the comparison.
            rates << QString::number(row.value(1).toDouble(), 'f', 2);
            amounts << QString::number(row.value(2).toDouble(), 'f', 2);
            // Total, payment and dues are repeated on each SALES row of a bill, so both rows must
            // carry the new figures.
            QCOMPARE(row.value(3).toDouble(), 450.0);
            QCOMPARE(row.value(4).toDouble(), 450.0);
            QCOMPARE(row.value(5).toDouble(), 0.0);
            QCOMPARE(row.value(6).toString(), QStringLiteral("RITA"));
            QCOMPARE(row.value(7).toString(), QStringLiteral("SADM"));
        }
        QCOMPARE(items, (QStringList{"CBC", "ESR"}));
        QCOMPARE(textsOn(page, "Text1"), items);
        QCOMPARE(textsOn(page, "Text4"), rates);
        QCOMPARE(textsOn(page, "Text5"), amounts);
        QCOMPARE(rates.last(), QStringLiteral("150.00"));
        const auto totals = t.main().firstRow("SELECT gross, payment, dues, amt_refund, DREF FROM DSALE WHERE BILL_NO = 1");
        QCOMPARE(totals->value(0).toDouble(), 450.0);
        QCOMPARE(totals->value(1).toDouble(), 450.0);
        QCOMPARE(totals->value(2).toDouble(), 0.0);
        QCOMPARE(totals->value(3).toDouble(), 0.0);
        // The page shows bill number and reference as one text with a slash between them.
        QCOMPARE(textsOn(page, "lblref"), QStringList{"1/" + totals->value(4).toString()});
        QCOMPARE(textsOn(page, "LBLAMT"), QStringList{"450.00"});
        // The payment is printed without decimals, unlike the total.
        QCOMPARE(textsOn(page, "lblpay"), QStringList{"450"});
        QCOMPARE(textsOn(page, "lbln"), QStringList{"ASHA RAO"});
        // The window is ready for the next bill; the preview stays until closed.
        QCOMPARE(edit->txtkot->text(), QStringLiteral("0"));
        QVERIFY(edit->txtname->text().isEmpty());
        previews.first()->close();
        edit->close();
    }
};

PATHLAB_TEST(BillEditRoadTest)
#include "bill_edit_road_test.moc"

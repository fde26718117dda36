#include "billing/bill/bill_cancel.h"
#include "billing/billing_session.h"
#include "data/database.h"
#include "data/rows.h"
#include "billing/sample_bill.h"
#include "support/queued_events.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// Bill 15, reference 7 of 5 March 2024: CBC 300 and LIPID PROFILE 705, a
// discount of 10, a collection charge of 50, 900 paid at the desk; and a
// receipt of 50 collected since.
void storeBill(Database &db, const QString &number = QStringLiteral("15"), const QDate &date = QDate(2024, 3, 5))
{
    QVERIFY(!saveNew(db, sampleBill(number, QStringLiteral("7"), date), true).refusal);
    rows::insert(db, "RECEIVE",
                 {"2024-03-05", "RAVI", 1005, 10, 995, 50, 0, "2024-03-09", number.toLongLong(), "7"});
}

// Types the reference and leaves the box with Enter; the bill loads and the
// grid takes the focus (the cancelling window's closed grid cannot).
void loadReference(BillingSession &s, const QString &reference)
{
    FRMBILL &b = s.bill();
    s.focus(b.TXTREF);
    b.TXTREF->setText(reference);
    QTest::keyClick(b.TXTREF, Qt::Key_Return);
    if (b.MF2->isEnabled())
        QTRY_VERIFY(b.MF2->hasFocus());
    else
        QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
}

// The edit mode open on bill 15, loaded by its reference 7.
FRMBILL &openOnTheStoredBill(BillingSession &s)
{
    storeBill(s.db());
    s.settings().D_EDFM = 1;
    s.open();
    loadReference(s, QStringLiteral("7"));
    return s.bill();
}

} // namespace

// The billing window's edit-and-cancel mode: a saved bill loaded by its
// reference, changed and saved in its place, and cancelled; and the keys in
// which the mode differs from new bills.
class FrmbillEditTest : public QObject
{
    Q_OBJECT
private slots:
    void aSavedBillLoadsByItsReference_data() { PATHLAB_ENGINE_ROWS() }
    void aSavedBillLoadsByItsReference()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        seedMasters(s.db());
        storeBill(s.db());
        s.settings().D_EDFM = 1;
        s.settings().D_DIS_PER = 1; // the bill's discount is 10 percent
        s.open();
        FRMBILL &b = s.bill();
        // What an earlier bill left on screen goes.
        b.grid().setText(3, 1, QStringLiteral("ESR"));
        b.txtmob->setText(QStringLiteral("111"));

        loadReference(s, QStringLiteral("007"));
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        QCOMPARE(b.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(b.TXTRDT->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(b.TXTMDT->text(), QStringLiteral("04/03/2024"));
        QCOMPARE(b.txtmob->text(), QStringLiteral("9830012345"));
        QCOMPARE(b.txtname->text(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(b.txtmr->text(), QStringLiteral("Mr. "));
        QCOMPARE(b.txtage->text(), QStringLiteral("25"));
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./M"));
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("GENERAL"));
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(s.session().CUR_AGE_SEX, QStringLiteral("Yrs./M"));
        QCOMPARE(b.BILL_TOTAL, qint64(1005));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1005.00"));
        QCOMPARE(b.txtdisp->text(), QStringLiteral("10"));
        QCOMPARE(b.lbldisamt->text(), QStringLiteral("100.50"));
        QCOMPARE(b.txtpay->text(), QStringLiteral("900"));
        QCOMPARE(b.TXTCOL_CH->text(), QStringLiteral("50"));
        QCOMPARE(b.LBLCOL_CH->text(), QStringLiteral("50.00"));
        QCOMPARE(b.LBLDIS_C->text(), QStringLiteral("DIS. % "));
        // The net as stored, the collection charge in it; the stored due of 54 less the 50 collected since.
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("954.00"));
        QCOMPARE(b.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.950/="));
        QCOMPARE(b.lbldue->text(), QStringLiteral("4.00"));
        QCOMPARE(b.TXT_SALES_PER->text(), QStringLiteral(" "));
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "1", "300", "300"}));
        QCOMPARE(s.line(2), (QStringList{"LIPID PROFILE", "1", "705", "705", "102", "02", "Multi", "9", "0", "2.5",
                                            "BIOCHEMISTRY REPORT", " ", "0", "LIPID", "OUTSIDE"}));
        QVERIFY(s.line(3).join(QString()).isEmpty());
        QCOMPARE(b.grid().currentRow(), 1);
        QCOMPARE(b.grid().currentColumn(), 1);
        QVERIFY(s.messages().shown.isEmpty());
    }

    void aReferenceWithoutABillEmptiesTheWindow()
    {
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        storeBill(s.db());
        s.open();
        FRMBILL &b = s.bill();
        loadReference(s, QStringLiteral("7"));
        QCOMPARE(b.txtname->text(), QStringLiteral("RAVI O'BRIEN"));

        // An empty box is refused and the bill stays.
        s.focus(b.TXTREF);
        b.TXTREF->clear();
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
        QTRY_COMPARE(s.messages().shown, QStringList{"REF NO SHOULD NOT EMPTY"});
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QCOMPARE(s.line(1).first(), QStringLiteral("CBC"));

        loadReference(s, QStringLiteral("8"));
        QCOMPARE(s.messages().shown.size(), 1);
        for (QLineEdit *box : {b.txtkot, b.txtname, b.txtmob, b.TXTINV})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral(".00"));
        QVERIFY(s.line(1).join(QString()).isEmpty());
        // Nothing is loaded, so nothing can be cancelled.
        QTest::mouseClick(b.CMDDEL, Qt::LeftButton);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("NO BILL IS LOADED: ENTER THE REF NO OF THE BILL TO CANCEL"));
        QVERIFY(s.messages().questions.isEmpty());
    }

    void referencesCountPerDayWhenTheSettingSaysSo_data()
    {
        QTest::addColumn<int>("perDay");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("per day: that day's bill") << 1 << "06/03/2024" << QList<int>{} << QStringList{} << "16";
        QTest::newRow("per day: a day without it") << 1 << "07/03/2024" << QList<int>{} << QStringList{} << "";
        const QStringList both{"BILL NO 15   05/03/2024   RAVI O'BRIEN", "BILL NO 16   06/03/2024   RAVI O'BRIEN"};
        QTest::newRow("any day: the person picks the second") << 0 << "07/03/2024" << QList<int>{1} << both << "16";
        QTest::newRow("any day: the choice cancelled") << 0 << "07/03/2024" << QList<int>{} << both << "";
    }
    void referencesCountPerDayWhenTheSettingSaysSo()
    {
        QFETCH(int, perDay);
        QFETCH(QString, date);
        QFETCH(QList<int>, choices);
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        storeBill(s.db(), QStringLiteral("15"), QDate(2024, 3, 5));
        storeBill(s.db(), QStringLiteral("16"), QDate(2024, 3, 6));
        s.settings().D_REF_DT = qint16(perDay);
        s.open();
        FRMBILL &b = s.bill();
        b.TXTRDT->setText(date);
        s.messages().choices = choices;
        loadReference(s, QStringLiteral("7"));
        QTEST(s.messages().offered.value(0), "offered");
        QTEST(b.txtkot->text(), "loaded");
        // The grid holds one bill's lines, never both.
        QCOMPARE(s.line(3).first(), QString());
    }

    void aChangedBillIsSavedInItsPlace_data() { PATHLAB_ENGINE_ROWS() }
    void aChangedBillIsSavedInItsPlace()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        seedMasters(s.db());
        storeBill(s.db());
        QVERIFY(!saveNew(s.db(), sampleBill("16", "8")).refusal);
        s.settings().D_EDFM = 1;
        s.open();
        FRMBILL &b = s.bill();
        loadReference(s, QStringLiteral("7"));

        // CBC's rate from 300 to 400, through the grid's box; then the payment.
        b.grid().setCurrentCell(1, 3);
        QTest::keyClicks(b.MF2, "4");
        QTest::keyClicks(b.TEXT2, "00");
        QTest::keyClick(b.TEXT2, Qt::Key_Return);
        QCOMPARE(s.line(1).mid(1, 3), (QStringList{"1", "400", "400"}));
        s.focus(b.txtpay);
        b.txtpay->selectAll();
        QTest::keyClicks(b.txtpay, "900");
        QTest::mouseClick(b.Command6, Qt::LeftButton); // saved, the bill offered: not printed
        QCOMPARE(s.messages().questions.value(0), QStringLiteral("PRINT BILL"));

        // One set of rows in its place, the figures worked out again the
        // bill's way: gross 1105, less ten percent (110.5), is 994 (a half to
        // the even neighbour), plus 50 is 1044; 900 paid and 50 collected leave 94.
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 15").toInt(), 2);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE WHERE BILL_NO = 15").toInt(), 1);
        const auto line = s.db().firstRow("SELECT RATE, AMOUNT, TOT_AMT, PAYMENT, DUE_AMT, DREF, BILL_DT, WT_NAME "
                                          "FROM SALES WHERE BILL_NO = 15 AND SL = 1");
        QCOMPARE(line->value(0).toDouble(), 400.0);
        QCOMPARE(line->value(1).toDouble(), 400.0);
        QCOMPARE(line->value(2).toDouble(), 1105.0);
        QCOMPARE(line->value(3).toDouble(), 900.0);
        QCOMPARE(line->value(4).toDouble(), 94.0);
        QCOMPARE(line->value(5).toString(), QStringLiteral("7"));
        QCOMPARE(line->value(6).toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(line->value(7).toString(), QStringLiteral("RAVI O'BRIEN"));
        const auto totals = s.db().firstRow("SELECT gross, net_amount, dues, amt_out FROM DSALE WHERE BILL_NO = 15");
        QCOMPARE(totals->value(0).toDouble(), 1105.0);
        QCOMPARE(totals->value(1).toDouble(), 1044.0);
        QCOMPARE(totals->value(2).toDouble(), 94.0);
        QCOMPARE(totals->value(3).toDouble(), 705.0);
        // The other bill is untouched, and the window is ready for the next.
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 16").toInt(), 2);
        QCOMPARE(b.txtname->text(), QString());
        QVERIFY(b.txtmob->text().isEmpty()); // no other patient's mobile for the next bill
        QVERIFY(b.TXTINVD->text().isEmpty());
        QCOMPARE(b.txtkot->text(), QStringLiteral("17"));
    }

    // A bill stored with a discount of 30, a collection charge of 5 and 500
    // paid: the window shows the net and due it was stored with, and after it
    // is saved again and printed nothing of it stays on the window.
    void theLoadedBillShowsWhatWasStored_data() { PATHLAB_ENGINE_ROWS() }
    void theLoadedBillShowsWhatWasStored()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        bill_save::Bill stored = sampleBill();
        bill_save::Header &h = stored.header;
        h.discount = QStringLiteral("30");
        h.discountAmount = 30;
        h.collectionCharge = QStringLiteral("5");
        h.net = QStringLiteral("980.00");
        h.paid = QStringLiteral("500");
        h.due = QStringLiteral("480.00");
        QVERIFY(!saveNew(s.db(), stored, true).refusal);
        s.settings().D_EDFM = 1;
        s.settings().D_DIS_PER = 0;
        s.open();
        FRMBILL &b = s.bill();
        loadReference(s, QStringLiteral("7"));
        const auto totals = s.db().firstRow("SELECT net_amount, dues FROM DSALE WHERE BILL_NO = 15");
        QCOMPARE(totals->value(0).toDouble(), 980.0);
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("980.00"));
        QCOMPARE(b.lbldue->text(), QStringLiteral("480.00"));
        QCOMPARE(b.lbldisamt->text(), QStringLiteral("30.00"));
        QCOMPARE(b.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.500/="));

        QTest::mouseClick(b.Command6, Qt::LeftButton); // saved again as it stands, not printed
        QCOMPARE(s.messages().questions, QStringList{"PRINT BILL"});
        const auto again = s.db().firstRow("SELECT gross, discount, net_amount, payment, dues FROM DSALE WHERE BILL_NO = 15");
        QCOMPARE(again->value(0).toDouble(), 1005.0);
        QCOMPARE(again->value(1).toDouble(), 30.0);
        QCOMPARE(again->value(2).toDouble(), 980.0);
        QCOMPARE(again->value(3).toDouble(), 500.0);
        QCOMPARE(again->value(4).toDouble(), 480.0);
        QCOMPARE(b.txtname->text(), QString());
        QCOMPARE(b.LBL_TOT_AMT_PAID->text(), QString());
    }

    // A collection charge an earlier version stored with paise loads as the
    // bill counts it, in whole rupees, and the bill saved again stores that.
    void aChargeStoredWithPaiseLoadsAsTheBillCountsIt_data() { PATHLAB_ENGINE_ROWS() }
    void aChargeStoredWithPaiseLoadsAsTheBillCountsIt()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        QVERIFY(!saveNew(s.db(), sampleBill(), true).refusal);
        s.db().exec("UPDATE SALES SET D_COL_CH = ? WHERE BILL_NO = 15", {12.5});
        s.settings().D_EDFM = 1;
        s.settings().D_DIS_PER = 1; // the bill's discount of 10 is a percent
        s.open();
        FRMBILL &b = s.bill();
        loadReference(s, QStringLiteral("7"));
        QCOMPARE(b.TXTCOL_CH->text(), QStringLiteral("12"));

        QTest::mouseClick(b.Command6, Qt::LeftButton); // saved again as it stands, not printed
        QCOMPARE(s.messages().questions, QStringList{"PRINT BILL"});
        QCOMPARE(s.db().scalar("SELECT D_COL_CH FROM SALES WHERE BILL_NO = 15 AND SL = 1").toDouble(), 12.0);
        // 1005 less 10 percent is 904, a half to the even neighbour; and the charge of 12.
        QCOMPARE(s.db().scalar("SELECT net_amount FROM DSALE WHERE BILL_NO = 15").toDouble(), 916.0);
    }

    // A total typed into the total box is the bill's total: the save stores
    // it, and the lines as they stand.
    void aTypedTotalIsStored_data() { PATHLAB_ENGINE_ROWS() }
    void aTypedTotalIsStored()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        FRMBILL &b = openOnTheStoredBill(s);
        QTest::mouseClick(b.LBLTOT, Qt::LeftButton);
        QTRY_VERIFY(b.LBLTOT->hasFocus());
        QTest::keyClick(b.LBLTOT, Qt::Key_End);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(b.LBLTOT, Qt::Key_Backspace);
        QTest::keyClicks(b.LBLTOT, "1500");
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1500")); // as typed while it is typed
        QTest::keyClick(b.LBLTOT, Qt::Key_Return);
        QTRY_VERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1500.00")); // its form once left
        for (QWidget *box : std::initializer_list<QWidget *>{b.txtdisp, b.TXTCOL_CH, b.txtpay})
            QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QTest::keyClick(b.Command6, Qt::Key_Return);
        const auto totals = s.db().firstRow("SELECT gross, net_amount, dues FROM DSALE WHERE BILL_NO = 15");
        QCOMPARE(totals->value(0).toDouble(), 1500.0); // 1500 less ten percent plus 50; 900 paid and 50 collected
        QCOMPARE(totals->value(1).toDouble(), 1400.0);
        QCOMPARE(totals->value(2).toDouble(), 450.0);
        QCOMPARE(s.db().scalar("SELECT MIN(TOT_AMT) FROM SALES WHERE BILL_NO = 15").toDouble(), 1500.0);
        QCOMPARE(s.db().scalar("SELECT SUM(AMOUNT) FROM SALES WHERE BILL_NO = 15").toDouble(), 1005.0);
    }

    // A loaded bill left as it was closes at once; once changed, leaving asks.
    void aChangedBillIsNotThrownAwayUnasked_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("as loaded") << false;
        QTest::newRow("changed") << true;
    }
    void aChangedBillIsNotThrownAwayUnasked()
    {
        QFETCH(bool, changed);
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        FRMBILL &b = openOnTheStoredBill(s);
        if (changed) {
            QTest::mouseClick(b.txtpay, Qt::LeftButton);
            QTest::keyClick(b.txtpay, Qt::Key_End);
            QTest::keyClicks(b.txtpay, "5");
            QCOMPARE(b.txtpay->text(), QStringLiteral("9005"));
        }
        QTest::mouseClick(b.Command2, Qt::LeftButton);
        QCOMPARE(s.messages().questions, changed ? QStringList{"DO WANT TO QUIT "} : QStringList{});
        QCOMPARE(b.isVisible(), changed);
    }

    void noSaveWithoutADate()
    {
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        FRMBILL &b = openOnTheStoredBill(s);
        b.TXTRDT->setText(QStringLiteral("31/02/2024"));
        b.txtname->setText(QStringLiteral("CHANGED"));
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
        QCOMPARE(s.db().scalar("SELECT MIN(WT_NAME) FROM SALES").toString(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(int(s.context.printers.printed.size()), 0);
    }

    void cancellingMarksTheLoadedBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("yes");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, Yes", qPrintable(engine)) << engine << true;
            QTest::addRow("%s, No", qPrintable(engine)) << engine << false;
        }
    }
    void cancellingMarksTheLoadedBill()
    {
        QFETCH(QString, engine);
        QFETCH(bool, yes);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        storeBill(s.db());
        s.settings().D_EDFM = 0; // cancelling only
        s.open();
        FRMBILL &b = s.bill();
        for (QWidget *closed : std::initializer_list<QWidget *>{b.txtname, b.MF2, b.Command6, b.Command3})
            QVERIFY2(!closed->isEnabled(), qPrintable(closed->objectName()));
        loadReference(s, QStringLiteral("7"));
        s.messages().answer(yes);
        QTest::mouseClick(b.CMDDEL, Qt::LeftButton);
        QCOMPARE(s.messages().questions, QStringList{"ARE YOU SURE TO CANCEL THIS BILL"});
        QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
        QCOMPARE(s.messages().questionsAnsweredOnceShown, s.messages().questions);
        const double amount = yes ? 0.0 : 300.0;
        QCOMPARE(s.db().scalar("SELECT AMOUNT FROM SALES WHERE BILL_NO = 15 AND SL = 1").toDouble(), amount);
        QCOMPARE(s.db().scalar("SELECT gross FROM DSALE WHERE BILL_NO = 15").toDouble(), yes ? 0.0 : 1005.0);
        if (!yes) {
            QVERIFY(s.messages().shown.isEmpty());
            return;
        }
        QCOMPARE(s.messages().shown, QStringList{"BILL IS CAMNCELLED SUCCESSFULLY"});
        QCOMPARE(s.db().scalar("SELECT MIN(RPT_REM) FROM SALES WHERE BILL_NO = 15").toString(),
                 QStringLiteral("CANCELLED"));
        // The window shows the bill as stored now, so the old amounts cannot go back.
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "1", "300", "0"}));
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        s.focus(b.txtdisp);
        QTest::keyClick(b.txtdisp, Qt::Key_F2); // still open in the cancel-only window
        // The cancelled bill, its total as stored, is not stored again.
        QCOMPARE(s.messages().shown.last(), QStringLiteral("THIS BILL IS CANCELLED"));
        QCOMPARE(s.db().scalar("SELECT SUM(AMOUNT) FROM SALES WHERE BILL_NO = 15").toDouble(), 0.0);
    }

    // A cancelled bill is not loaded to be changed: the person is told, the
    // window stays empty, and no button stores it again without its mark.
    void aCancelledBillIsNotLoadedForEditing_data() { PATHLAB_ENGINE_ROWS() }
    void aCancelledBillIsNotLoadedForEditing()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        storeBill(s.db());
        QVERIFY(!bill_cancel::cancel(s.db(), shownBill(s.db(), 15), bill_cancel::Marking::RemarkOnly));
        const QStringList before = storedBillRows(s.db());
        s.settings().D_EDFM = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTREF);
        b.TXTREF->setText(QStringLiteral("7"));
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
        QTRY_COMPARE(s.messages().shown, QStringList{"THIS BILL IS CANCELLED"});
        for (QLineEdit *box : {b.txtkot, b.txtname})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(s.line(1).join(QString()).isEmpty());
        for (QPushButton *button : {b.Command6, b.Command3})
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(int(s.context.printers.printed.size()), 0);
    }

    // Another desk billed another patient under the loaded bill's number (a
    // restore can leave the same): CANCEL marks nothing and says why, and
    // PRINT stores nothing over that bill.
    void theLoadedBillChangedUnderItsNumber_data() { PATHLAB_ENGINE_ROWS() }
    void theLoadedBillChangedUnderItsNumber()
    {
        QFETCH(QString, engine);
        BillingSession s(engine, FRMBILL::Mode::EditAndCancel);
        FRMBILL &b = openOnTheStoredBill(s);
        {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            otherDesk.exec("UPDATE SALES SET WT_NAME = 'ASHA RAO' WHERE BILL_NO = 15");
        }
        const QStringList before = storedBillRows(s.db());
        s.messages().answer(true);
        QTest::mouseClick(b.CMDDEL, Qt::LeftButton);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, (QStringList{shown_bill::changedMessage(), shown_bill::changedMessage()}));
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(int(s.context.printers.printed.size()), 0);
        QCOMPARE(b.txtname->text(), QStringLiteral("RAVI O'BRIEN"));
    }

    // CANCEL is reached from the keyboard without passing QUIT: after PRINT
    // in the full window, by Tab from the patient type where the grid is
    // closed; the load itself never puts the focus on CANCEL.
    void cancelIsReachedFromTheKeyboard_data()
    {
        QTest::addColumn<int>("edfm");
        QTest::newRow("edit and cancel") << 1;
        QTest::newRow("cancelling only") << 0;
    }
    void cancelIsReachedFromTheKeyboard()
    {
        QFETCH(int, edfm);
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        storeBill(s.db());
        s.settings().D_EDFM = qint16(edfm);
        s.open();
        FRMBILL &b = s.bill();
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_End);
        QTest::keyClick(b.TXTREF, Qt::Key_Backspace);
        QTest::keyClicks(b.TXTREF, "7");
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
        QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
        if (edfm >= 1) {
            QTRY_VERIFY(b.MF2->hasFocus());
            QTest::keyClick(b.MF2, Qt::Key_F2);
            for (QWidget *box : std::initializer_list<QWidget *>{b.txtdisp, b.TXTCOL_CH, b.txtpay})
                QTest::keyClick(box, Qt::Key_Return);
            QTRY_VERIFY(b.Command6->hasFocus());
            QTest::keyClick(b.Command6, Qt::Key_Tab);
            QTRY_VERIFY(b.Command3->hasFocus());
            QTest::keyClick(b.Command3, Qt::Key_Tab);
        } else {
            QTRY_VERIFY(b.TXTSAMP->hasFocus());
            QStringList passed;
            for (int tabs = 0; tabs < 10 && !b.CMDDEL->hasFocus() && !b.Command2->hasFocus(); ++tabs) {
                QWidget *focus = QApplication::focusWidget();
                passed << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
                QTRY_VERIFY(QApplication::focusWidget() != focus);
            }
            QVERIFY2(!b.Command2->hasFocus(), qPrintable(passed.join(' ')));
        }
        QTRY_VERIFY(b.CMDDEL->hasFocus());
        s.messages().answer(true);
        QTest::keyClick(b.CMDDEL, Qt::Key_Return);
        QCOMPARE(s.messages().questions, QStringList{"ARE YOU SURE TO CANCEL THIS BILL"});
        QCOMPARE(s.db().scalar("SELECT MIN(RPT_REM) FROM SALES WHERE BILL_NO = 15").toString(),
                 QStringLiteral("CANCELLED"));
        QVERIFY(b.isVisible());
    }

    // A reference typed and CANCEL clicked at once: the click is not lost, and
    // it cancels the bill the box names, whether the load of the reference
    // runs between the press and the release of the button or after them.
    void theFirstClickOnCancelCancelsTheBillTheBoxNames_data()
    {
        QTest::addColumn<bool>("loadBetween");
        QTest::newRow("load between press and release") << true;
        QTest::newRow("press and release at once") << false;
    }
    void theFirstClickOnCancelCancelsTheBillTheBoxNames()
    {
        QFETCH(bool, loadBetween);
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        storeBill(s.db());
        storeBill(s.db(), QStringLiteral("16"), QDate(2024, 3, 5));
        s.db().exec("UPDATE SALES SET DREF = '9' WHERE BILL_NO = 16");
        s.db().exec("UPDATE DSALE SET DREF = '9' WHERE BILL_NO = 16");
        s.settings().D_EDFM = 1;
        s.open();
        FRMBILL &b = s.bill();
        loadReference(s, QStringLiteral("7"));
        QTest::mouseClick(b.TXTREF, Qt::LeftButton);
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_End);
        QTest::keyClick(b.TXTREF, Qt::Key_Backspace);
        QTest::keyClicks(b.TXTREF, "9");
        s.messages().answer(true);
        QTest::mousePress(b.CMDDEL, Qt::LeftButton);
        if (loadBetween)
            QCoreApplication::processEvents();
        QTest::mouseRelease(b.CMDDEL, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(s.messages().questions, QStringList{"ARE YOU SURE TO CANCEL THIS BILL"});
        QCOMPARE(s.db().scalar("SELECT MIN(RPT_REM) FROM SALES WHERE BILL_NO = 16").toString(),
                 QStringLiteral("CANCELLED"));
        QCOMPARE(s.db().scalar("SELECT MIN(RPT_REM) FROM SALES WHERE BILL_NO = 15").toString(), QStringLiteral(" "));
        QCOMPARE(b.txtkot->text(), QStringLiteral("16"));
    }

    // Leaving the reference box as it was loads nothing again: what the
    // person changed on the loaded bill stays.
    void leavingAnUnchangedReferenceKeepsTheChanges()
    {
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        FRMBILL &b = openOnTheStoredBill(s);
        QTest::mouseClick(b.txtpay, Qt::LeftButton);
        QTest::keyClick(b.txtpay, Qt::Key_End);
        QTest::keyClicks(b.txtpay, "5");
        QTest::mouseClick(b.TXTREF, Qt::LeftButton);
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(b.txtpay->text(), QStringLiteral("9005"));
        QVERIFY(s.messages().shown.isEmpty());
    }

    void theEditModesOwnKeys_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill;
        QTest::newRow("edit") << FRMBILL::Mode::EditAndCancel;
    }
    void theEditModesOwnKeys()
    {
        QFETCH(FRMBILL::Mode, mode);
        const bool edit = mode == FRMBILL::Mode::EditAndCancel;
        BillingSession s(QStringLiteral("sqlite"), mode);
        seedMasters(s.db());
        s.settings().D_EDFM = 1;
        s.settings().D_LIC_MOD = 1;
        s.open();
        FRMBILL &b = s.bill();
        b.grid().setText(1, 1, QStringLiteral("CBC"));
        b.grid().setText(1, 9, QStringLiteral("0"));

        // F12 marks a line in new bills only.
        s.toCell(1, 2);
        QTest::keyClick(b.MF2, Qt::Key_F12);
        QCOMPARE(b.grid().text(1, 9), edit ? QStringLiteral("0") : QStringLiteral("1"));

        // Escape on the grid asks in new bills; the edit mode types it into the cell's box.
        s.toCell(1, 2);
        QTest::keyClick(b.MF2, Qt::Key_Escape);
        QCOMPARE(s.messages().questions.size(), edit ? 0 : 1);
        QCOMPARE(b.TEXT2->isVisible(), edit);
        if (edit)
            QTest::keyClick(b.TEXT2, Qt::Key_Escape);

        // F2 leaves the grid for the discount box in the edit mode, for the
        // sales person in new bills of this mode.
        s.toCell(1, 2);
        QTest::keyClick(b.MF2, Qt::Key_F2);
        QTRY_VERIFY((edit ? b.txtdisp : b.TXT_SALES_PER)->hasFocus());

        // Escape in the payment box asks only in new bills.
        const qsizetype asked = s.messages().questions.size();
        s.focus(b.txtpay);
        QTest::keyClick(b.txtpay, Qt::Key_Escape);
        QCOMPARE(s.messages().questions.size(), asked + (edit ? 0 : 1));

        // The collection charge adds to the patient's message in new bills only.
        const QString message = b.TXT_MSG->toPlainText();
        s.focus(b.TXTCOL_CH);
        QTest::keyClick(b.TXTCOL_CH, Qt::Key_Return);
        QCOMPARE(b.TXT_MSG->toPlainText() == message, edit);

        // Enter on the reference: the mobile number, or in the edit mode the
        // patient type (the reference proposed, unchanged, loads nothing).
        s.focus(b.TXTREF);
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
        QTRY_VERIFY((edit ? b.TXTSAMP : b.txtmob)->hasFocus());
    }

    void escapeInTheEditModesNameBoxLeavesAtOnce()
    {
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        s.settings().D_EDFM = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtname);
        QTest::keyClick(b.txtname, Qt::Key_Escape);
        QVERIFY(s.messages().questions.isEmpty());
        QTRY_VERIFY(!b.isVisible());
        QCOMPARE(s.opened.value("FRMI"), 1);
    }

    // The reset empties the bill's mobile and tests in both modes; the edit
    // mode keeps its extra field.
    void clearingKeepsTheEditModesExtraField_data() { theEditModesOwnKeys_data(); }
    void clearingKeepsTheEditModesExtraField()
    {
        QFETCH(FRMBILL::Mode, mode);
        const bool edit = mode == FRMBILL::Mode::EditAndCancel;
        BillingSession s(QStringLiteral("sqlite"), mode);
        s.open();
        FRMBILL &b = s.bill();
        b.txtmob->setText(QStringLiteral("9830012345"));
        b.TXTUHID->setText(QStringLiteral("U-1"));
        b.txtname->setText(QStringLiteral("ASHA"));
        b.TXTINVD->setText(QStringLiteral("HAEMOGLOBIN,LIPID PROFILE,"));
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 15; ++column)
                b.grid().setText(row, column, QStringLiteral("x"));
        b.CLEAR_FIELDS();
        QCOMPARE(b.txtmob->text(), QString());
        QCOMPARE(b.TXTINVD->text(), QString());
        QCOMPARE(b.TXTUHID->text(), edit ? QStringLiteral("U-1") : QString());
        QCOMPARE(b.txtname->text(), QString());
        QCOMPARE(s.line(3), (QStringList{"", "", "", "", "", "", "", "", "x", "x", "x", "x", "x", "x", "x"}));
    }

    void aNewBillsReferenceMustBeFreeOnItsDay_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("taken that day") << "7" << "05/03/2024"
                                        << QStringList{"REF NO ALREADY EXSIST PLEASE ENTER ANOTHER REF NO"} << "TXTREF";
        QTest::newRow("taken another day") << "7" << "06/03/2024" << QStringList{} << "txtmob";
        QTest::newRow("07 is another reference") << "07" << "05/03/2024" << QStringList{} << "txtmob";
        QTest::newRow("empty") << "" << "05/03/2024" << QStringList{"REF NO SHOULD NOT EMPTY"} << "TXTREF";
        // A reference no window could find the bill by.
        QTest::newRow("a letter in it") << "A12" << "05/03/2024" << QStringList{"REF NO SHOULD BE A NUMBER"} << "TXTREF";
        QTest::newRow("blanks") << "  " << "05/03/2024" << QStringList{"REF NO SHOULD NOT EMPTY"} << "TXTREF";
    }
    void aNewBillsReferenceMustBeFreeOnItsDay()
    {
        QFETCH(QString, reference);
        QFETCH(QString, date);
        QFETCH(QString, focus);
        BillingSession s;
        storeBill(s.db());
        s.open();
        FRMBILL &b = s.bill();
        b.TXTRDT->setText(date);
        s.focus(b.TXTREF);
        b.TXTREF->setText(reference);
        s.focus(b.txtname); // clicked away
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QTEST(s.messages().shown, "shown");
    }

    // Up from a free reference goes back to the date: the medical date in the proposal mode.
    void upFromAFreeReferenceReachesTheDate_data()
    {
        QTest::addColumn<int>("proposalMode");
        QTest::addColumn<QString>("focus");
        QTest::newRow("ordinary") << 0 << "TXTRDT";
        QTest::newRow("proposal") << 1 << "TXTMDT";
    }
    void upFromAFreeReferenceReachesTheDate()
    {
        QFETCH(int, proposalMode);
        BillingSession s;
        s.settings().D_LIC_MOD = qint16(proposalMode);
        s.settings().D_MED_DT = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTREF);
        QTest::keyClick(b.TXTREF, Qt::Key_Up);
        QFETCH(QString, focus);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        runQueuedEvents(); // the check of the reference left
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(FrmbillEditTest)
#include "frmbill_edit_test.moc"

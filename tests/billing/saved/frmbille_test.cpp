#include "billing/bill_print_screens.h"
#include "billing/bill/bill_save.h"
#include "billing/dues/dues_receipt.h"
#include "billing/billing_session.h"
#include "billing/sample_bill.h"
#include "billing/saved/saved_bill_session.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "output/print/preview_window.h"
#include "support/stand_in_window.h"
#include "support/desks.h"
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

using Mode = FRMBILL::Mode;

} // namespace

// The bill edit window: a saved bill found by its reference and bill date,
// changed in the grid, the header and the payment, written back in its place
// and printed or shown.
class FrmbilleTest : public QObject
{
    Q_OBJECT
private slots:
    void theWindowOpensEmpty()
    {
        EditSession s;
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.objectName(), QStringLiteral("FRMBILLE"));
        QCOMPARE(b.windowTitle(), QStringLiteral("BILL EDIT/ MODIFY"));
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QCOMPARE(b.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(b.grid().text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(b.grid().text(104, 0), QStringLiteral(" 104"));
        QStringList headings;
        for (int column = 1; column <= 5; ++column)
            headings << b.grid().text(0, column);
        QCOMPARE(headings, (QStringList{"TEST NAME", "QTY", "RATE", "AMOUNT", "TS_CODE"}));
        QCOMPARE(b.lastShownColumn(), 9); // the doctor's percent is the last column shown
        QVERIFY(s.line(1).join(QString()).isEmpty());

        auto entries = [](QListWidget *list) {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
            return texts;
        };
        QCOMPARE(entries(b.SAMPLIST), (QStringList{" ", "ALPHA LAB", "APEX LAB"}));
        QCOMPARE(entries(b.List5), (QStringList{"HAEMATOLOGY", "BIOCHEMISTRY"}));
        QCOMPARE(entries(b.List4), (QStringList{" ", "Mr. ", "Mrs. ", "Miss ", "Md. ", "Baby ", "Master "}));
        QCOMPARE(entries(b.List2), (QStringList{"Yrs.", "Months", "Day", "Hours"}));
        QCOMPARE(entries(b.DLIST), (QStringList{" SELF", "arora", "ROY"}));
        for (QWidget *shown : std::initializer_list<QWidget *>{b.TXTUHID, b.List5, b.List2, b.SAMPLIST, b.TXTINV})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        // No mobile number, medical date, collection charge, sales person, test groups, cancel or message.
        for (QWidget *absent : std::initializer_list<QWidget *>{b.txtmob, b.TXTMDT, b.TXTCOL_CH, b.TXT_SALES_PER, b.TXTGP,
                                                                b.CMDDEL, b.TXT_MSG, b.CMDUT, b.DLIST, b.List1})
            QVERIFY2(!absent->isVisible(), qPrintable(absent->objectName()));
        QVERIFY(!b.txtkot->isEnabled()); // until the password opens it
        QVERIFY(s.messages().shown.isEmpty());

        // A test head narrows the test list to its tests, and the grid takes the focus on its first line.
        s.focus(b.List5);
        b.List5->setCurrentRow(0);
        QTest::keyClick(b.List5, Qt::Key_Return);
        QCOMPARE(entries(b.List1), (QStringList{"GLUCOSE", "UREA"}));
        QTRY_VERIFY(b.MF2->hasFocus());
        QCOMPARE(b.grid().currentRow(), 1);
    }

    // The reference and the bill date name the bill: the date typed into the
    // date box, the reference into its box and Enter.
    void aBillLoadsByItsReferenceAndDate_data() { PATHLAB_ENGINE_ROWS() }
    void aBillLoadsByItsReferenceAndDate()
    {
        QFETCH(QString, engine);
        EditSession s(engine);
        StoredBill three;
        three.date = QDate(2024, 3, 5);
        three.lines = {{"CBC", "1", "500", "500"}, {"ESR", "1", "300", "300"}, {"LIPID PROFILE", "1", "200", "200"}};
        three.total = QStringLiteral("950"); // a total typed over the lines' sum when the bill was made
        store(s.db(), three);
        StoredBill nextDay;
        nextDay.number = QStringLiteral("16");
        nextDay.date = QDate(2024, 3, 6);
        nextDay.name = QStringLiteral("OTHER PATIENT");
        store(s.db(), nextDay);
        s.open();
        FRMBILL &b = s.bill();

        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClicks(b.TXTREF, "7");
        QTest::keyClick(b.TXTREF, Qt::Key_Backtab);
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        QTest::keyClick(b.TXTRDT, Qt::Key_Home);
        QTest::keyClicks(b.TXTRDT, "05032024");
        QCOMPARE(b.TXTRDT->text(), QStringLiteral("05/03/2024"));
        QTest::keyClick(b.TXTRDT, Qt::Key_Return);
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(b.TXTSAMP->hasFocus());

        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        QCOMPARE(b.TXTRDT->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QCOMPARE(b.txtmr->text(), QStringLiteral("Mrs. "));
        QCOMPARE(b.txtage->text(), QStringLiteral("41"));
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("APEX LAB"));
        QCOMPARE(b.TXTUHID->text(), QStringLiteral("U-77"));
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "1", "500", "500"}));
        QCOMPARE(s.line(2).mid(0, 4), (QStringList{"ESR", "1", "300", "300"}));
        QCOMPARE(s.line(3).mid(0, 4), (QStringList{"LIPID PROFILE", "1", "200", "200"}));
        QCOMPARE(s.line(4).first(), QStringLiteral("NO"));
        QVERIFY(s.line(5).join(QString()).isEmpty());
        // The total as stored, not the lines' sum.
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("950.00"));
        QCOMPARE(b.BILL_TOTAL, qint64(950));
        QCOMPARE(b.lbldue->text(), QStringLiteral("950.00"));
        QVERIFY(!b.SAMPLIST->isVisible());

        // The reference on a day without it: the person is told and the bill stays.
        QTest::keyClick(b.TXTSAMP, Qt::Key_Backtab); // past the locked bill number
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_Backtab);
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        QTest::keyClick(b.TXTRDT, Qt::Key_Home);
        QTest::keyClicks(b.TXTRDT, "07032024");
        QTest::keyClick(b.TXTRDT, Qt::Key_Return);
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"REF NO NOT FOUND"});
        QVERIFY(b.TXTREF->hasFocus());
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        QCOMPARE(s.line(1).first(), QStringLiteral("CBC"));
    }

    // Two bills of one reference and date: the person chooses one, and the
    // grid holds that bill's lines alone.
    void thePersonChoosesAmongBillsOfOneReference_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("the second") << QList<int>{1} << "16" << "UREA";
        QTest::newRow("none") << QList<int>{} << "" << "";
    }
    void thePersonChoosesAmongBillsOfOneReference()
    {
        QFETCH(QList<int>, choices);
        EditSession s;
        store(s.db(), StoredBill{});
        StoredBill other = otherBill();
        other.lines = {{"UREA", "1", "1000", "1000"}};
        store(s.db(), other);
        s.db().exec("UPDATE SALES SET DREF = '7' WHERE BILL_NO = 16");
        s.messages().choices = choices;
        s.open();
        s.loadReference(QStringLiteral("7"));
        const QString today = dates::toDisplay(QDate::currentDate());
        QCOMPARE(s.messages().offered.value(0),
                 (QStringList{"BILL NO 15   " + today + "   ASHA RAO", "BILL NO 16   " + today + "   OTHER PATIENT"}));
        QTEST(s.bill().txtkot->text(), "loaded");
        QTEST(s.line(1).first(), "firstLine");
        QCOMPARE(s.line(2).first(), choices.isEmpty() ? QString() : QStringLiteral("NO"));
    }

    // Leaving the reference box: the loaded bill's own reference or a free
    // one goes on to the sample source; another bill's of that day, or none,
    // is refused and the focus comes back.
    void leavingTheReferenceBox_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("its own") << "7" << QStringList{} << "TXTSAMP";
        QTest::newRow("another bill's") << "8" << QStringList{"REF NO ALREADY EXSIST PLEASE ENTER ANOTHER REF NO"}
                                        << "TXTREF";
        QTest::newRow("free") << "9" << QStringList{} << "TXTSAMP";
        QTest::newRow("empty") << "" << QStringList{"REF NO SHOULD NOT EMPTY"} << "TXTREF";
        QTest::newRow("a letter in it") << "A12" << QStringList{"REF NO SHOULD BE A NUMBER"} << "TXTREF";
    }
    void leavingTheReferenceBox()
    {
        QFETCH(QString, reference);
        EditSession s;
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        FRMBILL &b = s.openOnBill();
        s.retype(b.TXTREF, reference);
        QFETCH(QString, focus);
        QTest::mouseClick(b.txtname, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        QTEST(s.messages().shown, "shown");
        QCOMPARE(b.txtkot->text(), QStringLiteral("15")); // the loaded bill stays
    }

    // The total adds the positive amounts. An amount that is no amount
    // (letters, a negative) is refused in its cell, which keeps what it held.
    void theTotalAddsThePositiveAmounts()
    {
        EditSession s;
        StoredBill five;
        five.lines = {{"A1", "1", "1", "1"}, {"A2", "1", "1", "1"}, {"A3", "1", "1", "1"}, {"A4", "1", "1", "1"},
                      {"A5", "1", "1", "1"}};
        five.total = QStringLiteral("5");
        store(s.db(), five);
        FRMBILL &b = s.openOnBill();
        const QStringList amounts{"100", "abc", "0", "-20", "50.4"};
        for (int row = 1; row <= amounts.size(); ++row)
            s.typeCell(row, 4, amounts.at(row - 1));
        s.toCell(5, 4);
        QTest::keyClick(b.MF2, Qt::Key_Return); // on to the next line: the grid is summed
        QCOMPARE(s.messages().shown, QStringList(2, "AMOUNT IS NOT CORRECT"));
        QCOMPARE(s.line(2).at(3), QStringLiteral("1"));
        QCOMPARE(s.line(4).at(3), QStringLiteral("1"));
        QCOMPARE(b.BILL_TOTAL, qint64(152)); // 100 + 1 + 1 + 50.4
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("152.00"));
        QCOMPARE(b.grid().currentRow(), 6);
    }

    // Discount and payment on a gross of 1000, each typed and entered; the
    // figures are stored as shown, the payment as what the laboratory keeps.
    void discountAndPayment_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("discountEntered");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("labels"); // discount, net, due, refund
        QTest::addColumn<QList<double>>("stored"); // discount, net, payment, dues, refund
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s: 100 off, 500 paid", qPrintable(engine))
                << engine << "100" << true << "500" << QStringList{"100.00", "900.00", "400.00", ""}
                << QList<double>{100, 900, 500, 400, 0};
            QTest::addRow("%s: 100 off, 950 paid", qPrintable(engine))
                << engine << "100" << true << "950" << QStringList{"100.00", "900.00", "", "50.00"}
                << QList<double>{100, 900, 900, 0, 50}; // the 50 handed back is not paid
            QTest::addRow("%s: nothing off left without Enter, 300 paid", qPrintable(engine))
                << engine << "0" << false << "300" << QStringList{"", "1000.00", "700.00", ""}
                << QList<double>{0, 1000, 300, 700, 0};
        }
    }
    void discountAndPayment()
    {
        QFETCH(QString, engine);
        QFETCH(QString, discount);
        QFETCH(bool, discountEntered);
        QFETCH(QString, paid);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, stored);
        EditSession s(engine);
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        s.toCell(1, 2);
        QTest::keyClick(b.MF2, Qt::Key_F2);
        QTRY_VERIFY(b.txtdisp->hasFocus());
        s.retype(b.txtdisp, discount);
        if (discountEntered) {
            QTest::keyClick(b.txtdisp, Qt::Key_Return);
            QTRY_VERIFY(b.txtpay->hasFocus());
        }
        s.retype(b.txtpay, paid);
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QCOMPARE((QStringList{b.lbldisamt->text(), b.LBLDISTOT->text(), b.lbldue->text(), b.lblrefund->text()}), labels);

        QTest::mouseClick(b.Command3, Qt::LeftButton);
        const auto totals =
            s.db().firstRow("SELECT discount, net_amount, payment, dues, amt_refund FROM DSALE WHERE BILL_NO = 15");
        QList<double> figures;
        for (int i = 0; i < 5; ++i)
            figures << totals->value(i).toDouble();
        QCOMPARE(figures, stored);
        QCOMPARE(storedColumn(s.db(), "DUE_AMT", 15), (QStringList(2, QString::number(stored.at(3)))));
    }

    // The due counts the receipts collected on the bill since it was made.
    // One another desk records while the bill is on the window changes the
    // due shown: PRINT stores nothing and says so, and the bill loaded again
    // shows the due with it, which PRINT then stores.
    void theDueCountsTheReceiptsSinceBilling_data() { PATHLAB_ENGINE_ROWS() }
    void theDueCountsTheReceiptsSinceBilling()
    {
        QFETCH(QString, engine);
        EditSession s(engine);
        StoredBill bill;
        bill.paid = QStringLiteral("400");
        store(s.db(), bill);
        Database otherDesk(s.db().location(), QStringLiteral("other desk"));
        QVERIFY(dues_receipt::record(otherDesk, 15, 100, QDate::currentDate()));
        FRMBILL &b = s.openOnBill();
        QCOMPARE(b.lbldue->text(), QStringLiteral("500.00"));

        QVERIFY(dues_receipt::record(otherDesk, 15, 200, QDate::currentDate()));
        const QStringList before = storedBillRows(s.db());
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(storedBillRows(s.db()), before);

        s.focus(b.TXTREF);
        s.loadReference(QStringLiteral("7"));
        QTRY_COMPARE(b.lbldue->text(), QStringLiteral("300.00"));
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(s.db().scalar("SELECT dues FROM DSALE WHERE BILL_NO = 15").toDouble(), 300.0);
        QCOMPARE(storedColumn(otherDesk, "DUE_AMT", 15), (QStringList{"300", "300"}));
        QCOMPARE(otherDesk.scalar("SELECT SUM(DUES_RECE) FROM RECEIVE WHERE DREC_NO = 15").toInt(), 300);
    }

    // Another desk collects on the bill while the rewrite is being saved: its
    // receipt, committed after PRINT was pressed and before the rewrite's own
    // transaction, is one the window did not show: nothing is stored, and
    // the person is told.
    void aReceiptCommittedDuringTheRewriteRefusesIt_data() { PATHLAB_ENGINE_ROWS() }
    void aReceiptCommittedDuringTheRewriteRefusesIt()
    {
        QFETCH(QString, engine);
        EditSession s(engine);
        StoredBill bill;
        bill.paid = QStringLiteral("400");
        store(s.db(), bill);
        FRMBILL &b = s.openOnBill();
        QCOMPARE(b.lbldue->text(), QStringLiteral("600.00"));
        const QString otherDesk = desks::whileAnotherDeskWrites(
            s.db().location(),
            [](Database &db) {
                rows::insert(db, QStringLiteral("RECEIVE"),
                             {QStringLiteral("2024-03-05"), QStringLiteral("ASHA RAO"), 1000, 0, 1000, 250, 350,
                              dates::toIso(QDate::currentDate()), 15, QStringLiteral("7")});
            },
            [&] { QTest::mouseClick(b.Command3, Qt::LeftButton); });
        QVERIFY2(otherDesk.isEmpty(), qPrintable(otherDesk));
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(storedColumn(s.db(), "DUE_AMT", 15), (QStringList{"600", "600"}));
        QCOMPARE(s.db().scalar("SELECT dues FROM DSALE WHERE BILL_NO = 15").toDouble(), 600.0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM RECEIVE WHERE DREC_NO = 15").toInt(), 1);
        QCOMPARE(b.lbldue->text(), QStringLiteral("600.00"));
    }

    // A test taken at its price; confirming its quantity or rate works the
    // amount out to a whole number.
    void aTestTakenAtItsPriceThenConfirmed_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::newRow("99.4, quantity 1 confirmed") << "GLUCOSE" << "99.4" << 2 << "1" << "100";
        QTest::newRow("rate 99.3 typed") << "GLUCOSE" << "99.4" << 3 << "99.3" << "99";
        QTest::newRow("12.25, quantity 2") << "UREA" << "12.25" << 2 << "2" << "25";
    }
    void aTestTakenAtItsPriceThenConfirmed()
    {
        QFETCH(QString, test);
        QFETCH(QString, rate);
        QFETCH(int, column);
        QFETCH(QString, typed);
        EditSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.toCell(1, 1);
        QTest::keyClicks(b.MF2, test.left(1));
        QTest::keyClicks(b.TEXT2, test.mid(1, 2));
        QTest::keyClick(b.TEXT2, Qt::Key_Return);
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{test, "1", rate, rate}));
        s.typeCell(1, column, typed);
        QTEST(b.grid().text(1, 4), "amount");
        QCOMPARE(b.grid().text(1, column), typed);
    }

    // The rewrite replaces the loaded bill's rows in one go: new line
    // numbers, the administrator's stamp without a password, and the loaded
    // values of the columns the window has no box for.
    void theLoadedBillIsRewrittenInItsPlace_data() { PATHLAB_ENGINE_ROWS() }
    void theLoadedBillIsRewrittenInItsPlace()
    {
        QFETCH(QString, engine);
        EditSession s(engine);
        StoredBill bill;
        bill.lines = {{"CBC", "1", "600", "600"}, {"ESR", "1", "400", "400"}, {"UREA", "1", "200", "200"}};
        bill.total = QStringLiteral("1200");
        store(s.db(), bill);
        store(s.db(), otherBill());
        const QList<QSqlRecord> before = s.db().rows("SELECT * FROM SALES WHERE BILL_NO = 15 ORDER BY SL");
        const QList<QSqlRecord> otherBefore = s.db().rows("SELECT * FROM SALES WHERE BILL_NO = 16 ORDER BY SL");
        const auto totalsBefore = s.db().firstRow("SELECT * FROM DSALE WHERE BILL_NO = 15");
        FRMBILL &b = s.openOnBill();

        s.typeCell(1, 3, "650"); // CBC's rate
        QCOMPARE(s.line(1).mid(1, 3), (QStringList{"1", "650", "650"}));
        s.toCell(2, 1);
        QTest::keyClick(b.MF2, Qt::Key_F7); // ESR goes, UREA moves up
        QCOMPARE(s.line(2).first(), QStringLiteral("UREA"));
        s.retype(b.txtpay, "500");
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));

        const QList<QSqlRecord> after = s.db().rows("SELECT * FROM SALES WHERE BILL_NO = 15 ORDER BY SL");
        QCOMPARE(after.size(), 2);
        QCOMPARE(storedColumn(s.db(), "SL", 15), (QStringList{"1", "2"}));
        QCOMPARE(storedColumn(s.db(), "ITEM", 15), (QStringList{"CBC", "UREA"}));
        QCOMPARE(storedColumn(s.db(), "AMOUNT", 15), (QStringList{"650", "200"}));
        QCOMPARE(storedColumn(s.db(), "TOT_AMT", 15), (QStringList{"850", "850"}));
        QCOMPARE(storedColumn(s.db(), "DUE_AMT", 15), (QStringList{"350", "350"}));
        for (const QSqlRecord &row : after) {
            QCOMPARE(row.value("USER_NAME").toString(), QStringLiteral("RITA"));
            QCOMPARE(row.value("USER_PASS").toString(), QString());
            QCOMPARE(row.value("USER_TYPE").toString(), QStringLiteral("SADM"));
            QCOMPARE(row.value("PAYMENT").toDouble(), 500.0);
            QCOMPARE(row.value("DREF").toString(), QStringLiteral("7"));
            // The columns without a box keep what the bill was stored with.
            for (const char *kept : {"DUHID", "DMBN", "D_COL_CH", "D_SALES_PER", "M_DT", "DSAMP", "DR_NAME"})
                QCOMPARE(row.value(kept), before.first().value(kept));
        }
        for (const char *kept : {"DLINE", "TEST_HEADING", "TEST_GROUP", "TEST_GROUP_CODE", "DSH_DES", "TEST_PLACE", "CPER"}) {
            QCOMPARE(after.at(0).value(kept), before.at(0).value(kept));
            QCOMPARE(after.at(1).value(kept), before.at(2).value(kept)); // UREA's own
        }
        const auto totals = s.db().firstRow("SELECT * FROM DSALE WHERE BILL_NO = 15");
        QCOMPARE(totals->value("gross").toDouble(), 850.0);
        QCOMPARE(totals->value("payment").toDouble(), 500.0);
        QCOMPARE(totals->value("dues").toDouble(), 350.0);
        for (const char *kept : {"bill_group", "bill_group_code", "sales_per", "med_dt", "DREF", "name"})
            QCOMPARE(totals->value(kept), totalsBefore->value(kept));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE WHERE BILL_NO = 15").toInt(), 1);
        // The other bill is untouched.
        const QList<QSqlRecord> otherAfter = s.db().rows("SELECT * FROM SALES WHERE BILL_NO = 16 ORDER BY SL");
        QCOMPARE(otherAfter.size(), otherBefore.size());
        for (int i = 0; i < otherAfter.size(); ++i)
            for (int c = 0; c < otherAfter.at(i).count(); ++c)
                QCOMPARE(otherAfter.at(i).value(c), otherBefore.at(i).value(c));
        // PRINT keeps the bill on the window; its grid is closed.
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QVERIFY(!b.MF2->isEnabled());
        QCOMPARE(int(s.context.printers.printed.size()), 1);
    }

    // The lines are numbered anew as they are written: a blank row is passed
    // over, and END ends the lines (not the bill's totals).
    void theRewriteNumbersTheLinesAnew_data()
    {
        QTest::addColumn<QString>("third");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("a blank row between the second and the third") << "" << QStringList{"CBC", "ESR", "UREA"};
        QTest::newRow("END") << "END" << QStringList{"CBC", "ESR"};
    }
    void theRewriteNumbersTheLinesAnew()
    {
        QFETCH(QString, third);
        QFETCH(QStringList, items);
        EditSession s;
        StoredBill bill;
        bill.lines = {{"CBC", "1", "600", "600"}, {"ESR", "1", "400", "400"}, {"GLUCOSE", "1", "100", "100"},
                      {"UREA", "1", "200", "200"}};
        bill.total = QStringLiteral("1300");
        store(s.db(), bill);
        FRMBILL &b = s.openOnBill();
        // No key makes a gap in the lines, nor types END into a name: written straight into the grid.
        b.grid().setText(3, 1, third);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(storedColumn(s.db(), "ITEM", 15), items);
        QCOMPARE(storedColumn(s.db(), "SL", 15).size(), items.size());
        QCOMPARE(storedColumn(s.db(), "SL", 15).last(), QString::number(items.size()));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE WHERE BILL_NO = 15").toInt(), 1);
    }

    // A bill the rewrite refuses is neither stored nor printed, by either button.
    void aRefusedRewriteStoresAndPrintsNothing_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString check = QStringLiteral("CHECK BILL NO, DATE, NAME, TOTAL AMOUNT ");
        for (const bool preview : {false, true}) {
            const char *button = preview ? "PRINT PREVIEW" : "PRINT";
            QTest::addRow("%s: no name", button) << preview << "name" << check;
            QTest::addRow("%s: no lines", button) << preview << "lines" << check;
            QTest::addRow("%s: no bill number", button) << preview << "number" << check;
            QTest::addRow("%s: no date", button) << preview << "date" << "DATE IS NOT CORRECT";
            // Refused at its box, which the message names.
            QTest::addRow("%s: discount not an amount", button) << preview << "discount" << "DISCOUNT IS NOT CORRECT";
        }
    }
    void aRefusedRewriteStoresAndPrintsNothing()
    {
        QFETCH(bool, preview);
        QFETCH(QString, change);
        QFETCH(QString, message);
        EditSession s;
        store(s.db(), StoredBill{});
        s.db().exec("UPDATE RPT SET DPASS = ''");
        FRMBILL &b = s.openOnBill();
        if (change == QLatin1String("name")) {
            s.retype(b.txtname, QString());
        } else if (change == QLatin1String("lines")) {
            for (int i = 0; i < 3; ++i) { // the two lines and the NO mark
                s.toCell(1, 1);
                QTest::keyClick(b.MF2, Qt::Key_F7);
            }
            QVERIFY(s.line(1).join(QString()).isEmpty());
            QCOMPARE(b.LBLTOT->text(), QStringLiteral(".00")); // no amount left: the total is 0
        } else if (change == QLatin1String("number")) {
            s.focus(b.txtname);
            QTest::keyClick(b.txtname, Qt::Key_F10);
            QTest::keyClick(b.TXTPASS, Qt::Key_Return);
            QTRY_VERIFY(b.txtkot->hasFocus());
            s.retype(b.txtkot, QString());
        } else if (change == QLatin1String("date")) {
            s.retype(b.TXTRDT, QString());
        } else {
            s.retype(b.txtdisp, "12.5xyz");
        }
        QTest::mouseClick(preview ? b.Command6 : b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{message});
        QCOMPARE(int(s.context.printers.printed.size()), 0);
        QVERIFY(s.previewTitles().isEmpty());
        QCOMPARE(storedColumn(s.db(), "ITEM", 15), (QStringList{"CBC", "ESR"}));
        QCOMPARE(s.db().scalar("SELECT WT_NAME FROM SALES WHERE BILL_NO = 15 AND SL = 1").toString(),
                 QStringLiteral("ASHA RAO"));
        QCOMPARE(b.txtname->text(), change == QLatin1String("name") ? QString() : QStringLiteral("ASHA RAO")); // nothing cleared
    }

    // A rewrite the database fails leaves the stored bill whole (its old
    // rows are not deleted without the new ones), tells the person, and
    // prints nothing.
    void aFailedRewriteKeepsTheStoredBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s: PRINT", qPrintable(engine)) << engine << false;
            QTest::addRow("%s: PRINT PREVIEW", qPrintable(engine)) << engine << true;
        }
    }
    void aFailedRewriteKeepsTheStoredBill()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        EditSession s(engine);
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        s.retype(b.txtpay, "500");
        refuseSalesRows(s.db());
        QTest::mouseClick(preview ? b.Command6 : b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown.size(), 1);
        QCOMPARE(storedColumn(s.db(), "ITEM", 15), (QStringList{"CBC", "ESR"}));
        QCOMPARE(storedColumn(s.db(), "PAYMENT", 15), (QStringList{"0", "0"}));
        QCOMPARE(s.db().scalar("SELECT payment FROM DSALE WHERE BILL_NO = 15").toDouble(), 0.0);
        QCOMPARE(int(s.context.printers.printed.size()), 0);
        QVERIFY(s.previewTitles().isEmpty());
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        QCOMPARE(b.txtpay->text(), QStringLiteral("500"));
    }

    // PRINT prints the bill number alone and keeps the bill; PRINT PREVIEW
    // shows bill and reference number, then empties the window. Both print
    // the discount lines where a discount was given, and leave the grid
    // closed.
    void printAndPreview_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("footer"); // lbldis, lbldisamt, lbldist, lbldistot
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s: PRINT", qPrintable(engine))
                << engine << false << "100" << QStringList{"Disc. ", "100.00", "TOTAL", "900.00"};
            QTest::addRow("%s: PRINT PREVIEW", qPrintable(engine))
                << engine << true << "100" << QStringList{"Disc. ", "100.00", "TOTAL", "900.00"};
            QTest::addRow("%s: PRINT PREVIEW without a discount", qPrintable(engine))
                << engine << true << "0" << QStringList{"", "", "", ""};
        }
    }
    void printAndPreview()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        QFETCH(QString, discount);
        QFETCH(QStringList, footer);
        EditSession s(engine);
        StoredBill bill;
        bill.number = QStringLiteral("125");
        bill.discount = discount;
        bill.paid = QStringLiteral("500");
        store(s.db(), bill);
        FRMBILL &b = s.openOnBill();
        QCOMPARE(b.txtkot->text(), QStringLiteral("125"));
        QTest::mouseClick(preview ? b.Command6 : b.Command3, Qt::LeftButton);
        QVERIFY(s.messages().questions.isEmpty());
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));

        QCOMPARE(s.previewTitles(), preview ? QStringList{"RPTBILL"} : QStringList{});
        QCOMPARE(int(s.context.printers.printed.size()), preview ? 0 : 1);
        const RenderedPage &page = preview ? s.previewPage() : s.context.printers.printed.front().report.pages.front();
        QCOMPARE(textOn(page, "lblref"), preview ? QStringLiteral("125/7") : QStringLiteral("125"));
        QCOMPARE(textOn(page, "lbln"), QStringLiteral("ASHA RAO"));
        QCOMPARE(textOn(page, "lblinv"), QStringLiteral("Dr. ROY"));
        QCOMPARE(textOn(page, "LBLAMT"), QStringLiteral("1000.00"));
        QCOMPARE(textOn(page, "lblpay"), QStringLiteral("500"));
        QCOMPARE(textOn(page, "lbldr"), QStringLiteral("Amount Due"));
        QCOMPARE(textOn(page, "lbldrm"), discount == QLatin1String("0") ? QStringLiteral("500.00") : QStringLiteral("400.00"));
        QCOMPARE((QStringList{textOn(page, "lbldis"), textOn(page, "lbldisamt"), textOn(page, "lbldist"),
                              textOn(page, "lbldistot")}),
                 footer);
        QCOMPARE(s.linesOnPage(page), (QStringList{"CBC", "ESR"}));
        QVERIFY(!b.MF2->isEnabled());
        QCOMPARE(s.session().BILL_PRINTED, qint16(preview ? -1 : 0));
        if (preview) {
            QCOMPARE(b.txtkot->text(), QStringLiteral("0"));
            QVERIFY(b.txtname->text().isEmpty());
            QCOMPARE(b.LBLTOT->text(), QStringLiteral(".00"));
            QVERIFY(s.line(1).mid(0, 8).join(QString()).isEmpty());
            QCOMPARE(b.TXTREF->text(), QStringLiteral("7")); // the reference stays
        } else {
            QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
            QCOMPARE(s.line(1).first(), QStringLiteral("CBC"));
        }
    }

    // A bill on which dues were collected since it was made prints, by
    // either button, under the laboratory's letter-head and "For" line, the
    // amount paid at billing, the dues collected and the due left: the three
    // add up to the bill's total.
    void aBillWithDuesCollectedPrintsFiguresThatAddUp_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s: PRINT", qPrintable(engine)) << engine << false;
            QTest::addRow("%s: PRINT PREVIEW", qPrintable(engine)) << engine << true;
        }
    }
    void aBillWithDuesCollectedPrintsFiguresThatAddUp()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        EditSession s(engine);
        Settings &settings = s.settings();
        settings.D_COMP_NAME = QStringLiteral("CITY LAB");
        settings.D_COMP_AD1 = QStringLiteral("12 PARK STREET");
        settings.D_COMP_AD2 = QStringLiteral("KOLKATA 700016");
        StoredBill bill;
        bill.paid = QStringLiteral("400");
        store(s.db(), bill);
        QVERIFY(dues_receipt::record(s.db(), 15, 350, QDate::currentDate()));
        FRMBILL &b = s.openOnBill();
        QTest::mouseClick(preview ? b.Command6 : b.Command3, Qt::LeftButton);
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        const RenderedPage &page = preview ? s.previewPage() : s.context.printers.printed.front().report.pages.front();
        QCOMPARE(textOn(page, "LBLHD1"), QStringLiteral("CITY LAB"));
        QCOMPARE(textOn(page, "LBLHD2"), QStringLiteral("12 PARK STREET"));
        QCOMPARE(textOn(page, "LBLHD3"), QStringLiteral("KOLKATA 700016"));
        QCOMPARE(textOn(page, "LBLFOR"), QStringLiteral("For CITY LAB"));
        QCOMPARE(textOn(page, "LBLAMT"), QStringLiteral("1000.00"));
        QCOMPARE(textOn(page, "lblpay"), QStringLiteral("400"));
        QCOMPARE(textOn(page, "lblrc"), QStringLiteral("Dues Collected"));
        QCOMPARE(textOn(page, "lblrcm"), QStringLiteral("350"));
        QCOMPARE(textOn(page, "lbldr"), QStringLiteral("Amount Due"));
        QCOMPARE(textOn(page, "lbldrm"), QStringLiteral("250.00"));
        QCOMPARE(textOn(page, "lblpay").toDouble() + textOn(page, "lblrcm").toDouble() + textOn(page, "lbldrm").toDouble(),
                 textOn(page, "LBLAMT").toDouble());
    }

    // A key in the test-name column of a row under an empty one is refused
    // and the cursor climbs to the empty row; Enter on the NO line goes on
    // to the total, where a letter types on it as on any line.
    void theGridsNameColumn()
    {
        EditSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        s.toCell(6, 1);
        QTest::keyClicks(b.MF2, "c");
        QCOMPARE(s.messages().shown, QStringList{"INVALID SL.NO4"});
        QCOMPARE(b.grid().currentRow(), 5);
        QVERIFY(!b.TEXT2->isVisible());

        s.toCell(3, 1);
        QCOMPARE(b.grid().text(3, 1), QStringLiteral("NO"));
        QTest::keyClick(b.MF2, Qt::Key_Return);
        QTRY_VERIFY(b.LBLTOT->hasFocus());
        QVERIFY(!b.List1->isVisible() && !b.TEXT2->isVisible());
        s.toCell(3, 1);
        QTest::keyClicks(b.MF2, "u");
        QVERIFY(b.TEXT2->isVisible());
        QVERIFY(b.List1->isVisible());
        QCOMPARE(s.messages().shown.size(), 1);
    }

    // F3 in the sample-source box opens the collection-centre master for an
    // administrator only.
    void theCentreMasterNeedsAnAdministrator_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("opened");
        QTest::newRow("SADM") << "SADM" << QStringList{"You  are not Authorised"} << 0;
        QTest::newRow("ADM") << "ADM" << QStringList{} << 1;
    }
    void theCentreMasterNeedsAnAdministrator()
    {
        QFETCH(QString, type);
        EditSession s;
        int opened = 0;
        s.context.windows.add("frmuna", WindowDirectory::Kind::TopLevel,
                              [&opened](Context &c) { return new StandInWindow(c, "frmuna", &opened); });
        s.session().ADM_TYPE = type;
        s.open();
        s.focus(s.bill().TXTSAMP);
        QTest::keyClick(s.bill().TXTSAMP, Qt::Key_F3);
        QTEST(s.messages().shown, "shown");
        QTEST(opened, "opened");
        delete s.context.windows.existing("frmuna");
    }

    // A bill number changed after the password never replaces another bill:
    // the changed bill is stored under a free number, and both stored bills stay.
    void aChangedNumberNeverReplacesAnotherBill()
    {
        EditSession s;
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        s.db().exec("UPDATE RPT SET DPASS = ''");
        FRMBILL &b = s.openOnBill();
        s.retype(b.txtname, "CHANGED");
        QTest::keyClick(b.txtname, Qt::Key_F10);
        QTRY_VERIFY(b.TXTPASS->hasFocus());
        QTest::keyClick(b.TXTPASS, Qt::Key_Return); // no password stored: an empty one opens the box
        QTRY_VERIFY(b.txtkot->hasFocus());
        s.retype(b.txtkot, "16");
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown.value(0), QStringLiteral("BILL NO 16 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO 17"));
        QCOMPARE(s.db().scalar("SELECT MIN(WT_NAME) FROM SALES WHERE BILL_NO = 16").toString(), QStringLiteral("OTHER PATIENT"));
        QCOMPARE(s.db().scalar("SELECT MIN(WT_NAME) FROM SALES WHERE BILL_NO = 15").toString(), QStringLiteral("ASHA RAO"));
        QCOMPARE(s.db().scalar("SELECT MIN(WT_NAME) FROM SALES WHERE BILL_NO = 17").toString(), QStringLiteral("CHANGED"));
        QCOMPARE(b.txtkot->text(), QStringLiteral("17"));
    }

    // The header as a person fills it: the title list gives the sex, Enter
    // on a typed title the bare letter of a man and "/F" of a woman, and the
    // name goes in capitals.
    void theHeaderAsTyped()
    {
        EditSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtmr);
        QTest::keyClicks(b.txtmr, "B");
        QTRY_VERIFY(b.List4->hasFocus());
        QCOMPARE(b.txtmr->text(), QStringLiteral("B"));
        b.List4->setCurrentRow(5); // "Baby "
        QTest::keyClick(b.List4, Qt::Key_Return);
        QCOMPARE(b.txtmr->text(), QStringLiteral("Baby "));
        QCOMPARE(b.txtyfm->text(), QStringLiteral("/F"));
        QTRY_VERIFY(b.txtname->hasFocus());
        QTest::keyClicks(b.txtname, "meera");
        QCOMPARE(b.txtname->text(), QStringLiteral("MEERA"));
        QTest::keyClick(b.txtname, Qt::Key_Return);
        QTRY_VERIFY(b.txtage->hasFocus());

        s.retype(b.txtmr, "Mrs. ");
        QTest::keyClick(b.txtmr, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("/F"));
        s.retype(b.txtmr, "Master");
        QTest::keyClick(b.txtmr, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("M"));
        s.focus(b.TXTUHID);
        QTest::keyClick(b.TXTUHID, Qt::Key_Return);
        QTRY_VERIFY(b.txtmr->hasFocus());
    }
};

PATHLAB_TEST(FrmbilleTest)
#include "frmbille_test.moc"

#include "billing/saved/saved_bill_session.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/session.h"
#include "output/print/preview_window.h"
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

// The bill cancel window, opened by its name.
struct CancelSession : EditSession
{
    explicit CancelSession(const QString &engine = QStringLiteral("sqlite"))
        : EditSession(engine, FRMBILL::Mode::BillCancel)
    {
    }
    QStringList names()
    {
        QStringList found;
        for (int row = 1; !bill().grid().text(row, 1).isEmpty(); ++row)
            found << bill().grid().text(row, 1);
        return found;
    }
    // What another desk finds of the bill's lines (remark and amount) and totals row.
    QStringList stored(qint64 billNumber)
    {
        Database other(db().location(), QStringLiteral("other desk"));
        QStringList found;
        for (const QSqlRecord &row : other.rows(
                 QStringLiteral("SELECT RPT_REM, AMOUNT FROM SALES WHERE BILL_NO = ? ORDER BY SL"), {billNumber}))
            found << row.value(0).toString().trimmed() + QLatin1Char(' ') + QString::number(row.value(1).toDouble());
        const auto totals =
            other.firstRow(QStringLiteral("SELECT gross, net_amount, dues FROM DSALE WHERE BILL_NO = ?"), {billNumber});
        if (totals)
            found << QStringLiteral("DSALE %1 %2 %3")
                         .arg(totals->value(0).toDouble())
                         .arg(totals->value(1).toDouble())
                         .arg(totals->value(2).toDouble());
        return found;
    }
};

} // namespace

// The bill cancel window: a saved bill found by its number, looked through,
// marked cancelled line by line and shown on the bill layout.
class BillCancelWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void theWindowOpensOnTheBillNumber()
    {
        CancelSession s;
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.objectName(), QStringLiteral("rm"));
        QCOMPARE(b.windowTitle(), QStringLiteral("CANCELL"));
        QTRY_VERIFY(b.txtkot->hasFocus());
        QVERIFY(b.txtkot->isEnabled());
        QCOMPARE(b.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(b.Command6->text(), QStringLiteral("PRINT PREVIEW"));
        QCOMPARE(b.Command3->text(), QStringLiteral("CANCEL"));
        for (QWidget *shown : std::initializer_list<QWidget *>{b.txtkot, b.TXTRDT, b.txtname, b.TXTSAMP, b.TXTINV, b.MF2,
                                                               b.LBLTOT, b.txtdisp, b.txtpay, b.Command6, b.Command3,
                                                               b.Command2})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        for (QWidget *absent : std::initializer_list<QWidget *>{b.TXTREF, b.txtmr, b.txtage, b.txtyfm, b.TXTUHID,
                                                                b.SAMPLIST, b.CMDDEL, b.DLIST, b.List1})
            QVERIFY2(!absent->isVisible(), qPrintable(absent->objectName()));
        QCOMPARE(b.grid().text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(b.grid().text(104, 0), QStringLiteral(" 104"));
        QVERIFY(s.messages().shown.isEmpty());
    }

    // Enter in the bill-number box goes to PRINT PREVIEW, and leaving the box
    // loads the bill: its lines by test number, its total their sum.
    void aBillLoadsByItsNumber_data() { PATHLAB_ENGINE_ROWS() }
    void aBillLoadsByItsNumber()
    {
        QFETCH(QString, engine);
        CancelSession s(engine);
        StoredBill halves;
        halves.lines = {{"CBC", "1", "100.5", "100.5"}, {"ESR", "1", "200.5", "200.5"}};
        halves.total = QStringLiteral("301");
        halves.discount = QStringLiteral("50");
        halves.paid = QStringLiteral("200");
        store(s.db(), halves);
        s.db().exec("UPDATE SALES SET T_CODE = 9 WHERE BILL_NO = 15 AND ITEM = 'CBC'"); // CBC now after ESR
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(s.names(), (QStringList{"ESR", "CBC"}));
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"ESR", "1", "200.5", "200.5"}));
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("APEX LAB"));
        QCOMPARE(b.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        // 200.5 and 100.5, each rounded half to even as it is added: 200, then 300.
        QCOMPARE(b.BILL_TOTAL, qint64(300));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("300.00"));
        QCOMPARE(b.txtdisp->text(), QStringLiteral("50"));
        QCOMPARE(b.txtpay->text(), QStringLiteral("200.00"));
        QCOMPARE(b.lbldisamt->text(), QStringLiteral("50.00"));
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("250.00"));
        QCOMPARE(b.lbldue->text(), QStringLiteral("50.00"));
        QCOMPARE(b.lblrefund->text(), QString());
        QVERIFY(s.line(3).join(QString()).isEmpty()); // no end mark in this window
    }

    // A shorter bill after a longer one shows its own lines alone; a number
    // that names no bill, or is no whole number, is not found and the window
    // keeps nothing of the bill before.
    void loadingAnotherNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("name");
        QTest::newRow("a shorter bill") << "16" << QStringList{} << QStringList{"UREA"} << "OTHER PATIENT";
        QTest::newRow("no such bill") << "99" << QStringList{"BILL/REG. NO NOT FOUND"} << QStringList{} << "";
        QTest::newRow("not a number") << "15a" << QStringList{"BILL/REG. NO NOT FOUND"} << QStringList{} << "";
    }
    void loadingAnotherNumber()
    {
        QFETCH(QString, number);
        CancelSession s;
        StoredBill five;
        five.lines = {{"A1", "1", "1", "1"}, {"A2", "1", "1", "1"}, {"A3", "1", "1", "1"}, {"A4", "1", "1", "1"},
                      {"A5", "1", "1", "1"}};
        five.total = QStringLiteral("5");
        store(s.db(), five);
        StoredBill other = otherBill();
        other.lines = {{"UREA", "1", "250", "250"}};
        other.total = QStringLiteral("250");
        store(s.db(), other);
        s.open();
        s.loadNumber(QStringLiteral("15"));
        QCOMPARE(s.names().size(), 5);
        s.loadNumber(number);
        QTEST(s.messages().shown, "shown");
        QTEST(s.names(), "names");
        QTEST(s.bill().txtname->text(), "name");
        QCOMPARE(s.bill().txtkot->text(), number);
    }

    // A column the bill holds nothing in reads as empty or 0, never as the
    // value of the bill loaded before.
    void nothingStaysOfTheBillBefore_data() { PATHLAB_ENGINE_ROWS() }
    void nothingStaysOfTheBillBefore()
    {
        QFETCH(QString, engine);
        CancelSession s(engine);
        StoredBill before;
        before.discount = QStringLiteral("100");
        before.paid = QStringLiteral("300");
        store(s.db(), before);
        store(s.db(), otherBill());
        s.db().exec("UPDATE SALES SET DR_NAME = NULL, DSAMP = NULL, DISCP = NULL, PAYMENT = NULL WHERE BILL_NO = 16");
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));
        QCOMPARE(b.lbldue->text(), QStringLiteral("600.00"));
        s.loadNumber(QStringLiteral("16"));
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(b.txtname->text(), QStringLiteral("OTHER PATIENT"));
        QCOMPARE(b.TXTINV->text(), QString());
        QCOMPARE(b.TXTSAMP->text(), QString());
        QCOMPARE(b.txtdisp->text(), QStringLiteral("0"));
        QCOMPARE(b.txtpay->text(), QStringLiteral(".00")); // nothing paid, as money
        QCOMPARE(b.lbldue->text(), QStringLiteral("1000.00"));
        QCOMPARE(b.lbldisamt->text(), QStringLiteral(".00"));
    }

    // Tab out of an empty bill-number box: not found.
    void anEmptyNumberIsNotFound()
    {
        CancelSession s;
        s.open();
        FRMBILL &b = s.bill();
        QTRY_VERIFY(b.txtkot->hasFocus());
        QTest::keyClick(b.txtkot, Qt::Key_Tab);
        QTRY_COMPARE(s.messages().shown, QStringList{"BILL/REG. NO NOT FOUND"});
    }

    // CANCEL asks, then marks every line of the loaded bill "CANCELLED" and
    // leaves its amounts and totals row as billed; PRINT PREVIEW then shows
    // the remark. No changes nothing.
    void cancellingMarksTheLines_data() { PATHLAB_ENGINE_ROWS() }
    void cancellingMarksTheLines()
    {
        QFETCH(QString, engine);
        CancelSession s(engine);
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        const QStringList asBilled{" 600", " 400", "DSALE 1000 1000 1000"};
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));

        s.messages().answer(false);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().questions, QStringList{"CANCELLATION CONFIRMED"});
        QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
        QCOMPARE(s.messages().questionsAnsweredOnceShown, s.messages().questions);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.stored(15), asBilled);

        s.messages().answer(true);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"BILL IS CANCELLED SUCCESSFULY"});
        QCOMPARE(s.stored(15), (QStringList{"CANCELLED 600", "CANCELLED 400", "DSALE 1000 1000 1000"}));
        QCOMPARE(s.stored(16), (QStringList{" 600", " 400", "DSALE 1000 1000 1000"}));
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO")); // the window keeps the bill

        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.previewTitles().size(), 1);
        const RenderedPage &page = s.previewPage();
        auto texts = [&page](const char *name) {
            QStringList found;
            for (const auto *item : page.named(QString::fromLatin1(name)))
                found << item->text;
            return found;
        };
        QCOMPARE(texts("BILLREM"), QStringList{"CANCELLED"});
        QCOMPARE(s.linesOnPage(page), (QStringList{"CBC", "ESR"}));
        QCOMPARE(texts("lblref"), QStringList{"15"});
        QCOMPARE(texts("lbln"), QStringList{"ASHA RAO"});
        QCOMPARE(texts("LBLAMT"), QStringList{"1000.00"});
        QCOMPARE(s.session().BILL_PRINTED, -1);
    }

    // CANCEL acts on the number in the box: one typed but not yet loaded is
    // loaded first; one that names no bill is not found and nothing changes.
    void cancellingATypedNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("stored16");
        QTest::newRow("another bill") << "16" << QStringList{"CANCELLATION CONFIRMED"}
                                      << QStringList{"BILL IS CANCELLED SUCCESSFULY"}
                                      << QStringList{"CANCELLED 600", "CANCELLED 400", "DSALE 1000 1000 1000"};
        QTest::newRow("no such bill") << "99" << QStringList{} << QStringList{"BILL/REG. NO NOT FOUND"}
                                      << QStringList{" 600", " 400", "DSALE 1000 1000 1000"};
    }
    void cancellingATypedNumber()
    {
        QFETCH(QString, number);
        CancelSession s;
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));
        s.focus(b.txtkot);
        QTest::keyClick(b.txtkot, Qt::Key_End);
        QTest::keyClick(b.txtkot, Qt::Key_Backspace);
        QTest::keyClick(b.txtkot, Qt::Key_Backspace);
        QTest::keyClicks(b.txtkot, number);
        s.messages().answer(true);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTEST(s.messages().questions, "questions");
        QTEST(s.messages().shown, "shown");
        QTEST(s.stored(16), "stored16");
        QCOMPARE(s.stored(15), (QStringList{" 600", " 400", "DSALE 1000 1000 1000"}));
    }

    // A bill another desk deleted since it was loaded is not cancelled: the
    // person is told, and nothing is marked.
    void cancellingABillGoneSinceTheLoad_data() { PATHLAB_ENGINE_ROWS() }
    void cancellingABillGoneSinceTheLoad()
    {
        QFETCH(QString, engine);
        CancelSession s(engine);
        store(s.db(), StoredBill{});
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));
        Database(s.db().location(), QStringLiteral("other desk")).exec("DELETE FROM SALES WHERE BILL_NO = 15");
        s.messages().answer(true);
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().questions, QStringList{"CANCELLATION CONFIRMED"});
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(s.stored(15), QStringList{"DSALE 1000 1000 1000"});
    }

    // The grid: a quantity confirmed works the amount out to a whole number;
    // a key under an empty line is refused with the row above it.
    void theGrid()
    {
        CancelSession s;
        StoredBill three;
        three.lines = {{"CBC", "1", "100", "100"}, {"ESR", "1", "200", "200"}, {"UREA", "1", "33.5", "33.5"}};
        store(s.db(), three);
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));
        s.typeCell(3, 2, QStringLiteral("3"));
        QCOMPARE(b.grid().text(3, 4), QStringLiteral("101"));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("401.00"));

        s.toCell(6, 1);
        QTest::keyClicks(b.MF2, "g");
        QCOMPARE(s.messages().shown, QStringList{"INVALID SL.NO4"});
        QCOMPARE(b.grid().currentRow(), 5);
    }

    // Enter goes from the date to the name, typed as it comes, and on to the
    // sample source; the payment's Enter goes on to PRINT PREVIEW.
    void theHeaderAsTyped()
    {
        CancelSession s;
        s.open();
        FRMBILL &b = s.bill();
        const QString today = b.TXTRDT->text();
        s.focus(b.TXTRDT);
        QTest::keyClick(b.TXTRDT, Qt::Key_Return);
        QTRY_VERIFY(b.txtname->hasFocus());
        QCOMPARE(b.TXTRDT->text(), today);
        QTest::keyClicks(b.txtname, "Asha Rao");
        QTest::keyClick(b.txtname, Qt::Key_Return);
        QCOMPARE(b.txtname->text(), QStringLiteral("Asha Rao"));
        QTRY_VERIFY(b.TXTSAMP->hasFocus());
        s.retype(b.txtpay, QStringLiteral("100"));
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QVERIFY(s.messages().shown.isEmpty());
    }

    // The test and doctor lists are filled as in the delete window: a test
    // typed on the next line is taken from the tests, Enter in the sample
    // source opens the doctors, and the doctor taken goes into its box.
    void testsAndDoctorsArePicked()
    {
        CancelSession s;
        store(s.db(), StoredBill{});
        s.open();
        FRMBILL &b = s.bill();
        s.loadNumber(QStringLiteral("15"));
        s.toCell(3, 1);
        QTest::keyClicks(b.MF2, "G");
        QTest::keyClicks(b.TEXT2, "LU");
        QTest::keyClick(b.TEXT2, Qt::Key_Return);
        QCOMPARE(s.line(3).mid(0, 4), (QStringList{"GLUCOSE", "1", "99.4", "99.4"}));

        s.focus(b.TXTSAMP);
        QTest::keyClick(b.TXTSAMP, Qt::Key_Return);
        QTRY_VERIFY(b.DLIST->hasFocus());
        QStringList doctors;
        for (int i = 0; i < b.DLIST->count(); ++i)
            doctors << b.DLIST->item(i)->text();
        QCOMPARE(doctors, (QStringList{" SELF", "arora", "ROY"}));
        b.DLIST->setCurrentRow(1);
        QTest::keyClick(b.DLIST, Qt::Key_Return);
        QTRY_VERIFY(!b.DLIST->isVisible());
        QVERIFY2(b.TXTINV->text().contains(QStringLiteral("arora")), qPrintable(b.TXTINV->text()));
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
    }

    // A key on the date opens the quick date box with that key; Enter there
    // writes the date it stands for, or refuses a text that is no date or a
    // year far from today.
    void theQuickDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("shown");
        const QDate today = QDate::currentDate();
        QTest::newRow("05/03/2023") << "05/03/2023" << "05/03/2023" << QStringList{};
        QTest::newRow("05 03 2023") << "05 03 2023" << "05/03/2023" << QStringList{};
        QTest::newRow("05/03") << "05/03" << dates::toDisplay(QDate(today.year(), 3, 5)) << QStringList{};
        QTest::newRow("5/3") << "5/3" << dates::toDisplay(QDate(today.year(), 3, 5)) << QStringList{};
        QTest::newRow("050324") << "050324" << "05/03/2024" << QStringList{};
        QTest::newRow("31/02") << "31/02" << "" << QStringList{"DATE IS NOT CORRECT"};
        QTest::newRow("01011900") << "01011900" << ""
                                  << QStringList{dates::yearRefusal("BILL DATE", QDate(1900, 1, 1), today)};
    }
    void theQuickDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, date);
        CancelSession s;
        s.open();
        FRMBILL &b = s.bill();
        const QString before = b.TXTRDT->text();
        s.focus(b.TXTRDT);
        QTest::keyClicks(b.TXTRDT, typed.left(1));
        QTRY_VERIFY(b.TXTRDTW->hasFocus());
        QTest::keyClicks(b.TXTRDTW, typed.mid(1));
        QTest::keyClick(b.TXTRDTW, Qt::Key_Return);
        QTEST(s.messages().shown, "shown");
        if (date.isEmpty()) {
            QCOMPARE(b.TXTRDT->text(), before);
            QTRY_VERIFY(b.TXTRDTW->hasFocus());
        } else {
            QCOMPARE(b.TXTRDT->text(), date);
            QTRY_VERIFY(b.txtname->hasFocus());
        }
    }

    // A bill longer than the grid's 104 lines makes the grid grow: no line is lost.
    void aLongBillKeepsEveryLine()
    {
        CancelSession s;
        store(s.db(), StoredBill{});
        // More lines than the billing window's grid holds, written beside the bill's two.
        const QString bill = QStringLiteral("SELECT BILL_DT, DREF, WT_NAME FROM SALES WHERE BILL_NO = 15");
        const QSqlRecord header = *s.db().firstRow(bill);
        for (int sl = 3; sl <= 110; ++sl)
            s.db().exec("INSERT INTO SALES (BILL_NO, BILL_DT, DREF, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, T_CODE) "
                        "VALUES (15, ?, ?, ?, ?, ?, 1, 1, 1, ?)",
                        {header.value(0), header.value(1), header.value(2), sl, QStringLiteral("T%1").arg(sl), 100 + sl});
        s.open();
        s.loadNumber(QStringLiteral("15"));
        QCOMPARE(s.names().size(), 110);
        QCOMPARE(s.names().last(), QStringLiteral("T110"));
        QCOMPARE(s.bill().LBLTOT->text(), QStringLiteral("1108.00")); // 600, 400 and 108 lines of 1
    }
};

PATHLAB_TEST(BillCancelWindowTest)
#include "bill_cancel_window_test.moc"

#include "billing/sample_bill.h"
#include "billing/saved/saved_bill_session.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/session.h"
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

// The bill delete window of a supervisor, on the saved-bill masters.
struct DeleteSession : EditSession
{
    explicit DeleteSession(const QString &engine = QStringLiteral("sqlite"))
        : EditSession(engine, FRMBILL::Mode::BillDelete)
    {
    }
    // Opens the window, types the date over the bill date and loads the bill
    // of `reference` by Enter in the reference box; the sample source box
    // then has the focus.
    FRMBILL &openOnBill(const QString &typedDate = QString(), const QString &reference = QStringLiteral("7"))
    {
        open();
        FRMBILL &b = bill();
        if (!typedDate.isEmpty()) {
            QTest::mouseClick(b.TXTRDT, Qt::LeftButton);
            (void)QTest::qWaitFor([&b] { return b.TXTRDT->hasFocus(); }); // the tests compare the date loaded
            QTest::keyClick(b.TXTRDT, Qt::Key_Home);
            QTest::keyClicks(b.TXTRDT, typedDate);
            QTest::mouseClick(b.TXTREF, Qt::LeftButton);
        }
        loadReference(reference);
        if (!QTest::qWaitFor([&b] { return b.TXTSAMP->hasFocus(); }))
            qWarning("the load left the focus on %s", qPrintable(QApplication::focusWidget()->objectName()));
        return b;
    }
    QStringList stored() { return billsAndReports(db().location()); }
};

// Bill 15 of reference 7 on 5 March 2024 with its report of that day and of
// 7 March; bill 16 of the same reference on 3 May 2024 with its report; bill
// 17 of reference 8 on 5 March 2024.
void fill(Database &db)
{
    StoredBill march;
    march.date = QDate(2024, 3, 5);
    store(db, march);
    StoredBill may = march;
    may.number = QStringLiteral("16");
    may.date = QDate(2024, 5, 3);
    may.name = QStringLiteral("MAY PATIENT");
    store(db, may);
    StoredBill other = otherBill();
    other.number = QStringLiteral("17");
    other.date = march.date;
    store(db, other);
    savedReport(db, 7, "2024-03-05", 15);
    savedReport(db, 7, "2024-03-07", 15);
    savedReport(db, 7, "2024-05-03", 16);
}

const QStringList Everything{"SALES 15,16,17", "DSALE 15,16,17", "PER_DT 2024-03-05,2024-03-07,2024-05-03"};
const QStringList MarchBillGone{"SALES 16,17", "DSALE 16,17", "PER_DT 2024-05-03"};

} // namespace

// The bill delete window: a saved bill found by its reference and bill date,
// looked through, and deleted with the reports saved under it that day.
class FrmbilldTest : public QObject
{
    Q_OBJECT
private slots:
    void theWindowOpensOnTheReference()
    {
        DeleteSession s;
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.objectName(), QStringLiteral("FRMBILLD"));
        QCOMPARE(b.windowTitle(), QStringLiteral("BILL DELETE"));
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QCOMPARE(b.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(b.Command6->text(), QStringLiteral("DELETE"));
        QCOMPARE(b.findChild<QLabel *>("Label2")->text(), QStringLiteral("Ref No."));
        for (QWidget *absent : std::initializer_list<QWidget *>{b.Command3, b.TXTUHID, b.CMDDEL, b.txtmob, b.TXT_MSG})
            QVERIFY2(!absent->isVisible(), qPrintable(absent->objectName()));
        for (QWidget *shown : std::initializer_list<QWidget *>{b.Command6, b.Command2, b.txtkot, b.TXTSAMP, b.txtmr,
                                                               b.txtname, b.TXTINV, b.MF2, b.LBLTOT, b.txtdisp, b.txtpay})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        QVERIFY(!b.txtkot->isEnabled()); // until the password opens it
        QCOMPARE(b.grid().text(104, 0), QStringLiteral(" 104"));
        QVERIFY(s.messages().shown.isEmpty());
    }

    // The load fills the window but works out no figures: the discount, net,
    // due and refund labels stay empty until Enter in the discount or
    // payment box; the focus goes to the sample source, never to DELETE.
    void aBillLoadsWithoutItsFigures_data() { PATHLAB_ENGINE_ROWS() }
    void aBillLoadsWithoutItsFigures()
    {
        QFETCH(QString, engine);
        DeleteSession s(engine);
        StoredBill bill;
        bill.discount = QStringLiteral("100");
        bill.paid = QStringLiteral("300");
        store(s.db(), bill);
        FRMBILL &b = s.openOnBill();
        QVERIFY(b.TXTSAMP->hasFocus());
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        QCOMPARE(b.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "1", "600", "600"}));
        QCOMPARE(s.line(3).first(), QStringLiteral("NO"));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1000.00"));
        QCOMPARE(b.txtdisp->text(), QStringLiteral("100"));
        QCOMPARE(b.txtpay->text(), QStringLiteral("300"));
        for (QLabel *empty : {b.lbldisamt, b.LBLDISTOT, b.lbldue, b.lblrefund})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName() + ": " + empty->text()));
        QVERIFY(!b.SAMPLIST->isVisible());
    }

    // Discount and payment on a total of 1000, each typed and entered; Enter
    // in the payment box goes on to DELETE.
    void discountAndPayment_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("discountEntered"); // Enter in the discount box, else a click on the payment box
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("labels"); // discount, net, due, refund
        QTest::addColumn<QString>("discountAfter");
        QTest::newRow("100 off, 950 paid") << "100" << true << "950" << QStringList{"100.00", "900.00", "", "50.00"} << "100";
        QTest::newRow("100 off, 500 paid") << "100" << true << "500" << QStringList{"100.00", "900.00", "400.00", ""} << "100";
        QTest::newRow("100 off, 900 paid") << "100" << true << "900" << QStringList{"100.00", "900.00", "", ""} << "100";
        QTest::newRow("nothing off, clicked past")
            << "0" << false << "400" << QStringList{".00", "1000.00", "600.00", ""} << "0";
        // The whole bill off, nothing paid: nothing is owed.
        QTest::newRow("1000 off, nothing paid") << "1000" << true << "0" << QStringList{"1000.00", ".00", "", ""}
                                                << "1000";
    }
    void discountAndPayment()
    {
        QFETCH(QString, discount);
        QFETCH(bool, discountEntered);
        QFETCH(QString, paid);
        DeleteSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        s.retype(b.txtdisp, discount);
        if (discountEntered)
            QTest::keyClick(b.txtdisp, Qt::Key_Return);
        else
            QTest::mouseClick(b.txtpay, Qt::LeftButton);
        QTRY_VERIFY(b.txtpay->hasFocus());
        s.retype(b.txtpay, paid);
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QTEST((QStringList{b.lbldisamt->text(), b.LBLDISTOT->text(), b.lbldue->text(), b.lblrefund->text()}), "labels");
        QTEST(b.txtdisp->text(), "discountAfter");
        QCOMPARE(s.stored(), (QStringList{"SALES 15", "DSALE 15", "PER_DT "})); // nothing written or deleted
    }

    // A discount below 0, or more than the bill, is refused at its box, by
    // Enter or by a click past it, where it once counted as none or gave a
    // net below nothing: the figures stay as they were.
    void aDiscountBelowNothingOrAboveTheBillIsRefusedAtItsBox_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("below nothing, entered") << "-5" << true << "DISCOUNT IS NOT CORRECT";
        QTest::newRow("below nothing, clicked past") << "-5" << false << "DISCOUNT IS NOT CORRECT";
        QTest::newRow("above the bill, entered") << "1200" << true << "DISCOUNT IS MORE THAN THE BILL";
        QTest::newRow("above the bill, clicked past") << "1,000.01" << false << "DISCOUNT IS MORE THAN THE BILL";
    }
    void aDiscountBelowNothingOrAboveTheBillIsRefusedAtItsBox()
    {
        QFETCH(QString, discount);
        QFETCH(bool, entered);
        QFETCH(QString, refusal);
        DeleteSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        const QStringList labels{b.lbldisamt->text(), b.LBLDISTOT->text(), b.lbldue->text(), b.lblrefund->text()};
        s.retype(b.txtdisp, discount);
        if (entered)
            QTest::keyClick(b.txtdisp, Qt::Key_Return);
        else
            QTest::mouseClick(b.txtpay, Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList{refusal});
        QVERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.txtdisp->text(), discount);
        QCOMPARE((QStringList{b.lbldisamt->text(), b.LBLDISTOT->text(), b.lbldue->text(), b.lblrefund->text()}), labels);
        QCOMPARE(s.stored(), (QStringList{"SALES 15", "DSALE 15", "PER_DT "}));
    }

    // Up released in the bill date box opens the bill number to an "ADM"
    // administrator, and to no one else.
    void upInTheDateOpensTheBillNumber_data()
    {
        QTest::addColumn<QString>("administrator");
        QTest::addColumn<bool>("opened");
        QTest::newRow("ADM") << "ADM" << true;
        QTest::newRow("SADM") << "SADM" << false;
        QTest::newRow("adm") << "adm" << false;
    }
    void upInTheDateOpensTheBillNumber()
    {
        QFETCH(QString, administrator);
        QFETCH(bool, opened);
        DeleteSession s;
        s.session().ADM_TYPE = administrator;
        s.open();
        FRMBILL &b = s.bill();
        QVERIFY(!b.txtkot->isEnabled());
        QTest::mouseClick(b.TXTRDT, Qt::LeftButton);
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        QTest::keyClick(b.TXTRDT, Qt::Key_Up);
        QCOMPARE(b.txtkot->isEnabled(), opened);
        if (opened)
            QTRY_VERIFY(b.txtkot->hasFocus());
        else
            QVERIFY(!b.txtkot->hasFocus());
    }

    // Loading another bill empties the figures worked out for the one before.
    void aLoadClearsTheFiguresBefore()
    {
        DeleteSession s;
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        FRMBILL &b = s.openOnBill();
        s.retype(b.txtpay, QStringLiteral("400"));
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QCOMPARE(b.lbldue->text(), QStringLiteral("600.00"));
        QTest::mouseClick(b.TXTREF, Qt::LeftButton);
        s.loadReference(QStringLiteral("8"));
        QTRY_COMPARE(b.txtname->text(), QStringLiteral("OTHER PATIENT"));
        QCOMPARE(b.txtpay->text(), QStringLiteral("0"));
        for (QLabel *empty : {b.lbldisamt, b.LBLDISTOT, b.lbldue, b.lblrefund})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName() + ": " + empty->text()));
    }

    // Any key on the "NO" after the lines: "MF2 KEYPRESS", then the test list
    // and the grid's box are put away and the total takes the focus; the key
    // does nothing more.
    void aKeyOnTheEndOfTheLines_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("a letter") << int(Qt::Key_C);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void aKeyOnTheEndOfTheLines()
    {
        QFETCH(int, key);
        DeleteSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        b.party.TEST_TEXT = QStringLiteral("ES");
        s.toCell(3, 1);
        QTest::keyClick(b.MF2, Qt::Key(key), Qt::NoModifier);
        QCOMPARE(s.messages().shown, QStringList{"MF2 KEYPRESS"});
        QTRY_VERIFY(b.LBLTOT->hasFocus());
        QCOMPARE(b.grid().text(3, 1), QStringLiteral("NO"));
        QVERIFY(!b.List1->isVisible());
        QVERIFY(!b.TEXT2->isVisible());
        QCOMPARE(b.party.TEST_TEXT, QStringLiteral("ES"));
    }

    // A key on a name cell under an empty one is refused with the row
    // number, never "MF2 KEYPRESS"; a key on a test's line goes on as in the
    // bill edit window.
    void keysOnOtherNameCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("under an empty line") << 6 << QStringList{"INVALID SL.NO4"};
        QTest::newRow("on a test") << 1 << QStringList{};
    }
    void keysOnOtherNameCells()
    {
        QFETCH(int, row);
        DeleteSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        s.toCell(row, 1);
        QTest::keyClick(b.MF2, Qt::Key_Return);
        QTEST(s.messages().shown, "shown");
    }

    // Where a pick puts away the control that has the focus, the focus goes
    // on by the window's tab order.
    void theFocusFollowsTheTabOrder()
    {
        DeleteSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        // The age unit: the sample-source list is away after a load, so the grid.
        s.focus(b.txtyfm);
        QTest::keyClicks(b.txtyfm, "x");
        QTRY_VERIFY(b.List2->hasFocus());
        QTest::keyClick(b.List2, Qt::Key_Return);
        QTRY_VERIFY(b.MF2->hasFocus());
        QVERIFY(b.txtyfm->text().startsWith(QStringLiteral("Yrs.")));

        // An entry of the test list that is neither a test nor a key: the reference box.
        b.List1->clear();
        b.List1->addItems({" ", "NO SUCH TEST"});
        b.List1->show();
        b.List1->setCurrentRow(1);
        s.focus(b.List1);
        QTest::keyClick(b.List1, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"BARCODE NOT FOUND"});
        QTRY_VERIFY(b.TXTREF->hasFocus());
    }

    // DELETE and Yes delete the loaded bill's lines, its totals row and the
    // reports saved for it, whatever day they are dated and whatever the
    // boxes have been given since; a bill of that reference on another day
    // stays with its report.
    void deletingTheLoadedBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("afterLoad"); // what is typed over a box after the load
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s: as loaded", qPrintable(engine)) << engine << "";
            QTest::addRow("%s: another reference typed", qPrintable(engine)) << engine << "TXTREF 8";
            QTest::addRow("%s: another day typed", qPrintable(engine)) << engine << "TXTRDT 03052024";
        }
    }
    void deletingTheLoadedBill()
    {
        QFETCH(QString, engine);
        QFETCH(QString, afterLoad);
        DeleteSession s(engine);
        fill(s.db());
        FRMBILL &b = s.openOnBill(QStringLiteral("05032024"));
        QCOMPARE(b.txtkot->text(), QStringLiteral("15"));
        QCOMPARE(b.TXTRDT->text(), QStringLiteral("05/03/2024"));
        if (!afterLoad.isEmpty()) {
            const QStringList typed = afterLoad.split(' ');
            auto *box = b.findChild<QLineEdit *>(typed.at(0));
            QTest::mouseClick(box, Qt::LeftButton);
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClick(box, Qt::Key_Home);
            if (box == b.TXTREF)
                QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed.at(1));
        }
        s.messages().answer(false);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().questions, QStringList{"DELETE BILL"});
        QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
        QCOMPARE(s.messages().questionsAnsweredOnceShown, s.messages().questions);
        QCOMPARE(s.stored(), Everything);

        const QString day = b.TXTRDT->text();
        s.messages().answer(true);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"BILL IS DELETED SUCCESSFULLY"});
        QCOMPARE(s.stored(), MarchBillGone);
        // The window is emptied for the next bill, its day kept.
        for (QLineEdit *empty : {b.txtkot, b.TXTREF, b.txtname, b.TXTINV, b.TXTSAMP, b.txtage})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName() + ": " + empty->text()));
        QCOMPARE(b.grid().text(1, 1), QString());
        QCOMPARE(b.TXTRDT->text(), day);
        QTRY_VERIFY(b.TXTREF->hasFocus());

        // Again: no bill is on the window.
        s.messages().answer(true);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().questions.size(), 2);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("NO BILL IS LOADED: ENTER THE REF NO AND DATE OF THE BILL TO DELETE"));
        QCOMPARE(s.stored(), MarchBillGone);
    }

    // Two bills of one day whose references read as one number ("7" and
    // "007"): deleting one takes its own saved report and leaves the other's.
    void deletingABillTakesItsOwnReportsOnly_data() { PATHLAB_ENGINE_ROWS() }
    void deletingABillTakesItsOwnReportsOnly()
    {
        QFETCH(QString, engine);
        DeleteSession s(engine);
        StoredBill seven;
        seven.date = QDate(2024, 3, 5);
        store(s.db(), seven);
        StoredBill zeroSeven = seven;
        zeroSeven.number = QStringLiteral("16");
        zeroSeven.reference = QStringLiteral("007");
        zeroSeven.name = QStringLiteral("OTHER PATIENT");
        store(s.db(), zeroSeven);
        savedReport(s.db(), 7, "2024-03-05", 15);
        savedReport(s.db(), 7, "2024-03-05", 16);
        s.messages().choices = {1}; // the second bill the reference finds: 16
        FRMBILL &b = s.openOnBill(QStringLiteral("05032024"), QStringLiteral("007"));
        QCOMPARE(b.txtkot->text(), QStringLiteral("16"));
        s.messages().answer(true);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.stored(), (QStringList{"SALES 15", "DSALE 15", "PER_DT 2024-03-05"}));
        QCOMPARE(s.db().scalar("SELECT BILL_NO FROM PER_DT").toLongLong(), qint64(15));
    }

    // A bill another desk deleted after the load: nothing is deleted, and the person is told.
    void aBillGoneSinceTheLoad()
    {
        DeleteSession s;
        fill(s.db());
        FRMBILL &b = s.openOnBill(QStringLiteral("05032024"));
        {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            otherDesk.run("DELETE FROM SALES WHERE BILL_NO = 15");
            otherDesk.run("DELETE FROM DSALE WHERE BILL_NO = 15");
        }
        s.messages().answer(true);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(s.stored(), (QStringList{"SALES 16,17", "DSALE 16,17", "PER_DT 2024-03-05,2024-03-07,2024-05-03"}));
    }

    // A delete that fails part-way is shown and deletes nothing.
    void aFailedDeleteDeletesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedDeleteDeletesNothing()
    {
        QFETCH(QString, engine);
        DeleteSession s(engine);
        fill(s.db());
        FRMBILL &b = s.openOnBill(QStringLiteral("05032024"));
        s.db().exec("ALTER TABLE DSALE RENAME TO DSALE_AWAY"); // the totals out of reach after the lines went
        s.messages().answer(true);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(!s.db().inTransaction());
        s.db().exec("ALTER TABLE DSALE_AWAY RENAME TO DSALE");
        QCOMPARE(s.stored(), Everything);
    }

    // Tab goes through the header, the grid and the totals in the window's own order.
    void theTabOrder()
    {
        DeleteSession s;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        s.focus(b.TXTSAMP);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 0; step < 7; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"TXTSAMP", "txtmr", "txtname", "TXTINV", "txtage", "txtyfm", "List2", "MF2"}));
    }

    // DELETE without a loaded bill, or with a date box that holds no date,
    // says so and deletes nothing.
    void nothingIsDeletedWithoutABillOrADate_data()
    {
        QTest::addColumn<bool>("load");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no bill loaded") << false << "NO BILL IS LOADED: ENTER THE REF NO AND DATE OF THE BILL TO DELETE"
                                        << "TXTREF";
        QTest::newRow("the date blanked") << true << "DATE IS NOT CORRECT" << "TXTRDT";
    }
    void nothingIsDeletedWithoutABillOrADate()
    {
        QFETCH(bool, load);
        DeleteSession s;
        fill(s.db());
        FRMBILL &b = load ? s.openOnBill(QStringLiteral("05032024")) : (s.open(), s.bill());
        if (load)
            s.retype(b.TXTRDT, QString());
        s.messages().answer(true);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QVERIFY(s.messages().questions.isEmpty());
        QFETCH(QString, shown);
        QCOMPARE(s.messages().shown, QStringList{shown});
        QFETCH(QString, focus);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(s.stored(), Everything);
    }
    // Quit and opened again, the delete and cancel windows show nothing of
    // the bill they loaded before: no name, no doctor, no lines.
    void openedAgainShowsNothingOfTheBillBefore_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("bill delete") << int(FRMBILL::Mode::BillDelete);
        QTest::newRow("bill cancel") << int(FRMBILL::Mode::BillCancel);
    }
    void openedAgainShowsNothingOfTheBillBefore()
    {
        QFETCH(int, mode);
        EditSession s(QStringLiteral("sqlite"), FRMBILL::Mode(mode));
        store(s.db(), StoredBill{});
        s.open();
        FRMBILL &b = s.bill();
        if (FRMBILL::Mode(mode) == FRMBILL::Mode::BillCancel)
            s.loadNumber(QStringLiteral("15"));
        else
            s.loadReference(QStringLiteral("7"));
        QTRY_COMPARE(b.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QTest::mouseClick(b.Command2, Qt::LeftButton);
        QTRY_VERIFY(!b.isVisible());

        s.open();
        for (QLineEdit *empty : {b.txtname, b.TXTINV, b.TXTREF, b.txtage, b.txtmr})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName() + ": " + empty->text()));
        QCOMPARE(b.grid().text(1, 1), QString());
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
    }
};

PATHLAB_TEST(FrmbilldTest)
#include "frmbilld_test.moc"

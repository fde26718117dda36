/*
 * Takes whole bills from the header boxes through the grid and the totals block to the database,
 * then compares the stored rows with what the screen showed. A bill is stored as one SALES row per
 * grid line, with the header and totals repeated on each, plus one DSALE row, so the tests look at
 * both tables. Longer runs go on to a second bill in the same window, to show what is cleared,
 * what is kept and which numbers come next. Shorter ones cover total, discount, refused save,
 * repeated save and number clash. The helpers at the top turn rows into text and wait for the
 * focus before going on.
 */
#include "billing/picker_fixture.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// A missing row gives an empty list, since the loop condition tests the optional first. A database
// null is written as <null>, so it cannot pass for an empty text in a comparison.
QStringList texts(const std::optional<QSqlRecord> &row)
{
    QStringList all;
    for (int i = 0; row && i < row->count(); ++i)
        all << (row->value(i).isNull() ? QStringLiteral("<null>") : row->value(i).toString());
    return all;
}

void press(QWidget *control, Qt::Key key)
{
    QTest::keyClick(control, key);
}

// The figures a bill was stored with: its SALES lines (item, quantity, rate,
// amount) and the header columns every line repeats, and its DSALE row.
QStringList storedFigures(Database &db, qint64 bill)
{
    // Lines come in SL order and the DSALE figures are added last, so last() on the result is the
    // totals row. If DSALE has no such bill, that entry is an empty text and the comparison fails.
    QStringList figures;
    for (const QSqlRecord &row : db.rows("SELECT ITEM, QTY, RATE, AMOUNT, TOT_AMT, DISCP, DISCOUNT, D_COL_CH, PAYMENT, "
                                         "DUE_AMT FROM SALES WHERE BILL_NO = ? ORDER BY SL",
                                         {bill}))
        figures << texts(row).join('|');
    figures << texts(db.firstRow("SELECT gross, discount, net_amount, payment, dues, amt_refund FROM DSALE "
                                 "WHERE BILL_NO = ?",
                                 {bill}))
                   .join('|');
    return figures;
}

// Moves on with the keys and checks where the focus lands.
void step(const QString &keys, const QString &focus)
{
    // The keys are sent without naming a widget, so a step relies on the focus the step before it
    // reached; waiting here keeps the next keys from going to the wrong box.
    pressKeys(keys);
    QTRY_COMPARE(focusName(), focus);
}

// Types into the box that has the focus and presses Enter there.
void typeAndEnter(QWidget *box, const QString &text)
{
    // Waiting for the focus makes a run of these calls a check of the order of the boxes as well.
    // The keys are added to what the box holds unless it was selected first, and an empty text
    // sends Enter alone.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// A bill from the first field to the saved rows, and the totals block on the way.
class FrmbillRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aBillFromTheHeaderToTheSavedRows_data() { PATHLAB_ENGINE_ROWS() }
    void aBillFromTheHeaderToTheSavedRows()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        seedMasters(s.db());
        s.settings().D_DIS_PER = 1;
        s.settings().D_LIC_MOD = 1;
        s.settings().D_MED_DT = 1;
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.open();
        FRMBILL &b = s.bill();
        // With D_DIS_PER at 1 the discount box takes a per cent, and the label says so; the amount
        // discount test sees DISCOUNT here instead.
        QTRY_COMPARE(b.LBLDIS_C->text(), QStringLiteral("DIS. % "));

        // Header: dates, reference, mobile, patient type, title, name, age and unit.
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        // Selected first so that the digits replace the date already shown. They are typed without
        // slashes: 05032024 is read as day, month, year and stored as 2024-03-05.
        b.TXTRDT->selectAll();
        typeAndEnter(b.TXTRDT, "05032024");
        b.TXTMDT->selectAll();
        typeAndEnter(b.TXTMDT, "04032024");
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QCOMPARE(b.TXTREF->text(), QStringLiteral("1"));
        s.focus(b.txtmob);
        // The leading blanks must not reach the table: the SALES row below holds 9830012345
        // without them.
        typeAndEnter(b.txtmob, "  9830012345");
        typeAndEnter(b.TXTSAMP, "GENERAL");
        s.focus(b.txtmr);
        QTest::keyClicks(b.txtmr, "M");
        QTRY_VERIFY(b.List4->hasFocus());
        b.List4->setCurrentRow(1);
        press(b.List4, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("/M"));
        // The apostrophe has to survive on the way to the message and into both tables, where the
        // name is compared again.
        typeAndEnter(b.txtname, "RAVI O'BRIEN");
        QVERIFY(b.TXT_MSG->toPlainText().startsWith("Hi RAVI O'BRIEN thanks for choosing CITY LAB"));
        typeAndEnter(b.txtage, "25");
        press(b.List2, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./M"));
        s.focus(b.TXTINV);
        typeAndEnter(b.TXTINV, "roy");
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr.  ROY"));

        // Lines.
        s.toCell(1, 1);
        s.typeLine({"CBC", "1", "300", "300", "101", "01", "Single", "5", "10", "6", "HAEMATOLOGY REPORT",
                    "HAEMATOLOGY", "1", "CBC", "IN SIDE"});
        s.typeLine({"LIPID PROFILE", "1", "705", "705", "102", "02", "Multi", "9", "0", "2.50",
                    "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "2", "LIPID", "OUTSIDE"});
        // 300 + 705 = 1005 over both lines, while AMT_TOT_O counts the OUTSIDE line alone, 705,
        // which DSALE keeps as its last value.
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1005.00"));
        QCOMPARE(b.TXTINVD->text(), QStringLiteral("CBC,LIPID,"));
        QCOMPARE(b.AMT_TOT_O, 705.0);

        // Discount, collection charge and payment; in the proposal mode F2
        // leaves the grid for the sales person first.
        press(b.MF2, Qt::Key_F2);
        QTRY_VERIFY(b.TXT_SALES_PER->hasFocus());
        s.focus(b.txtdisp);
        b.txtdisp->selectAll();
        typeAndEnter(b.txtdisp, "10");
        // Ten per cent of 1005 is 100.50. The net of 904.50 is shown as 904.00, so the half is
        // dropped from the net but kept in the discount. The charge of 50 then gives 954.00, and
        // 900 paid leaves 54.00 due.
        QCOMPARE(b.lbldisamt->text(), QStringLiteral("100.50"));
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("904.00"));
        QCOMPARE(b.TDISAMT, 100.5f);
        typeAndEnter(b.TXTCOL_CH, "50");
        QCOMPARE(b.LBLCOL_CH->text(), QStringLiteral("50.00"));
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("954.00"));
        // The message is rebuilt once the charge is known, so it quotes 954.00 and not the net
        // before it.
        QVERIFY(b.TXT_MSG->toPlainText().endsWith("Ref. No. 1 - CBC, LIP RS. 954.00 You will get a message when the report is ready"));
        typeAndEnter(b.txtpay, "900");
        QCOMPARE(b.lbldue->text(), QStringLiteral("54.00"));
        QVERIFY(b.lblrefund->text().isEmpty());
        QTRY_VERIFY(b.Command6->hasFocus());
        press(b.Command6, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{});

        // The rows, column by column.
        Database &db = s.db();
        QStringList first = texts(db.firstRow("SELECT * FROM SALES WHERE BILL_NO = 1 AND SL = 1"));
        QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(first.value(17)).hasMatch(), qPrintable(first.value(17)));
        // The time cannot be known beforehand, so its form is checked and the value found is used
        // in the expected rows. That also proves that SALES and DSALE carry the same time.
        const QString time = first.value(17);
        // The whole row is compared by position, so a column added to SALES or moved shifts this
        // list and the offsets used for the second line. Entries of a single blank are boxes left
        // empty, which are stored as a blank.
        QCOMPARE(first, (QStringList{"1",       "2024-03-05", "RAVI O'BRIEN", "1",       "CBC",         "1",
                                     "300",     "300",        "Dr.  ROY",     "101",     "01",          "Single",
                                     " ",       "5",          "ADMIN",        "",        "SADM",        time,
                                     "900",     "10",         "100.5",        "GENERAL", "10",          "1",
                                     "Mr. ",    "25",         "Yrs./M",       "1005",    "54",          "6",
                                     "HAEMATOLOGY REPORT", "HAEMATOLOGY", "1", "CBC,LIPID,", "CBC", " ",
                                     "9830012345", "50",      " ",            "2024-03-04", "IN SIDE"}));
        const QStringList second = texts(db.firstRow("SELECT * FROM SALES WHERE BILL_NO = 1 AND SL = 2"));
        QCOMPARE(second.mid(4, 4), (QStringList{"LIPID PROFILE", "1", "705", "705"}));
        QCOMPARE(second.mid(29, 6), (QStringList{"2.5", "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "2", "CBC,LIPID,", "LIPID"}));
        QCOMPARE(second.at(40), QStringLiteral("OUTSIDE"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SALES").toInt(), 2);
        // DSALE keeps the 10 that was typed as the per cent, while the SALES rows hold both the 10
        // and the 100.5 it comes to.
        QCOMPARE(texts(db.firstRow("SELECT * FROM DSALE WHERE BILL_NO = 1")),
                 (QStringList{"1", "2024-03-05", time, "RAVI O'BRIEN", "1005", "10", "954", "900", "54", "0", "1",
                              " ", "0", " ", "2024-03-04", "705"}));

        // Ready for the next bill, which takes the next numbers.
        GridCellEditor &grid = b.grid();
        QCOMPARE(b.txtkot->text(), QStringLiteral("2"));
        QCOMPARE(b.TXTREF->text(), QStringLiteral("2"));
        QVERIFY(grid.text(1, 1).isEmpty() && grid.text(2, 4).isEmpty());
        QCOMPARE(grid.text(2, 15), QStringLiteral("OUTSIDE")); // the codes stay
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral("Hi "));
        QVERIFY(b.txtname->text().isEmpty());
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        // The date of the bill just stored stays in the box; it does not go back to today.
        QCOMPARE(b.TXTRDT->text(), QStringLiteral("05/03/2024"));

        s.focus(b.txtname);
        typeAndEnter(b.txtname, "SECOND PATIENT");
        s.toCell(1, 1);
        s.typeLine({"ESR", "1", "100", "100"});
        s.focus(b.txtdisp);
        typeAndEnter(b.txtdisp, "");
        // Nothing is typed, yet the charge of 50 from the first bill is still in the box, so Enter
        // takes it again and the row below stores 50.
        typeAndEnter(b.TXTCOL_CH, "");
        typeAndEnter(b.txtpay, "100");
        // This bill goes through Command3, which must store it and move the numbers on just as
        // Command6 did.
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QCOMPARE(texts(db.firstRow("SELECT BILL_NO, DREF, WT_NAME, TOT_AMT, D_COL_CH, PAYMENT FROM SALES WHERE TRIM(ITEM) = 'ESR'")),
                 (QStringList{"2", "2", "SECOND PATIENT", "100", "50", "100"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM DSALE").toInt(), 2);
        QCOMPARE(b.txtkot->text(), QStringLiteral("3"));
        QVERIFY(s.messages().shown.isEmpty());
    }

    // A new user bills two patients from the keyboard, typing over the
    // quantity and the rate the tests bring; the second bill goes to PRINT
    // PREVIEW straight from the grid. Each bill is stored with its own figures.
    void twoPatientsInARowEachWithItsOwnFigures_data() { PATHLAB_ENGINE_ROWS() }
    void twoPatientsInARowEachWithItsOwnFigures()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        seedMasters(s.db());
        s.settings().D_LIC_MOD = 0;
        s.settings().D_DIS_PER = 0;
        s.open();
        FRMBILL &b = s.bill();

        QTRY_COMPARE(focusName(), QStringLiteral("TXTRDT"));
        step("{Enter}", "TXTREF");
        step("{Enter}", "txtmob");
        step("9830012345{Enter}", "TXTSAMP");
        step("{Enter}", "txtmr");
        step("{Enter}", "txtname");
        step("ASHA{Enter}", "txtage");
        step("34{Enter}", "List2");
        step("{Enter}", "txtyfm");
        step("{Enter}", "TXTINV");
        step("{Enter}{Enter}", "MF2");
        // The letters are enough for the seeded tests to fill the lines with quantity, rate and
        // amount; lip brings LIPID PROFILE.
        step("cbc{Enter}lip{Enter}", "MF2");
        // Two CBC at 250 instead of one at 300.
        step("{Up}{Up}{Right}2{Enter}", "MF2");
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "2", "300", "600"}));
        step("250{Enter}", "MF2");
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "2", "250", "500"}));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1205.00"));
        // With D_LIC_MOD at 0, F2 goes straight to the discount; in the proposal mode it stops at
        // the sales person first.
        step("{F2}", "txtdisp");
        step("10{Enter}", "TXTCOL_CH");
        step("50{Enter}", "txtpay");
        step("1000{Enter}", "Command6");
        step("{Enter}", "TXTRDT");
        // Here the 10 is an amount: 1205 - 10 + 50 = 1245 net, and 1000 paid leaves 245 due. Both
        // lines repeat these figures, and the DSALE row agrees with them.
        QCOMPARE(storedFigures(s.db(), 1),
                 (QStringList{"CBC|2|250|500|1205|10|10|50|1000|245", "LIPID PROFILE|1|705|705|1205|10|10|50|1000|245",
                              "1205|10|1245|1000|245|0"}));

        // The second patient: one ESR at 120 instead of 100, then PRINT
        // PREVIEW with the mouse, the totals boxes never passed.
        step("{Enter}", "TXTREF");
        step("{Enter}", "txtmob");
        step("{Enter}", "TXTSAMP");
        step("{Enter}", "txtmr");
        step("{Enter}", "txtname");
        step("RAVI{Enter}", "txtage");
        step("{Enter}", "List2");
        step("{Enter}", "txtyfm");
        step("{Enter}", "TXTINV");
        step("{Enter}{Enter}", "MF2");
        step("esr{Enter}", "MF2");
        // One line up and two cells right is the rate, so the quantity stays 1 and the amount
        // becomes 120. The blanks after ESR belong to the stored test name and are kept.
        step("{Up}{Right}{Right}120{Enter}", "MF2");
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"ESR  ", "1", "120", "120"}));
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        // The collection charge stays in its box from one bill to the next and
        // is added again; nothing of the first bill's discount or payment.
        QCOMPARE(storedFigures(s.db(), 2), (QStringList{"ESR  |1|120|120|120|0|0|50|0|170", "120|0|170|0|170|0"}));
        // Storing the second bill must not touch the first, so its totals row is read once more.
        QCOMPARE(storedFigures(s.db(), 1).last(), QStringLiteral("1205|10|1245|1000|245|0"));
        QVERIFY(s.messages().shown.isEmpty());

        // Both bills stored, the window holds nothing to lose: QUIT leaves at once.
        QTest::mouseClick(b.Command2, Qt::LeftButton);
        QTRY_VERIFY(!b.isVisible());
        // One print question for each save and none about quitting, which shows that the window
        // took itself as having nothing unsaved.
        QCOMPARE(s.messages().questions, (QStringList{"PRINT BILL", "PRINT BILL"}));
    }

    // A line reading END ends the bill: the lines below it are neither
    // stored nor counted, so the total shown, the total stored and the
    // stored lines agree.
    void anEndLineEndsTheTotalAsItEndsTheLines()
    {
        BillingSession s;
        seedMasters(s.db());
        // END has to exist as a test with a price, so that it can be picked into the grid like the
        // others and would count if nothing stopped it.
        s.db().exec("INSERT INTO BNMK (TEST_NAME, T_CODE, TEST_CODE, price, TS_TYPE, TS_CODE, GS_CODE) "
                    "VALUES ('END', 9, 'E1', 50, 'Single', '109', '09')");
        s.settings().D_LIC_MOD = 0;
        s.open();
        FRMBILL &b = s.bill();
        b.TXTSAMP->setText(QStringLiteral("GENERAL"));
        s.toCell(1, 1);
        pressKeys("cbc{Enter}end{Enter}esr{Enter}");
        QCOMPARE(s.line(2).mid(0, 4), (QStringList{"END", "1", "50", "50"}));
        QCOMPARE(s.line(3).at(0), QStringLiteral("ESR  "));
        // The END line does hold an amount of 50 and ESR stands below it, but the total stays at
        // the 300 of CBC. SUM(AMOUNT), TOT_AMT and gross are compared with the same 300 after the
        // save.
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("300.00"));
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 1);
        QCOMPARE(s.db().scalar("SELECT SUM(AMOUNT) FROM SALES").toDouble(), 300.0);
        QCOMPARE(s.db().scalar("SELECT TOT_AMT FROM SALES").toDouble(), 300.0);
        QCOMPARE(s.db().scalar("SELECT gross FROM DSALE").toDouble(), 300.0);
    }

    // The 100 is taken off as it stands: 1000 - 100 = 900. Enter in an empty charge or payment box
    // writes 0 there, and the due amount then shows as 900 without decimals.
    void anAmountDiscount()
    {
        BillingSession s;
        FRMBILL &b = oneLineBill(s, "1000");
        typeAndEnter(b.txtdisp, "100");
        QCOMPARE(b.LBLDIS_C->text(), QStringLiteral("DISCOUNT"));
        QCOMPARE(b.lbldisamt->text(), QStringLiteral("100.00"));
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("900.00"));
        typeAndEnter(b.TXTCOL_CH, "");
        QCOMPARE(b.TXTCOL_CH->text(), QStringLiteral("0"));
        typeAndEnter(b.txtpay, "");
        QCOMPARE(b.txtpay->text(), QStringLiteral("0"));
        QCOMPARE(b.lbldue->text(), QStringLiteral("900"));
    }

    // Digits grouped with commas in the totals boxes stand for the whole
    // amount on the screen and in the stored bill alike; what is handed over
    // above the net is stored as the refund, not as paid.
    void groupedDigitsAreReadWhole_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("stored"); // TOT_AMT|D_COL_CH|PAYMENT|DUE_AMT, then the totals row's amt_refund
        // 1500 - 1000 leaves 500. Reading the text up to the comma would take 1 as paid and leave
        // 1499 due.
        QTest::newRow("paid 1,000") << "0" << "1,000" << "500.00" << "1500|0|1000|500|0";
        // The charge raises the net to 2500, so 2,000 paid again leaves 500; both boxes have to be
        // read whole to get there.
        QTest::newRow("charge 1,000") << "1,000" << "2,000" << "500.00" << "1500|1000|2000|500|0";
        // 100000 handed over for a net of 1500 is stored as 1500 paid and 98500 refund. The due
        // box is empty on the screen, while the stored due amount is 0.
        QTest::newRow("paid 1,00,000") << "0" << "1,00,000" << "" << "1500|0|1500|0|98500";
    }
    void groupedDigitsAreReadWhole()
    {
        QFETCH(QString, charge);
        QFETCH(QString, paid);
        BillingSession s;
        FRMBILL &b = oneLineBill(s, "1500");
        typeAndEnter(b.txtdisp, "");
        typeAndEnter(b.TXTCOL_CH, charge);
        typeAndEnter(b.txtpay, paid);
        QTEST(b.lbldue->text(), "due");
        QTRY_VERIFY(b.Command6->hasFocus());
        press(b.Command6, Qt::Key_Return);
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        const std::optional<QSqlRecord> row =
            s.db().firstRow("SELECT TOT_AMT, D_COL_CH, PAYMENT, DUE_AMT FROM SALES WHERE BILL_NO = 1");
        QVERIFY(row);
        QStringList stored;
        // Figures are put into one form without decimals, so the comparison does not depend on how
        // the database hands the numbers back.
        for (int i = 0; i < row->count(); ++i)
            stored << QString::number(row->value(i).toDouble(), 'f', 0);
        stored << QString::number(s.db().scalar("SELECT amt_refund FROM DSALE WHERE BILL_NO = 1").toDouble(), 'f', 0);
        QTEST(stored.join('|'), "stored");
    }

    // The box has two forms: the text as typed while it has the focus, and two decimals once it is
    // left. Enter is what puts the 750 into BILL_TOTAL and moves on to the discount. Text set by
    // code while the focus is elsewhere stays as given, even 12x.
    void theTotalBox()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.LBLTOT);
        b.LBLTOT->clear();
        QTest::keyClicks(b.LBLTOT, "750");
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("750")); // as typed while it is typed
        press(b.LBLTOT, Qt::Key_Escape); // ignored
        QVERIFY(s.messages().questions.isEmpty());
        press(b.LBLTOT, Qt::Key_Return);
        QCOMPARE(b.BILL_TOTAL, qint64(750));
        QVERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("750.00")); // its form once left
        b.LBLTOT->setText("12x");
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("12x"));
    }

    // The name is there but the total is missing, so the save stops with one message. It must stop
    // before the empty boxes are filled with blanks, which a save that goes through does.
    void aRefusedSaveClearsNothing()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        b.txtname->setText("NO TESTS YET");
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"CHECK BILL NO, DATE, NAME,TOTAL AMOUNT"});
        QCOMPARE(b.txtname->text(), QStringLiteral("NO TESTS YET"));
        QCOMPARE(b.txtkot->text(), QStringLiteral("1"));
        QVERIFY(b.txtage->text().isEmpty()); // no blank fill either
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
    }

    void aSavedScreenSavedAgainKeepsItsNumber()
    {
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        s.toCell(1, 1);
        s.typeLine({"CBC", "1", "300", "300"});
        b.txtname->setText("FIRST");
        // SAVE() is called directly because the buttons clear the window after storing. Here the
        // bill stays on the screen, so the second call must replace bill 1 under its own number
        // and not add a second one.
        QVERIFY(b.SAVE());
        b.txtname->setText("FIRST, CORRECTED");
        QVERIFY(b.SAVE());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
        QCOMPARE(s.db().scalar("SELECT WT_NAME FROM SALES WHERE BILL_NO = 1").toString(), QStringLiteral("FIRST, CORRECTED"));
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(b.txtage->text(), QStringLiteral(" ")); // the empty boxes hold a blank after a save
    }

    void aNumberTakenByAnotherDeskGivesWay()
    {
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.txtkot->text(), QStringLiteral("1"));
        // Another desk saves bill 1 of the same day meanwhile.
        s.db().exec("INSERT INTO DSALE (BILL_NO, BILL_DT, DREF) VALUES (1, ?, '1')",
                    {QDate::currentDate().toString(Qt::ISODate)});
        s.toCell(1, 1);
        s.typeLine({"CBC", "1", "300", "300"});
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown,
                 (QStringList{"BILL NO 1 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO 2",
                              "REF NO 1 IS ALREADY TAKEN: THE BILL IS SAVED WITH REF NO 2"}));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 2").toInt(), 1);
        // The next number follows the one really used: the bill went in as 2, so the screen goes
        // on with 3, not 2.
        QCOMPARE(b.txtkot->text(), QStringLiteral("3"));
    }

    void networkModeNumbersAtTheSave()
    {
        BillingSession s;
        seedMasters(s.db());
        s.settings().D_BILL_NETWORK = 1;
        s.settings().D_REF_DT = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.toCell(1, 1);
        s.typeLine({"CBC", "1", "300", "300"});
        // In network mode the bill number box is hidden, and the numbers are read back after the
        // save: both are 1 in a database without bills, and DSALE holds the same bill number.
        QVERIFY(b.SAVE());
        QCOMPARE(b.txtkot->text(), QStringLiteral("1"));
        QCOMPARE(b.TXTREF->text(), QStringLiteral("1"));
        QVERIFY(!b.txtkot->isVisible());
        QCOMPARE(s.db().scalar("SELECT BILL_NO FROM DSALE").toLongLong(), qint64(1));
    }
};

PATHLAB_TEST(FrmbillRoadTest)
#include "frmbill_road_test.moc"

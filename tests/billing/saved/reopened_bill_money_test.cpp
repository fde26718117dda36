#include "billing/bill/bill_totals.h"
#include "billing/saved/made_bill.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <numeric>

using namespace made_bill;
using Mode = FRMBILL::Mode;

namespace {

// PRINT PREVIEW: the bill saved (and, in the edit mode, offered for printing, not printed).
void saveOnPreview(EditSession &s)
{
    QTest::mouseClick(s.bill().Command6, Qt::LeftButton);
    QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
}

// Money an earlier version stored beyond what the bill asked: bill 15 of
// today, CBC 400 and LIPID PROFILE 600, 100 off (a net of 900), the payment
// and the receipts as that version booked them, every figure of its rows as
// it left them.
struct EarlierRows
{
    const char *name;
    qint64 paid;                 // PAYMENT of the lines and the totals row
    double due;                  // DUE_AMT of the lines, as the dues window last wrote it
    double totalsDue;            // dues of the totals row, as the bill's save wrote it
    double refund;               // amt_refund
    QList<qint64> receipts;      // DUES_RECE, each with the balance it left
};

const EarlierRows Earlier[]{
    {"a dues receipt above the due", 300, -400, 600, 0, {1000}},
    {"two dues receipts above the due", 300, -200, 600, 0, {300, 500}},
    {"paid above the net", 1000, 0, 0, 100, {}},
    {"paid above the net, the refund not stored", 950, 0, 0, 0, {}},
};

void storeEarlierRows(Database &db, const EarlierRows &earlier)
{
    StoredBill bill;
    bill.lines = {{"CBC", "1", "400", "400"}, {"LIPID PROFILE", "1", "600", "600"}};
    bill.discount = QStringLiteral("100");
    store(db, bill);
    db.exec("UPDATE SALES SET PAYMENT = ?, DUE_AMT = ? WHERE BILL_NO = 15", {earlier.paid, earlier.due});
    db.exec("UPDATE DSALE SET payment = ?, dues = ?, amt_refund = ? WHERE BILL_NO = 15",
            {earlier.paid, earlier.totalsDue, earlier.refund});
    qint64 balance = 900 - earlier.paid;
    for (const qint64 received : earlier.receipts) {
        balance -= received;
        const QString today = dates::toIso(QDate::currentDate());
        rows::insert(db, "RECEIVE", {today, "ASHA RAO", 1000, 100, 900, received, balance, today, 15, "7"});
    }
}

// Every money column of bill 15's rows and of its receipts.
QStringList everyMoneyColumn(Database &db)
{
    return rowsOf(db, "SELECT SL, AMOUNT, TOT_AMT, DISCP, DISCOUNT, D_COL_CH, PAYMENT, DUE_AMT FROM SALES "
                      "WHERE BILL_NO = ? ORDER BY SL")
           + rowsOf(db, "SELECT gross, discount, net_amount, payment, amt_refund FROM DSALE WHERE BILL_NO = ?")
           + rowsOf(db, "SELECT BL_TOT, BL_DISC, BL_NET, DUES_RECE, DUES_BAL, REC_DT FROM RECEIVE WHERE DREC_NO = ? "
                        "ORDER BY DUES_RECE");
}

// A correction that changes no figure: a box typed over, or a name picked
// from the box's list by its first letters; the column that stores it.
struct Correction
{
    const char *name;
    QLineEdit *FRMBILL::*box;
    const char *typed;
    bool picked; // Enter takes the list's entry
    const char *column;
};

const Correction Corrections[]{
    {"name", &FRMBILL::txtname, "ASHA RAO K", false, "WT_NAME"},
    {"age", &FRMBILL::txtage, "42", false, "AGE"},
    {"doctor", &FRMBILL::TXTINV, "ar", true, "DR_NAME"},
    {"sample source", &FRMBILL::TXTSAMP, "AL", true, "DSAMP"},
};

} // namespace

// A saved bill opened again to be changed keeps the money it stores,
// whatever the settings are now and were when it was made; what the person
// changes is worked out the way the bill was made.
class ReopenedBillMoneyTest : public QObject
{
    Q_OBJECT
private slots:
    // The edit mode of the billing window and the bill edit window show the
    // bill's own figures; saved with only the name corrected (and, where the
    // sales person hands on to the preview, the sales person confirmed), the
    // bill keeps every figure it stores.
    void aBillSavedWithOnlyTheNameCorrectedKeepsItsMoney_data()
    {
        addRows({{"edit and cancel", Mode::EditAndCancel}, {"bill edit", Mode::BillEdit}});
    }
    void aBillSavedWithOnlyTheNameCorrectedKeepsItsMoney()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, lab);
        const Laboratory &laboratory = laboratories()[lab];
        const Money m = moneyOf(laboratory);
        EditSession s(engine, mode);
        store(s.db(), laboratory);
        const QStringList made = storedMoney(s.db());
        openAgain(s, mode, laboratory);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &b = s.bill();
        QCOMPARE((QStringList{b.LBLTOT->text(), b.LBLDISTOT->text(), b.lbldue->text()}),
                 (QStringList{bill_totals::money(m.total), bill_totals::money(m.net), bill_totals::money(m.due)}));

        s.retype(b.txtname, QStringLiteral("ASHA RAO K"));
        if (mode == Mode::EditAndCancel && laboratory.salesPersonHandsOn) {
            s.focus(b.TXT_SALES_PER);
            QTest::keyClick(b.TXT_SALES_PER, Qt::Key_Return);
            QTRY_VERIFY(b.Command6->hasFocus());
        }
        saveOnPreview(s);
        QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), QStringList(2, QStringLiteral("ASHA RAO K")));
        QCOMPARE(storedMoney(s.db()), made);
        // Saved again, the totals row's due is the bill's due now, the receipt counted.
        QCOMPARE(s.db().scalar("SELECT dues FROM DSALE WHERE BILL_NO = 15").toDouble(), double(m.due));
    }

    // A bill whose payment or receipts an earlier version stored above what
    // it asked, saved again with a correction that changes no figure in
    // either window that rewrites it: every money column and every receipt
    // stays as stored, so no day's cash moves; the totals row's due is the
    // bill's due as its lines hold it.
    void anEarlierVersionsMoneyStaysWhenNoFigureChanges_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("correction");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : rewritingWindows())
                for (int rows = 0; rows < int(std::size(Earlier)); ++rows)
                    for (int correction = 0; correction < int(std::size(Corrections)); ++correction)
                        QTest::addRow("%s, %s, %s, %s", qPrintable(engine), window.name, Earlier[rows].name,
                                      Corrections[correction].name)
                            << engine << window.mode << rows << correction;
    }
    void anEarlierVersionsMoneyStaysWhenNoFigureChanges()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, rows);
        QFETCH(int, correction);
        const Correction &c = Corrections[correction];
        EditSession s(engine, mode);
        s.settings().D_EDFM = 1;
        storeEarlierRows(s.db(), Earlier[rows]);
        const QStringList stored = everyMoneyColumn(s.db());
        const QString before = storedColumn(s.db(), c.column, 15).value(0);
        openOnBill15(s, mode);
        if (QTest::currentTestFailed())
            return;
        QLineEdit *box = s.bill().*c.box;
        s.retype(box, c.typed);
        if (c.picked)
            QTest::keyClick(box, Qt::Key_Return);
        const QString corrected = box->text();
        QVERIFY2(corrected != before, qPrintable(corrected));
        saveOnPreview(s);
        QCOMPARE(storedColumn(s.db(), c.column, 15), QStringList(2, corrected));
        QCOMPARE(everyMoneyColumn(s.db()), stored);
        QCOMPARE(rowsOf(s.db(), "SELECT dues FROM DSALE WHERE BILL_NO = ?"),
                 QStringList{QString::number(Earlier[rows].due)});
    }

    // Once a figure changes, the bill's money is worked out anew: what an
    // earlier version booked above it goes back with what the change gives
    // back, all of it booked as handed back today; the payment stays on the
    // bill's day.
    void anEarlierVersionsSurplusGoesBackOnceAFigureChanges_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("rows");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : rewritingWindows())
                for (int rows = 0; rows < int(std::size(Earlier)); ++rows)
                    QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, Earlier[rows].name)
                        << engine << window.mode << rows;
    }
    void anEarlierVersionsSurplusGoesBackOnceAFigureChanges()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, rows);
        const EarlierRows &earlier = Earlier[rows];
        EditSession s(engine, mode);
        s.settings().D_EDFM = 1;
        storeEarlierRows(s.db(), earlier);
        const char *const receiptRows = "SELECT DUES_RECE FROM RECEIVE WHERE DREC_NO = ? ORDER BY DUES_RECE";
        const QStringList receipts = rowsOf(s.db(), receiptRows);
        openOnBill15(s, mode);
        if (QTest::currentTestFailed())
            return;
        s.toCell(2, 1);
        QTest::keyClick(s.bill().MF2, Qt::Key_F7); // LIPID PROFILE struck: a net of 300
        saveOnPreview(s);
        const qint64 received = std::accumulate(earlier.receipts.begin(), earlier.receipts.end(), qint64(0));
        const qint64 handedBack = earlier.paid + received - 300;
        QCOMPARE(rowsOf(s.db(), "SELECT PAYMENT, DUE_AMT FROM SALES WHERE BILL_NO = ?"),
                 QStringList{QStringLiteral("%1|0").arg(earlier.paid)});
        QCOMPARE(rowsOf(s.db(), "SELECT net_amount, payment, dues, amt_refund FROM DSALE WHERE BILL_NO = ?"),
                 QStringList{QStringLiteral("300|%1|0|%2").arg(earlier.paid).arg(handedBack)});
        QCOMPARE(rowsOf(s.db(), receiptRows), QStringList{QString::number(-handedBack)} + receipts);
        QCOMPARE(rowsOf(s.db(), "SELECT REC_DT FROM RECEIVE WHERE DREC_NO = ? AND DUES_RECE < 0"),
                 QStringList{dates::toIso(QDate::currentDate())});
    }

    // A discount typed anew on a bill made under the other setting is read
    // the way the bill's was: 20 percent of 400, or 20 rupees.
    void aDiscountTypedAnewIsReadTheWayTheBillsWas_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("madeAsPercent"); // and opened again under the other setting
        QTest::addColumn<QStringList>("stored"); // DISCP, DISCOUNT, net, due
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, mode] : {std::pair{"edit and cancel", Mode::EditAndCancel},
                                             std::pair{"bill edit", Mode::BillEdit}}) {
                QTest::addRow("%s, %s, percents, then amounts", qPrintable(engine), name)
                    << engine << mode << 1 << QStringList{"20", "80", "370", "210"};
                QTest::addRow("%s, %s, amounts, then percents", qPrintable(engine), name)
                    << engine << mode << 0 << QStringList{"20", "20", "430", "270"};
            }
    }
    void aDiscountTypedAnewIsReadTheWayTheBillsWas()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, madeAsPercent);
        QFETCH(QStringList, stored);
        const Laboratory laboratory{"", madeAsPercent, 1 - madeAsPercent};
        EditSession s(engine, mode);
        store(s.db(), laboratory);
        openAgain(s, mode, laboratory);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &b = s.bill();
        s.retype(b.txtdisp, QStringLiteral("20"));
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QCOMPARE(b.lbldisamt->text(), bill_totals::money(stored.at(1).toDouble()));
        saveOnPreview(s);
        QCOMPARE(rowsOf(s.db(), "SELECT DISCP, DISCOUNT FROM SALES WHERE BILL_NO = ?"),
                 QStringList(2, stored.mid(0, 2).join('|')));
        QCOMPARE(rowsOf(s.db(), "SELECT net_amount, dues FROM DSALE WHERE BILL_NO = ?"),
                 QStringList{stored.mid(2).join('|')});
    }
};

PATHLAB_TEST(ReopenedBillMoneyTest)
#include "reopened_bill_money_test.moc"

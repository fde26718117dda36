#include "billing/bill/bill_totals.h"
#include "billing/bill_print_screens.h"
#include "billing/dues/dues_receipt.h"
#include "billing/dues/frmduecol.h"
#include "billing/saved/made_bill.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/settings.h"
#include "output/workbooks/workbook.h"
#include "registers/dues/dues_list.h"
#include "registers/workbooks/register_workbooks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <numeric>

using namespace made_bill;
using Mode = FRMBILL::Mode;

namespace {

const QDate Today = QDate::currentDate();
const QDate BillDay = Today.addDays(-2); // bill 15 was made
const QDate DuesDay = Today.addDays(-1); // dues were collected on it

// How bill 15 was paid before a line of it is struck, and what the bill of
// 300 it becomes then gives back or still owes.
struct Paid
{
    const char *name;
    qint64 atTheDesk;       // when the bill was made
    QList<qint64> receipts; // collected at the dues window since
    qint64 handedBack;
    qint64 due;
};

constexpr qint64 LoweredNet = 300;

const Paid Payments[]{
    {"nothing collected, paid in full", 900, {}, 600, 0},
    {"nothing collected, paid below the new net", 200, {}, 0, 100},
    {"one receipt settling the due", 300, {600}, 600, 0},
    {"two receipts settling the due", 300, {200, 400}, 600, 0},
    {"a receipt alone above the new net", 0, {500}, 200, 0},
    {"a receipt leaving part of the new net due", 100, {100}, 0, 100},
    {"two receipts, part of them handed back", 100, {150, 250}, 200, 0},
    {"paid and collected the new net exactly", 100, {200}, 0, 0},
};

qint64 sum(const QList<qint64> &amounts)
{
    return std::accumulate(amounts.begin(), amounts.end(), qint64(0));
}

// The money through the laboratory's drawer, day by day.
class Drawer
{
public:
    void add(const QDate &day, qint64 amount) { m_moves << std::pair{day, amount}; }
    qint64 between(const QDate &from, const QDate &to) const
    {
        qint64 total = 0;
        for (const auto &[day, amount] : m_moves)
            if (day >= from && day <= to)
                total += amount;
        return total;
    }

private:
    QList<std::pair<QDate, qint64>> m_moves;
};

// Another patient's bill of `day`, paid in full: every day holds a bill, so
// that every register answers for it.
void storePaidBill(Database &db, Drawer &drawer, qint64 number, const QDate &day, qint64 amount)
{
    StoredBill bill;
    bill.number = QString::number(number);
    bill.reference = QString::number(number - 7);
    bill.date = day;
    bill.name = QStringLiteral("OTHER PATIENT");
    bill.lines = {{"CBC", "1", QString::number(amount), QString::number(amount)}};
    bill.total = bill.paid = QString::number(amount);
    store(db, bill);
    drawer.add(day, amount);
}

// Bill 15, reference 7: CBC 400 and LIPID PROFILE 600, 100 off, paid as `paid` says.
void storeBill15(Database &db, Drawer &drawer, const Paid &paid)
{
    StoredBill bill;
    bill.date = BillDay;
    bill.lines = {{"CBC", "1", "400", "400"}, {"LIPID PROFILE", "1", "600", "600"}};
    bill.discount = QStringLiteral("100");
    bill.paid = QString::number(paid.atTheDesk);
    store(db, bill);
    drawer.add(BillDay, paid.atTheDesk);
    for (const qint64 receipt : paid.receipts) {
        QVERIFY(dues_receipt::record(db, 15, receipt, DuesDay));
        drawer.add(DuesDay, receipt);
    }
}

// A fresh window of `mode` on bill 15, as a person opens the bill again.
void openAgain(EditSession &s, Mode mode)
{
    s.window = std::make_unique<FRMBILL>(*s.context.context, mode);
    openOnBill15(s, mode, BillDay);
}

// PRINT: the bill stored and printed at once. What the page printed shows of
// the bill's money: the amount paid, the dues collected, the money handed
// back, and the due or refund row.
QStringList printMoney(EditSession &s)
{
    const auto before = s.context.printers.printed.size();
    QTest::mouseClick(s.bill().Command3, Qt::LeftButton);
    if (s.context.printers.printed.size() != before + 1)
        return {QStringLiteral("nothing printed")};
    const RenderedPage &page = s.context.printers.printed.back().report.pages.front();
    QStringList money;
    for (const char *name : {"lblpay", "lblrcm", "lblhbm", "lbldr", "lbldrm"})
        money << textOn(page, name);
    // The page adds up: paid, collected, less what went back, is the net less the due, or with the refund.
    const double net = textOn(page, "lbldistot").toDouble();
    const double settled = money[0].toDouble() + money[1].toDouble() - money[2].toDouble();
    const double owed = money[3] == QLatin1String("Amount Due") ? money[4].toDouble() : -money[4].toDouble();
    if (settled + owed != net)
        money << QStringLiteral("does not add up to %1").arg(net);
    return money;
}

// What a bill of `paid` at the desk, `collected` since and `handedBack`
// since prints: those three (the last two only when above nothing), then the
// due, else the refund, else neither.
QStringList printedFigures(qint64 paid, qint64 collected, qint64 handedBack, qint64 due, qint64 refund)
{
    auto above0 = [](qint64 amount) { return amount > 0 ? QString::number(amount) : QString(); };
    QStringList figures{QString::number(paid), above0(collected), above0(handedBack)};
    if (due > 0)
        return figures << QStringLiteral("Amount Due") << bill_totals::money(double(due));
    if (refund > 0)
        return figures << QStringLiteral("Amount to be Refund") << bill_totals::money(double(refund));
    return figures << QString() << QString();
}

// What the edit windows show beside the amount paid of a bill money was handed back on.
QString handedBackShown(qint64 collected, qint64 handedBack)
{
    if (handedBack <= 0)
        return QString();
    const QString back = QStringLiteral("AMOUNT REFUNDED Rs.%1/=").arg(handedBack);
    return collected > 0 ? QStringLiteral("DUES COLLECTED Rs.%1/=  ").arg(collected) + back : back;
}

// The dues window on bill 15, found by its reference; the focus on the collection date.
struct DuesWindow
{
    explicit DuesWindow(EditSession &s) : window(*s.context.context)
    {
        window.open();
        QApplication::setActiveWindow(&window);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&window, generous_waits::Milliseconds)); }();
        s.focus(window.TXTREF);
        QTest::keyClicks(window.TXTREF, QStringLiteral("7"));
        QTest::keyClick(window.TXTREF, Qt::Key_Return);
        [&] { QTRY_VERIFY(window.TXTRDT1->hasFocus()); }();
    }
    // The due typed as paid today and PRINT: the receipt recorded.
    void collect(qint64 amount)
    {
        QTest::keyClicks(window.TXTRDT1, Today.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(window.TXTRDT1, Qt::Key_Return);
        QTRY_VERIFY(window.txtpay->hasFocus());
        QTest::keyClick(window.txtpay, Qt::Key_Backspace);
        QTest::keyClicks(window.txtpay, QString::number(amount));
        QTest::keyClick(window.txtpay, Qt::Key_Return);
        QTest::mouseClick(window.Command3, Qt::LeftButton);
    }
    FRMDUECOL window;
};

// The cash each register counts for the days from `from` to `to`: the sales
// register's bill-wise and bill-and-item workbooks, and the dues list.
QList<qint64> registersCash(Database &db, const QDate &from, const QDate &to)
{
    Settings settings;
    settings.D_CASH_RPT = 1;
    const register_range::Range range{dates::toDisplay(from), dates::toDisplay(to), from, to};
    auto cashOf = [](const std::optional<Workbook> &book) -> qint64 {
        if (!book)
            return -1;
        const Sheet &sheet = book->sheets().front();
        for (int row = 1; row < 200; ++row) {
            const auto caption = sheet.cell(row, 6);
            if (caption && caption->value.toString() == QLatin1String("TOTAL CASH(SALE+DUE COLLECTION)"))
                return qint64(sheet.cell(row, 9)->value.toDouble());
        }
        return -2;
    };
    const QList<QStringList> duesList = dues_list::list(db, from, to);
    return {cashOf(register_workbooks::billWise(db, settings, range, QString())),
            cashOf(register_workbooks::billAndItem(db, settings, range, QString(), QString())),
            duesList.at(duesList.size() - 2).at(10).toLongLong()};
}

// The dues list's row of bill 15 over every day: its net, all paid on it, and its dues.
QStringList bill15InTheDuesList(Database &db)
{
    for (const QStringList &row : dues_list::list(db, BillDay, Today))
        if (row.at(0) == QLatin1String("7"))
            return row.mid(5, 3);
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Paid)

// A bill lowered after money was taken on it: what the laboratory keeps is
// what is booked. What is handed back of the money taken before is booked on
// the day it goes out of the drawer, never offered again, and every
// register's cash of every day is what the drawer took that day.
class LoweredBillMoneyTest : public QObject
{
    Q_OBJECT
private slots:
    // Opened again, the bill is printed again as it stands or, where money
    // went back on it, its amount paid is typed over with what the
    // laboratory holds of it: the page adds up to the net, and the amount
    // paid stays as it was taken, a changed figure refused with a word, so
    // that no due of money handed back and no payment below nothing is
    // booked; the dues window, the dues list and the registers agree.
    void aRefundHandedBackIsBookedTheDayItGoes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Paid>("paid");
        QTest::addColumn<bool>("corrected"); // the amount paid typed over with what the laboratory holds
        for (const QString &engine : test_databases::engines())
            for (const Window &window : rewritingWindows())
                for (const Paid &paid : Payments)
                    for (const bool corrected : {false, true})
                        if (!corrected || paid.handedBack > 0)
                            QTest::addRow("%s, %s, %s, %s", qPrintable(engine), window.name, paid.name,
                                          corrected ? "amount paid typed as held" : "printed again")
                                << engine << window.mode << paid << corrected;
    }
    void aRefundHandedBackIsBookedTheDayItGoes()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(Paid, paid);
        QFETCH(bool, corrected);
        EditSession s(engine, mode);
        s.settings().D_EDFM = 1;
        Drawer drawer;
        storeBill15(s.db(), drawer, paid);
        storePaidBill(s.db(), drawer, 16, BillDay, 110);
        storePaidBill(s.db(), drawer, 17, DuesDay, 120);
        storePaidBill(s.db(), drawer, 18, Today, 130);
        const qint64 collected = sum(paid.receipts);
        const char *const receiptRows =
            "SELECT DUES_RECE, DUES_BAL, REC_DT FROM RECEIVE WHERE DREC_NO = ? ORDER BY REC_DT, DUES_RECE";
        const QStringList receiptsBefore = rowsOf(s.db(), receiptRows);

        // LIPID PROFILE struck: the bill comes to 300, printed with what goes back or is due.
        openOnBill15(s, mode, BillDay);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &b = s.bill();
        s.toCell(2, 1);
        QTest::keyClick(b.MF2, Qt::Key_F7);
        QCOMPARE(printMoney(s), printedFigures(paid.atTheDesk, collected, 0, paid.due, paid.handedBack));
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        drawer.add(Today, -paid.handedBack);

        // Stored: the payment on its day, the receipts as collected, what went back on today.
        QCOMPARE(rowsOf(s.db(), "SELECT ITEM, AMOUNT, TOT_AMT, DISCOUNT, PAYMENT, DUE_AMT FROM SALES "
                                "WHERE BILL_NO = ? ORDER BY SL"),
                 QStringList{QStringLiteral("CBC|400|400|100|%1|%2").arg(paid.atTheDesk).arg(paid.due)});
        QCOMPARE(rowsOf(s.db(), "SELECT gross, discount, net_amount, payment, dues, amt_refund FROM DSALE "
                                "WHERE BILL_NO = ?"),
                 QStringList{
                     QStringLiteral("400|100|300|%1|%2|%3").arg(paid.atTheDesk).arg(paid.due).arg(paid.handedBack)});
        QStringList receipts = receiptsBefore;
        if (paid.handedBack > 0)
            receipts << QStringLiteral("%1|0|%2").arg(-paid.handedBack).arg(dates::toIso(Today));
        QCOMPARE(rowsOf(s.db(), receiptRows), receipts);
        if (paid.handedBack > 0)
            QCOMPARE(rowsOf(s.db(), "SELECT BL_DT, BL_TOT, BL_DISC, BL_NET, DREF FROM RECEIVE "
                                    "WHERE DREC_NO = ? AND DUES_RECE < 0"),
                     QStringList{QStringLiteral("%1|400|100|300|7").arg(dates::toIso(BillDay))});

        // PRINT again, and the bill opened again: nothing more goes back, and
        // the page and the window say what did.
        const QStringList printedAgain = printedFigures(paid.atTheDesk, collected, paid.handedBack, paid.due, 0);
        QCOMPARE(printMoney(s), printedAgain);
        openAgain(s, mode);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &again = s.bill();
        QCOMPARE(again.txtpay->text(), QString::number(paid.atTheDesk));
        QCOMPARE(again.LBL_AMT_REFUNDED->text(), handedBackShown(collected, paid.handedBack));
        QCOMPARE(again.LBLDISTOT->text(), bill_totals::money(double(LoweredNet)));
        QCOMPARE(again.lbldue->text(), paid.due > 0 ? bill_totals::money(double(paid.due)) : QString());
        QCOMPARE(again.lblrefund->text(), QString());
        const QStringList stored = storedMoney(s.db());
        if (corrected) {
            // What the laboratory holds of the bill typed as the amount paid:
            // refused where it is not the amount paid, the window kept as typed.
            const qint64 held = paid.atTheDesk + collected - paid.handedBack;
            s.retype(again.txtpay, QString::number(held));
            QTest::keyClick(again.txtpay, Qt::Key_Return);
            const QStringList told =
                held == paid.atTheDesk
                    ? QStringList()
                    : QStringList{QStringLiteral("%1 WAS HANDED BACK ON THIS BILL: THE AMOUNT PAID STAYS %2. A "
                                                 "FURTHER PAYMENT IS TAKEN IN THE DUES WINDOW")
                                      .arg(paid.handedBack)
                                      .arg(paid.atTheDesk)};
            QCOMPARE(s.messages().shown, told);
            QCOMPARE(again.txtpay->text(), QString::number(held));
            QCOMPARE(printMoney(s), told.isEmpty() ? printedAgain : QStringList{QStringLiteral("nothing printed")});
            QCOMPARE(s.messages().shown, told + told);
            QVERIFY(again.txtpay->hasFocus() || told.isEmpty());
            s.messages().shown.clear();
        } else {
            QCOMPARE(printMoney(s), printedAgain);
        }
        QCOMPARE(storedMoney(s.db()), stored);
        QCOMPARE(rowsOf(s.db(), receiptRows), receipts);

        // The dues window offers the due left, never a refund, and collects it today.
        {
            DuesWindow dues(s);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(dues.window.lbldue->text(), QString::number(paid.due));
            QCOMPARE(dues.window.lblrefund->text(), QString());
            QCOMPARE(dues.window.LBL_TOT_AMT_PAID->text(),
                     QStringLiteral("TOTAL AMOUNT PAID  Rs.%1+0").arg(LoweredNet - paid.due));
            QCOMPARE(dues.window.txtpay->isEnabled(), paid.due > 0);
            if (paid.due > 0) {
                dues.collect(paid.due);
                QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
                drawer.add(Today, paid.due);
            }
        }
        QCOMPARE(bill15InTheDuesList(s.db()),
                 (QStringList{QString::number(LoweredNet), QString::number(LoweredNet), QStringLiteral("0")}));

        // Every register's cash of each day, and of them all, is what went through the drawer.
        for (const auto &[from, to] : {std::pair{BillDay, BillDay}, std::pair{DuesDay, DuesDay},
                                       std::pair{Today, Today}, std::pair{BillDay, Today}}) {
            const qint64 cash = drawer.between(from, to);
            const QList<qint64> counted = registersCash(s.db(), from, to);
            QVERIFY2(counted == (QList<qint64>{cash, cash, cash}),
                     qPrintable(QStringLiteral("%1 to %2: the drawer took %3, the registers count %4, %5, %6")
                                    .arg(dates::toDisplay(from), dates::toDisplay(to))
                                    .arg(cash)
                                    .arg(counted.at(0))
                                    .arg(counted.at(1))
                                    .arg(counted.at(2))));
        }
        // Of all that, besides the other patients' bills, the laboratory keeps the bill's 300.
        QCOMPARE(drawer.between(BillDay, Today) - (110 + 120 + 130), LoweredNet);
    }

    // The amount paid typed over on bill 15 (300 paid at the desk, 600
    // collected since): what it holds above the stored 300 is handed over
    // now and goes back first, as change, booked nowhere; the refund beyond
    // it is money taken before, booked as handed back today. A paid amount
    // typed lower corrects what was paid at the desk. The window then shows
    // the bill as stored, and PRINT again prints a copy of it, handing back
    // nothing more.
    void moneyHandedOverAtTheSaveGoesBackFirst_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("struck");  // LIPID PROFILE struck: a net of 300, else 900
        QTest::addColumn<QString>("typed"); // into the amount paid
        QTest::addColumn<qint64>("paid");   // booked as paid at the desk
        QTest::addColumn<qint64>("refund"); // printed as to be refunded
        QTest::addColumn<qint64>("handedBack"); // booked as handed back today
        for (const QString &engine : test_databases::engines())
            for (const Window &window : rewritingWindows()) {
                auto row = [&](const char *name) -> QTestData & {
                    return QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, name) << engine << window.mode;
                };
                row("200 more handed over on the settled bill")
                    << false << "500" << qint64(300) << qint64(200) << qint64(0);
                row("200 more handed over as a line is struck")
                    << true << "500" << qint64(300) << qint64(800) << qint64(600);
                row("the amount paid corrected lower as a line is struck")
                    << true << "250" << qint64(250) << qint64(550) << qint64(550);
            }
    }
    void moneyHandedOverAtTheSaveGoesBackFirst()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(bool, struck);
        QFETCH(QString, typed);
        QFETCH(qint64, paid);
        QFETCH(qint64, refund);
        QFETCH(qint64, handedBack);
        EditSession s(engine, mode);
        s.settings().D_EDFM = 1;
        Drawer drawer;
        storeBill15(s.db(), drawer, Payments[2]); // 300 at the desk, 600 collected
        openOnBill15(s, mode, BillDay);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &b = s.bill();
        if (struck) {
            s.toCell(2, 1);
            QTest::keyClick(b.MF2, Qt::Key_F7);
        }
        s.retype(b.txtpay, typed);
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QCOMPARE(printMoney(s), printedFigures(typed.toLongLong(), 600, 0, 0, refund));
        QCOMPARE(rowsOf(s.db(), "SELECT PAYMENT, DUE_AMT FROM SALES WHERE BILL_NO = ?"),
                 QStringList(struck ? 1 : 2, QStringLiteral("%1|0").arg(paid)));
        QCOMPARE(rowsOf(s.db(), "SELECT payment, amt_refund FROM DSALE WHERE BILL_NO = ?"),
                 QStringList{QStringLiteral("%1|%2").arg(paid).arg(refund)});
        QStringList receipts{QStringLiteral("600|%1").arg(dates::toIso(DuesDay))};
        if (handedBack > 0)
            receipts.prepend(QStringLiteral("%1|%2").arg(-handedBack).arg(dates::toIso(Today)));
        QCOMPARE(rowsOf(s.db(), "SELECT DUES_RECE, REC_DT FROM RECEIVE WHERE DREC_NO = ? ORDER BY DUES_RECE"),
                 receipts);

        QCOMPARE(b.txtpay->text(), QString::number(paid));
        QCOMPARE(b.LBL_AMT_REFUNDED->text(), handedBackShown(600, handedBack));
        QCOMPARE(b.LBL_TOT_AMT_PAID->text(),
                 QStringLiteral("TOTAL AMOUNT PAID  Rs.%1/=").arg(paid + 600 - handedBack));
        QCOMPARE((QStringList{b.lbldue->text(), b.lblrefund->text()}), (QStringList{QString(), QString()}));
        const QStringList stored = storedMoney(s.db());
        QCOMPARE(printMoney(s), printedFigures(paid, 600, handedBack, 0, 0));
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(storedMoney(s.db()), stored);
    }
};

PATHLAB_TEST(LoweredBillMoneyTest)
#include "lowered_bill_money_test.moc"

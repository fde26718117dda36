#include "register_fixture.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_delete.h"
#include "billing/dues/dues_receipt.h"
#include "billing/saved/record_purge.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/settings.h"
#include "output/layouts/report_rows.h"
#include "purchase/stock/stock_reports.h"
#include "registers/bills/grid_register.h"
#include "registers/bills/sale_bills.h"
#include "registers/dues/dues_list.h"
#include "registers/dues/dues_sheets.h"
#include "registers/sales/order_slips.h"
#include "registers/workbooks/register_workbooks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>
#include <algorithm>

namespace {

const QDate March1(2024, 3, 1);
const QDate March10(2024, 3, 10);
const QDate March31(2024, 3, 31);
const QDate April1(2024, 4, 1);
const QDate April2(2024, 4, 2);
const QDate April5(2024, 4, 5);
const QDate April30(2024, 4, 30);

// A bill of CBC (600) and, when `lft`, LFT (300), `paid` paid at the desk.
void bill(Database &db, qint64 number, const QDate &day, bool lft, double paid)
{
    const QList<std::pair<QString, double>> lines =
        lft ? QList<std::pair<QString, double>>{{"CBC", 600}, {"LFT", 300}} : QList<std::pair<QString, double>>{{"CBC", 600}};
    double gross = 0;
    qint64 sl = 0;
    for (const auto &[item, amount] : lines) {
        addLine(db, {.bill = number, .reference = QString::number(number), .date = day, .sl = ++sl, .item = item,
                     .amount = amount, .payment = paid, .patient = QStringLiteral("PATIENT %1").arg(number),
                     .rate = amount});
        gross += amount;
    }
    rows::insert(db, QStringLiteral("DSALE"),
                 {number, day.toString(Qt::ISODate), QStringLiteral("10:15:30"), QStringLiteral("PATIENT %1").arg(number),
                  gross, 0.0, gross, paid, gross - paid, 0.0, QString::number(number), QString(), 0, QStringLiteral(" "),
                  day.toString(Qt::ISODate), 0.0});
}

// March: bills 1 and 2 on the same day, dues collected on each on 2 April,
// then bill 1 cancelled. April: bill 3 on 2 April, dues collected on it on
// 5 April, and bill 4 on 5 April, cancelled. The dues collected in April that count: 150
// on bill 2 and 50 on bill 3, not the 100 on cancelled bill 1.
void twoMonths(Database &db)
{
    bill(db, 1, March10, true, 300);
    bill(db, 2, March10, false, 200);
    bill(db, 3, April2, true, 100);
    bill(db, 4, April5, false, 600);
    QVERIFY(dues_receipt::record(db, 1, 100, April2));
    QVERIFY(dues_receipt::record(db, 2, 150, April2));
    QVERIFY(dues_receipt::record(db, 3, 50, April5));
    for (const qint64 cancelled : {1, 4})
        QCOMPARE(bill_cancel::cancelRemarkOnly(db, dues_receipt::storedBill(db, cancelled)->identity()),
                 QStringLiteral("BILL IS CANCELLED SUCCESSFULY"));
}

QStringList cellTexts(const QString &sheet, const std::optional<Workbook> &book)
{
    QStringList texts;
    if (!book)
        return {sheet + QStringLiteral(": none")};
    const QHash<QString, QString> cells = cellsOf(*book);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        texts << QStringLiteral("%1 %2=%3").arg(sheet, it.key(), it.value());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Everything a register shows of the days `from` to `to`.
QStringList registersOf(Database &db, const QDate &from, const QDate &to)
{
    QStringList shown;
    for (const QStringList &row : dues_list::list(db, from, to))
        shown << QStringLiteral("dues list ") + row.join(QLatin1Char('|'));
    for (const sale_bills::Collection &c : sale_bills::collectedIn(db, from, to))
        shown << QStringLiteral("collected %1 %2 %3 %4").arg(c.reference, c.date, c.name).arg(c.amount);
    const register_range::Range range = rangeOf(from, to);
    shown << cellTexts(QStringLiteral("bill wise"), register_workbooks::billWise(db, everyColumn(), range, QString()));
    shown << cellTexts(QStringLiteral("bill and item"),
                       register_workbooks::billAndItem(db, everyColumn(), range, QString(), QString()));
    shown << cellTexts(QStringLiteral("dues bill wise"), dues_sheets::billWise(db, laboratory(), range));
    for (const grid_register::Row &row : grid_register::fill(db, from, to, QString()))
        shown << QStringLiteral("grid ") + QStringList(row.cells.begin() + 1, row.cells.end()).join(QLatin1Char('|'));
    for (const QString &row : rowsOf(order_slips::summary(db, from, to).rows))
        shown << QStringLiteral("slips ") + row;
    for (const QString &row : rowsOf(stock_reports::billWise(db, {from, to}, 100, stock_reports::BillTotals::Sales)))
        shown << QStringLiteral("stock bills ") + row;
    return shown;
}

qint64 collected(Database &db, const QDate &from, const QDate &to)
{
    qint64 paise = 0;
    for (const sale_bills::Collection &c : sale_bills::collectedIn(db, from, to))
        paise += c.amount;
    return paise;
}

} // namespace

// Deleting a period's bills (the record purge, or a bill deleted) changes
// no other period's figures: a cancelled bill stays cancelled for the dues
// collected on it later, which no register counts, before or after.
class PurgedPeriodTest : public QObject
{
    Q_OBJECT
private slots:
    void otherPeriodsKeepTheirFigures_data() { PATHLAB_ENGINE_ROWS() }
    void otherPeriodsKeepTheirFigures()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        twoMonths(*db);
        QCOMPARE(collected(*db, April1, April30), 20000);
        const QStringList april = registersOf(*db, April1, April30);
        const QStringList fifth = registersOf(*db, April5, April5);

        record_purge::purge(*db, March1, March31);
        QCOMPARE(registersOf(*db, April1, April30), april);
        QCOMPARE(collected(*db, QDate(2024, 1, 1), QDate(2024, 12, 31)), 20000);

        // A purge of the day both bills were collected on, and bill 3 made.
        record_purge::purge(*db, April2, April2);
        QCOMPARE(registersOf(*db, April5, April5), fifth);
        QCOMPARE(collected(*db, April1, April30), 20000);
    }

    // A cancelled bill deleted as the bill delete window deletes keeps its dues
    // collections out of the registers, as a purge does; a counted bill
    // deleted leaves its collections counted, as before.
    void aDeletedBillKeepsItsCancel_data() { PATHLAB_ENGINE_ROWS() }
    void aDeletedBillKeepsItsCancel()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        twoMonths(*db);
        const QStringList april = registersOf(*db, April1, April30);
        for (const qint64 number : {1, 2})
            QVERIFY(!bill_delete::deleteBill(*db, dues_receipt::storedBill(*db, number)->identity()));
        QCOMPARE(collected(*db, April1, April30), 20000);
        QCOMPARE(registersOf(*db, April1, April30), april);
    }
};

PATHLAB_TEST(PurgedPeriodTest)
#include "purged_period_test.moc"

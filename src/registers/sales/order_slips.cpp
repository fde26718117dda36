/*
 * Turns the sale lines of a date range into report rows, either one summed row per test or the
 * bill lines listed under each test. Both functions first read SALES into a hash keyed by the
 * folded item name, then walk BNMK in name order and look each test up in it. The test list
 * therefore decides which tests appear and in what order, and a sold item without a BNMK entry
 * shows in neither result. Which lines count is left to the condition from bill_cancel, which both
 * queries include.
 */
#include "registers/sales/order_slips.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace order_slips {

namespace {

// Bill lines carry a test by its name; the database compares names without regard to case.
QString key(const QString &testName)
{
    // Both sides of a match must go through this function: a line billed as "Cbc" and a test
    // listed as "CBC" meet under "cbc".
    return testName.toCaseFolded();
}

// The order is that of the two placeholders in BETWEEN. Both ends are included, so a slip for one
// day passes the same date twice.
QVariantList range(const QDate &from, const QDate &to)
{
    return {dates::toIso(from), dates::toIso(to)};
}

QString dashes(int count)
{
    return QString(count, QLatin1Char('-'));
}

// The zero defaults matter: looking up a test that was not sold yields this value, which then
// fails the quantity check in summary.
struct Sold
{
    double quantity = 0;
    double amount = 0;
};

} // namespace

Summary summary(Database &db, const QDate &from, const QDate &to)
{
    QHash<QString, Sold> sold;
    QSqlQuery sums = db.exec(QStringLiteral("SELECT ITEM, SUM(QTY), SUM(AMOUNT) FROM SALES WHERE BILL_DT BETWEEN ? AND ? "
                                            "AND %1 GROUP BY ITEM")
                                 .arg(bill_cancel::countedLineSql(db)),
                             range(from, to));
    while (sums.next()) {
        // Adding, rather than assigning, keeps groups whose names differ only in case. If the
        // query returns "Cbc" with 2 and "CBC" with 3, the entry ends at 5.
        Sold &s = sold[key(sums.value(0).toString())];
        s.quantity += sums.value(1).toDouble();
        s.amount += sums.value(2).toDouble();
    }

    Summary result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                              QStringLiteral("RATE"), QStringLiteral("AMOUNT")});
    QSqlQuery tests = db.exec(QStringLiteral("SELECT TEST_NAME, PRICE FROM BNMK ORDER BY TEST_NAME"));
    result.noTests = true;
    while (tests.next()) {
        result.noTests = false;
        const QString name = tests.value(0).toString();
        const Sold s = sold.value(key(name));
        // The quantity is tested as it is, the amount after rounding: an amount of 0.5 rounds to 0
        // and drops the test, 0.6 rounds to 1 and keeps it.
        if (!(s.quantity > 0 && numbers::roundHalfEven(s.amount) > 0))
            continue;
        // The rate is multiplied by this rounded quantity, so the printed figures agree with each
        // other: 2.5 sold rounds to the even 2, and at a rate of 150 the amount is 300.
        const qint64 quantity = numbers::roundHalfEven(s.quantity);
        const QVariant price = tests.value(1);
        // The amount is today's rate times the quantity, not what was billed.
        const qint64 amount = price.isNull() ? 0 : numbers::roundHalfEven(price.toDouble() * double(quantity));
        // A test without a price still gets its row, with a blank rate and an amount of 0, and so
        // adds nothing to the total.
        result.rows.append({QVariant(), name, QString::number(quantity),
                            price.isNull() ? QString() : numbers::numberText(price.toDouble()), QString::number(amount)});
        result.total += amount;
    }
    // The closing separator and TOTAL row are ordinary rows and count in rows.count(). They are
    // added only for a total above 0, so a result without rows stays empty and the caller can
    // detect it.
    if (result.total > 0) {
        result.rows.append({QVariant(), dashes(12), dashes(5), dashes(4), dashes(5)});
        result.rows.append({QVariant(), QStringLiteral("TOTAL"), dashes(5), dashes(4), QString::number(result.total)});
    }
    return result;
}

ReportRows details(Database &db, const QDate &from, const QDate &to, const QString &test)
{
    struct BillLine
    {
        QString reference, date, patient, doctor;
    };
    QHash<QString, QList<BillLine>> linesOf;
    QVariantList params = range(from, to);
    QString sql = QStringLiteral("SELECT ITEM, DREF, BILL_DT, WT_NAME, DR_NAME FROM SALES WHERE BILL_DT BETWEEN ? AND ? "
                                 "AND %1")
                      .arg(bill_cancel::countedLineSql(db));
    // The condition and its value are added together, after the two dates, so that placeholders
    // and parameters stay in step.
    if (!test.isEmpty()) {
        sql += QStringLiteral(" AND ITEM = ?");
        params << test;
    }
    QSqlQuery lines = db.exec(sql + QStringLiteral(" ORDER BY BILL_DT, BILL_NO, SL"), params);
    while (lines.next()) {
        // A stored 2024-03-05 prints as "05. 03. 24". A date that cannot be parsed is printed as
        // stored, so its line is not lost.
        const std::optional<QDate> day = dates::fromIso(lines.value(2).toString());
        linesOf[key(lines.value(0).toString())].append(
            {lines.value(1).toString(), day ? day->toString(QStringLiteral("dd. MM. yy")) : lines.value(2).toString(),
             lines.value(3).toString(), lines.value(4).toString()});
    }

    ReportRows rows({QStringLiteral("BILL_NO"), QStringLiteral("BILL_DT"), QStringLiteral("WT_NAME"),
                     QStringLiteral("DR_NAME")});
    // The headings come from BNMK even for a single test, so a name that is not in the list yields
    // no rows, whatever the bills hold.
    QSqlQuery tests = test.isEmpty()
                          ? db.exec(QStringLiteral("SELECT TEST_NAME FROM BNMK ORDER BY TEST_NAME"))
                          : db.exec(QStringLiteral("SELECT TEST_NAME FROM BNMK WHERE TEST_NAME = ?"), {test});
    const QVariantList separator{dashes(10), dashes(10), dashes(50), dashes(50)};
    while (tests.next()) {
        const QString name = tests.value(0).toString();
        const QList<BillLine> found = linesOf.value(key(name));
        if (found.isEmpty())
            continue;
        // The test's name goes into the WT_NAME column, since the layout has no control of its own
        // for a heading.
        rows.append({QString(), QString(), name, QString()});
        rows.append(separator);
        for (const BillLine &l : found)
            rows.append({l.reference, l.date, l.patient, l.doctor});
        rows.append(separator);
    }
    return rows;
}

} // namespace order_slips

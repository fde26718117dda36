/*
 * Finds the reports that stand on no bill and leaves out those that a bill's line would show or
 * ask for. findIn() gathers candidates from each of the two tables by reference or name, find()
 * then drops those for which namesABill() sees a matching bill, and sorts the rest into one list.
 * It only reads; the number and table in each Report are what identify it afterwards.
 */
#include "reports/saved/kept_reports.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/reference_bills.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace kept_reports {

namespace {

const QString Histopathology = QStringLiteral("PERH_DT");

// The reports of `table` on no bill that the key finds.
void findIn(Database &db, const QString &table, By by, const QVariant &key, QList<Report> &found)
{
    const bool histopathology = table == Histopathology;
    const QString test = histopathology ? QStringLiteral("TEST_NAME") : QStringLiteral("PAD");
    const QString stamp = histopathology ? QStringLiteral(", MIN(USER_NAME), MIN(SAVE_TIME)") : QString();
    const QString reference = report_owner::referenceSql(db, table);
    const QString keyColumn = by == By::Reference ? reference : QStringLiteral("P_NAME");
    // A report may have several rows; grouping by its number makes one line of them, and MIN picks
    // each column's value on its own. The stamp columns come last, so the positions before them
    // are the same for both tables.
    db.eachRow(QStringLiteral("SELECT REPORT_NO, MIN(UNTIED_BILL_NO), MIN(%1), MIN(REC_DT), MIN(COALESCE(P_NAME, '')), "
                              "MIN(COALESCE(%2, '')), MIN(INV)%3 FROM %4 WHERE BILL_NO IS NULL AND %5 = ? "
                              "GROUP BY REPORT_NO")
                   .arg(reference, test, stamp, table, keyColumn),
               {key}, [&](const Database::Row &row) {
                   // Only the first ten characters are read as the day; a report whose day cannot
                   // be read is left out of the list.
                   const std::optional<QDate> day = dates::fromIso(row.value(3).toString().left(10));
                   if (!day)
                       return;
                   // The 0 is the bill number, as the query takes only rows whose BILL_NO is Null.
                   const report_owner::Report saved{
                       row.value(0).toLongLong(),
                       0,
                       row.isNull(1) ? std::nullopt : std::optional<qint64>(row.value(1).toLongLong()),
                       row.value(2).toLongLong(),
                       row.value(3).toString(),
                       *day,
                       row.value(4).toString()};
                   found << Report{table,
                                   saved,
                                   row.value(5).toString(),
                                   row.value(6).toString(),
                                   histopathology ? row.value(7).toString() : QString(),
                                   histopathology ? row.value(8).toString() : QString()};
               });
}

// Whether a stored bill of the report's reference, made on its day or
// within the days to report before it, carries its name, and no upgrade
// took it off a bill: then that bill's line reads it (report_owner::reportsOf)
// or asks for it, and it is not apart.
bool namesABill(const QList<reference_bills::Bill> &bills, const Report &report)
{
    // A report an upgrade took off a bill is kept in the list before any bill is looked at.
    return !report.saved.untiedFrom && std::any_of(bills.cbegin(), bills.cend(), [&](const reference_bills::Bill &bill) {
        return !bill.deleted && reference_bills::withinDaysToReport(bill.day, report.saved.day)
               && patient_names::same(*bill.name, report.saved.name);
    });
}

} // namespace

report_owner::Rows Report::within() const
{
    if (table == Histopathology)
        return {};
    return {QStringLiteral("PAD = ?"), {testName}};
}

QList<Report> find(Database &db, By by, const QVariant &key)
{
    QList<Report> found;
    for (const QString &table : {Histopathology, QStringLiteral("PERG_DT")})
        findIn(db, table, by, key, found);
    QHash<qint64, QList<reference_bills::Bill>> bills;
    found.removeIf([&](const Report &report) {
        const qint64 reference = report.saved.reference;
        // Bills are read once for each reference, an empty answer included: ten reports of three
        // references cost three reads.
        if (!bills.contains(reference))
            bills.insert(reference, reference_bills::read(db, reference));
        return namesABill(bills.value(reference), report);
    });
    // Number and table together differ for every entry, so no two compare equal and the order is
    // the same each time.
    std::sort(found.begin(), found.end(), [](const Report &a, const Report &b) {
        return std::tie(a.saved.storedDay, a.saved.reference, a.saved.name, a.table, a.testName, a.saved.number)
               < std::tie(b.saved.storedDay, b.saved.reference, b.saved.name, b.table, b.testName, b.saved.number);
    });
    return found;
}

} // namespace kept_reports

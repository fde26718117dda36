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

// The reports of `table` without a number that the key finds, one for each
// reference, day, name and test.
void findIn(Database &db, const QString &table, By by, const QVariant &key, QList<Report> &found)
{
    const bool histopathology = table == Histopathology;
    const QString test = histopathology ? QStringLiteral("TEST_NAME") : QStringLiteral("PAD");
    const QString stamp = histopathology ? QStringLiteral(", MIN(USER_NAME), MIN(SAVE_TIME)") : QString();
    const QString reference = report_owner::referenceSql(db, table);
    const QString keyColumn = by == By::Reference ? reference : QStringLiteral("P_NAME");
    db.eachRow(QStringLiteral("SELECT %1, REC_DT, COALESCE(P_NAME, ''), COALESCE(%2, ''), MIN(INV)%3 FROM %4 "
                              "WHERE BILL_NO IS NULL AND %5 = ? GROUP BY %1, REC_DT, COALESCE(P_NAME, ''), "
                              "COALESCE(%2, '')")
                   .arg(reference, test, stamp, table, keyColumn),
               {key}, [&](const Database::Row &row) {
                   const std::optional<QDate> day = dates::fromIso(row.value(1).toString().left(10));
                   if (!day)
                       return;
                   found << Report{table,
                                   row.value(0).toLongLong(),
                                   row.value(1).toString(),
                                   *day,
                                   row.value(2).toString(),
                                   row.value(3).toString(),
                                   row.value(4).toString(),
                                   histopathology ? row.value(5).toString() : QString(),
                                   histopathology ? row.value(6).toString() : QString()};
               });
}

// Whether a stored bill of the report's reference, made on its day or
// within the days to report before it, carries its name: then that bill's
// line reads it (report_owner::rowsOf) or asks for it, and it is not apart.
bool namesABill(const QList<reference_bills::Bill> &bills, const Report &report)
{
    return std::any_of(bills.cbegin(), bills.cend(), [&](const reference_bills::Bill &bill) {
        return !bill.deleted && reference_bills::withinDaysToReport(bill.day, report.day)
               && patient_names::same(*bill.name, report.name);
    });
}

} // namespace

report_owner::Rows Report::within() const
{
    if (table == Histopathology)
        return {};
    return {QStringLiteral("PAD = ?"), {testName}};
}

report_owner::Unclaimed Report::unclaimed() const
{
    return {storedDay, day, name, std::nullopt};
}

QList<Report> find(Database &db, By by, const QVariant &key)
{
    QList<Report> found;
    for (const QString &table : {Histopathology, QStringLiteral("PERG_DT")})
        findIn(db, table, by, key, found);
    QHash<qint64, QList<reference_bills::Bill>> bills;
    found.removeIf([&](const Report &report) {
        if (!bills.contains(report.reference))
            bills.insert(report.reference, reference_bills::read(db, report.reference));
        return namesABill(bills.value(report.reference), report);
    });
    std::sort(found.begin(), found.end(), [](const Report &a, const Report &b) {
        return std::tie(a.storedDay, a.reference, a.name, a.table, a.testName)
               < std::tie(b.storedDay, b.reference, b.name, b.table, b.testName);
    });
    return found;
}

} // namespace kept_reports

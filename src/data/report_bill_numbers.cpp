#include "data/report_bill_numbers.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/reference_bills.h"
#include "data/schema.h"

#include <QHash>
#include <array>

namespace report_bill_numbers {

namespace {

using reference_bills::Bill;

struct Bills
{
    QHash<qint64, QList<Bill>> byReference;
    QHash<qint64, Bill> byNumber;
};

Bills allBills(Database &db)
{
    Bills bills;
    for (const Bill &bill : reference_bills::read(db)) {
        bills.byReference[bill.reference] << bill;
        bills.byNumber.insert(bill.number, bill);
    }
    return bills;
}

// The bill of a report of `day` holding `name`, among its reference's bills:
// the one made on that day or within the days to report before it whose
// patient it names. Nothing where none or several are, or where a deleted
// bill of those days keeps no name.
std::optional<qint64> billOf(const QList<Bill> &bills, const QDate &day, const QString &name)
{
    std::optional<qint64> found;
    int matches = 0;
    for (const Bill &bill : bills) {
        if (!reference_bills::withinDaysToReport(bill.day, day))
            continue;
        if (!bill.name)
            return std::nullopt;
        if (patient_names::same(*bill.name, name)) {
            found = bill.number;
            ++matches;
        }
    }
    return matches == 1 ? found : std::nullopt;
}

// The rows of one report, as a statement's condition names them: a report
// keeps its patient's name on every row (a Null one is read as empty).
const QString SameName = QStringLiteral("COALESCE(P_NAME, '') = ?");

// Takes the number off the reports that carry a stored bill of another patient.
void untieOthers(Database &db, const QString &table, const Bills &bills)
{
    QList<std::pair<qint64, QString>> reports;
    db.eachRow(QStringLiteral("SELECT DISTINCT BILL_NO, P_NAME FROM %1 WHERE BILL_NO IS NOT NULL").arg(table), {},
               [&](const Database::Row &row) { reports.append({row.value(0).toLongLong(), row.value(1).toString()}); });
    const QString untie = QStringLiteral("UPDATE %1 SET BILL_NO = NULL WHERE BILL_NO = ? AND %2").arg(table, SameName);
    for (const auto &[number, name] : reports) {
        const auto bill = bills.byNumber.constFind(number);
        if (bill != bills.byNumber.cend() && !bill->deleted && bill->name && !patient_names::same(*bill->name, name))
            db.run(untie, {number, name});
    }
}

void giveIn(Database &db, const QString &table, const QString &reference, const Bills &bills)
{
    struct Report
    {
        qint64 reference;
        QString day, name;
    };
    QList<Report> reports;
    db.eachRow(QStringLiteral("SELECT DISTINCT %1, REC_DT, P_NAME FROM %2 WHERE BILL_NO IS NULL").arg(reference, table),
               {}, [&](const Database::Row &row) {
                   reports.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()});
               });
    const QString give = QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE BILL_NO IS NULL AND %2 = ? AND REC_DT = ? AND %3")
                             .arg(table, reference, SameName);
    for (const Report &report : reports) {
        const std::optional<QDate> day = dates::fromIso(report.day.left(10));
        if (!day)
            continue;
        if (const std::optional<qint64> bill = billOf(bills.byReference.value(report.reference), *day, report.name))
            db.run(give, {*bill, report.reference, report.day, report.name});
    }
}

// The report tables, each with its reference as a number.
struct ReportTable
{
    QString name, reference;
};
std::array<ReportTable, 2> reportTables(const Database &db)
{
    return {ReportTable{QStringLiteral("PERH_DT"), QStringLiteral("REF_NO")},
            ReportTable{QStringLiteral("PERG_DT"), schema::leadingNumberSql(db, QStringLiteral("REF_NO"))}};
}

// Takes the number off the reports of `table` dated more than the days to
// report after the stored bill they carry.
void untieDistantIn(Database &db, const QString &table, const Bills &bills)
{
    QList<std::pair<qint64, QString>> reports;
    db.eachRow(QStringLiteral("SELECT DISTINCT BILL_NO, REC_DT FROM %1 WHERE BILL_NO IS NOT NULL").arg(table), {},
               [&](const Database::Row &row) { reports.append({row.value(0).toLongLong(), row.value(1).toString()}); });
    const QString untie = QStringLiteral("UPDATE %1 SET BILL_NO = NULL WHERE BILL_NO = ? AND REC_DT = ?").arg(table);
    for (const auto &[number, storedDay] : reports) {
        const auto bill = bills.byNumber.constFind(number);
        const std::optional<QDate> day = dates::fromIso(storedDay.left(10));
        if (bill != bills.byNumber.cend() && !bill->deleted && day && bill->day < *day
            && !reference_bills::withinDaysToReport(bill->day, *day))
            db.run(untie, {number, storedDay});
    }
}

} // namespace

void give(Database &db)
{
    const Bills bills = allBills(db);
    for (const ReportTable &table : reportTables(db)) {
        untieOthers(db, table.name, bills);
        giveIn(db, table.name, table.reference, bills);
    }
}

void untieDistantBills(Database &db)
{
    const Bills bills = allBills(db);
    for (const ReportTable &table : reportTables(db))
        untieDistantIn(db, table.name, bills);
}

} // namespace report_bill_numbers

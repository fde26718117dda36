/*
 * Ties saved reports to bills, or takes them off, while a database is upgraded. Each entry point
 * loads all bills into two hashes, reads the reports of both tables grouped by REPORT_NO and
 * decides on each report in turn. The numbers must therefore be given before any of this runs,
 * since the updates find a report's rows by REPORT_NO too. A report taken off its bill is marked
 * by UNTIED_BILL_NO, and that mark keeps give from tying it again by rule. tellDistantKept changes
 * no row and only logs.
 */
#include "data/report_bill_numbers.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/log.h"
#include "data/reference_bills.h"
#include "data/schema.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace report_bill_numbers {

namespace {

using reference_bills::Bill;

// The same bills under two keys. A reference may lead to several bills, while a bill number leads
// to one, as reference_bills::read returns each number once.
struct Bills
{
    QHash<qint64, QList<Bill>> byReference;
    QHash<qint64, Bill> byNumber;
};

Bills allBills(Database &db)
{
    Bills bills;
    for (const Bill &bill : reference_bills::read(db)) {
        // Bills whose reference begins with no number share the list under 0.
        bills.byReference[bill.reference] << bill;
        bills.byNumber.insert(bill.number, bill);
    }
    return bills;
}

// Whether references start again each day, as the settings row of the
// database says (D_REF_DT); references run where it holds none.
bool referencesPerDay(Database &db)
{
    // MAX brings the table down to one value; on an empty table it is null, which reads as 0 and
    // so as running references.
    return db.scalar(QStringLiteral("SELECT MAX(D_REF_DT) FROM RPTSS")).toLongLong() >= 1;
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
        // This ends the search even when a match was already found, since the nameless bill might
        // be the patient's too. Bills outside the days were passed over above and cannot cause it.
        if (!bill.name)
            return std::nullopt;
        if (patient_names::same(*bill.name, name)) {
            found = bill.number;
            ++matches;
        }
    }
    // `found` holds the last match, so it counts only when it was the sole one: bills 7 and 9 of
    // the same patient, made 3 and 20 days before, give nothing.
    return matches == 1 ? found : std::nullopt;
}

// The report tables, each with its reference as a number.
struct ReportTable
{
    // `reference` is an SQL expression, not always a plain column: REF_NO is an integer in PERH_DT
    // but text in PERG_DT.
    QString name, reference;
};
std::array<ReportTable, 2> reportTables(const Database &db)
{
    return {ReportTable{QStringLiteral("PERH_DT"), QStringLiteral("REF_NO")},
            ReportTable{QStringLiteral("PERG_DT"), schema::leadingNumberSql(db, QStringLiteral("REF_NO"))}};
}

// One report as its rows hold it.
struct Report
{
    QString table;
    qint64 number = 0;
    std::optional<qint64> bill;
    qint64 reference = 0;
    // Kept as text for the log; `day` below is empty when this does not begin with a readable
    // date.
    QString storedDay;
    std::optional<QDate> day;
    QString name;
    bool untied = false; // an upgrade took it off a bill
};

QList<Report> reportsOf(Database &db, const ReportTable &table)
{
    // A report's header is repeated on its rows, so MIN picks one value for the group. It skips
    // nulls: a bill number on a single row is enough for the whole report to count as tied.
    QList<Report> reports;
    db.eachRow(QStringLiteral("SELECT REPORT_NO, MIN(BILL_NO), MIN(%1), MIN(REC_DT), MIN(COALESCE(P_NAME, '')), "
                              "MIN(UNTIED_BILL_NO) FROM %2 GROUP BY REPORT_NO")
                   .arg(table.reference, table.name),
               {}, [&](const Database::Row &row) {
                   // The values follow the order of Report's fields, so a field added there needs
                   // its value at the same place here.
                   Report report{table.name,
                                 row.value(0).toLongLong(),
                                 row.isNull(1) ? std::nullopt : std::optional<qint64>(row.value(1).toLongLong()),
                                 row.value(2).toLongLong(),
                                 row.value(3).toString(),
                                 dates::fromIso(row.value(3).toString().left(10)),
                                 row.value(4).toString(),
                                 !row.isNull(5)};
                   reports << report;
               });
    return reports;
}

// The stored bill a report stands on; nothing for one on no bill or on a deleted one.
const Bill *storedBillOf(const Report &report, const Bills &bills)
{
    if (!report.bill)
        return nullptr;
    const auto bill = bills.byNumber.constFind(*report.bill);
    // The pointer leads into `bills` and holds only while that hash is neither changed nor
    // destroyed.
    return bill == bills.byNumber.cend() || bill->deleted ? nullptr : &*bill;
}

// Takes the report off its bill, keeping the bill.
void untie(Database &db, const Report &report)
{
    // SQL reads the old values for every assignment of an UPDATE, so UNTIED_BILL_NO receives the
    // number that the same statement clears.
    db.run(QStringLiteral("UPDATE %1 SET UNTIED_BILL_NO = BILL_NO, BILL_NO = NULL WHERE REPORT_NO = ?").arg(report.table),
           {report.number});
}

// Logs the reports an upgrade took off their bills, by table, reference,
// day and bill (no patient's name), and where the person finds them.
void tellUntied(Database &db, const QList<Report> &untied, const QString &why)
{
    if (untied.isEmpty())
        return;
    QStringList which;
    // Each report here must have had a bill when it was read. These copies still hold the old
    // number after untie has cleared it in the table.
    for (const Report &report : untied)
        which << QStringLiteral("%1 REF NO %2 of %3 off bill %4")
                     .arg(report.table)
                     .arg(report.reference)
                     .arg(report.storedDay.left(10))
                     .arg(*report.bill);
    qCInfo(lcDb).noquote() << "the upgrade of the" << db.role() << "database took" << untied.size()
                           << "saved reports off the bill" << why
                           << "(references start again each day, and the data cannot tell whether a person tied them): "
                              "the report list shows them under REPORTS KEPT WITHOUT A BILL, found by their reference, "
                              "and their bill's line and TAKE IT FOR BILL... offer each back to its bill first:"
                           << which.join(QStringLiteral("; "));
}

} // namespace

void give(Database &db)
{
    // Read once, before any report changes: the names of deleted bills come from the reports tied
    // to them, and a tie made below does not alter what later reports are compared with.
    const Bills bills = allBills(db);
    const bool perDay = referencesPerDay(db);
    QList<Report> untied;
    for (const ReportTable &table : reportTables(db)) {
        // The whole list is read before the first update, so no table is changed while a query is
        // still reading it.
        for (Report &report : reportsOf(db, table)) {
            if (const Bill *bill = storedBillOf(report, bills)) {
                // The name can be read without a check because storedBillOf returns no deleted
                // bill, and a stored one has a name.
                if (!perDay || patient_names::same(*bill->name, report.name))
                    continue;
                untie(db, report);
                untied << report;
            } else if (!report.bill && !report.untied && report.day) {
                // A report on a deleted bill does not get here, as its number is still set. An
                // unknown reference yields an empty list and so no bill.
                if (const std::optional<qint64> number =
                        billOf(bills.byReference.value(report.reference), *report.day, report.name))
                    db.run(QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE REPORT_NO = ?").arg(report.table),
                           {*number, report.number});
            }
        }
    }
    tellUntied(db, untied, QStringLiteral("they stood on, whose patient is now named otherwise"));
}

void untieDistantBills(Database &db)
{
    if (!referencesPerDay(db))
        return;
    const Bills bills = allBills(db);
    QList<Report> untied;
    for (const ReportTable &table : reportTables(db))
        for (const Report &report : reportsOf(db, table)) {
            const Bill *bill = storedBillOf(report, bills);
            // A bill made after the report's day also fails the days check, so the comparison of
            // days comes first and leaves it alone. For a report of day 100, a bill of day 69
            // stays, one of day 68 is taken off and one of day 101 stays.
            if (bill && report.day && bill->day < *report.day
                && !reference_bills::withinDaysToReport(bill->day, *report.day)) {
                untie(db, report);
                untied << report;
            }
        }
    tellUntied(db, untied, QStringLiteral("made more than %1 days before them").arg(reference_bills::DaysToReport));
}

void tellDistantKept(Database &db)
{
    const Bills bills = allBills(db);
    QStringList which;
    for (const ReportTable &table : reportTables(db))
        for (const Report &report : reportsOf(db, table)) {
            if (report.bill || report.untied || !report.day)
                continue;
            // Deleted bills are passed over before the name is read, as theirs may be missing.
            for (const Bill &bill : bills.byReference.value(report.reference))
                if (!bill.deleted && bill.day < *report.day && !reference_bills::withinDaysToReport(bill.day, *report.day)
                    && patient_names::same(*bill.name, report.name)) {
                    which << QStringLiteral("%1 REF NO %2 of %3")
                                 .arg(table.name)
                                 .arg(report.reference)
                                 .arg(report.storedDay.left(10));
                    // One fitting bill is enough; going on would list the report twice and spoil
                    // the count in the log.
                    break;
                }
        }
    if (which.isEmpty())
        return;
    qCInfo(lcDb).noquote() << which.size() << "saved reports of the" << db.role()
                           << "database stand on no bill while a bill of their reference and patient's name was made "
                              "more than"
                           << reference_bills::DaysToReport
                           << "days before them (an earlier upgrade may have taken them off it): the report list shows "
                              "them under REPORTS KEPT WITHOUT A BILL, found by their reference, and TAKE IT FOR BILL... "
                              "offers that bill:"
                           << which.join(QStringLiteral("; "));
}

} // namespace report_bill_numbers

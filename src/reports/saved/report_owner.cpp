#include "reports/saved/report_owner.h"

#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/reference_bills.h"
#include "data/schema.h"

#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace report_owner {

QString referenceSql(const Database &db, const QString &table)
{
    const schema::Table *found = schema::find(table);
    for (const schema::Column &column : found->columns)
        if (column.name == QLatin1String("REF_NO") && column.type == schema::Type::Text)
            return schema::leadingNumberSql(db, column.name);
    return QStringLiteral("REF_NO");
}

namespace {

QString andWithin(const Rows &within)
{
    return within.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + within.sql;
}

// The day of the owner's patient's next bill under the owner's reference,
// after the owner's bill: a deleted bill whose patient is not known counts
// as the patient's, as it may be. Nothing when there is none.
std::optional<QDate> patientsNextBillDay(Database &db, const Owner &owner)
{
    std::optional<QDate> next;
    for (const reference_bills::Bill &bill : reference_bills::read(db, owner.reference))
        if (bill.number != owner.billNumber && bill.day > owner.day && (!next || bill.day < *next)
            && (!bill.name || patient_names::same(*bill.name, owner.name)))
            next = bill.day;
    return next;
}

// The rows on no bill of the owner's reference over some days (a condition
// on REC_DT and the values it binds).
struct UntiedRows
{
    QString reference; // the reference as a number, in SQL
    QString days;
    QVariantList params; // the reference, then the days' values
    // Which of the rows on no bill count: all, or those no upgrade took off a bill.
    QString kept = QStringLiteral("BILL_NO IS NULL");

    // The names those rows hold (among the rows `within` names).
    QStringList names(Database &db, const QString &table, const Rows &within) const
    {
        QStringList found;
        db.eachRow(QStringLiteral("SELECT DISTINCT COALESCE(P_NAME, '') FROM %1 WHERE %2 AND %3 = ? AND %4%5")
                       .arg(table, kept, reference, days, andWithin(within)),
                   params + within.params, [&](const Database::Row &row) { found << row.value(0).toString(); });
        return found;
    }
    // Those of them that hold one of `names`.
    Rows named(const QStringList &names) const
    {
        QStringList marks;
        marks.fill(QStringLiteral("?"), names.size());
        QVariantList values = params;
        for (const QString &name : names)
            values << name;
        return {QStringLiteral("(%1 AND %2 = ? AND %3 AND COALESCE(P_NAME, '') IN (%4))")
                    .arg(kept, reference, days, marks.join(QStringLiteral(", "))),
                values};
    }
    Rows all() const { return {QStringLiteral("(%1 AND %2 = ? AND %3)").arg(kept, reference, days), params}; }
};

UntiedRows ofTheDay(const Database &db, const QString &table, const Owner &owner)
{
    return {referenceSql(db, table), QStringLiteral("REC_DT = ?"), {owner.reference, dates::toIso(owner.day)}};
}

// Of the names given, those of the owner's patient.
QStringList patientsNames(const QStringList &names, const Owner &owner)
{
    QStringList patients;
    for (const QString &name : names)
        if (patient_names::same(name, owner.name))
            patients << name;
    return patients;
}

// The rows on no bill of the bill's reference that name its patient, of
// any day from the bill's up to the last of the days to report, before the
// patient's next bill under that reference (whose report they are, if
// anyone's), that no upgrade took off a bill. Nothing when there are none.
std::optional<Rows> patientsUntiedRows(Database &db, const QString &table, const Owner &bill, const Rows &within)
{
    QDate end = bill.day.addDays(reference_bills::DaysToReport + 1);
    if (const std::optional<QDate> next = patientsNextBillDay(db, bill); next && *next < end)
        end = *next;
    const UntiedRows untied{referenceSql(db, table), QStringLiteral("REC_DT >= ? AND REC_DT < ?"),
                            {bill.reference, dates::toIso(bill.day), dates::toIso(end)},
                            QStringLiteral("BILL_NO IS NULL AND UNTIED_BILL_NO IS NULL")};
    const QStringList names = patientsNames(untied.names(db, table, within), bill);
    if (names.isEmpty())
        return std::nullopt;
    return untied.named(names);
}

// The latest of `bills` made on or before `day` that is stored and carries
// `name`; nothing when there is none.
std::optional<reference_bills::Bill> latestStored(const QList<reference_bills::Bill> &bills, const QDate &day,
                                                  const QString &name)
{
    std::optional<reference_bills::Bill> latest;
    for (const reference_bills::Bill &bill : bills)
        if (!bill.deleted && bill.day <= day && patient_names::same(*bill.name, name)
            && (!latest || bill.day > latest->day || (bill.day == latest->day && bill.number > latest->number)))
            latest = bill;
    return latest;
}

// The rows of a report on no bill, or under a bill no longer stored
// (deleted, whether or not its deletion is still kept), of a reference,
// dated from a day up to before another.
QString unclaimedRowsSql(const Database &db, const QString &table)
{
    return QStringLiteral("(%1 = ? AND REC_DT >= ? AND REC_DT < ? AND (BILL_NO IS NULL OR (NOT EXISTS (SELECT 1 FROM SALES s "
                          "WHERE s.BILL_NO = %2.BILL_NO) AND NOT EXISTS (SELECT 1 FROM DSALE t WHERE t.BILL_NO = "
                          "%2.BILL_NO))))")
        .arg(referenceSql(db, table), table);
}

// The owner's rows, as reportsOf() reads the reports they hold.
Rows ownersRows(Database &db, const QString &table, const Owner &owner, const Rows &within)
{
    if (!owner.hasBill()) {
        // The patient's report of the reference and day; where she has none,
        // the one other patient's kept there, which a save replaces only after
        // the question; never several others' at once.
        const UntiedRows untied = ofTheDay(db, table, owner);
        if (patient_names::key(owner.name).isEmpty())
            return untied.all();
        const QStringList names = untied.names(db, table, within);
        if (const QStringList patients = patientsNames(names, owner); !patients.isEmpty())
            return untied.named(patients);
        QSet<QString> others;
        for (const QString &name : names)
            others << patient_names::key(name);
        return others.size() <= 1 ? untied.all() : untied.named({owner.name});
    }
    const Rows tied{QStringLiteral("(BILL_NO = ?)"), {owner.billNumber}};
    const std::optional<Rows> untied = patientsUntiedRows(db, table, owner, within);
    if (!untied)
        return tied;
    return {QStringLiteral("(BILL_NO = ? OR %1)").arg(untied->sql), tied.params + untied->params};
}

// The latest first; the same order on every engine.
bool latestFirst(const Report &a, const Report &b)
{
    if (a.storedDay != b.storedDay)
        return a.storedDay > b.storedDay;
    if (a.name != b.name)
        return a.name < b.name;
    return a.number > b.number;
}

// The reports whose rows `where` (and `within`) name, the latest first.
QList<Report> reportsWhere(Database &db, const QString &table, const Rows &where, const Rows &within = {})
{
    QList<Report> reports;
    db.eachRow(QStringLiteral("SELECT REPORT_NO, MIN(BILL_NO), MIN(UNTIED_BILL_NO), MIN(%1), MIN(REC_DT), "
                              "MIN(COALESCE(P_NAME, '')) FROM %2 WHERE %3%4 GROUP BY REPORT_NO")
                   .arg(referenceSql(db, table), table, where.sql, andWithin(within)),
               where.params + within.params, [&](const Database::Row &row) {
                   const std::optional<QDate> day = dates::fromIso(row.value(4).toString().left(10));
                   reports << Report{row.value(0).toLongLong(),
                                     row.value(1).toLongLong(),
                                     row.isNull(2) ? std::nullopt : std::optional<qint64>(row.value(2).toLongLong()),
                                     row.value(3).toLongLong(),
                                     row.value(4).toString(),
                                     day.value_or(QDate()),
                                     row.value(5).toString()};
               });
    std::sort(reports.begin(), reports.end(), latestFirst);
    return reports;
}

} // namespace

QVariant Owner::storedBillNumber() const
{
    return hasBill() ? QVariant(billNumber) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<Owner> ofBill(const shown_bill::Identity &bill)
{
    const std::optional<qint64> reference = bill_numbering::referenceNumber(bill.reference);
    if (!reference)
        return std::nullopt;
    return Owner{*reference, bill.date, bill.number, bill.name};
}

Typed typedFor(Database &db, const TypedReport &report)
{
    Typed typed;
    typed.untied = Owner{report.reference, report.day, 0, report.name};
    QList<reference_bills::Bill> bills = reference_bills::read(
        db, report.reference, report.referencesPerDay ? std::optional<QDate>(report.day) : std::nullopt);
    // A bill made longer before the report than a laboratory takes to report names none of its reports.
    bills.removeIf([&](const reference_bills::Bill &bill) {
        return bill.day < report.day.addDays(-reference_bills::DaysToReport);
    });
    QList<reference_bills::Bill> patients;
    for (const reference_bills::Bill &bill : bills)
        if (bill.name && patient_names::same(*bill.name, report.name))
            patients << bill;
    const auto ownerOf = [&](const reference_bills::Bill &bill) {
        return Owner{report.reference, bill.day, bill.number, *bill.name};
    };
    if (patients.size() == 1) {
        typed.kind = Typed::Kind::PatientsBill;
        typed.bill = ownerOf(patients.first());
    } else if (patients.size() > 1) {
        typed.kind = Typed::Kind::SeveralBills;
    } else if (const UntiedRows kept = ofTheDay(db, report.table, typed.untied);
               !patientsNames(kept.names(db, report.table, report.within), typed.untied).isEmpty()) {
        typed.kind = Typed::Kind::NoBill;
    } else if (bills.size() == 1 && bills.first().name) {
        typed.kind = Typed::Kind::OtherPatientsBill;
        typed.bill = ownerOf(bills.first());
    }
    return typed;
}

Rows rowsOfReport(qint64 number)
{
    return {QStringLiteral("(REPORT_NO = ?)"), {number}};
}

std::optional<Report> reportNumbered(Database &db, const QString &table, qint64 number)
{
    const QList<Report> found = reportsWhere(db, table, rowsOfReport(number));
    return found.isEmpty() ? std::nullopt : std::optional<Report>(found.first());
}

QList<Report> reportsOf(Database &db, const QString &table, const Owner &owner, const Rows &within)
{
    return reportsWhere(db, table, ownersRows(db, table, owner, within), within);
}

QList<Report> unclaimedFor(Database &db, const QString &table, const Owner &bill, const Rows &within)
{
    if (!bill.hasBill())
        return {};
    QList<Report> takenOff = reportsWhere(
        db, table, {QStringLiteral("(BILL_NO IS NULL AND UNTIED_BILL_NO = ?)"), {bill.billNumber}}, within);
    const QDate end = bill.day.addDays(reference_bills::DaysToReport + 1);
    QList<Report> patients = reportsWhere(db, table,
                                          {unclaimedRowsSql(db, table),
                                           {bill.reference, dates::toIso(bill.day), dates::toIso(end)}},
                                          within);
    // Never a report of another name, however many parts of it the bill's patient's shares.
    patients.removeIf([&](const Report &report) {
        return report.untiedFrom == bill.billNumber || !report.day.isValid()
               || !patient_names::same(report.name, bill.name);
    });
    if (!patients.isEmpty()) {
        const QList<reference_bills::Bill> bills = reference_bills::read(db, bill.reference);
        const std::optional<QDate> nextBillDay = patientsNextBillDay(db, bill);
        patients.removeIf([&](const Report &report) {
            // One on no bill, left there by every upgrade, up to her next bill is read with the bill's (reportsOf).
            if (report.billNumber == 0 && !report.untiedFrom && (!nextBillDay || report.day < *nextBillDay))
                return true;
            const std::optional<reference_bills::Bill> owner = latestStored(bills, report.day, report.name);
            return !owner || owner->number != bill.billNumber;
        });
    }
    return takenOff + patients;
}

QList<BillChoice> billsToChoose(Database &db, const Report &report)
{
    QList<reference_bills::Bill> bills = reference_bills::read(db, report.reference);
    bills.removeIf([&](const reference_bills::Bill &bill) {
        return bill.deleted || (bill.day > report.day && bill.number != report.untiedFrom);
    });
    std::sort(bills.begin(), bills.end(), [](const reference_bills::Bill &a, const reference_bills::Bill &b) {
        return a.day != b.day ? a.day > b.day : a.number > b.number;
    });
    // The bill an upgrade took it off, then the bills of its days, then its patient's earlier ones.
    const auto rank = [&](const reference_bills::Bill &bill) {
        if (bill.number == report.untiedFrom)
            return 0;
        if (reference_bills::withinDaysToReport(bill.day, report.day))
            return 1;
        return patient_names::same(*bill.name, report.name) ? 2 : 3;
    };
    std::stable_sort(bills.begin(), bills.end(), [&](const auto &a, const auto &b) { return rank(a) < rank(b); });
    QList<BillChoice> choices;
    for (const reference_bills::Bill &bill : bills) {
        if (rank(bill) > 2)
            break;
        // As it stands now, the take checks it again.
        if (const std::optional<shown_bill::Identity> stored = shown_bill::stored(db, bill.number))
            choices << BillChoice{Owner{report.reference, bill.day, bill.number, *bill.name}, *stored, rank(bill) == 0};
    }
    return choices;
}

Taken claim(Database &db, const QString &table, const shown_bill::Identity &bill, const Report &report)
{
    // The writing transaction holds off every other take and save from the checks to the commit.
    Transaction change(db, Transaction::Mode::Writing);
    if (shown_bill::refusal(db, bill, shown_bill::Cancelled::Allowed))
        return {Taken::Kind::BillChanged, std::nullopt};
    const std::optional<Report> now = reportNumbered(db, table, report.number);
    if (!now || now->billNumber != report.billNumber)
        return {Taken::Kind::ReportMoved, now};
    db.run(QStringLiteral("UPDATE %1 SET BILL_NO = ?, UNTIED_BILL_NO = NULL WHERE REPORT_NO = ?").arg(table),
           {bill.number, report.number});
    change.commit();
    return {};
}

} // namespace report_owner

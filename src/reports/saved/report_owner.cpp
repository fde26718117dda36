#include "reports/saved/report_owner.h"

#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/reference_bills.h"
#include "data/schema.h"

#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace report_owner {

namespace {

// The reference of a table's row as a number: its column, or the number a
// text column begins with.
QString referenceSql(const Database &db, const QString &table)
{
    const schema::Table *found = schema::find(table);
    for (const schema::Column &column : found->columns)
        if (column.name == QLatin1String("REF_NO") && column.type == schema::Type::Text)
            return schema::leadingNumberSql(db, column.name);
    return QStringLiteral("REF_NO");
}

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

// The rows without a bill number of the owner's reference that name its
// patient: of its day, or with `fromDay` of any day from it up to the
// patient's next bill under that reference (whose report they are, if
// anyone's). Nothing when there are none.
std::optional<Rows> patientsUntiedRows(Database &db, const QString &table, const Owner &owner, const Rows &within,
                                       bool fromDay)
{
    const QString reference = referenceSql(db, table);
    QString days = fromDay ? QStringLiteral("REC_DT >= ?") : QStringLiteral("REC_DT = ?");
    QVariantList ofTheReference{owner.reference, dates::toIso(owner.day)};
    if (const std::optional<QDate> next = fromDay ? patientsNextBillDay(db, owner) : std::nullopt) {
        days += QStringLiteral(" AND REC_DT < ?");
        ofTheReference << dates::toIso(*next);
    }
    QStringList names;
    db.eachRow(QStringLiteral("SELECT DISTINCT COALESCE(P_NAME, '') FROM %1 WHERE BILL_NO IS NULL AND %2 = ? AND %3%4")
                   .arg(table, reference, days, andWithin(within)),
               ofTheReference + within.params, [&](const Database::Row &row) {
                   if (patient_names::same(row.value(0).toString(), owner.name))
                       names << row.value(0).toString();
               });
    if (names.isEmpty())
        return std::nullopt;
    QStringList marks;
    marks.fill(QStringLiteral("?"), names.size());
    QVariantList params = ofTheReference;
    for (const QString &name : names)
        params << name;
    return Rows{QStringLiteral("(BILL_NO IS NULL AND %1 = ? AND %2 AND COALESCE(P_NAME, '') IN (%3))")
                    .arg(reference, days, marks.join(QStringLiteral(", "))),
                params};
}

// The latest of `bills` made on or before `day` that are stored and, with
// `name`, carry it; nothing when there is none.
std::optional<reference_bills::Bill> latestStored(const QList<reference_bills::Bill> &bills, const QDate &day,
                                                  const std::optional<QString> &name)
{
    std::optional<reference_bills::Bill> latest;
    for (const reference_bills::Bill &bill : bills)
        if (!bill.deleted && bill.day <= day && (!name || patient_names::same(*bill.name, *name))
            && (!latest || bill.day > latest->day || (bill.day == latest->day && bill.number > latest->number)))
            latest = bill;
    return latest;
}

// The stored bills of `bills` made on or before `day` whose patients' names
// are nearest `name`: those that share the most parts with it; none where
// no bill's patient shares any part of it.
QList<qint64> nearestNamed(const QList<reference_bills::Bill> &bills, const QDate &day, const QString &name)
{
    QList<qint64> nearest;
    int most = 1;
    for (const reference_bills::Bill &bill : bills) {
        if (bill.deleted || bill.day > day)
            continue;
        const int shared = patient_names::sharedParts(*bill.name, name);
        if (shared > most)
            nearest.clear();
        if (shared >= most) {
            most = shared;
            nearest << bill.number;
        }
    }
    return nearest;
}

// How near a report's name is to the name of the bill it is offered on: its
// own patient's nearest of all, else by the parts they share.
int nearness(const QString &reportName, const QString &billName)
{
    return patient_names::same(reportName, billName) ? std::numeric_limits<int>::max()
                                                     : patient_names::sharedParts(reportName, billName);
}

// The rows of a report kept without a number, or under a bill no longer
// stored (deleted, whether or not its deletion is still kept), of a
// reference, dated on or after a day.
QString unclaimedRowsSql(const Database &db, const QString &table)
{
    return QStringLiteral("%1 = ? AND REC_DT >= ? AND (BILL_NO IS NULL OR (NOT EXISTS (SELECT 1 FROM SALES s WHERE "
                          "s.BILL_NO = %2.BILL_NO) AND NOT EXISTS (SELECT 1 FROM DSALE t WHERE t.BILL_NO = %2.BILL_NO)))")
        .arg(referenceSql(db, table), table);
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
    const QList<reference_bills::Bill> bills = reference_bills::read(
        db, report.reference, report.referencesPerDay ? std::optional<QDate>(report.day) : std::nullopt);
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
    } else if (patientsUntiedRows(db, report.table, typed.untied, report.within, false)) {
        typed.kind = Typed::Kind::NoBill;
    } else if (bills.size() == 1 && bills.first().name) {
        typed.kind = Typed::Kind::OtherPatientsBill;
        typed.bill = ownerOf(bills.first());
    }
    return typed;
}

Rows rowsOf(Database &db, const QString &table, const Owner &owner, const Rows &within)
{
    if (!owner.hasBill())
        return {QStringLiteral("(BILL_NO IS NULL AND %1 = ? AND REC_DT = ?)").arg(referenceSql(db, table)),
                {owner.reference, dates::toIso(owner.day)}};
    const Rows tied{QStringLiteral("(BILL_NO = ?)"), {owner.billNumber}};
    const std::optional<Rows> untied = patientsUntiedRows(db, table, owner, within, true);
    if (!untied)
        return tied;
    return {QStringLiteral("(BILL_NO = ? OR %1)").arg(untied->sql), tied.params + untied->params};
}

QList<Unclaimed> unclaimedFor(Database &db, const QString &table, const Owner &bill, const Rows &within)
{
    QList<Unclaimed> reports;
    if (!bill.hasBill())
        return reports;
    db.eachRow(QStringLiteral("SELECT DISTINCT BILL_NO, REC_DT, COALESCE(P_NAME, '') FROM %1 WHERE %2%3")
                   .arg(table, unclaimedRowsSql(db, table), andWithin(within)),
               QVariantList{bill.reference, dates::toIso(bill.day)} + within.params, [&](const Database::Row &row) {
                   const std::optional<QDate> day = dates::fromIso(row.value(1).toString().left(10));
                   if (!day)
                       return;
                   Unclaimed report{row.value(1).toString(), *day, row.value(2).toString(), std::nullopt};
                   if (!row.value(0).isNull())
                       report.deletedBill = row.value(0).toLongLong();
                   reports << report;
               });
    if (reports.isEmpty())
        return reports;
    const QList<reference_bills::Bill> bills = reference_bills::read(db, bill.reference);
    const std::optional<QDate> nextBillDay = patientsNextBillDay(db, bill);
    reports.removeIf([&](const Unclaimed &report) {
        const bool patients = patient_names::same(report.name, bill.name);
        // A report under a deleted bill of another name is that bill's; one
        // without a number of the bill's patient up to her next bill is read
        // with the bill's (rowsOf).
        if (report.deletedBill ? !patients : patients && (!nextBillDay || report.day < *nextBillDay))
            return true;
        if (const std::optional<reference_bills::Bill> owner = latestStored(bills, report.day, report.name))
            return owner->number != bill.billNumber;
        // A name no bill carries, corrected on its bill since: the bill of
        // the nearest name is the one it may be, never a stranger's.
        return patients || !nearestNamed(bills, report.day, report.name).contains(bill.billNumber);
    });
    // The nearest name first, then the latest; the same order on every engine.
    std::sort(reports.begin(), reports.end(), [&](const Unclaimed &a, const Unclaimed &b) {
        const int nearA = nearness(a.name, bill.name), nearB = nearness(b.name, bill.name);
        if (nearA != nearB)
            return nearA > nearB;
        if (a.storedDay != b.storedDay)
            return a.storedDay > b.storedDay;
        if (a.name != b.name)
            return a.name < b.name;
        return a.deletedBill < b.deletedBill;
    });
    return reports;
}

void claim(Database &db, const QString &table, const Owner &bill, const Unclaimed &report, const Rows &within)
{
    QVariantList params{bill.billNumber, bill.reference, report.storedDay};
    QString kept = QStringLiteral("BILL_NO IS NULL");
    if (report.deletedBill) {
        kept = QStringLiteral("BILL_NO = ?");
        params << *report.deletedBill;
    }
    params << report.name;
    db.run(QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE %2 = ? AND REC_DT = ? AND %3 AND COALESCE(P_NAME, '') = ?%4")
               .arg(table, referenceSql(db, table), kept, andWithin(within)),
           params + within.params);
}

} // namespace report_owner

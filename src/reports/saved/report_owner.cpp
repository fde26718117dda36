#include "reports/saved/report_owner.h"

#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/reference_bills.h"
#include "data/schema.h"

#include <QSqlRecord>
#include <QStringList>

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

} // namespace report_owner

#include "reports/saved/report_owner.h"

#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlRecord>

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
    return Owner{*reference, bill.date, bill.number};
}

Owner typedFor(Database &db, qint64 reference, const QDate &day)
{
    Owner owner{reference, day, 0};
    // A bill deleted while its report stays is kept as deleted, under its reference and day.
    const QString billReference = schema::leadingNumberSql(db, QStringLiteral("DREF"));
    const QList<QSqlRecord> bills =
        db.rows(QStringLiteral("SELECT BILL_NO FROM SALES WHERE BILL_DT = ? AND %1 = ? "
                               "UNION SELECT BILL_NO FROM DELETED_BILLS WHERE BILL_DT = ? AND %1 = ?")
                    .arg(billReference),
                {dates::toIso(day), reference, dates::toIso(day), reference});
    if (bills.size() == 1)
        owner.billNumber = bills.first().value(0).toLongLong();
    return owner;
}

Rows rowsOf(const Database &db, const QString &table, const Owner &owner)
{
    const QString untied = QStringLiteral("BILL_NO IS NULL AND %1 = ? AND REC_DT = ?").arg(referenceSql(db, table));
    const QVariantList byReference{owner.reference, dates::toIso(owner.day)};
    if (!owner.hasBill())
        return {QLatin1Char('(') + untied + QLatin1Char(')'), byReference};
    return {QStringLiteral("(BILL_NO = ? OR (%1))").arg(untied), QVariantList{owner.billNumber} + byReference};
}

} // namespace report_owner

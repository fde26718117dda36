#include "reports/saved/report_days.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"

namespace report_days {

Days ofBill(Database &db, qint64 reference, const QDate &billDay)
{
    const QString day = dates::toIso(billDay);
    const QVariant next = db.scalar(
        QStringLiteral("SELECT MIN(BILL_DT) FROM (SELECT MIN(BILL_DT) AS BILL_DT FROM SALES WHERE %1 = ? AND BILL_DT > ? "
                       "UNION ALL SELECT MIN(BILL_DT) FROM DELETED_BILLS WHERE %1 = ? AND BILL_DT > ?) BILLED")
            .arg(schema::leadingNumberSql(db, QStringLiteral("DREF"))),
        {reference, day, reference, day});
    Days days{billDay, {}};
    if (const std::optional<QDate> billedAgain = dates::fromIso(next.toString()))
        days.until = billedAgain->addDays(-1);
    return days;
}

std::optional<QDate> latestSaved(Database &db, const QString &table, const QString &keys, QVariantList values,
                                 const Days &days)
{
    QString sql = QStringLiteral("SELECT MAX(REC_DT) FROM %1 WHERE %2 AND REC_DT >= ?").arg(table, keys);
    values << dates::toIso(days.from);
    if (days.until.isValid()) {
        sql += QStringLiteral(" AND REC_DT <= ?");
        values << dates::toIso(days.until);
    }
    return dates::fromIso(db.scalar(sql, values).toString());
}

} // namespace report_days

#include "reports/general/general_report_bill.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"
#include "reports/saved/report_bill.h"

#include <QSqlRecord>

namespace general_report {

namespace {

std::optional<QString> textOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

BillLookup findBill(Database &db, const QString &testName, const QString &reference, const QDate &reportDate)
{
    BillLookup lookup;
    if (reference.trimmed().isEmpty())
        return lookup;
    lookup.kind = BillLookup::Kind::NotFound;
    const std::optional<qint64> number = report_bill::referenceNumber(reference);
    if (!number)
        return lookup;
    const QString select = QStringLiteral("SELECT WT_NAME, AGE, SEX, DR_NAME, BILL_DT FROM SALES WHERE %1 = ?"
                                          " AND %2 IN (SELECT T_CODE FROM TNMK WHERE TEST_NAME = ?)")
                               .arg(schema::leadingNumberSql(db, QStringLiteral("DREF")),
                                    schema::leadingNumberSql(db, QStringLiteral("T_CODE")));
    std::optional<QSqlRecord> row;
    if (reportDate.isValid())
        row = db.firstRow(select + QStringLiteral(" AND BILL_DT = ? ORDER BY BILL_NO DESC, SL"),
                          {*number, testName, dates::toIso(reportDate)});
    if (!row)
        row = db.firstRow(select + QStringLiteral(" ORDER BY BILL_DT DESC, BILL_NO DESC, SL"), {*number, testName});
    if (!row)
        return lookup;
    lookup.kind = BillLookup::Kind::Found;
    lookup.patient = {textOf(*row, "WT_NAME"), textOf(*row, "AGE"), textOf(*row, "SEX"), textOf(*row, "DR_NAME")};
    lookup.billDate = dates::fromIso(row->value(QStringLiteral("BILL_DT")).toString().left(10)).value_or(QDate());
    return lookup;
}

QString testNotFoundMessage()
{
    return QStringLiteral("TEST NOT FOUND FOR THIS ID");
}

} // namespace general_report

/*
 * Turns a typed reference, or a bill number handed over, into the patient, day and identity of the
 * bill line carrying one test. Guards on the reference come first, then one or two queries on
 * SALES, and the row found fills the lookup. The bill's identity is read last, by the number that
 * row gave.
 */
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
    // A Null must stay apart from an empty text, which toString() alone would merge.
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

BillLookup findBill(Database &db, const QString &testName, const QString &reference, const QDate &reportDay,
                    std::optional<qint64> billNumber)
{
    BillLookup lookup;
    if (reference.trimmed().isEmpty())
        return lookup;
    // Set before the reference is parsed, so both later early returns report NotFound; a number
    // handed over does not spare the reference this check.
    lookup.kind = BillLookup::Kind::NotFound;
    const std::optional<qint64> number = report_bill::referenceNumber(reference);
    if (!number)
        return lookup;
    const QString select = QStringLiteral("SELECT WT_NAME, AGE, SEX, DR_NAME, BILL_DT, BILL_NO, DREF, S_NAME FROM SALES WHERE "
                                          "%1 IN (SELECT T_CODE FROM TNMK WHERE TEST_NAME = ?)")
                               .arg(schema::leadingNumberSql(db, QStringLiteral("T_CODE")));
    const QString ofReference = QStringLiteral(" AND %1 = ?").arg(schema::leadingNumberSql(db, QStringLiteral("DREF")));
    const QString latestFirst = QStringLiteral(" ORDER BY BILL_DT DESC, BILL_NO DESC, SL");
    std::optional<QSqlRecord> row;
    if (billNumber)
        row = db.firstRow(select + QStringLiteral(" AND BILL_NO = ? ORDER BY SL"), {testName, *billNumber});
    else {
        // The bound is the next day, exclusive, so a BILL_DT with a time still counts: for 5
        // March, a bill of 5 March 14:30 is below 6 March.
        if (reportDay.isValid())
            row = db.firstRow(select + ofReference + QStringLiteral(" AND BILL_DT < ?") + latestFirst,
                              {testName, *number, dates::toIso(reportDay.addDays(1))});
        // Reached with no valid day or no bill up to it, so the bill taken may be later than the
        // day.
        if (!row)
            row = db.firstRow(select + ofReference + latestFirst, {testName, *number});
    }
    if (!row)
        return lookup;
    lookup.kind = BillLookup::Kind::Found;
    lookup.patient = {textOf(*row, "WT_NAME"), textOf(*row, "AGE"), textOf(*row, "SEX"), textOf(*row, "DR_NAME")};
    // Only the first ten characters, the date part, are read; an unreadable one leaves an invalid
    // QDate though the kind is Found.
    lookup.billDate = dates::fromIso(row->value(QStringLiteral("BILL_DT")).toString().left(10)).value_or(QDate());
    lookup.billNumber = row->value(QStringLiteral("BILL_NO")).toLongLong();
    lookup.shown = shown_bill::stored(db, lookup.billNumber, shown_bill::View::Tests);
    return lookup;
}

QString testNotFoundMessage()
{
    return QStringLiteral("TEST NOT FOUND FOR THIS ID");
}

} // namespace general_report

/*
 * Loads one bill from the SALES table by day and reference, and words two messages about bills.
 * The load sorts the rows in SQL, lets the first row decide whether the bill is cancelled, then
 * takes the header from that row and one line from each row. A bill number, due amount or line
 * number that cannot be read ends the load with a DbError, so no half-filled bill is returned.
 */
#include "reports/report_bill.h"

#include "common/blanks.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlRecord>
#include <cmath>

namespace report_bill {

namespace {

// The leading blank is part of the value: lineOf writes this form for "Single" in any letter case,
// and isSingle accepts it with or without the blank.
const QString Single = QStringLiteral(" Single");

QString textOf(const QSqlRecord &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

// A stored number to the nearest whole number; 0 when empty. A value that is
// no number stops the load rather than standing for one.
qint64 wholeNumberOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > 9e15)
        throw DbError(QStringLiteral("THE BILL HOLDS A NUMBER THAT CANNOT BE READ"),
                      QStringLiteral("SALES column %1 holds no number").arg(QLatin1String(column)));
    return numbers::roundHalfEven(number);
}

Header headerOf(const QSqlRecord &row)
{
    Header h;
    h.billNumber = wholeNumberOf(row, "BILL_NO");
    // Unlike an unreadable number, a date that cannot be read does not stop the load; it leaves a
    // null QDate.
    h.billDate = dates::fromIso(textOf(row, "BILL_DT")).value_or(QDate());
    h.time = textOf(row, "TIME");
    h.title = textOf(row, "S_NAME");
    h.name = textOf(row, "WT_NAME");
    h.age = textOf(row, "AGE");
    h.ageSex = textOf(row, "SEX");
    h.doctor = textOf(row, "DR_NAME");
    h.investigation = textOf(row, "DINV");
    h.card = textOf(row, "DUHID");
    h.mobile = blanks::withoutLeading(textOf(row, "DMBN"));
    h.dues = wholeNumberOf(row, "DUE_AMT");
    return h;
}

Line lineOf(const QSqlRecord &row)
{
    Line line;
    line.item = textOf(row, "ITEM");
    line.remark = textOf(row, "RPT_REM");
    line.testCode = textOf(row, "TS_CODE");
    line.testType = textOf(row, "TS_TYPE");
    if (line.testType.compare(QLatin1String("Single"), Qt::CaseInsensitive) == 0)
        line.testType = Single;
    line.lineCode = textOf(row, "T_CODE");
    line.groupLineCode = textOf(row, "GS_CODE");
    line.groupCode = textOf(row, "TEST_GROUP_CODE");
    line.lineNumber = wholeNumberOf(row, "DLINE");
    return line;
}

} // namespace

bool Line::isSingle() const
{
    return testType == Single || testType == QLatin1String("Single");
}

Outcome load(Database &db, const QDate &day, const QString &reference)
{
    Outcome outcome;
    if (!day.isValid())
        return outcome;
    // The order matters, since the first row supplies the header and the cancelled mark. Only the
    // sort expression is put into the SQL text; day and reference are bound as values.
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT BILL_NO, BILL_DT, TIME, S_NAME, WT_NAME, AGE, SEX, DR_NAME, DINV, DUHID, DMBN, DUE_AMT,"
                       " ITEM, RPT_REM, TS_CODE, TS_TYPE, T_CODE, GS_CODE, TEST_GROUP_CODE, DLINE"
                       " FROM SALES WHERE BILL_DT = ? AND DREF = ? ORDER BY TEST_GROUP_CODE, %1, SL")
            .arg(schema::leadingNumberSql(db, QStringLiteral("T_CODE"))),
        {dates::toIso(day), reference.trimmed()});
    if (rows.isEmpty())
        return outcome;
    // Blanks around the mark are ignored, but its capitals must match. A cancelled bill returns
    // without header or lines.
    if (textOf(rows.first(), "RPT_REM").trimmed() == QLatin1String("CANCELLED")) {
        outcome.kind = Outcome::Kind::Cancelled;
        return outcome;
    }
    outcome.kind = Outcome::Kind::Loaded;
    outcome.bill.header = headerOf(rows.first());
    for (const QSqlRecord &row : rows)
        outcome.bill.lines << lineOf(row);
    return outcome;
}

QString cancelledMessage()
{
    return QStringLiteral("THIS BILL IS CANCELLED , YOU CAN NOT PRINT REPORT");
}

QString patientMessage(const QString &name, const QString &reference)
{
    return QStringLiteral("Hi ") + name + QStringLiteral(" Your Final Pathology Report with Lab No./Ref. No. ")
           + reference + QStringLiteral("  is Ready Please Collect Your Report");
}

} // namespace report_bill

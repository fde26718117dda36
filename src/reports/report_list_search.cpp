#include "reports/report_list_search.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlRecord>

namespace report_list_search {

namespace {

const QString BillGroup = QStringLiteral("BILL DETAILS");
const QString ReportGroup = QStringLiteral("REPORT DETAILS");

// A key that a numeric column can equal: a whole number, blanks around it allowed.
std::optional<qint64> wholeNumber(const QString &key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The column a key is compared with, and the value it is compared as;
// nothing when no row can match.
struct Condition
{
    QString column;
    QVariant value;
};

Condition textCondition(const QString &column, const QString &key)
{
    return {column, key};
}

std::optional<Condition> numberCondition(const QString &column, const QString &key)
{
    if (const auto number = wholeNumber(key))
        return Condition{column, *number};
    return std::nullopt;
}

std::optional<Condition> billCondition(By by, const QString &key)
{
    switch (by) {
    case By::Reference: return textCondition(QStringLiteral("DREF"), key);
    case By::BillNumber: return numberCondition(QStringLiteral("BILL_NO"), key);
    case By::Name: return textCondition(QStringLiteral("WT_NAME"), key);
    case By::Mobile: return textCondition(QStringLiteral("DMBN"), key);
    }
    return std::nullopt;
}

std::optional<Condition> reportCondition(By by, const QString &key)
{
    switch (by) {
    case By::Reference: return numberCondition(QStringLiteral("REF_NO"), key);
    case By::BillNumber: return numberCondition(QStringLiteral("BILL_NO"), key);
    case By::Name: return textCondition(QStringLiteral("P_NAME"), key);
    case By::Mobile: return std::nullopt;
    }
    return std::nullopt;
}

// An empty text field shows as a single blank.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

QString dateOf(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral(" ");
    const auto date = dates::fromIso(value.toString());
    return date ? dates::toDisplay(*date) : value.toString();
}

QString numberOrEmpty(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// An amount as a single-precision number in the general format (150, 99.5); an empty one stays blank.
QString amountOf(const QVariant &value)
{
    return value.isNull() ? QString() : numbers::singleText(float(value.toDouble()));
}

QStringList groupHead(const QString &caption)
{
    QStringList line(Columns);
    line[2] = caption;
    return line;
}

// A listed line from a row read as reference, date, name, test, (description), user, time, bill number;
// reference, date and name only on the first line of its group.
QStringList listedLine(const QSqlRecord &row, bool first, const QString &reference, const QString &description)
{
    QStringList line(Columns);
    if (first) {
        line[0] = reference;
        line[1] = dateOf(row.value(1));
        line[2] = textOf(row.value(2));
    }
    line[3] = textOf(row.value(3));
    line[4] = description;
    line[5] = textOf(row.value(5));
    line[6] = textOf(row.value(6));
    line[7] = numberOrEmpty(row.value(7));
    return line;
}

void addBillLines(Database &db, const Condition &where, Result &result)
{
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT DREF, BILL_DT, WT_NAME, ITEM, AMOUNT, USER_NAME, TIME, BILL_NO FROM SALES "
                       "WHERE %1 = ? ORDER BY BILL_NO, SL")
            .arg(where.column),
        {where.value});
    if (rows.isEmpty()) {
        result.billNotFound = true;
        return;
    }
    result.lines << groupHead(BillGroup);
    const QString reference = rows.first().value(0).toString();
    for (qsizetype i = 0; i < rows.size(); ++i)
        result.lines << listedLine(rows.at(i), i == 0, reference, amountOf(rows.at(i).value(4)));
}

// One line per test: the first result line of each run of equal test codes,
// in the order of the codes' leading numbers. A line without a code, or with
// the code 0, is not listed.
void addReportLines(Database &db, const Condition &where, Result &result)
{
    const QString code = schema::leadingNumberSql(db, QStringLiteral("TS_CODE"));
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT REF_NO, REC_DT, P_NAME, PAD, INV, USER_NAME, TIME, BILL_NO, TS_CODE, %1 FROM PER_DT "
                       "WHERE %2 = ? ORDER BY %1, REC_DT, REF_NO, T_CODE")
            .arg(code, where.column),
        {where.value});
    if (rows.isEmpty())
        return;
    result.lines << groupHead(ReportGroup);
    bool first = true;
    qint64 previousCode = 0;
    for (const QSqlRecord &row : rows) {
        const QString reference = row.isNull(0) ? QStringLiteral("0") : QString::number(row.value(0).toLongLong());
        result.lastReference = reference;
        if (row.value(8).toString().isEmpty()) {
            previousCode = 0;
            continue;
        }
        const qint64 testCode = row.value(9).toLongLong();
        if (testCode == previousCode)
            continue;
        previousCode = testCode;
        result.lines << listedLine(row, first, reference, textOf(row.value(4)));
        first = false;
    }
}

} // namespace

Result find(Database &db, By by, const QString &key)
{
    Result result;
    if ((by == By::Reference || by == By::BillNumber) && !(numbers::numberOf(key) > 0))
        return result;
    if (const auto where = billCondition(by, key))
        addBillLines(db, *where, result);
    else
        result.billNotFound = true;
    if (const auto where = reportCondition(by, key))
        addReportLines(db, *where, result);
    return result;
}

} // namespace report_list_search

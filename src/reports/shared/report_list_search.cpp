#include "reports/shared/report_list_search.h"

#include "billing/bill/shown_bill.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>


namespace report_list_search {

namespace {

const QString BillGroup = QStringLiteral("BILL DETAILS");
const QString ReportGroup = QStringLiteral("REPORT DETAILS");
const QString KeptGroup = QStringLiteral("REPORTS KEPT WITHOUT A BILL");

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

QString numberOrEmpty(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// An amount as a single-precision number in the general format (150, 99.5); an empty one stays blank.
QString amountOf(const QVariant &value)
{
    return value.isNull() ? QString() : numbers::singleText(float(value.toDouble()));
}

void addGroupHead(Result &result, const QString &caption)
{
    QStringList line(Columns);
    line[2] = caption;
    result.lines << line;
    result.bills << std::nullopt;
}

std::optional<QDate> dayOf(const QVariant &value)
{
    return value.isNull() ? std::nullopt : dates::fromIso(value.toString());
}

// A listed line from a row read as reference, date, name, test, (description),
// user, time, bill number. Its bill is dated `billDay` when that is known,
// else as the line is.
void addLine(Result &result, const Database::Row &row, const QString &reference, const QString &description,
             const std::optional<QDate> &billDay = std::nullopt)
{
    const QVariant stored = row.value(1);
    const std::optional<QDate> day = dayOf(stored);
    QStringList line(Columns);
    line[0] = reference;
    line[1] = stored.isNull() ? QStringLiteral(" ") : day ? dates::toDisplay(*day) : stored.toString();
    line[2] = textOf(row.value(2));
    line[3] = textOf(row.value(3));
    line[4] = description;
    line[5] = textOf(row.value(5));
    line[6] = textOf(row.value(6));
    line[7] = numberOrEmpty(row.value(7));
    result.lines << line;
    result.bills << Bill{billDay ? *billDay : day.value_or(QDate()), row.value(7).toLongLong()};
}

// The bill of a line read as reference, date and name, as the line names
// it; nothing when the line carries no bill date, as shown_bill::stored has it.
std::optional<StoredBill> storedBill(const Database::Row &line)
{
    const std::optional<QDate> day = dayOf(line.value(1));
    if (!day || !day->isValid())
        return std::nullopt;
    return StoredBill{line.value(0).toString(), *day, line.value(2).toString()};
}

// Keeps bill `number` as `line` names it, unless the bill is kept already.
void keepBill(QHash<qint64, std::optional<StoredBill>> &stored, qint64 number, const Database::Row &line)
{
    if (!stored.contains(number))
        stored.insert(number, storedBill(line));
}

// The bill lines `where` matches, each bill kept as they name it: a bill
// carries its reference, date and patient on every line.
void addBillLines(Database &db, const Condition &where, Result &result)
{
    bool found = false;
    db.eachRow(QStringLiteral("SELECT DREF, BILL_DT, WT_NAME, ITEM, AMOUNT, USER_NAME, TIME, BILL_NO FROM SALES "
                              "WHERE %1 = ? ORDER BY BILL_NO, SL")
                   .arg(where.column),
               {where.value}, [&](const Database::Row &row) {
                   if (!found)
                       addGroupHead(result, BillGroup);
                   found = true;
                   addLine(result, row, row.value(0).toString(), amountOf(row.value(4)));
                   keepBill(result.stored, result.bills.last()->number, row);
               });
    result.billNotFound = !found;
}

// The bills of listed saved results that no listed bill line shows (the
// key does not find the bill's lines, or the results outlived their bill),
// kept as their first lines name them: read in one statement for all of
// them, and only when there are any.
void keepBillsOfResultsAlone(Database &db, const std::optional<Condition> &billWhere, const Condition &reportWhere,
                             Result &result)
{
    const bool any = std::any_of(result.bills.cbegin(), result.bills.cend(), [&](const std::optional<Bill> &bill) {
        return bill && !result.stored.contains(bill->number);
    });
    if (!any)
        return;
    QString bills = QStringLiteral("SELECT BILL_NO FROM PER_DT WHERE %1 = ?").arg(reportWhere.column);
    QVariantList values{reportWhere.value};
    if (billWhere) {
        bills += QStringLiteral(" EXCEPT SELECT BILL_NO FROM SALES WHERE %1 = ?").arg(billWhere->column);
        values << billWhere->value;
    }
    db.eachRow(QStringLiteral("SELECT DREF, BILL_DT, WT_NAME, BILL_NO FROM SALES WHERE BILL_NO IN (%1) ORDER BY BILL_NO, SL")
                   .arg(bills),
               values, [&](const Database::Row &row) { keepBill(result.stored, row.value(3).toLongLong(), row); });
}

// One line per test of each saved report (the rows of one bill, reference
// and day): the first result line of each run of equal test codes, in the
// order of the codes' leading numbers, under its test's name: the test
// definitions' name for its code (the report stores the test loaded last
// with every line), else what the line stores. A line without a code, or
// with the code 0 at the start of a report, is not listed.
void addReportLines(Database &db, const Condition &where, Result &result)
{
    const QString code = schema::leadingNumberSql(db, QStringLiteral("p.TS_CODE"));
    bool found = false;
    std::optional<QStringList> report; // the bill, day and reference of the report being read
    qint64 previousCode = 0;
    db.eachRow(
        QStringLiteral("SELECT p.REF_NO, p.REC_DT, p.P_NAME, p.PAD, p.INV, p.USER_NAME, p.TIME, p.BILL_NO, p.TS_CODE, "
                       "%1, d.BILL_DT, (SELECT MIN(t.TEST_NAME) FROM TSDT t WHERE t.TS_CODE = p.TS_CODE) "
                       "FROM PER_DT p LEFT JOIN DSALE d ON d.BILL_NO = p.BILL_NO "
                       "WHERE p.%2 = ? ORDER BY p.BILL_NO, p.REC_DT, p.REF_NO, %1, p.T_CODE")
            .arg(code, where.column),
        {where.value}, [&](const Database::Row &row) {
            if (!found)
                addGroupHead(result, ReportGroup);
            found = true;
            const QString reference = row.isNull(0) ? QStringLiteral("0") : QString::number(row.value(0).toLongLong());
            result.lastReference = reference;
            const QStringList thisReport{row.value(7).toString(), row.value(1).toString(), reference};
            if (report != thisReport) {
                report = thisReport;
                previousCode = 0;
            }
            if (row.value(8).toString().isEmpty()) {
                previousCode = 0;
                return;
            }
            const qint64 testCode = row.value(9).toLongLong();
            if (testCode == previousCode)
                return;
            previousCode = testCode;
            addLine(result, row, reference, textOf(row.value(4)), dayOf(row.value(10)));
            result.lines.last()[3] = textOf(row.isNull(11) ? row.value(3) : row.value(11));
        });
}

// One line per report kept apart that the key finds: its reference, day,
// name, test, investigation and who saved it when; no bill.
void addKeptLines(Database &db, By by, const QString &key, Result &result)
{
    const std::optional<qint64> reference = wholeNumber(key);
    QList<kept_reports::Report> found;
    if (by == By::Reference && reference)
        found = kept_reports::find(db, kept_reports::By::Reference, *reference);
    else if (by == By::Name)
        found = kept_reports::find(db, kept_reports::By::Name, key);
    if (found.isEmpty())
        return;
    addGroupHead(result, KeptGroup);
    const auto shown = [](const QString &text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    for (const kept_reports::Report &report : found) {
        result.kept.insert(result.lines.size(), report);
        result.lines << QStringList{QString::number(report.saved.reference), dates::toDisplay(report.saved.day),
                                    shown(report.saved.name),  shown(report.testName),
                                    shown(report.investigation), shown(report.user),
                                    shown(report.time),  QString()};
        result.bills << std::nullopt;
    }
}

} // namespace

std::optional<BillPatient> patientOf(Database &db, const Bill &bill)
{
    const std::optional<QSqlRecord> row =
        db.firstRow(QStringLiteral("SELECT DREF, S_NAME, WT_NAME, AGE, SEX, DR_NAME FROM SALES WHERE BILL_NO = ? "
                                   "AND BILL_DT = ? ORDER BY SL"),
                    {bill.number, dates::toIso(bill.date)});
    if (!row)
        return std::nullopt;
    return BillPatient{row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                       row->value(3).toString(), row->value(4).toString(), row->value(5).toString()};
}

std::optional<QString> lineRefusal(Database &db, const Bill &bill, const std::optional<StoredBill> &listed)
{
    const std::optional<shown_bill::Identity> now = listed ? shown_bill::stored(db, bill.number) : std::nullopt;
    if (!now)
        return BillNotFound;
    if (now->reference != listed->reference || now->date != listed->date || now->name != listed->name)
        return ChangedSinceListed;
    return std::nullopt;
}

Result find(Database &db, By by, const QString &key)
{
    Result result;
    if ((by == By::Reference || by == By::BillNumber) && !(numbers::numberOf(key) > 0))
        return result;
    const std::optional<Condition> billWhere = billCondition(by, key);
    const std::optional<Condition> reportWhere = reportCondition(by, key);
    if (billWhere)
        addBillLines(db, *billWhere, result);
    else
        result.billNotFound = true;
    if (reportWhere) {
        addReportLines(db, *reportWhere, result);
        keepBillsOfResultsAlone(db, billWhere, *reportWhere, result);
    }
    addKeptLines(db, by, key, result);
    return result;
}

} // namespace report_list_search

#include "reports/saved/report_bill.h"

#include "common/blanks.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace report_bill {

namespace {

const QString Single = QStringLiteral(" Single");

// The columns read of each SALES line, in this order.
enum Column {
    BillNo,
    BillDate,
    Time,
    Title,
    Name,
    Age,
    AgeSex,
    Doctor,
    Investigation,
    Card,
    Mobile,
    Dues,
    Item,
    Remark,
    TestCode,
    TestType,
    LineCode,
    GroupLineCode,
    GroupCode,
    LineNumber,
    Place, // SL: with the columns above, the window's view of the bill
    ComparedTestCode // on a server, TS_CODE as it compares it without letter case
};
const char *const ColumnNames[] = {"BILL_NO", "BILL_DT", "TIME",   "S_NAME",  "WT_NAME",         "AGE",   "SEX",
                                   "DR_NAME", "DINV",    "DUHID",  "DMBN",    "DUE_AMT",         "ITEM",  "RPT_REM",
                                   "TS_CODE", "TS_TYPE", "T_CODE", "GS_CODE", "TEST_GROUP_CODE", "DLINE", "SL"};

QStringList columnNames()
{
    QStringList names;
    for (const char *name : ColumnNames)
        names << QLatin1String(name);
    return names;
}

QString statementFor(Engine engine)
{
    QString columns = columnNames().join(QStringLiteral(", "));
    if (engine != Engine::Sqlite)
        columns += QStringLiteral(", LOWER(CAST(TS_CODE AS TEXT))");
    return QStringLiteral("SELECT %1 FROM SALES WHERE BILL_DT = ? AND DREF = ? ORDER BY TEST_GROUP_CODE, %2, SL")
        .arg(columns, schema::leadingNumberSql(engine, QStringLiteral("T_CODE")));
}

// Where the bill's read holds the window's view of it: found once.
const shown_bill::Taking &viewOfTheRead()
{
    static const shown_bill::Taking taking(shown_bill::View::Report, columnNames());
    return taking;
}

// The statement reading a bill's lines, made once for each engine.
const QString &billStatement(Engine engine)
{
    static const QString sqlite = statementFor(Engine::Sqlite);
    static const QString postgres = statementFor(Engine::Postgres);
    return engine == Engine::Sqlite ? sqlite : postgres;
}

constexpr int ColumnCount = ComparedTestCode + 1;

// The columns the read of an engine holds: SQLite, whose saved read compares
// the codes itself, goes without the compared code.
int columnsOf(Engine engine)
{
    return engine == Engine::Sqlite ? ComparedTestCode : ColumnCount;
}

// A line of the read, each column read once however many take it: the
// line, the header and the window's view of the bill.
class ReadLine
{
public:
    // `columns`: the columns the read holds.
    ReadLine(const Database::Row &row, int columns) : m_row(row), m_columns(columns) {}
    // The value of `column`; none for a column the read does not hold.
    const QVariant &value(int column) const
    {
        static const QVariant none;
        if (column < 0 || column >= m_columns)
            return none;
        std::optional<QVariant> &read = m_values[size_t(column)];
        if (!read)
            read = m_row.value(column);
        return *read;
    }

private:
    const Database::Row &m_row;
    int m_columns;
    mutable std::array<std::optional<QVariant>, ColumnCount> m_values;
};

QString textOf(const ReadLine &row, Column column)
{
    return row.value(column).toString();
}

// A stored number to the nearest whole number; 0 when empty. A value that is
// no number stops the load rather than standing for one.
qint64 wholeNumberOf(const ReadLine &row, Column column)
{
    const QVariant &value = row.value(column);
    if (value.isNull())
        return 0;
    // A whole number as stored is taken as it is, without reading it as a text.
    if (value.typeId() == QMetaType::LongLong) {
        const qint64 whole = value.toLongLong();
        if (whole >= -qint64(9e15) && whole <= qint64(9e15))
            return whole;
    } else if (value.typeId() != QMetaType::Double && value.toString().trimmed().isEmpty()) {
        return 0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > 9e15)
        throw DbError(QStringLiteral("THE BILL HOLDS A NUMBER THAT CANNOT BE READ"),
                      QStringLiteral("SALES column %1 holds no number").arg(QLatin1String(ColumnNames[column])));
    return numbers::roundHalfEven(number);
}

Header headerOf(const ReadLine &row)
{
    Header h;
    h.billNumber = wholeNumberOf(row, BillNo);
    h.billDate = dates::fromIso(textOf(row, BillDate)).value_or(QDate());
    h.time = textOf(row, Time);
    h.title = textOf(row, Title);
    h.name = textOf(row, Name);
    h.age = textOf(row, Age);
    h.ageSex = textOf(row, AgeSex);
    h.doctor = textOf(row, Doctor);
    h.investigation = textOf(row, Investigation);
    h.card = textOf(row, Card);
    h.mobile = blanks::withoutLeading(textOf(row, Mobile));
    h.dues = wholeNumberOf(row, Dues);
    return h;
}

Line lineOf(const ReadLine &row)
{
    Line line;
    line.item = textOf(row, Item);
    line.remark = textOf(row, Remark);
    line.testCode = textOf(row, TestCode);
    line.comparedTestCode = textOf(row, ComparedTestCode);
    line.testType = textOf(row, TestType);
    if (line.testType.compare(QLatin1String("Single"), Qt::CaseInsensitive) == 0)
        line.testType = Single;
    line.lineCode = textOf(row, LineCode);
    line.groupLineCode = textOf(row, GroupLineCode);
    line.groupCode = textOf(row, GroupCode);
    line.lineNumber = wholeNumberOf(row, LineNumber);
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
    // The first line tells a cancelled bill, and gives the header of one that is not.
    std::optional<bool> cancelled;
    shown_bill::Taking view = viewOfTheRead();
    db.eachRow(billStatement(db.engine()), {dates::toIso(day), reference.trimmed()}, [&](const Database::Row &read) {
        const ReadLine row(read, columnsOf(db.engine()));
        if (!cancelled) {
            cancelled = textOf(row, Remark).trimmed() == QLatin1String("CANCELLED");
            if (!*cancelled)
                outcome.bill.header = headerOf(row);
        }
        if (!*cancelled) {
            outcome.bill.lines << lineOf(row);
            view.add([&](int column) { return row.value(column); });
        }
    });
    if (cancelled)
        outcome.kind = *cancelled ? Outcome::Kind::Cancelled : Outcome::Kind::Loaded;
    outcome.bill.contents = view.contents();
    return outcome;
}

bool sameTests(const QList<Line> &a, const QList<Line> &b)
{
    auto test = [](const Line &line) {
        return std::tie(line.testCode, line.testType, line.lineCode, line.groupLineCode, line.groupCode,
                        line.lineNumber);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const Line &x, const Line &y) { return test(x) == test(y); });
}

shown_bill::Identity shownBill(const Bill &bill, const QString &reference)
{
    const Header &header = bill.header;
    // The bill was found by its reference as stored.
    return {header.billNumber, reference.trimmed(), header.billDate, header.name,
            header.title,      header.age,          header.ageSex,   bill.contents};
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

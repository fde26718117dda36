#include "billing/bill/bill_numbering.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <iterator>

namespace bill_numbering {

namespace {

// A statement's text on each engine, built once per call site.
template <typename Build>
const QString &onEngine(const Database &db, Build build)
{
    static const QString texts[] = {build(Engine::Sqlite), build(Engine::Postgres)};
    return texts[db.engine() == Engine::Postgres ? 1 : 0];
}

// Every column that carries a bill's number: the bill's lines and totals, and
// the rows that stay when those go (a purge, a delete): dues receipts, saved
// reports and their notes, the totals kept beside DSALE and the marks of
// cancelled bills. A new bill never takes a number one of them carries, so
// that none of those rows is ever taken for the new bill's.
struct Carrier
{
    const char *table;
    const char *column;
};
constexpr Carrier Carriers[]{{"SALES", "BILL_NO"},    {"DSALE", "BILL_NO"},    {"RECEIVE", "DREC_NO"},
                             {"PER_DT", "BILL_NO"},   {"DNOTE_PER", "BILL_NO"}, {"dueS_rec", "BILL_NO"},
                             {"CANCELLED_BILLS", "BILL_NO"}};
constexpr int CarrierCount = int(std::size(Carriers));

// The highest number of each carrier, a column each.
QString highestNumbers()
{
    QStringList columns;
    for (const Carrier &c : Carriers)
        columns << QStringLiteral("(SELECT MAX(%1) FROM %2)").arg(QLatin1String(c.column), QLatin1String(c.table));
    return columns.join(QStringLiteral(", "));
}

// The highest of the first CarrierCount columns of `row`, plus one.
qint64 nextNumberOf(const QSqlRecord &row)
{
    qint64 highest = 0;
    for (int column = 0; column < CarrierCount; ++column)
        highest = qMax(highest, row.value(column).toLongLong());
    return highest + 1;
}

QString highestReference(Engine engine, const QString &table, bool perDay)
{
    return QStringLiteral("(SELECT MAX(%1) FROM %2%3)")
        .arg(schema::leadingNumberSql(engine, QStringLiteral("DREF")), table,
             perDay ? QStringLiteral(" WHERE BILL_DT = ?") : QString());
}

QString nextNumbersSql(Engine engine, bool perDay)
{
    return QStringLiteral("SELECT %1, %2, %3")
        .arg(highestNumbers(), highestReference(engine, QStringLiteral("SALES"), perDay),
             highestReference(engine, QStringLiteral("DSALE"), perDay));
}

// Whether a carrier holds a number, unless it is the number of the bill let
// pass. Parameters: the number, the bill let pass; once for each carrier.
QString numberCarriedSql()
{
    QStringList carried;
    for (const Carrier &c : Carriers)
        carried << QStringLiteral("EXISTS (SELECT 1 FROM %2 WHERE %1 = ? AND %1 <> ?)")
                       .arg(QLatin1String(c.column), QLatin1String(c.table));
    return QLatin1Char('(') + carried.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
const QString NumberCarried = numberCarriedSql();

QVariantList numberParams(qint64 number, qint64 except)
{
    QVariantList params;
    for (int i = 0; i < CarrierCount; ++i)
        params << number << except;
    return params;
}

// Parameters: the reference, its day when `onDay`, the bill let pass; twice.
QString referenceCarried(bool onDay)
{
    const QString day = onDay ? QStringLiteral(" AND BILL_DT = ?") : QString();
    return QStringLiteral("(EXISTS (SELECT 1 FROM SALES WHERE DREF = ?%1 AND BILL_NO <> ?) "
                          "OR EXISTS (SELECT 1 FROM DSALE WHERE DREF = ?%1 AND BILL_NO <> ?))")
        .arg(day);
}

QVariantList referenceParams(const QString &reference, const std::optional<QDate> &day, qint64 except)
{
    const QVariantList once = day ? QVariantList{reference, dates::toIso(*day), except} : QVariantList{reference, except};
    return once + once;
}

} // namespace

Next nextNumbers(Database &db, bool perDay, const std::optional<QDate> &billDate)
{
    const bool onDay = perDay && billDate;
    const QString &sql = onDay ? onEngine(db, [](Engine e) { return nextNumbersSql(e, true); })
                               : onEngine(db, [](Engine e) { return nextNumbersSql(e, false); });
    const QString day = onDay ? dates::toIso(*billDate) : QString();
    const QSqlRecord row = *db.firstRow(sql, onDay ? QVariantList{day, day} : QVariantList{});
    Next next;
    next.billNumber = nextNumberOf(row);
    if (!perDay || billDate)
        next.reference = qMax(row.value(CarrierCount).toLongLong(), row.value(CarrierCount + 1).toLongLong()) + 1;
    return next;
}

qint64 nextBillNumber(Database &db)
{
    static const QString sql = QStringLiteral("SELECT %1").arg(highestNumbers());
    return nextNumberOf(*db.firstRow(sql));
}

qint64 nextReference(Database &db, bool perDay, const std::optional<QDate> &billDate)
{
    return nextNumbers(db, perDay, billDate).reference;
}

Taken taken(Database &db, qint64 number, const QString &reference, const std::optional<QDate> &day, qint64 except)
{
    static const QString onDay = QStringLiteral("SELECT %1, %2").arg(NumberCarried, referenceCarried(true));
    static const QString anyDay = QStringLiteral("SELECT %1, %2").arg(NumberCarried, referenceCarried(false));
    const QSqlRecord row =
        *db.firstRow(day ? onDay : anyDay, numberParams(number, except) + referenceParams(reference, day, except));
    return {row.value(0).toBool(), row.value(1).toBool()};
}

Condition numbersFree(qint64 number, const QString &reference, const QDate &day, qint64 except)
{
    static const QString sql = QStringLiteral("NOT %1 AND NOT %2").arg(NumberCarried, referenceCarried(true));
    return {sql, numberParams(number, except) + referenceParams(reference, day, except)};
}

bool referenceTaken(Database &db, const QString &reference, const std::optional<QDate> &day, qint64 except)
{
    static const QString onDay = QStringLiteral("SELECT %1").arg(referenceCarried(true));
    static const QString anyDay = QStringLiteral("SELECT %1").arg(referenceCarried(false));
    return db.scalar(day ? onDay : anyDay, referenceParams(reference, day, except)).toBool();
}

std::optional<qint64> referenceNumber(const QString &text)
{
    const double number = numbers::numberOf(text);
    if (!(number >= 1.0) || number > 9e15)
        return std::nullopt;
    return qint64(number);
}

std::optional<QString> referenceRefusal(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("REF NO SHOULD NOT EMPTY");
    constexpr qsizetype MostDigits = 15;
    const bool digitsAlone = text.size() <= MostDigits
                             && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsAlone || text.toLongLong() < 1)
        return QStringLiteral("REF NO SHOULD BE A NUMBER");
    return std::nullopt;
}

} // namespace bill_numbering

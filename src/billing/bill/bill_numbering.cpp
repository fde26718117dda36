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
// reports (laboratory, histopathology, general) and their notes, the bill
// an upgrade took a histopathology or general report off, the totals kept
// beside DSALE, the marks of cancelled bills and the deleted bills. A new
// bill never takes a number one of them carries, so that none of those rows
// is ever taken for the new bill's.
struct Carrier
{
    const char *table;
    const char *column;
};
constexpr Carrier Carriers[]{{"SALES", "BILL_NO"},          {"DSALE", "BILL_NO"},          {"RECEIVE", "DREC_NO"},
                             {"PER_DT", "BILL_NO"},         {"DNOTE_PER", "BILL_NO"},      {"PERH_DT", "BILL_NO"},
                             {"PERG_DT", "BILL_NO"},        {"PERH_DT", "UNTIED_BILL_NO"}, {"PERG_DT", "UNTIED_BILL_NO"},
                             {"dueS_rec", "BILL_NO"},       {"CANCELLED_BILLS", "BILL_NO"}, {"DELETED_BILLS", "BILL_NO"}};
constexpr int CarrierCount = int(std::size(Carriers));

// The rows that carry a reference on a day besides the stored bills, by the
// number it begins with: the deleted bills, and the saved histopathology and
// general reports without a bill number, which are read back by their
// reference and day (report_owner): a new bill under theirs would take them
// for its own. A report saved with its bill's number is read by that alone.
struct ReferenceCarrier
{
    const char *table;
    const char *reference;
    const char *day;
    bool text;          // the reference is stored as text
    const char *untied; // the rows that count, besides the reference and day
};
constexpr ReferenceCarrier DeletedBills{"DELETED_BILLS", "DREF", "BILL_DT", true, ""};
// The tables of bills, stored and deleted, whose highest reference the next one follows.
constexpr const char *BilledTables[]{"SALES", "DSALE", DeletedBills.table};
constexpr ReferenceCarrier SavedReports[]{{"PERH_DT", "REF_NO", "REC_DT", false, " AND BILL_NO IS NULL"},
                                          {"PERG_DT", "REF_NO", "REC_DT", true, " AND BILL_NO IS NULL"}};

QString numberSql(Engine engine, const ReferenceCarrier &c)
{
    const QString column = QLatin1String(c.reference);
    return c.text ? schema::leadingNumberSql(engine, column) : column;
}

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
    return QStringLiteral("COALESCE((SELECT MAX(%1) FROM %2%3), 0)")
        .arg(schema::leadingNumberSql(engine, QStringLiteral("DREF")), table,
             perDay ? QStringLiteral(" WHERE BILL_DT = ?") : QString());
}

// The bill numbers, then the next reference: the lowest number above the
// highest reference of the stored and deleted bills that no saved report
// carries, each of the day when `perDay`. Parameters: the day, once for each
// table of bills and of saved reports when `perDay`.
QString nextNumbersSql(Engine engine, bool perDay)
{
    QStringList billed;
    for (const char *table : BilledTables)
        billed << highestReference(engine, QLatin1String(table), perDay);
    QStringList reported;
    for (const ReferenceCarrier &c : SavedReports)
        reported << QStringLiteral("SELECT %1 AS r FROM %2 WHERE %1 > (SELECT n FROM billed)%3%4")
                        .arg(numberSql(engine, c), QLatin1String(c.table),
                             perDay ? QStringLiteral(" AND %1 = ?").arg(QLatin1String(c.day)) : QString(),
                             QLatin1String(c.untied));
    return QStringLiteral("WITH billed AS (SELECT %1(%2) AS n), reported AS (%3) "
                          "SELECT %4, (SELECT MIN(c.n) FROM (SELECT n + 1 AS n FROM billed UNION SELECT r + 1 FROM "
                          "reported) c WHERE c.n NOT IN (SELECT r FROM reported))")
        .arg(engine == Engine::Postgres ? QStringLiteral("GREATEST") : QStringLiteral("MAX"),
             billed.join(QStringLiteral(", ")), reported.join(QStringLiteral(" UNION ")), highestNumbers());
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

QString carriedSql(Engine engine, const ReferenceCarrier &c, bool onDay)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = ?%3%4)")
        .arg(QLatin1String(c.table), numberSql(engine, c),
             onDay ? QStringLiteral(" AND %1 = ?").arg(QLatin1String(c.day)) : QString(), QLatin1String(c.untied));
}

// Whether a bill other than the one let pass carries the reference (on the
// day when `onDay`), or a deleted bill; for a new bill (none let pass) also a
// saved report. Parameters: referenceParams().
QString referenceCarriedSql(Engine engine, bool onDay)
{
    const QString day = onDay ? QStringLiteral(" AND BILL_DT = ?") : QString();
    QStringList reported;
    for (const ReferenceCarrier &c : SavedReports)
        reported << carriedSql(engine, c, onDay);
    return QStringLiteral("(EXISTS (SELECT 1 FROM SALES WHERE DREF = ?%1 AND BILL_NO <> ?) "
                          "OR EXISTS (SELECT 1 FROM DSALE WHERE DREF = ?%1 AND BILL_NO <> ?) OR %2 "
                          "OR (? = 0 AND (%3)))")
        .arg(day, carriedSql(engine, DeletedBills, onDay), reported.join(QStringLiteral(" OR ")));
}

// The statement `build` makes of the reference condition on each engine, on
// a day or on any.
template <typename Build>
const QString &referenceStatement(const Database &db, bool onDay, Build build)
{
    static const QString texts[] = {build(referenceCarriedSql(Engine::Sqlite, false)),
                                    build(referenceCarriedSql(Engine::Postgres, false)),
                                    build(referenceCarriedSql(Engine::Sqlite, true)),
                                    build(referenceCarriedSql(Engine::Postgres, true))};
    return texts[(onDay ? 2 : 0) + (db.engine() == Engine::Postgres ? 1 : 0)];
}

QVariantList referenceParams(const QString &reference, const std::optional<QDate> &day, qint64 except)
{
    const QVariantList onDay = day ? QVariantList{dates::toIso(*day)} : QVariantList{};
    const std::optional<qint64> number = referenceNumber(reference);
    const QVariantList byNumber =
        QVariantList{number ? QVariant(*number) : QVariant(QMetaType::fromType<qint64>())} + onDay;
    const QVariantList bill = QVariantList{reference} + onDay + QVariantList{except};
    QVariantList params = bill + bill + byNumber + QVariantList{except};
    for (qsizetype k = 0; k < qsizetype(std::size(SavedReports)); ++k)
        params += byNumber;
    return params;
}

} // namespace

Next nextNumbers(Database &db, bool perDay, const std::optional<QDate> &billDate)
{
    const bool onDay = perDay && billDate;
    const QString &sql = onDay ? onEngine(db, [](Engine e) { return nextNumbersSql(e, true); })
                               : onEngine(db, [](Engine e) { return nextNumbersSql(e, false); });
    QVariantList params;
    if (onDay)
        for (size_t k = 0; k < std::size(BilledTables) + std::size(SavedReports); ++k)
            params << dates::toIso(*billDate);
    const QSqlRecord row = *db.firstRow(sql, params);
    Next next;
    next.billNumber = nextNumberOf(row);
    if (!perDay || billDate)
        next.reference = row.value(CarrierCount).toLongLong();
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
    const QString &sql = referenceStatement(db, day.has_value(), [](const QString &carried) {
        return QStringLiteral("SELECT %1, %2").arg(NumberCarried, carried);
    });
    const QSqlRecord row = *db.firstRow(sql, numberParams(number, except) + referenceParams(reference, day, except));
    return {row.value(0).toBool(), row.value(1).toBool()};
}

Condition numbersFree(const Database &db, qint64 number, const QString &reference, const QDate &day, qint64 except)
{
    const QString &sql = referenceStatement(db, true, [](const QString &carried) {
        return QStringLiteral("NOT %1 AND NOT %2").arg(NumberCarried, carried);
    });
    return {sql, numberParams(number, except) + referenceParams(reference, day, except)};
}

bool referenceTaken(Database &db, const QString &reference, const std::optional<QDate> &day, qint64 except)
{
    const QString &sql = referenceStatement(db, day.has_value(), [](const QString &carried) {
        return QStringLiteral("SELECT %1").arg(carried);
    });
    return db.scalar(sql, referenceParams(reference, day, except)).toBool();
}

QString referenceTakenMessage()
{
    return QStringLiteral("REF NO ALREADY EXSIST PLEASE ENTER ANOTHER REF NO");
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

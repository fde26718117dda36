#include "billing/bill/bill_numbering.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <algorithm>

namespace bill_numbering {

namespace {

// A statement's text on each engine, built once per call site.
template <typename Build>
const QString &onEngine(const Database &db, Build build)
{
    static const QString texts[] = {build(Engine::Sqlite), build(Engine::Postgres)};
    return texts[db.engine() == Engine::Postgres ? 1 : 0];
}

QString highestNumber(const QString &table)
{
    return QStringLiteral("(SELECT MAX(BILL_NO) FROM %1)").arg(table);
}

QString highestReference(Engine engine, const QString &table, bool perDay)
{
    return QStringLiteral("(SELECT MAX(%1) FROM %2%3)")
        .arg(schema::leadingNumberSql(engine, QStringLiteral("DREF")), table,
             perDay ? QStringLiteral(" WHERE BILL_DT = ?") : QString());
}

QString nextNumbersSql(Engine engine, bool perDay)
{
    return QStringLiteral("SELECT %1, %2, %3, %4")
        .arg(highestNumber(QStringLiteral("SALES")), highestNumber(QStringLiteral("DSALE")),
             highestReference(engine, QStringLiteral("SALES"), perDay),
             highestReference(engine, QStringLiteral("DSALE"), perDay));
}

// Parameters: the number, the bill let pass; twice.
const QString NumberCarried = QStringLiteral("(EXISTS (SELECT 1 FROM SALES WHERE BILL_NO = ? AND BILL_NO <> ?) "
                                             "OR EXISTS (SELECT 1 FROM DSALE WHERE BILL_NO = ? AND BILL_NO <> ?))");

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
    next.billNumber = qMax(row.value(0).toLongLong(), row.value(1).toLongLong()) + 1;
    if (!perDay || billDate)
        next.reference = qMax(row.value(2).toLongLong(), row.value(3).toLongLong()) + 1;
    return next;
}

qint64 nextBillNumber(Database &db)
{
    static const QString sql = QStringLiteral("SELECT %1, %2").arg(highestNumber(QStringLiteral("SALES")),
                                                                     highestNumber(QStringLiteral("DSALE")));
    const QSqlRecord row = *db.firstRow(sql);
    return qMax(row.value(0).toLongLong(), row.value(1).toLongLong()) + 1;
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
        *db.firstRow(day ? onDay : anyDay, QVariantList{number, except, number, except} + referenceParams(reference, day, except));
    return {row.value(0).toBool(), row.value(1).toBool()};
}

Condition numbersFree(qint64 number, const QString &reference, const QDate &day)
{
    static const QString sql = QStringLiteral("NOT %1 AND NOT %2").arg(NumberCarried, referenceCarried(true));
    return {sql, QVariantList{number, 0, number, 0} + referenceParams(reference, day, 0)};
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

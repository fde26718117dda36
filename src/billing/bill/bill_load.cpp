/*
 * Finds saved bills by reference and loads one by its number. find gives the candidates,
 * choiceText words them for a choice, and load reads the chosen bill's SALES lines in one pass,
 * building the grid's lines and the identity that later tells whether the bill is still the one
 * shown. loadTypedNumber is the direct way in for a typed bill number.
 */
#include "billing/bill/bill_load.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

namespace bill_load {

using namespace bill_lines;

namespace {

// A stored value as the grid shows it: numbers in their plain form.
QString cellText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numbers::numberText(value.toDouble());
    default:
        return value.toString();
    }
}

// The columns of a stored line that the grid shows, by the grid's column.
using LineColumns = std::array<int, Columns + 1>;

// Looks the positions up once per bill, so that lineOf can read each row by index. The names must
// stand in the order of bill_lines::Column; the first is a null pointer because cell 0 is unused,
// and the loop starts at 1 for that reason.
LineColumns lineColumnsOf(const QSqlRecord &columns)
{
    static const std::array<const char *, Columns + 1> names{
        nullptr,  "ITEM",  "QTY",          "RATE",       "AMOUNT",          "TS_CODE", "GS_CODE",   "TS_TYPE",
        "T_CODE", "CPER",  "DLINE",        "TEST_HEADING", "TEST_GROUP",    "TEST_GROUP_CODE", "DSH_DES", "TEST_PLACE"};
    LineColumns positions{};
    for (int column = 1; column <= Columns; ++column)
        positions[size_t(column)] = columns.indexOf(QLatin1String(names[size_t(column)]));
    return positions;
}

QStringList columnNames(const QSqlRecord &record)
{
    QStringList names;
    for (int k = 0; k < record.count(); ++k)
        names << record.fieldName(k);
    return names;
}

Line lineOf(const Database::Row &row, const LineColumns &columns)
{
    Line line;
    for (int column = 1; column <= Columns; ++column)
        line[size_t(column)] = cellText(row.value(columns[size_t(column)]));
    // cellText makes a null an empty text; the short name takes one blank instead, as in
    // bill_item_lookup::lineFor.
    if (row.isNull(columns[ShortName]))
        line[ShortName] = QStringLiteral(" ");
    return line;
}

} // namespace

QList<Found> find(Database &db, const QString &reference, const std::optional<QDate> &day)
{
    const std::optional<qint64> number = wholeNumber(reference);
    if (!number)
        return {};
    // SALES has one row per test, so grouping gives each bill once, and MIN picks one date and one
    // name for it.
    QString sql = QStringLiteral("SELECT BILL_NO, MIN(BILL_DT), MIN(WT_NAME) FROM SALES WHERE %1 = ?")
                      .arg(schema::leadingNumberSql(db, QStringLiteral("DREF")));
    QVariantList params{*number};
    if (day) {
        sql += QStringLiteral(" AND BILL_DT = ?");
        params << dates::toIso(*day);
    }
    sql += QStringLiteral(" GROUP BY BILL_NO ORDER BY BILL_NO");
    QList<Found> found;
    // A date that cannot be read becomes an invalid QDate; the bill is still listed.
    for (const QSqlRecord &row : db.rows(sql, params))
        found << Found{row.value(0).toLongLong(), dates::fromIso(row.value(1).toString()).value_or(QDate()),
                       row.value(2).toString()};
    return found;
}

QString choiceText(const Found &found)
{
    return QStringLiteral("BILL NO %1   %2   %3")
        .arg(QString::number(found.billNumber), dates::toDisplay(found.billDate), found.name.trimmed());
}

std::optional<Loaded> load(Database &db, qint64 billNumber, LineOrder order)
{
    // SL settles the order of lines whose test numbers are equal.
    const QString sorted = order == LineOrder::TestNumber
                               ? schema::leadingNumberSql(db, QStringLiteral("T_CODE")) + QStringLiteral(", SL")
                               : QStringLiteral("SL");
    Loaded loaded;
    LineColumns columns{};
    std::optional<shown_bill::Taking> whole;
    db.eachRow(QStringLiteral("SELECT * FROM SALES WHERE BILL_NO = ? ORDER BY %1").arg(sorted), {billNumber},
               [&](const Database::Row &row) {
                   // The first row supplies the header and the column positions for all rows, and
                   // sets up `whole`, which must exist before the first add.
                   if (loaded.lines.isEmpty()) {
                       loaded.header = row.record();
                       columns = lineColumnsOf(loaded.header);
                       whole.emplace(shown_bill::View::Whole, columnNames(loaded.header));
                   }
                   loaded.lines << lineOf(row, columns);
                   whole->add(row);
               });
    // Past this point at least one row was read, so `whole` holds a value where it is used below.
    if (loaded.lines.isEmpty())
        return std::nullopt;
    // Read before the identity's contents are worked out, since these take in the receipts too.
    loaded.receipts = shown_bill::receipts(db, billNumber);
    loaded.cancelled = bill_cancel::isCancelled(db, billNumber);
    loaded.shown = shown_bill::of(loaded.header);
    if (loaded.shown)
        loaded.shown->contents = whole->contents(loaded.receipts);
    return loaded;
}

qint64 received(Database &db, qint64 billNumber)
{
    // Without receipts the SUM is NULL, which converts to 0.
    return db.scalar(QStringLiteral("SELECT SUM(DUES_RECE) FROM RECEIVE WHERE DREC_NO = ?"), {billNumber}).toLongLong();
}

// The whole trimmed text must be a number: " 12 " gives 12, while "12A" and an empty text give
// nothing.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<Loaded> loadTypedNumber(Database &db, const QString &text)
{
    const std::optional<qint64> number = wholeNumber(text);
    return number ? load(db, *number, LineOrder::TestNumber) : std::nullopt;
}

} // namespace bill_load

/*
 * Stores a product's formulation as frmu rows and reads it back as grid lines. Storing brings
 * material names up to date, filters the lines, then deletes and reinserts within one transaction;
 * loading rebuilds the heading from the first row and a line from each row.
 */
#include "purchase/formulations/formulations.h"

#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"

#include <QSqlRecord>

namespace formulations {

using namespace purchase_lines;

namespace {

const QString Zero = QStringLiteral("0");

// A number column as a cell shows it; `empty` where nothing is stored.
QString numberCell(const QVariant &value, const QString &empty)
{
    return value.isNull() ? empty : cellNumber(value.toDouble());
}

QString plainCell(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::optional<double> quantityIn(const QString &box)
{
    const std::optional<double> value = numbers::boxAmount(box, -numbers::AmountLimit);
    if (!value)
        return std::nullopt;
    // Narrowed to single precision here, so the window checks the same value that it later hands
    // to replace().
    return numbers::singleValue(float(*value));
}

std::optional<taken_materials::Unknown> replace(Database &db, const Formulation &f)
{
    Transaction tx(db, Transaction::Mode::Writing);
    // A copy, because followRenames() rewrites descriptions and the caller's formulation is const.
    QList<Line> lines = f.lines;
    // This return comes before the delete and the commit, so a missing material costs the product
    // none of its stored lines.
    if (const std::optional<taken_materials::Unknown> unknown = taken_materials::followRenames(db, lines))
        return unknown;
    const QList<Line> stored = storedLines(lines);
    // When no line qualifies for storing, the delete still stands and a later load() finds nothing
    // for the product.
    db.run(QStringLiteral("DELETE FROM frmu WHERE item = ?"), {f.product});
    for (const Line &line : stored)
        rows::insert(db, QStringLiteral("frmu"),
                     {f.product, f.qty, f.unit, blankFilled(line.description), storedNumber(line.qty),
                      storedNumber(line.rate), numbers::fromPaise(amountPaise(line)), blankFilled(line.unit)});
    tx.commit();
    return std::nullopt;
}

std::optional<Formulation> load(Database &db, const QString &product)
{
    // Values are read by position below, so the column order here must match the indexes 0 to 7.
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT item, qty, unit, rm_name, rm_qty, rm_RATE, rm_amount, rm_unIT FROM frmu WHERE item = ?"),
        {product});
    if (rows.isEmpty())
        return std::nullopt;
    Formulation f;
    const QSqlRecord &first = rows.first();
    f.product = first.value(0).toString();
    f.qty = first.value(1).toDouble();
    f.unit = plainCell(first.value(2));
    // A missing rate shows as an empty cell, unlike a missing quantity or amount.
    for (const QSqlRecord &row : rows)
        f.lines << Line{plainCell(row.value(3)), numberCell(row.value(4), Zero), numberCell(row.value(5), {}),
                        numberCell(row.value(6), Zero), plainCell(row.value(7))};
    return f;
}

} // namespace formulations

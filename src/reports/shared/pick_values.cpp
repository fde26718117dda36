#include "reports/shared/pick_values.h"

#include "data/database.h"
#include "data/rows.h"

#include <map>
#include <utility>

namespace pick_values {

QStringList values(Database &db, const QString &key)
{
    QStringList found;
    for (const Row &row : listRows(db, key))
        if (!row.value.isNull())
            found << row.value;
    return found;
}

QList<Row> listRows(Database &db, const QString &key)
{
    QList<Row> found;
    for (const QSqlRecord &record : db.rows(QStringLiteral("SELECT \"DESC\", D_VALUE FROM MWI WHERE \"DESC\" = ? ORDER BY D_VALUE"), {key}))
        found.append({record.value(0).toString(), record.value(1).isNull() ? QString() : record.value(1).toString()});
    return found;
}

bool add(Database &db, const QString &key, const QString &value)
{
    Transaction tx(db, Transaction::Mode::Writing);
    if (db.firstRow(QStringLiteral("SELECT D_VALUE FROM MWI WHERE \"DESC\" = ? AND D_VALUE = ?"), {key, value}))
        return false;
    rows::insert(db, QStringLiteral("MWI"), {key, value});
    tx.commit();
    return true;
}

namespace {

QString blankAsSpace(const QString &cell)
{
    return cell.isEmpty() ? QStringLiteral(" ") : cell;
}

// The rows of one column's cell: a blank cell matches what a blank was ever
// stored as (a single blank, the empty text, Null).
QString matching(const QString &column, const QString &cell, QVariantList &params)
{
    if (cell == QLatin1String(" "))
        return QStringLiteral("(%1 IS NULL OR %1 = '' OR %1 = ' ')").arg(column);
    params << cell;
    return column + QStringLiteral(" = ?");
}

} // namespace

void storeChanges(Database &db, const QList<Row> &loaded, const QList<Row> &edited)
{
    // How many more (or fewer) rows of each key and value the edit holds.
    std::map<std::pair<QString, QString>, int> change;
    const auto count = [&change](const QList<Row> &rows, int step) {
        for (const Row &row : rows) {
            const std::pair<QString, QString> cells{blankAsSpace(row.key), blankAsSpace(row.value)};
            if (cells.first != QLatin1String(" ") || cells.second != QLatin1String(" "))
                change[cells] += step;
        }
    };
    count(loaded, -1);
    count(edited, +1);
    Transaction tx(db, Transaction::Mode::Writing);
    for (const auto &[cells, difference] : change) {
        if (difference == 0)
            continue;
        int adding = difference;
        if (difference < 0) {
            // Rows of one key and value are alike: all go, and those that stay come back.
            QVariantList params;
            QString where = matching(QStringLiteral("\"DESC\""), cells.first, params);
            where += QStringLiteral(" AND ") + matching(QStringLiteral("D_VALUE"), cells.second, params);
            const int stored = db.scalar(QStringLiteral("SELECT COUNT(*) FROM MWI WHERE ") + where, params).toInt();
            db.run(QStringLiteral("DELETE FROM MWI WHERE ") + where, params);
            adding = qMax(0, stored + difference);
        }
        for (int k = 0; k < adding; ++k)
            rows::insert(db, QStringLiteral("MWI"), {cells.first, cells.second});
    }
    tx.commit();
}

} // namespace pick_values

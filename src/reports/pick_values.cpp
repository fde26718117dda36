/*
 * Reads and edits the pick lists in table MWI. Reading goes through listRows(), from which
 * values() drops the rows without a value. The two writers each use one transaction that takes
 * effect at its commit.
 */
#include "reports/pick_values.h"

#include "data/database.h"
#include "data/rows.h"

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
    // The transaction opens before the look-up so that the check and the insert belong together; a
    // value already held leaves without a commit.
    Transaction tx(db, Transaction::Mode::Writing);
    if (db.firstRow(QStringLiteral("SELECT D_VALUE FROM MWI WHERE \"DESC\" = ? AND D_VALUE = ?"), {key, value}))
        return false;
    rows::insert(db, QStringLiteral("MWI"), {key, value});
    tx.commit();
    return true;
}

void replace(Database &db, const QString &key, const QList<Row> &edited)
{
    const auto blankAsSpace = [](const QString &cell) { return cell.isEmpty() ? QStringLiteral(" ") : cell; };
    Transaction tx(db, Transaction::Mode::Writing);
    // Only rows under `key` go, while an edited row whose key was changed lands in another list.
    // An empty `edited` empties the list.
    db.run(QStringLiteral("DELETE FROM MWI WHERE \"DESC\" = ?"), {key});
    for (const Row &row : edited) {
        const QString code = blankAsSpace(row.key);
        const QString value = blankAsSpace(row.value);
        if (code != QLatin1String(" ") || value != QLatin1String(" "))
            rows::insert(db, QStringLiteral("MWI"), {code, value});
    }
    tx.commit();
}

} // namespace pick_values

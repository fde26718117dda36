/*
 * Keeps the raw materials and, when one is renamed, the records elsewhere that refer to it by name
 * instead of by code. replace() and update() both open a writing transaction, let followName()
 * check the name and move those records, and only then write the material itself. A refused name
 * ends either of them before anything is written. The remaining functions are single lookups or a
 * plain delete, and remove() leaves the records that name the material as they are.
 */
#include "masters/lists/raw_materials.h"

#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"

#include <QSqlRecord>

#include <algorithm>

namespace raw_materials {

qint64 nextCode(Database &db)
{
    // Codes are text: the highest is found by the numbers they hold, not by their letters.
    qint64 highest = 0;
    // Codes "9" and "10" give 11, although "9" sorts last as text. Starting from 0 makes the first
    // code of an empty table 1.
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT SG_CODE FROM SCHEEMR")))
        highest = std::max(highest, numbers::roundHalfEven(numbers::numberOf(row.value(0).toString())));
    return highest + 1;
}

bool nameStored(Database &db, const QString &name)
{
    return db.firstRow(QStringLiteral("SELECT SG_CODE FROM SCHEEMR WHERE SG_NAME = ?"), {name}).has_value();
}

namespace {

// Where a raw material's records name it.
constexpr std::pair<const char *, const char *> Records[]{{"PUR", "ITEM"}, {"RMOUT", "ITEM"}, {"frmu", "rm_name"}};

// Inside the caller's writing transaction, before the material under
// `m.code` takes the name `m.name`: moves the records of its old name to the
// new one, or gives the reason why the name may not change. Names are
// compared as the database compares them, letter case aside.
Change followName(Database &db, const Material &m)
{
    const std::optional<QSqlRecord> old =
        db.firstRow(QStringLiteral("SELECT SG_NAME FROM SCHEEMR WHERE SG_CODE = ?"), {m.code});
    // With no row under the code there is no old name to move. The comparison is exact, so a
    // change of letter case alone goes on and reaches the records as well.
    if (!old || old->value(0).toString() == m.name)
        return Change::Stored;
    const QString oldName = old->value(0).toString();
    // Two materials under one name could not be told apart in records that hold only the name.
    if (db.firstRow(QStringLiteral("SELECT SG_CODE FROM SCHEEMR WHERE SG_NAME = ? AND SG_CODE <> ?"), {m.name, m.code}))
        return Change::NameOfAnother;
    // Records already under the new name would merge with this material's once moved. The second
    // condition lets a change of case pass: from "resin" to "Resin" the records found are the
    // material's own.
    for (const auto &[table, column] : Records)
        if (db.firstRow(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ? AND NOT %2 = ?")
                            .arg(QLatin1String(table), QLatin1String(column)),
                        {m.name, oldName}))
            return Change::NameOfOtherRecords;
    // Another material still bears the old name, so the records may belong to either; they stay as
    // they are, and the rename itself goes ahead.
    if (db.firstRow(QStringLiteral("SELECT SG_CODE FROM SCHEEMR WHERE SG_NAME = ? AND SG_CODE <> ?"), {oldName, m.code}))
        return Change::Stored;
    // Runs only after every check has passed, so a refusal never follows a partial move.
    for (const auto &[table, column] : Records)
        db.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(column)),
               {m.name, oldName});
    return Change::Stored;
}

} // namespace

Change replace(Database &db, const Material &m)
{
    Transaction tx(db, Transaction::Mode::Writing);
    // Returning here skips the commit; followName() refuses only before its first update, so there
    // is nothing to undo.
    if (const Change followed = followName(db, m); followed != Change::Stored)
        return followed;
    // The delete finds nothing for a new code, so the same two steps both add a material and
    // overwrite one.
    db.exec(QStringLiteral("DELETE FROM SCHEEMR WHERE SG_CODE = ?"), {m.code});
    rows::insert(db, QStringLiteral("SCHEEMR"), {m.code, m.name, m.unit, m.price, m.tax, m.minimumStock});
    tx.commit();
    return Change::Stored;
}

Change update(Database &db, const Material &m)
{
    Transaction tx(db, Transaction::Mode::Writing);
    if (const Change followed = followName(db, m); followed != Change::Stored)
        return followed;
    const bool found = db.exec(QStringLiteral("UPDATE SCHEEMR SET SG_NAME = ?, GR_NAME = ?, PRICE = ?, TAX = ?, "
                                              "OD_QTY = ? WHERE SG_CODE = ?"),
                               {m.name, m.unit, m.price, m.tax, m.minimumStock, m.code})
                           .numRowsAffected()
                       > 0;
    // For an unknown code followName() moved no records and the update matched no row, so this
    // commits no change and NoSuchCode is reported.
    tx.commit();
    return found ? Change::Stored : Change::NoSuchCode;
}

bool remove(Database &db, const QString &code)
{
    return db.exec(QStringLiteral("DELETE FROM SCHEEMR WHERE SG_CODE = ?"), {code}).numRowsAffected() > 0;
}

// `column` goes into the query text because a column name cannot be a bound parameter; find() and
// findNamed() pass fixed names. Null texts read as empty and Null numbers as 0.
static std::optional<Material> findBy(Database &db, const QString &column, const QString &value)
{
    const auto row = db.firstRow(
        QStringLiteral("SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY FROM SCHEEMR WHERE %1 = ?").arg(column),
        {value});
    if (!row)
        return std::nullopt;
    return Material{row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                    row->value(3).toDouble(), row->value(4).toDouble(), row->value(5).toDouble()};
}

std::optional<Material> find(Database &db, const QString &code)
{
    return findBy(db, QStringLiteral("SG_CODE"), code);
}

std::optional<Material> findNamed(Database &db, const QString &name)
{
    return findBy(db, QStringLiteral("SG_NAME"), name);
}

QStringList names(Database &db)
{
    QStringList all;
    // A Null name reads as empty, so this leaves out both kinds.
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT SG_NAME FROM SCHEEMR ORDER BY SG_NAME")))
        if (!row.value(0).toString().isEmpty())
            all << row.value(0).toString();
    return all;
}

} // namespace raw_materials

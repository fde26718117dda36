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
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT SG_CODE FROM SCHEEMR")))
        highest = std::max(highest, numbers::roundHalfEven(numbers::numberOf(row.value(0).toString())));
    return highest + 1;
}

bool nameStored(Database &db, const QString &name)
{
    return db.firstRow(QStringLiteral("SELECT SG_CODE FROM SCHEEMR WHERE SG_NAME = ?"), {name}).has_value();
}

void replace(Database &db, const Material &m)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SCHEEMR WHERE SG_CODE = ?"), {m.code});
    rows::insert(db, QStringLiteral("SCHEEMR"), {m.code, m.name, m.unit, m.price, m.tax, m.minimumStock});
    tx.commit();
}

bool update(Database &db, const Material &m)
{
    return db.exec(QStringLiteral("UPDATE SCHEEMR SET SG_NAME = ?, GR_NAME = ?, PRICE = ?, TAX = ?, OD_QTY = ? "
                                  "WHERE SG_CODE = ?"),
                   {m.name, m.unit, m.price, m.tax, m.minimumStock, m.code})
               .numRowsAffected()
           > 0;
}

bool remove(Database &db, const QString &code)
{
    return db.exec(QStringLiteral("DELETE FROM SCHEEMR WHERE SG_CODE = ?"), {code}).numRowsAffected() > 0;
}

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
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT SG_NAME FROM SCHEEMR ORDER BY SG_NAME")))
        if (!row.value(0).toString().isEmpty())
            all << row.value(0).toString();
    return all;
}

} // namespace raw_materials

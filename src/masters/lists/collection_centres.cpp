/*
 * Reads and changes the collection centres by code or name, with no transaction opened here.
 * nextCode() therefore reserves nothing: its number is taken only once insert() has stored it.
 */
#include "masters/lists/collection_centres.h"

#include "data/database.h"
#include "data/rows.h"

namespace collection_centres {

qint64 nextCode(Database &db)
{
    // MAX of an empty table is Null, which reads as 0. Codes 3 and 7 give 8, so gaps are not
    // filled.
    return db.scalar(QStringLiteral("SELECT MAX(UN_NO) FROM SAMPS")).toLongLong() + 1;
}

bool nameStored(Database &db, const QString &name)
{
    return db.firstRow(QStringLiteral("SELECT UN_NO FROM SAMPS WHERE UN_NAME = ?"), {name}).has_value();
}

void insert(Database &db, qint64 code, const QString &name)
{
    rows::insert(db, QStringLiteral("SAMPS"), {code, name});
}

bool rename(Database &db, qint64 code, const QString &name)
{
    return db.exec(QStringLiteral("UPDATE SAMPS SET UN_NAME = ? WHERE UN_NO = ?"), {name, code}).numRowsAffected() > 0;
}

bool remove(Database &db, qint64 code)
{
    return db.exec(QStringLiteral("DELETE FROM SAMPS WHERE UN_NO = ?"), {code}).numRowsAffected() > 0;
}

std::optional<QString> nameOf(Database &db, qint64 code)
{
    const auto row = db.firstRow(QStringLiteral("SELECT UN_NAME FROM SAMPS WHERE UN_NO = ?"), {code});
    if (!row)
        return std::nullopt;
    // A Null name comes back as an empty text, unlike a missing row, which gives nothing.
    return row->value(0).toString();
}

} // namespace collection_centres

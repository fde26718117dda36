/*
 * Copies a code's rows from TSDT1 into TSDT within one transaction.
 */
#include "testdefs/reserve_lines.h"

#include "data/database.h"
#include "data/schema.h"

namespace reserve_lines {

qint64 copy(Database &db, const QString &code)
{
    QStringList columns;
    // The same list names the target and the source columns, so values cannot shift between
    // columns; TSDT1 must have every column the schema gives TSDT.
    for (const schema::Column &column : schema::find(QStringLiteral("TSDT"))->columns)
        columns << column.name;
    const QString list = columns.join(QStringLiteral(", "));
    Transaction tx(db);
    const qint64 added = db.exec(QStringLiteral("INSERT INTO TSDT (%1) SELECT %1 FROM TSDT1 WHERE TS_CODE = ?").arg(list),
                                 {code})
                             .numRowsAffected();
    tx.commit();
    return added;
}

} // namespace reserve_lines

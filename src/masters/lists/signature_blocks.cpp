#include "masters/lists/signature_blocks.h"

#include "data/database.h"
#include "data/rows.h"

#include <QSqlRecord>

namespace signature_blocks {

static const QString First = QStringLiteral("DOCTOR1");
static const QString Second = QStringLiteral("DOCTOR2");

static Block readBlock(Database &db, const QString &table)
{
    Block block;
    if (const auto row = db.firstRow(QStringLiteral("SELECT FIELD1, FIELD2, FIELD3, FIELD4 FROM %1").arg(table)))
        for (int i = 0; i < 4; ++i)
            block[size_t(i)] = row->value(i).toString();
    return block;
}

static void writeBlock(Database &db, const QString &table, const Block &block)
{
    const QVariantList values{block[0], block[1], block[2], block[3]};
    const int changed =
        db.exec(QStringLiteral("UPDATE %1 SET FIELD1 = ?, FIELD2 = ?, FIELD3 = ?, FIELD4 = ?").arg(table), values)
            .numRowsAffected();
    if (changed == 0)
        rows::insert(db, table, values);
}

Blocks read(Database &db)
{
    return {readBlock(db, First), readBlock(db, Second)};
}

void write(Database &db, const Blocks &blocks)
{
    Transaction tx(db);
    writeBlock(db, First, blocks.first);
    writeBlock(db, Second, blocks.second);
    tx.commit();
}

} // namespace signature_blocks

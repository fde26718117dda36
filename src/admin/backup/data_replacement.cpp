/*
 * Attaches a second SQLite file to a live connection under a fixed name, then empties each table
 * of the schema and refills it from there, so that copyTables needs a live Attachment and an open
 * transaction, both of which replaceWith supplies.
 */
#include "admin/backup/data_replacement.h"

#include "data/database.h"
#include "data/log.h"
#include "data/schema.h"

#include <QStringList>

namespace data_replacement {

namespace {

const QString Attached = QStringLiteral("restored");

} // namespace

Attachment::Attachment(Database &live, const QString &file) : m_live(live)
{
    live.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Attached), {file});
}

Attachment::~Attachment()
{
    // SQLite will not detach a database that an open transaction uses, so that is rolled back
    // first; an error must not leave a destructor.
    try {
        if (m_live.inTransaction())
            m_live.rollback();
        m_live.exec(QStringLiteral("DETACH DATABASE %1").arg(Attached));
    } catch (const DbError &error) {
        qCWarning(lcDb).noquote() << "an attached copy stays until the connection closes:" << error.detail();
    }
}

void copyTables(Database &live)
{
    for (const schema::Table &table : schema::tables()) {
        QStringList columns;
        for (const schema::Column &column : table.columns)
            columns << schema::columnSql(column.name);
        // Naming the columns on both sides lets their order differ between the two files.
        const QString list = columns.join(QStringLiteral(", "));
        live.exec(QStringLiteral("DELETE FROM main.%1").arg(table.name));
        live.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(table.name, list, Attached));
    }
}

void replaceWith(Database &live, const QString &from)
{
    // Declared before the transaction, so it is destroyed after it and detaches last.
    const Attachment attached(live, from);
    Transaction tx(live, Transaction::Mode::Writing);
    copyTables(live);
    tx.commit();
}

} // namespace data_replacement

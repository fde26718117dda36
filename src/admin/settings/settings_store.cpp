/*
 * Reads the settings row and the paper type from the program-folder database and writes them back
 * there and, if it is a different one, to the main database. save() opens the main database's
 * transaction first and commits it last, so a failure in the program-folder write comes before
 * either commit.
 */
#include "admin/settings/settings_store.h"

#include "data/database.h"
#include "data/database_roles.h"

#include <QStringList>

namespace settings_store {

std::optional<QSqlRecord> row(DatabaseRoles &databases)
{
    return databases.program().firstRow(QStringLiteral("SELECT * FROM RPTSS"));
}

std::optional<QVariant> paperType(DatabaseRoles &databases)
{
    const auto found = databases.program().firstRow(QStringLiteral("SELECT RPT_TYPE FROM COMPD"));
    if (!found)
        return std::nullopt;
    return found->value(0);
}

static void write(Database &db, const Assignments &assignments, std::optional<qint64> paperType)
{
    if (!assignments.empty()) {
        QStringList sets;
        QVariantList values;
        for (const auto &[column, value] : assignments) {
            sets << column + QStringLiteral(" = ?");
            values << value;
        }
        // Without a WHERE every row is updated. Values are bound, but column names become part of
        // the SQL text, so they must be names fixed in the code.
        db.run(QStringLiteral("UPDATE RPTSS SET ") + sets.join(QStringLiteral(", ")), values);
    }
    if (paperType)
        db.run(QStringLiteral("UPDATE COMPD SET RPT_TYPE = ?"), {*paperType});
}

// The main database when it is another one than the program-folder database.
static Database *otherMain(DatabaseRoles &databases, Database &program)
{
    Database &main = databases.main();
    return &main == &program ? nullptr : &main;
}

void save(DatabaseRoles &databases, const Assignments &assignments, std::optional<qint64> paperType)
{
    Database &program = databases.program();
    Database *main = otherMain(databases, program);
    // Stays empty when both roles share one database, which then gets a single transaction.
    std::optional<Transaction> mainChange;
    if (main) {
        mainChange.emplace(*main, Transaction::Mode::Writing);
        write(*main, assignments, paperType);
    }
    Transaction programChange(program, Transaction::Mode::Writing);
    write(program, assignments, paperType);
    programChange.commit();
    if (mainChange)
        mainChange->commit();
}

} // namespace settings_store

/*
 * Looks up a test's stored values for the editor in TNMK, BNMK, TMGP and DNOTE, without writing
 * anything. The lookups of a name, rates or a group return nothing when no row matches; otherwise
 * they turn the row into texts, replacing Null in a way that depends on the field. Notes differ: a
 * missing row gives empty lines.
 */
#include "testdefs/test_definition_reads.h"

#include "data/database.h"
#include "testdefs/report_lines.h"

#include <QSqlRecord>

namespace test_definition_reads {

static QString blankForNull(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

static QString zeroForNull(const QVariant &value)
{
    // cellText() formats floating-point rates as number text, the same way as the grid's cells.
    return value.isNull() ? QStringLiteral("0") : report_lines::cellText(value);
}

std::optional<TestName> testName(Database &db, const QString &name)
{
    const auto row = db.firstRow(QStringLiteral("SELECT T_CODE, AKEY, DV, PV, TS_TYPE, TEST_GROUP FROM TNMK "
                                                "WHERE TEST_NAME = ?"),
                                 {name});
    if (!row)
        return std::nullopt;
    TestName found;
    // A Null code leaves `code` without a value, so it cannot be mistaken for code 0.
    if (!row->isNull(0))
        found.code = row->value(0).toLongLong();
    found.accessKey = row->value(1).toString();
    found.defaultValue = blankForNull(row->value(2));
    found.printValue = blankForNull(row->value(3));
    found.type = row->value(4).toString();
    found.group = row->value(5).toString();
    return found;
}

std::optional<Rates> rates(Database &db, const QString &code)
{
    // A code may have many rows, one per priced line; the order by T_CODE decides which one the
    // editor shows.
    const auto row = db.firstRow(QStringLiteral("SELECT PRICE, DLINE, PRICE_CGS, PRICE_LAB, RPT_TYPE, TEST_PLACE "
                                                "FROM BNMK WHERE TRIM(TS_CODE) = ? ORDER BY T_CODE"),
                                 {code.trimmed()});
    if (!row)
        return std::nullopt;
    return Rates{zeroForNull(row->value(0)), zeroForNull(row->value(1)), zeroForNull(row->value(2)),
                 zeroForNull(row->value(3)), row->value(4).toString(), row->value(5).toString()};
}

QStringList groupNames(Database &db)
{
    QStringList names;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT TEST_GROUP FROM TMGP")))
        names << row.value(0).toString();
    return names;
}

std::optional<Group> group(Database &db, const QString &name)
{
    const auto row = db.firstRow(QStringLiteral("SELECT TEST_GROUP, TEST_GROUP_CODE FROM TMGP WHERE TEST_GROUP = ?"),
                                 {name});
    if (!row)
        return std::nullopt;
    // The name is the stored one, not the argument.
    return Group{row->value(0).toString(), report_lines::boxText(row->value(1))};
}

std::array<QString, 11> notes(Database &db, const QString &code)
{
    std::array<QString, 11> lines;
    QStringList columns;
    for (int k = 1; k <= 10; ++k)
        columns << QStringLiteral("DNT%1").arg(k);
    const auto row = db.firstRow(QStringLiteral("SELECT %1 FROM DNOTE WHERE TS_CODE = ?").arg(columns.join(", ")), {code});
    // DNT1 is value 0 of the row and goes to lines[1]; lines[0] stays unused.
    if (row)
        for (int k = 1; k <= 10; ++k)
            lines[size_t(k)] = row->value(k - 1).toString();
    return lines;
}

} // namespace test_definition_reads

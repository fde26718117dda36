#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The report work table TEMP_DT and the print work table TEMP_DT_PRINT:
// temporary tables of the desk's own connection, so two desks never see or
// empty each other's rows. Both have the same 37 columns in the same order;
// a row is a list of 37 values in that order.
namespace report_work_tables {

// The column naming the test a row belongs to: the rows of one test print
// as one group.
inline const QString TestCodeColumn = QStringLiteral("TS_CODE");

// The 37 column names, in order.
const QStringList &columns();
constexpr int ColumnCount = 37;

// Creates both tables on `db` when this connection has not got them yet
// (a connection made anew after a loss has none). Throws DbError.
void ensure(Database &db);

// Appends one row of 37 values to `table` (TEMP_DT or TEMP_DT_PRINT).
void insert(Database &db, const QString &table, const QVariantList &row);

// The rows of a table in print order (test group order, then serial), for
// the layouts that print it.
QString selectInPrintOrder(const QString &table);

} // namespace report_work_tables

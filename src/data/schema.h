#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Database;
enum class Engine;

namespace schema {

enum class Type {
    Text,    // text, compared without regard to case
    Integer, // 64-bit whole number
    Real     // double-precision number
};

struct Column
{
    QString name;
    Type type;
};

struct Index
{
    QString name;
    QStringList columns; // column names; VAL(column) indexes the number the column's text begins with
    bool unique = false;
};

struct Table
{
    QString name;
    std::vector<Column> columns; // in the stored order; rows are read and written by these names
    std::vector<Index> indexes;
};

// Every table of the system.
const std::vector<Table> &tables();
const Table *find(const QString &name);

// Brings a database to the tables, columns and indexes of this program: a new
// one gets them all, one of an older version what it lacks, and `fill` runs
// in the same transaction to give it its starting rows. A database already
// at this program's version is left untouched and nothing is locked; a
// database of a newer version is refused. Desks that start together bring it
// up to date once: the work runs under one lock, in one transaction.
void create(Database &db, const std::function<void(Database &)> &fill = {});

// The SQL type of a column on the database's engine.
QString sqlType(const Database &db, Type type);
QString sqlType(Engine engine, Type type);

// The whole number a text column begins with (blanks before it skipped, 0 or
// nothing when it begins with none), as SQL of the database's engine: the same
// text as the VAL(column) index keys, so that a query using it is served by them.
QString leadingNumberSql(const Database &db, const QString &column);
QString leadingNumberSql(Engine engine, const QString &column);

} // namespace schema

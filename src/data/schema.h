#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Database;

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
    QStringList columns;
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

// Creates every missing table and index. Safe to run on an existing database.
void create(Database &db);

// The SQL type of a column on the database's engine.
QString sqlType(const Database &db, Type type);

} // namespace schema

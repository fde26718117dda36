#pragma once
#include "data/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Empty databases for tests: a SQLite file in a temporary folder always, and
// a database of its own on the PostgreSQL server named by PATHLAB_TEST_PG.
namespace test_databases {

// The engines a database test runs on: "sqlite", and "postgres" when
// PATHLAB_TEST_PG is set. For QTest _data() tables.
QStringList engines();

// A fresh, empty database location on `engine`, used once.
QString freshLocation(const QString &engine);

// A fresh database with the whole schema on `engine`.
std::unique_ptr<Database> freshWithSchema(const QString &engine);

// The temporary folder this test run works in.
QString scratchFolder();

} // namespace test_databases

// Adds an "engine" column to a _data() table with one row per engine.
#define PATHLAB_ENGINE_ROWS()                                             \
    QTest::addColumn<QString>("engine");                                   \
    for (const QString &e : test_databases::engines())                     \
        QTest::newRow(qPrintable(e)) << e;

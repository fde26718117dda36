#pragma once
#include "masters/forms/master_grid.h"

#include <QHash>

class Database;

// The test names (TNMK) as the test-name grid shows them: code, name, access
// key, default value, print value. The type, rate, group, group code and
// report type that the test editor stores are not shown and are kept.
namespace test_name_list {

// Every test in code order; a Null default or print value shows as one blank.
master_grid::Lines read(Database &db);

// What a test keeps of its stored row through a rewrite of the list.
struct Kept
{
    QVariant type = QStringLiteral(" ");
    QVariant rate = 0;
    QVariant group = QStringLiteral(" ");
    QVariant groupCode = QStringLiteral("0");
    QVariant reportType = QStringLiteral(" ");
};

// The kept values of every stored test by its name (letters compared without
// regard to case; the first row of a name counts).
QHash<QString, Kept> keptByName(Database &db);

// The TNMK rows the lines give, in grid order: a line whose name is empty or
// one blank is left out; the code is the whole number its cell begins with (0
// when none); empty cells are written as one blank; a test found in `kept`
// keeps its values, a new one gets the values of a fresh Kept.
QList<QVariantList> rowsOf(const master_grid::Lines &lines, const QVariantList &stamp,
                           const QHash<QString, Kept> &kept);

// Replaces TNMK by the lines, keeping each test's unshown values; all of it or nothing.
void save(Database &db, const master_grid::Lines &lines, const QVariantList &stamp);

} // namespace test_name_list

#pragma once
#include "masters/forms/master_grid.h"

class Database;

// The referring doctors (DNMK) as the doctor list's grid shows them:
// title, name, percent.
namespace doctor_list {

// Every doctor in name order.
master_grid::Lines read(Database &db);

// The DNMK rows the lines give, in grid order: a line whose name is empty or
// one blank is left out; an empty title is written as one blank, the percent
// as the number its cell begins with (0 when none); `stamp` is the user stamp.
QList<QVariantList> rowsOf(const master_grid::Lines &lines, const QVariantList &stamp);

// Replaces DNMK by the lines, all of it or nothing.
void save(Database &db, const master_grid::Lines &lines, const QVariantList &stamp);

} // namespace doctor_list

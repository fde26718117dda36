#pragma once
#include "masters/forms/master_table.h"

class Database;

// A grid master's list as one desk has it open, without its window: what the
// load read, and the lines with the loaded row each holds, which lines added
// and removed carry as the window's line keys do.
struct OpenList
{
    OpenList(Database &db, const master_table::Shape &shape);

    void add(const master_grid::Line &line);
    void remove(const master_grid::Line &line);
    void change(const master_grid::Line &from, const master_grid::Line &to);
    // Saves the person's changes on `db` with `stamp`; what the save met.
    master_table::Outcome save(Database &db, const QVariantList &stamp = Stamp);

    static inline const QVariantList Stamp{"ADMIN", "", "SADM", "10:15:00"};

    const master_table::Shape &shape;
    master_table::Loaded loaded;
    master_grid::Lines lines;
    QList<int> origins;
};

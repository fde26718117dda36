#pragma once
#include "purchase/bills/purchase_lines.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// The raw materials a grid of lines names, as the window took them from the
// raw-material master: each line stays the material it was taken as, found
// by the code it was taken with, however the master renamed its materials
// while the window showed them (two lines shown under one name may be two
// materials, when the master gave the name to another meanwhile).
namespace taken_materials {

// A line whose raw material the master no longer has.
struct Unknown
{
    int line = 0; // in the grid, from 1
    QString name; // as the line shows it
};

// Inside the caller's writing transaction, before the lines are stored:
// the item of each line that will be stored (one with an amount and an
// item) as the master names it now: the name now under the code it was taken
// with, or, for a line taken without a code, its own name where the master
// has it. Returns the first line whose material the master has no longer
// (its code gone, or without a code, its name); then nothing may be stored.
// Throws DbError.
std::optional<Unknown> followRenames(Database &db, QList<purchase_lines::Line> &lines);

// What the person is told when a line names a raw material the master no longer has.
QString refusal(const Unknown &unknown);

} // namespace taken_materials

#pragma once
#include "purchase/bills/purchase_lines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Database;

// The raw materials a grid of lines names, as the window took them from the
// raw-material master: a material renamed there while the window showed its
// old name is still the same material, found by its code.
namespace taken_materials {

// The code each raw material had when the window took it, by the name it
// took it under.
using Codes = QHash<QString, QString>;

// Inside the caller's writing transaction, before `lines` are stored: each
// line's item as the master names it now: the name now under the code it was
// taken with (a rename followed), or, without that code, its own name where
// the master has it. Lines without an item are left as they are. Returns the
// first name the master has neither under its code nor as a name; then
// nothing may be stored. Throws DbError.
std::optional<QString> followRenames(Database &db, QList<purchase_lines::Line> &lines, const Codes &taken);

// What the person is told when a line names a raw material the master no longer has.
QString refusal(const QString &name);

} // namespace taken_materials

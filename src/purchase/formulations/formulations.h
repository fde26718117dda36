#pragma once
#include "purchase/bills/purchase_lines.h"
#include "purchase/bills/taken_materials.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// Formulations: the raw materials a test (the product) consumes. One frmu row
// per raw-material line, the product's name, quantity and unit repeated on
// each. A product's lines are replaced whole, in one transaction.
namespace formulations {

struct Formulation
{
    QString product;                   // stored as typed
    double qty = 0;                    // the product quantity the lines refer to
    QString unit;                      // the product quantity's unit, as typed
    QList<purchase_lines::Line> lines; // as the grid holds them, line 1 first, each with its raw material's code
};

// The product quantity a box holds, read as every quantity box reads
// (numbers::boxAmount: "1,000" is 1000, an empty box 0, a negative amount
// taken), as a single-precision value; nothing for a text that is no amount
// ("2 kg", "1e3").
std::optional<double> quantityIn(const QString &box);

// Stores the formulation in place of the product's stored lines: every line
// with an amount above 0, names and units left empty stored as a blank,
// quantities and rates not above 0 as 0, each raw material under the name
// the master now gives it (taken_materials). One writing transaction, so two
// desks saving the same product leave one of the two formulations whole.
// Returns the line whose raw material the master no longer has; then nothing
// is stored.
std::optional<taken_materials::Unknown> replace(Database &db, const Formulation &formulation);

// The product's stored formulation, its lines in the order stored; nothing
// when no line is stored under that name (letters compared without regard
// to case). A line without a quantity or amount reads 0.
std::optional<Formulation> load(Database &db, const QString &product);

} // namespace formulations

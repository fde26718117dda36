#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The raw materials (SCHEEMR): a code held as its digits, a name, a unit, a
// price, a tax figure and a minimum stock.
namespace raw_materials {

struct Material
{
    QString code;
    QString name;
    QString unit;
    double price = 0;
    double tax = 0;
    double minimumStock = 0;
};

// The highest stored code, compared as a number, plus one; 1 for an empty table.
qint64 nextCode(Database &db);
// True when a material of that name is stored (letters compared without regard to case).
bool nameStored(Database &db, const QString &name);
// What a store under a code did. A material stored under its code with a
// new name takes with it, in the same transaction, what is recorded under
// its old name (its purchases, its issues and the formulations that use it),
// so that its stock follows it. The new name is refused where that would
// merge two materials' records: when it is another material's name, or when
// it already carries records that are not this material's. Records under an
// old name that another material keeps too stay where they are.
enum class Change { Stored, NoSuchCode, NameOfAnother, NameOfOtherRecords };

// Stores the material in place of any row under its code, in one
// transaction; never NoSuchCode.
Change replace(Database &db, const Material &material);
// Changes the name, unit, price, tax and minimum stock under the material's
// code, in one transaction; NoSuchCode when no row has that code.
Change update(Database &db, const Material &material);
// Deletes the materials under `code`; false when no row has that code.
bool remove(Database &db, const QString &code);
// The first material under `code`.
std::optional<Material> find(Database &db, const QString &code);
// The first material of that name. A price or unit left empty reads as 0 or empty text.
std::optional<Material> findNamed(Database &db, const QString &name);
// Every material's name, in name order; empty names left out.
QStringList names(Database &db);

} // namespace raw_materials

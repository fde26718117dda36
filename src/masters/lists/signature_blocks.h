#pragma once
#include <QString>
#include <array>

class Database;

// The two signature blocks the reports print: a doctor's name line and three
// designation lines each, held in the one-row tables DOCTOR1 and DOCTOR2.
namespace signature_blocks {

using Block = std::array<QString, 4>; // FIELD1..FIELD4

struct Blocks
{
    Block first;  // DOCTOR1
    Block second; // DOCTOR2
};

// The first row of each table; a table without a row, or a Null column, gives empty lines.
Blocks read(Database &db);

// Writes every row of both tables (a table without a row gets one), all of it or nothing.
void write(Database &db, const Blocks &blocks);

} // namespace signature_blocks

#pragma once
#include <QDate>
#include <QStringList>
#include <optional>

class Database;

// Empties the doctor list, the bills with their totals and receipts, or the
// saved reports, wholly or for a range of dates.
namespace data_clearing {

struct Choice
{
    bool doctors = false;
    bool bills = false;
    bool reports = false;
    // Set: only rows dated from the first to the second date, both included
    // (the doctor list has no dates and is cleared wholly).
    std::optional<std::pair<QDate, QDate>> range;

    bool anything() const { return doctors || bills || reports; }
};

// The tables the choice empties, in order; under a range of dates one
// without dates is marked as emptied wholly.
QStringList tables(Database &db, const Choice &choice);

// Runs the clearing in one transaction: all of it or nothing. The bills
// cleared are kept as deleted and what their lines consumed stays counted in
// the stock (record_purge::keepClearedBills); a kept bill that no record left
// carries is forgotten (kept_numbers). Throws DbError.
void clear(Database &db, const Choice &choice);

} // namespace data_clearing

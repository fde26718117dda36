#pragma once
#include "billing/bill/shown_bill.h"

#include <QString>
#include <optional>

class Database;

// A report window holds on to the bill it shows by its number. Once another
// desk changed that bill, naming it again takes it up where it now stands:
// the same bill, its patient's name corrected on its reference and day, or
// moved to another reference or day while still that patient's. A bill no
// longer stored, or moved under another name, is not taken for the one
// shown: the person is told it is not found.
namespace bill_taken_up {

struct Outcome
{
    enum class Kind {
        StandsAsShown, // nothing changed: the window keeps what it shows
        TakenUp,       // `now` is the bill as it stands
        Gone,          // stored no more, or moved under another name
    } kind = Kind::StandsAsShown;
    std::optional<shown_bill::Identity> now; // when TakenUp, with the view of the bill shown
    bool moved = false;                      // when TakenUp: to another reference or day

    // What the person is told: where a moved bill now stands, or that the
    // bill is not found; empty otherwise.
    QString message() const;
};

// The bill `shown`, read again by its number. Throws DbError.
Outcome of(Database &db, const shown_bill::Identity &shown);

} // namespace bill_taken_up

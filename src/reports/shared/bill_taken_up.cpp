/*
 * Compares the bill a window shows with the stored one and sorts the result into one of three
 * outcomes. The bill is read again only when shown_bill::standsAsShown says no, and message() then
 * words what came of it.
 */
#include "reports/shared/bill_taken_up.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "reports/shared/report_list_search.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBillTakenUp, "pathlab.reports.bill")

namespace bill_taken_up {

// A bill taken up in its old place gives no message. `now` can be dereferenced because `of` sets
// `moved` only when a bill was found.
QString Outcome::message() const
{
    if (kind == Kind::Gone)
        return report_list_search::BillNotFound;
    if (kind == Kind::TakenUp && moved)
        return QStringLiteral("THE BILL OF %1 IS NOW REF NO %2 OF %3.")
            .arg(now->name.trimmed(), now->reference.trimmed(), dates::toDisplay(now->date));
    return {};
}

Outcome of(Database &db, const shown_bill::Identity &shown)
{
    if (shown_bill::standsAsShown(db, shown))
        return {};
    Outcome outcome;
    outcome.now = shown_bill::stored(db, shown.number, shown.contents ? std::optional(shown.contents->view) : std::nullopt);
    const shown_bill::Identity *now = outcome.now ? &*outcome.now : nullptr;
    outcome.moved = now && (now->reference != shown.reference || now->date != shown.date);
    // The name matters only for a bill that moved. From reference 43 to 57 under the same name it
    // is taken up; under another name it counts as gone. On its old reference and day a changed
    // name is accepted.
    if (!now || (outcome.moved && !patient_names::same(now->name, shown.name))) {
        qCInfo(lcBillTakenUp) << "bill" << shown.number << "shown by a report window is no longer stored,"
                              << "or stands elsewhere under another name";
        outcome.kind = Outcome::Kind::Gone;
        outcome.now.reset();
        outcome.moved = false;
        return outcome;
    }
    qCInfo(lcBillTakenUp) << "bill" << shown.number << "shown by a report window taken up as it now stands:"
                          << "reference" << now->reference << "of" << now->date;
    outcome.kind = Outcome::Kind::TakenUp;
    return outcome;
}

} // namespace bill_taken_up

#pragma once
#include "billing/bill/shown_bill.h"
#include "reports/saved/report_owner.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;
class MessageService;

// Before a report is stored under a bill, the person knows whose bill it is:
// a report typed for another patient's name is stored under a bill only
// once the person, told whose bill it is, says so.
namespace whose_bill {

// "REF NO 1 OF 15/12/2026 IS THE BILL OF RAVI KUMAR."
QString billOf(const report_owner::Owner &bill);

// Whether a report for `name` may be stored under the owner's bill: at once
// without a bill or on that patient's bill; on another patient's bill once
// the person says Yes to the question that names him.
bool mayStoreUnder(MessageService &messages, const report_owner::Owner &owner, const QString &name);

// The name a bill's saved report shows: the bill's patient's where the
// report was saved for another name (the name corrected on the bill since),
// the person told both unless `alreadyTold`; otherwise the report's own.
QString nameShown(MessageService &messages, const QString &reportName, const QString &billName, bool alreadyTold);

// The owner of a report typed for a reference and day, and the bill as
// stored when the person chose it (a save checks it again); no bill for a
// report without one or on a deleted bill.
struct Choice
{
    report_owner::Owner owner;
    std::optional<shown_bill::Identity> bill;
};

// The owner of a report typed for a reference and day for a patient
// (report_owner::typedFor): the patient's bill; another patient's after the
// question; the reference's of its day where no bill is the patient's, the
// person told where several are. Nothing when the person keeps the report
// from another patient's bill. Throws DbError.
std::optional<Choice> typedOwner(Database &db, MessageService &messages, const report_owner::TypedReport &report);

// The one bill that a reference and day typed name (report_owner::typedFor),
// the patient's or another patient's, with the bill as stored where it is,
// for the window to show whose it is before anything is stored. Nothing
// where they name no one bill. Throws DbError.
struct Named
{
    Choice choice;
    bool anotherPatients = false; // the bill is another patient's than the name typed
};
std::optional<Named> namedBill(Database &db, const report_owner::TypedReport &report);

} // namespace whose_bill

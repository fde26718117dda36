/*
 * Decides under whose bill a report is stored or shown, and asks or tells the person where the
 * names differ. typedOwner() takes what report_owner::typedFor() found, reads the bill's stored
 * identity, and puts the question of mayStoreUnder() only for another patient's bill. namedBill()
 * makes the same lookup without asking. The functions keep no state between calls.
 */
#include "reports/shared/whose_bill.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "ui/message_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWhoseBill, "pathlab.reports.owner")

namespace whose_bill {

namespace {

QString storeQuestion(const report_owner::Owner &bill, const QString &name)
{
    // The reference is filled in first and the three texts in one call, which replaces their
    // markers in a single pass. A name that itself holds "%4" is therefore not filled in again.
    return QStringLiteral("REF NO %1 OF %2 IS THE BILL OF %3. SAVE THIS REPORT OF %4 UNDER IT ?")
        .arg(bill.reference)
        .arg(dates::toDisplay(bill.day), bill.name.trimmed(), name.trimmed());
}

std::optional<shown_bill::Identity> storedBill(Database &db, const report_owner::Owner &owner)
{
    return shown_bill::stored(db, owner.billNumber, shown_bill::View::Tests);
}

} // namespace

QString billOf(const report_owner::Owner &bill)
{
    return QStringLiteral("REF NO %1 OF %2 IS THE BILL OF %3.")
        .arg(bill.reference)
        .arg(dates::toDisplay(bill.day), bill.name.trimmed());
}

bool mayStoreUnder(MessageService &messages, const report_owner::Owner &owner, const QString &name)
{
    // No bill, or a bill whose name patient_names::same() accepts, needs no question. The order
    // matters: the bill's name is compared only once there is a bill.
    if (!owner.hasBill() || patient_names::same(owner.name, name))
        return true;
    if (messages.askUnforeseen(storeQuestion(owner, name)))
        return true;
    qCInfo(lcWhoseBill) << "report not saved: the person kept it from the bill" << owner.billNumber
                        << "of another patient";
    return false;
}

QString nameShown(MessageService &messages, const QString &reportName, const QString &billName, bool alreadyTold)
{
    // A bill name with an empty key gives nothing to show, so the report keeps its own name and
    // the person is told nothing.
    if (patient_names::key(billName).isEmpty() || patient_names::same(reportName, billName))
        return reportName;
    qCInfo(lcWhoseBill) << "a saved report shown under the name on its bill, corrected since the report was saved";
    if (!alreadyTold)
        messages.inform(QStringLiteral("THE REPORT OF THIS BILL WAS SAVED FOR %1. IT NOW SHOWS THE NAME ON THE BILL, %2.")
                            .arg(reportName.trimmed(), billName.trimmed()));
    return billName;
}

std::optional<Choice> typedOwner(Database &db, MessageService &messages, const report_owner::TypedReport &report)
{
    using Kind = report_owner::Typed::Kind;
    const report_owner::Typed typed = report_owner::typedFor(db, report);
    switch (typed.kind) {
    case Kind::PatientsBill:
        return Choice{*typed.bill, storedBill(db, *typed.bill)};
    case Kind::OtherPatientsBill: {
        // The bill as it stands when the person is asked: a change made meanwhile is refused by the save.
        const std::optional<shown_bill::Identity> bill = storedBill(db, *typed.bill);
        if (!mayStoreUnder(messages, *typed.bill, report.name))
            return std::nullopt;
        return Choice{*typed.bill, bill};
    }
    case Kind::SeveralBills:
        qCInfo(lcWhoseBill) << "report kept under its reference and day: several bills of reference"
                            << report.reference << "are its patient's";
        messages.inform(QStringLiteral("MORE THAN ONE BILL OF %1 HAS REF NO %2: THE REPORT IS SAVED UNDER THE "
                                       "REFERENCE NO AND DATE ALONE.")
                            .arg(report.name.trimmed())
                            .arg(report.reference));
        break;
    case Kind::NoBill:
        break;
    }
    // Reached for several bills and for none. The owner is then the untied one, with no stored
    // identity for a later save to compare.
    return Choice{typed.untied, std::nullopt};
}

std::optional<Named> namedBill(Database &db, const report_owner::TypedReport &report)
{
    using Kind = report_owner::Typed::Kind;
    const report_owner::Typed typed = report_owner::typedFor(db, report);
    // typed.bill is dereferenced below only for the two kinds that name one bill; the others leave
    // here with nothing.
    if (typed.kind != Kind::PatientsBill && typed.kind != Kind::OtherPatientsBill)
        return std::nullopt;
    return Named{{*typed.bill, storedBill(db, *typed.bill)}, typed.kind == Kind::OtherPatientsBill};
}

} // namespace whose_bill

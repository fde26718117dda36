/*
 * Asks the person whether an old report belongs to a bill and, on Yes, has report_owner::claim tie
 * the two. offer goes through the candidate reports and calls take for each; take gathers the
 * facts, puts them into question() and carries out the answer. A claim that did not go through is
 * explained by notTaken and counts as not taken, so offer goes on to the next report.
 */
#include "reports/shared/claimed_reports.h"

#include "common/dates.h"
#include "ui/message_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcClaimedReports, "pathlab.reports.owner")

namespace claimed_reports {

namespace {

QString billNamed(const report_owner::Owner &bill)
{
    return QStringLiteral("BILL NO %1 OF %2").arg(QString::number(bill.billNumber), dates::toDisplay(bill.day));
}

// The bill an upgrade took the report off, as it stands; nothing when it
// took it off none, or the bill is no longer stored.
std::optional<report_owner::Owner> takenOffBill(Database &db, const report_owner::Report &report)
{
    if (!report.untiedFrom)
        return std::nullopt;
    const std::optional<shown_bill::Identity> bill = shown_bill::stored(db, *report.untiedFrom);
    if (!bill)
        return std::nullopt;
    return report_owner::Owner{report.reference, bill->date, bill->number, bill->name};
}

// What the person is told of a take that changed nothing.
QString notTaken(Database &db, const report_owner::Taken &taken, const report_owner::Owner &bill)
{
    // The order matters: a changed bill is reported first, whatever became of the report, and the
    // later branches need `taken.now`, which is unset when the report was deleted.
    if (taken.kind == report_owner::Taken::Kind::BillChanged)
        return QStringLiteral("BILL NO %1 WAS CHANGED OR DELETED ON ANOTHER DESK MEANWHILE. THE REPORT IS NOT TAKEN FOR "
                              "IT.")
            .arg(bill.billNumber);
    if (!taken.now)
        return QStringLiteral("THE REPORT WAS DELETED MEANWHILE. NOTHING IS CHANGED.");
    const std::optional<shown_bill::Identity> now = shown_bill::stored(db, taken.now->billNumber);
    // Bill number 0 stands for no bill. Then, or when the bill is no longer stored, there is no
    // bill to name and the text stays general.
    if (taken.now->billNumber == 0 || !now)
        return QStringLiteral("THE REPORT WAS CHANGED ON ANOTHER DESK MEANWHILE. NOTHING IS CHANGED.");
    return QStringLiteral("THE REPORT WAS TAKEN FOR BILL NO %1 OF %2 ON ANOTHER DESK MEANWHILE. NOTHING IS CHANGED.")
        .arg(QString::number(now->number), dates::toDisplay(now->date));
}

} // namespace

QString question(const report_owner::Report &report, const report_owner::Owner &bill,
                 const std::optional<report_owner::Owner> &takenOff, const QList<report_owner::Report> &held)
{
    // The bill the report was taken off is the very bill being asked about. It is named in `where`
    // already, so the sentence naming the bill is left out and the question becomes one of putting
    // back.
    const bool putBack = takenOff && takenOff->billNumber == bill.billNumber;
    // A number other than 0 is worded as a deleted bill, so this text suits only reports whose
    // bill is no longer stored.
    QString where = report.billNumber ? QStringLiteral("A DELETED BILL") : QStringLiteral("NO BILL");
    if (takenOff)
        where += QStringLiteral(": AN UPGRADE TOOK IT OFF %1, OF %2").arg(billNamed(*takenOff), takenOff->name.trimmed());
    // The texts go in with one arg call, which fills all places in a single pass, so a percent
    // sign and digit inside a name are not taken for a place. Each later sentence is filled by
    // itself before it is appended, for the same reason.
    QString text = QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON %4.")
                       .arg(report.name.trimmed(), dates::toDisplay(report.day), QString::number(report.reference), where);
    if (!putBack)
        text += QStringLiteral(" %1 IS OF %2.").arg(billNamed(bill), bill.name.trimmed());
    // One report held is told by its day, several by their number: with three, the text says the
    // bill holds 3 reports already.
    if (held.size() == 1)
        text += QStringLiteral(" THAT BILL HOLDS A REPORT DATED %1 ALREADY.").arg(dates::toDisplay(held.first().day));
    else if (held.size() > 1)
        text += QStringLiteral(" THAT BILL HOLDS %1 REPORTS ALREADY.").arg(held.size());
    if (putBack)
        return text + (held.isEmpty() ? QStringLiteral(" PUT IT BACK AS THE REPORT OF THAT BILL ?")
                                      : QStringLiteral(" PUT IT BACK AS ANOTHER REPORT OF THAT BILL ?"));
    return text + (held.isEmpty() ? QStringLiteral(" TAKE IT AS THE REPORT OF THAT BILL ?")
                                  : QStringLiteral(" TAKE IT AS ANOTHER REPORT OF THAT BILL ?"));
}

bool take(Database &db, MessageService &messages, const QString &table, const report_owner::BillChoice &bill,
          const report_owner::Report &report, const report_owner::Rows &within)
{
    // Read before the question, which tells of them; the log later gives their number as what the
    // bill held before.
    const QList<report_owner::Report> held = report_owner::reportsOf(db, table, bill.owner, within);
    if (!messages.askUnforeseen(question(report, bill.owner, takenOffBill(db, report), held)))
        return false;
    // Time passes while the question is open, so the bill or the report may have changed since it
    // was read. The kind that claim returns decides the result, not the Yes.
    const report_owner::Taken taken = report_owner::claim(db, table, bill.bill, report);
    // Bill numbers and days only: the log holds no patient's name.
    const QString keptUnder = report.billNumber ? QStringLiteral("kept under deleted bill %1").arg(report.billNumber)
                              : report.untiedFrom
                                  ? QStringLiteral("taken off bill %1 by an upgrade").arg(*report.untiedFrom)
                                  : QStringLiteral("kept without a bill");
    if (taken.kind != report_owner::Taken::Kind::Taken) {
        qCInfo(lcClaimedReports).noquote()
            << "report" << report.number << "of reference" << report.reference << "in" << table << keptUnder
            << "not taken for bill" << bill.owner.billNumber << "after the Yes:"
            << (taken.kind == report_owner::Taken::Kind::BillChanged ? "the bill was changed or deleted meanwhile"
                                                                      : "the report was moved or changed meanwhile");
        messages.inform(notTaken(db, taken, bill.owner));
        return false;
    }
    qCInfo(lcClaimedReports).noquote() << "report" << report.number << "of reference" << report.reference << "dated"
                                       << report.day.toString(Qt::ISODate) << "in" << table << keptUnder
                                       << "taken as a report of bill" << bill.owner.billNumber << "holding"
                                       << held.size() << "before";
    return true;
}

// Returns at the first report taken, so one call ties at most one report to the bill. A No moves
// on to the next candidate.
bool offer(Database &db, MessageService &messages, const QString &table, const report_owner::BillChoice &bill,
           bool holdsReports, const report_owner::Rows &within)
{
    for (const report_owner::Report &report : report_owner::unclaimedFor(db, table, bill.owner, within)) {
        // A bill that holds reports is offered only those taken off it. For bill 121, a report
        // untied from 121 is asked about; one untied from 98 is skipped, and so is one untied from
        // none, since an unset optional never equals a number.
        if (holdsReports && report.untiedFrom != bill.owner.billNumber)
            continue;
        if (take(db, messages, table, bill, report, within))
            return true;
    }
    return false;
}

} // namespace claimed_reports

#include "reports/shared/claimed_reports.h"

#include "common/dates.h"
#include "ui/message_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcClaimedReports, "pathlab.reports.owner")

namespace claimed_reports {

QString question(const report_owner::Unclaimed &report, const report_owner::Owner &bill)
{
    return QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON %4. BILL NO %5 OF %6 IS OF %7. TAKE IT AS "
                          "THE REPORT OF THAT BILL ?")
        .arg(report.name.trimmed(), dates::toDisplay(report.day), QString::number(bill.reference),
             report.deletedBill ? QStringLiteral("A DELETED BILL") : QStringLiteral("NO BILL"),
             QString::number(bill.billNumber), dates::toDisplay(bill.day), bill.name.trimmed());
}

bool take(Database &db, MessageService &messages, const QString &table, const report_owner::Owner &bill,
          const report_owner::Unclaimed &report, const report_owner::Rows &within)
{
    if (!messages.askUnforeseen(question(report, bill)))
        return false;
    report_owner::claim(db, table, bill, report, within);
    // Bill numbers and days only: the log holds no patient's name.
    const QString keptUnder = report.deletedBill ? QStringLiteral("kept under deleted bill %1").arg(*report.deletedBill)
                                                 : QStringLiteral("kept without a bill");
    qCInfo(lcClaimedReports).noquote() << "the report of reference" << bill.reference << "dated"
                                       << report.day.toString(Qt::ISODate) << "in" << table << keptUnder
                                       << "taken as the report of bill" << bill.billNumber;
    return true;
}

bool offer(Database &db, MessageService &messages, const QString &table, const report_owner::Owner &bill,
           const report_owner::Rows &within)
{
    for (const report_owner::Unclaimed &report : report_owner::unclaimedFor(db, table, bill, within))
        if (take(db, messages, table, bill, report, within))
            return true;
    return false;
}

} // namespace claimed_reports

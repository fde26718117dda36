#pragma once
#include <QDate>
#include <QString>
#include <optional>

// The days a report of a bill may be dated: its report day is the day
// printed on it, and never makes it another bill's report, since a report is
// found by its bill. A report is never dated before its bill, save the day
// its saved report already carries (a bill whose date was corrected to a
// later day keeps its report as it was saved).
namespace report_days {

struct Days
{
    QDate from; // the first day

    // Whether a report dated `day` may be the bill's.
    bool holds(const QDate &day) const { return day.isValid() && day >= from; }
    // The day of these nearest `day`: itself when it is one of them.
    QDate nearest(const QDate &day) const { return holds(day) ? day : from; }
};

// The days of the report of a bill made on `billDay` whose saved report, if
// any, is dated `savedDay`.
Days ofBill(const QDate &billDay, const std::optional<QDate> &savedDay = std::nullopt);

// What a window that saves and prints a report tells when its report date is
// not one of the bill's days; nothing is saved or printed then.
inline const QString NotTheBillsDay =
    QStringLiteral("THE REPORT DATE IS NOT A DAY OF THIS PATIENT'S BILL. NOTHING IS SAVED OR PRINTED.");

} // namespace report_days

#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// The bills a reference number was given to, with the name of each bill's
// patient: the bills stored (their first line, or their totals row where no
// line is left) and those kept as deleted. A deleted bill keeps no patient:
// its name is the one name the reports saved under its number hold, where
// they hold one; otherwise it is not known.
namespace reference_bills {

struct Bill
{
    qint64 number = 0;    // BILL_NO
    qint64 reference = 0; // the number the bill's reference begins with
    QDate day;            // BILL_DT
    std::optional<QString> name; // the patient's; nothing where it is not known
    bool deleted = false;
};

// The days a laboratory takes at most to report on a sample. A report kept
// without a bill number names a bill of its patient only where the bill was
// made on the report's day or within these days before it: a month holds
// the slowest reports (special stains, cultures, a second opinion), while a
// bill of the same name under a reference that has come round again, a year
// or more before, is never taken for the report's.
constexpr int DaysToReport = 31;

// Whether a report dated `reportDay` may be the report of a bill made on
// `billDay`: the bill made on that day or within DaysToReport before it.
bool withinDaysToReport(const QDate &billDay, const QDate &reportDay);

// The bills of `reference` (of every reference without one), made on `day`
// when one is given. Throws DbError.
QList<Bill> read(Database &db, std::optional<qint64> reference = std::nullopt,
                 std::optional<QDate> day = std::nullopt);

} // namespace reference_bills

#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// The days a descriptive report of a bill may be saved under. References
// start again each day, so a report dated from the bill's day up to the day
// before its reference is billed again is that bill's; a later one belongs
// to the later patient, or to a later bill deleted since (deleted_bills),
// whose reports stay its own.
namespace report_days {

struct Days
{
    QDate from;
    QDate until; // the last day; invalid when the reference is not billed again

    // Whether a report dated `day` is the bill's.
    bool holds(const QDate &day) const
    {
        return day.isValid() && day >= from && (!until.isValid() || day <= until);
    }
    // The day of these nearest `day`: itself when it is one of them.
    QDate nearest(const QDate &day) const
    {
        if (!day.isValid() || day < from)
            return from;
        return until.isValid() && day > until ? until : day;
    }
};

// The report days of the bill of `reference` made on `billDay`. Throws DbError.
Days ofBill(Database &db, qint64 reference, const QDate &billDay);

// The latest report day, within `days`, of the rows `table` holds where
// `keys` ("REF_NO = ? AND PAD = ?") holds for `values`; a report's day is
// its REC_DT. Nothing when none is saved. Throws DbError.
std::optional<QDate> latestSaved(Database &db, const QString &table, const QString &keys, QVariantList values,
                                 const Days &days);

} // namespace report_days

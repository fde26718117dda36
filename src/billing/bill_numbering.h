#pragma once
#include <QDate>
#include <QString>
#include <optional>

class Database;

// Bill and reference numbers: each the highest stored one plus one. A
// reference counts by the number its text begins with (A15 counts as 0), over
// every bill or over the bills of one day.
namespace bill_numbering {

// The highest bill number of SALES and DSALE plus one; 1 when there is none.
qint64 nextBillNumber(Database &db);

// The highest reference plus one, over the bills of `billDate` when
// `perDay`; 1 when there is none, and when `perDay` has no date to count on.
qint64 nextReference(Database &db, bool perDay, const std::optional<QDate> &billDate);

bool billNumberTaken(Database &db, qint64 number);

// Whether a bill other than `except` carries `reference` (on `day`, when given).
bool referenceTaken(Database &db, const QString &reference, const std::optional<QDate> &day, qint64 except = 0);

} // namespace bill_numbering

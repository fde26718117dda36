#pragma once
#include "billing/bill/bill_lines.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The billable tests (BNMK) as the bill takes them: found by name or code,
// priced by the patient type, and written out as one bill line.
namespace bill_item_lookup {

// The test of that name, or of that code (barcode); the first row found.
std::optional<QSqlRecord> testNamed(Database &db, const QString &name);
std::optional<QSqlRecord> testCoded(Database &db, const QString &code);

// The names of a group's tests, in name order.
QStringList testsOfGroup(Database &db, const QString &group);

// The names of the tests of the test head `head` (BNMK.TS_CODE equal to the
// head's TNMK.T_CODE), in name order; nothing when no head has that name.
std::optional<QStringList> testsOfHead(Database &db, const QString &head);

// The price column the patient type chooses, the type trimmed and compared
// with its case: "GENERAL" price, "CGS" price_CGS, "LAB" PRICE_LAB. Any other
// type, or a price that is Null, gives 0.
float rateFor(const QSqlRecord &test, const QString &patientType);

// The test's short name, empty when it has none.
QString shortNameOf(const QSqlRecord &test);

// The fifteen cells of the line: name, quantity 1, rate, amount, the codes,
// the doctor's percent and the test's heading, group, short name and place.
// A Null gives what its column takes for nothing: an empty text for a name or
// code, 0 for a number, one blank for the heading, group, short name and
// place, "0" for the group code.
bill_lines::Line lineFor(const QSqlRecord &test, float rate, qint16 doctorPercent);

} // namespace bill_item_lookup

#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// What the report list finds for a patient: the bill lines of the patient's
// bills under "BILL DETAILS", then one line per test of the saved laboratory
// results under "REPORT DETAILS". Reference, date and name stand on the first
// line of each group only.
namespace report_list_search {

// The box the key was typed in.
enum class By { Reference, BillNumber, Name, Mobile };

// The list's columns: reference, date, name, test, amount or investigation,
// user, time, bill number.
constexpr int Columns = 8;

inline const QString BillNotFound = QStringLiteral("Bill No Not Found");

struct Result
{
    // Grid lines from line 1, each of Columns cells (columns 1..8).
    QList<QStringList> lines;
    // No bill line matched: "Bill No Not Found" is to be told before the report group.
    bool billNotFound = false;
    // The reference of the last saved result line read, when any was.
    std::optional<QString> lastReference;
};

// The lines for `key` as typed. A reference or bill-number key whose leading
// number is not above 0 finds nothing and tells nothing; one that is not a
// whole number matches no numeric column. The mobile number finds bill lines only.
Result find(Database &db, By by, const QString &key);

} // namespace report_list_search

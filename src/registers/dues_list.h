#pragma once
#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class Database;

// The dues list of a date range as its grid shows it: each bill with what was
// paid at billing, what was collected on it since and what is still due; the
// payments total; the dues collected in the range; the grand totals and an
// "END" row. Whole amounts are rounded half to even.
namespace dues_list {

inline constexpr int Columns = 11;

// Column headings, columns 1 to 11.
QStringList headings();

struct Listing
{
    // The heading of column 3 when the range has bills: the doctor text.
    std::optional<QString> nameHeading;
    // The grid's rows from row 1 on, each of `Columns` texts (column 1 first);
    // rows not written are empty texts.
    QList<QStringList> rows;
};

// The list of the range. The doctor text handed between the windows stands
// in column 3's heading when the range has bills, and beside the first total
// when dues were collected in it. Throws DbError.
Listing list(Database &db, const QDate &from, const QDate &to, const QString &doctor);

} // namespace dues_list

#pragma once
#include <QDate>
#include <QList>
#include <QStringList>

class Database;

// The dues list of a date range as its grid shows it: each bill with what was
// paid at billing, what was collected on it since and what is still due; the
// payments total; the dues collected in the range; the grand totals and an
// "END" row. Whole amounts are rounded half to even.
namespace dues_list {

inline constexpr int Columns = 11;

// Column headings, columns 1 to 11.
QStringList headings();

// The list of the range: the grid's rows from row 1 on, each of `Columns`
// texts (column 1 first); rows not written are empty texts. The headings stay
// as they are. Throws DbError.
QList<QStringList> list(Database &db, const QDate &from, const QDate &to);

} // namespace dues_list

#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>

class Database;

// The sale register's grid fill: the sales lines of a range, of one doctor
// when one is chosen, one grid row per line, closed by the sub-total, the
// doctor's cut, the total less the cut and an END mark. Every fill starts its
// totals afresh.
namespace grid_register {

// A grid row: its number (from 1) and the texts of columns 1 to 9.
struct Row
{
    int number = 0;
    std::array<QString, 10> cells; // index 0 unused
};

// `doctor` is the doctor box's text; blanks only still name a doctor (an empty name).
// Throws DbError.
QList<Row> fill(Database &db, const QDate &from, const QDate &to, const QString &doctor);

} // namespace grid_register

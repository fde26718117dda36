#pragma once
#include "output/layouts/report_rows.h"

#include <QDate>
#include <QString>

class Database;

// The order slips of a range, as rows for their layouts: per test the
// quantity, rate and amount billed (summary), or the bills that hold it
// (details). Tests are matched with bill lines by name, letter case not
// considered; the lines of a cancelled bill count no test.
namespace order_slips {

struct Summary
{
    ReportRows rows;     // ICODE, ITEM, QTY, RATE, AMOUNT; a separator and "TOTAL" closing
    qint64 total = 0;    // the amounts, whole rupees
    bool noTests = false; // the test list is empty
};

// One row per test of the test list (BNMK, by name) billed in the range with
// a quantity above 0 and an amount above 0.5: its name, the quantity to the
// nearest whole number, its rate today and rate times quantity. Throws DbError.
Summary summary(Database &db, const QDate &from, const QDate &to);

// Per test billed in the range (every test when `test` is empty, else the
// test of that name): a heading row with its name, dashes, one row per bill
// line (reference, date "dd. MM. yy", patient, doctor), dashes. Columns
// BILL_NO, BILL_DT, WT_NAME, DR_NAME. Throws DbError.
ReportRows details(Database &db, const QDate &from, const QDate &to, const QString &test);

} // namespace order_slips

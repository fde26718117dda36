#pragma once
#include "output/workbooks/workbook.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// The price list of the billable tests: every BNMK test whose general price
// is above 0, in name order, written into a workbook.
namespace price_list {

struct PricedTest
{
    QString name;
    double price = 0;
};

QList<PricedTest> read(Database &db);

// The sheet: the laboratory's name in B1, "PRICE LIST  DATED   " and the date
// (dd-MM-yyyy) in B2, the headings "TEST NAME" and "PRICE" in B4 and C4, and
// from row 6 on one test a row, name in B and price in C.
Workbook workbook(const QString &laboratory, const QDate &today, const QList<PricedTest> &tests);

} // namespace price_list

#pragma once
#include <QDate>
#include <QList>
#include <QString>

class Database;

// The bills of one day as the report window's day list shows them.
namespace day_list {

struct Bill
{
    QString reference; // DREF
    QString date;      // BILL_DT as day/month/year
    QString name;      // WT_NAME
};

// One entry per bill of `day`, in bill number order; none for an invalid day.
QList<Bill> billsOf(Database &db, const QDate &day);

} // namespace day_list

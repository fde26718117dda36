#pragma once
#include "billing/bill/bill_cancel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Database;

// The bills of a date range as the registers read them from the bill lines
// (SALES): one bill per bill number, never merged by reference, amounts in
// whole paise.
namespace sale_bills {

// Which lines a register takes: the range always; a user, doctor or sales
// person only when given, compared with the stored text as given.
struct Filter
{
    QDate from;
    QDate to;
    std::optional<QString> user;        // USER_NAME
    std::optional<QString> doctor;      // DR_NAME
    std::optional<QString> salesPerson; // D_SALES_PER
};

struct Line
{
    QString item;
    qint64 amount = 0;    // paise
    bool outside = false; // done by an outside laboratory (TEST_PLACE "OUTSIDE")
};

struct Bill
{
    qint64 number = 0;   // BILL_NO
    QString reference;   // DREF
    QString date;        // the bill date, day/month/year
    QString medicalDate; // M_DT, day/month/year
    QString patient;     // WT_NAME
    QString age;
    QString sex;
    QString mobile;      // DMBN
    QString doctor;      // DR_NAME
    QString extra;       // DUHID
    QString salesPerson; // D_SALES_PER of the first line, a blank when it has none
    // The figures count a cancelled bill as no sale (bill_cancel): a line
    // marked cancelled adds no amount, and a bill whose every line is marked
    // has no discount, collection charge or payment either.
    qint64 amount = 0;   // the lines' amounts, paise
    qint64 outside = 0;  // the amounts of the outside laboratory's lines
    qint64 discount = 0;
    // The collection charge, as the bill adds it to its net (whole rupees, bill_totals::collectionCharge).
    qint64 collectionCharge = 0;
    qint64 payment = 0;  // paid when the bill was made
    bool cancelled = false; // every line is marked "CANCELLED"
    int lineCount = 0;
    QList<Line> lines;   // in line order, when the lines were asked for

    // The amount less the discount, as the bill works its net out before the
    // collection charge: whole rupees, a half to the even rupee (paise).
    qint64 net() const;
    // What the bill asks for, as it shows, stores and prints it: the net and the collection charge.
    qint64 owed() const { return net() + collectionCharge; }
};
} // namespace sale_bills
// A list of bills grows by moving its bills' bytes.
Q_DECLARE_TYPEINFO(sale_bills::Bill, Q_RELOCATABLE_TYPE);
namespace sale_bills {

// The remark of a cancelled bill's lines.
inline const QString &Cancelled = bill_cancel::Remark;

// What a bill is read with: its number, reference, date, patient and figures
// alone (the other header texts empty, the lines not read); its whole header;
// its whole header and its lines.
enum class Detail { Figures, Bills, BillsWithLines };

// Hands each bill of the filter to `take`, in the order of the number their
// references begin with, then bill date and bill number; with its lines when
// asked. Throws DbError.
void forEach(Database &db, const Filter &filter, Detail detail, const std::function<void(const Bill &)> &take);

// The bills of the filter, read with `detail` (Figures or Bills), in the
// order of their numbers. Throws DbError.
QList<Bill> byNumber(Database &db, const Filter &filter, Detail detail);

// The dues collected on each bill of the range since it was made, whatever
// the day of the collection, by bill number, in paise; a cancelled bill has none.
QHash<qint64, qint64> collectedByBill(Database &db, const QDate &from, const QDate &to);

// One collection of dues on an old bill (RECEIVE).
struct Collection
{
    QString reference;
    QString date; // day/month/year
    QString name;
    qint64 amount = 0; // paise
};

// The collections made in the range, by day and bill; those on a cancelled
// bill count nowhere (bill_cancel), whenever they were taken.
QList<Collection> collectedIn(Database &db, const QDate &from, const QDate &to);

// A stored date (ISO text) as the registers show it: day/month/year; a text
// that is no stored date as it stands.
QString shownDate(const QString &stored);

} // namespace sale_bills

#pragma once
#include "billing/bill/bill_lines.h"
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

class Database;

// Brings a saved bill back for the edit-and-cancel mode of the billing window.
namespace bill_load {

// A bill that a reference number found.
struct Found
{
    qint64 billNumber = 0;
    QDate billDate;
    QString name;
};

// The bills whose reference reads as the number `reference` begins with (7
// finds 7 and 007), on `day` when references count per day, the lowest bill
// number first. Nothing when the reference is not a number.
QList<Found> find(Database &db, const QString &reference, const std::optional<QDate> &day);

// How a found bill is offered when a reference names several.
QString choiceText(const Found &found);

struct Loaded
{
    QSqlRecord header;                // the first line's row: the bill's header
    QList<bill_lines::Line> lines;    // one per stored line, in line order
    shown_bill::Receipts receipts;    // recorded on the bill since it was made: dues collected, money handed back
    bool cancelled = false;           // bill_cancel::isCancelled
    // The bill as the window that loaded it shows it: the whole bill with
    // its receipts, what a save on it is checked against. Nothing when the
    // header holds no bill date.
    std::optional<shown_bill::Identity> shown;
};

// The order in which a bill's lines come back.
enum class LineOrder {
    Serial,     // as billed (SL)
    TestNumber, // by the number of the line's test (T_CODE), then as billed
};

// The stored bill `billNumber`; nothing when it has no lines. A column that
// holds nothing reads as an empty text in the lines and a null in the header.
std::optional<Loaded> load(Database &db, qint64 billNumber, LineOrder order = LineOrder::Serial);

// The whole number a bill-number box holds, blanks around it allowed; nothing
// for any other text ("", "15a", "1.5").
std::optional<qint64> wholeNumber(const QString &text);

// The bill whose number is typed in `text`, its lines by test number; nothing
// when the text is no whole number or no such bill is stored.
std::optional<Loaded> loadTypedNumber(Database &db, const QString &text);

// The dues collected on bill `billNumber` so far.
qint64 received(Database &db, qint64 billNumber);

} // namespace bill_load

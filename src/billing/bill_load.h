#pragma once
#include "billing/bill_lines.h"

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
    qint64 received = 0;              // dues collected on the bill since it was made
};

// The stored bill `billNumber`; nothing when it has no lines.
std::optional<Loaded> load(Database &db, qint64 billNumber);

// The dues collected on bill `billNumber` so far.
qint64 received(Database &db, qint64 billNumber);

// Marks bill `billNumber` cancelled in one transaction: its lines' amounts 0
// with the remark "CANCELLED", its totals row's gross, net and dues 0 (nothing
// is owed on a cancelled bill). Returns the number of rows changed.
int cancel(Database &db, qint64 billNumber);

} // namespace bill_load

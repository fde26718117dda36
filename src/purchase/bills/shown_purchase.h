#pragma once
#include <QList>
#include <QSqlRecord>
#include <QVariantList>
#include <optional>

class Database;

// A purchase bill as the window read it: every column of its PUR lines and
// of its DPUR row. The window keeps the bill it loaded, and storing the bill
// again or deleting it acts only while the number still holds exactly those
// rows, checked inside the writing transaction: a bill another desk changed,
// deleted or stored anew under the number is never taken for the one on the
// screen.
namespace shown_purchase {

// The rows stored under a bill number: its lines in SL order and its figures row.
struct Rows
{
    QList<QSqlRecord> lines;
    std::optional<QSqlRecord> figures;
};

struct Stored
{
    qint64 number = 0;
    QList<QVariantList> lines;
    std::optional<QVariantList> figures;
    bool operator==(const Stored &) const = default;
};

// The rows stored under `number`, every column. Throws DbError.
Rows read(Database &db, qint64 number);

// The values of the rows read under `number`.
Stored of(qint64 number, const Rows &rows);

// Whether the rows stored under the shown bill's number are still those it
// was read from. Throws DbError.
bool standsAsShown(Database &db, const Stored &shown);

} // namespace shown_purchase

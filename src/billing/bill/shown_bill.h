#pragma once
#include <QDate>
#include <QString>
#include <optional>

class Database;
class QSqlRecord;

// The stored bill a window shows. A window finds a bill and then saves on it
// by its number; a save acts only while that number still names the bill
// shown, with the same reference, bill date and patient on every line,
// checked inside the saving transaction. So a bill another desk changed,
// deleted or billed anew under the number, or a restore of the data that put
// another patient's bill there, is never taken for the one on the screen.
namespace shown_bill {

struct Identity
{
    qint64 number = 0; // BILL_NO
    QString reference; // DREF as stored
    QDate date;        // BILL_DT
    QString name;      // WT_NAME as stored
    bool operator==(const Identity &) const = default;
};

// The bill a loaded line (a SALES row of it) names; nothing when the row
// carries no bill date.
std::optional<Identity> of(const QSqlRecord &line);

// Whether a save refuses a cancelled bill.
enum class Cancelled { Refused, Allowed };

// Inside the caller's writing transaction: the message refusing a save on
// the bill shown when its number names no line any more, or a line of
// another reference, date or patient; or, where the save refuses one, when
// the bill is cancelled. Nothing when the save may go on. Throws DbError.
std::optional<QString> refusal(Database &db, const Identity &shown, Cancelled cancelled);

// What the person is told when the bill shown is not the one stored.
QString changedMessage();

} // namespace shown_bill

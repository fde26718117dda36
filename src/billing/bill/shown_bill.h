#pragma once
#include <QDate>
#include <QString>
#include <optional>

class Database;
class QSqlRecord;

// The stored bill a window shows. A window finds a bill and then saves on it
// by its number; a save acts only while that number still names the bill
// shown, with the same reference, bill date and patient (title, name, age
// and sex, which reports copy from the bill) on every line, checked inside
// the saving transaction. So a bill another desk changed, deleted or billed
// anew under the number, or a restore of the data that put another
// patient's bill there, is never taken for the one on the screen. Naming the
// bill shown again loads it again once it is no longer stored as shown.
namespace shown_bill {

struct Identity
{
    qint64 number = 0; // BILL_NO
    QString reference; // DREF as stored
    QDate date;        // BILL_DT
    QString name;      // WT_NAME as stored
    QString title;     // S_NAME as stored
    QString age;       // AGE as stored
    QString ageSex;    // SEX as stored: the age unit and the sex
    bool operator==(const Identity &) const = default;
};

// The bill a loaded line (a SALES row of it, with the columns above) names;
// nothing when the row carries no bill date.
std::optional<Identity> of(const QSqlRecord &line);

// The bill stored under `number` as its first line names it; nothing when
// it has no line or no bill date. Throws DbError.
std::optional<Identity> stored(Database &db, qint64 number);

// Whether a save refuses a cancelled bill.
enum class Cancelled { Refused, Allowed };

// Inside the caller's writing transaction: the message refusing a save on
// the bill shown when its number names no line any more, or a line of
// another reference, date or patient; or, where the save refuses one, when
// the bill is cancelled. Nothing when the save may go on. Throws DbError.
std::optional<QString> refusal(Database &db, const Identity &shown, Cancelled cancelled);
// As above for a save that may act without a bill shown: nothing then.
std::optional<QString> refusal(Database &db, const std::optional<Identity> &shown, Cancelled cancelled);

// What the person is told when the bill shown is not the one stored.
QString changedMessage();

// Whether a window may leave the bill it shows as it is when the person
// names it again: its number still names that bill, cancelled or not as the
// window showed it (`shownCancelled`; nothing where a window shows a bill
// alike whether cancelled or not). Otherwise the window loads it again, as
// it now stands. Throws DbError.
bool standsAsShown(Database &db, const Identity &shown, std::optional<bool> shownCancelled = std::nullopt);

} // namespace shown_bill

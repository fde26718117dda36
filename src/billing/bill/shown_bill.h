#pragma once
#include "data/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QSqlRecord;

// The stored bill a window shows. A window finds a bill and then saves on it
// by its number; a save acts only while that number still names the bill
// shown, with the same reference, bill date and patient (title, name, age
// and sex, which reports copy from the bill) on every line, and with the
// same lines, figures and receipts as far as the window shows them and works
// from them (its view of the bill), checked inside the saving transaction.
// So a bill another desk changed, deleted or billed anew under the number,
// or a restore of the data that put another patient's bill there, is never
// taken for the one on the screen. Naming the bill shown again loads it
// again once it is no longer stored as shown.
namespace shown_bill {

// What of a bill a window shows and works from besides its patient.
enum class View {
    Tests,  // its tests: the lines' test codes, names and places (the descriptive and general reports)
    Report, // its tests and the due (the laboratory report, which holds a report back while a due is open)
    Whole,  // every line as stored with the whole header and the figures, and the receipts recorded on
            // it: the windows that store the bill again, cancel or delete it, or collect on it
};

// The dues receipts (RECEIVE rows) recorded on a bill.
struct Receipts
{
    qint64 count = 0;
    qint64 total = 0;      // DUES_RECE summed
    qint64 handedBack = 0; // of it, the receipts below 0 (money handed back), as an amount above 0
    qint64 collected() const { return total + handedBack; } // the receipts above 0: dues collected
    bool operator==(const Receipts &) const = default;
};

// A view of a stored bill, as a read of the bill gave it.
struct Contents
{
    View view = View::Tests;
    QList<QVariantList> lines; // the view's columns of each line, in line order (SL)
    Receipts receipts;         // in the whole view; none in the others
    bool operator==(const Contents &) const = default;
};

struct Identity
{
    qint64 number = 0; // BILL_NO
    QString reference; // DREF as stored
    QDate date;        // BILL_DT
    QString name;      // WT_NAME as stored
    QString title;     // S_NAME as stored
    QString age;       // AGE as stored
    QString ageSex;    // SEX as stored: the age unit and the sex
    // What else of the bill the window took when it read it; nothing where
    // it took the patient alone.
    std::optional<Contents> contents;
    bool operator==(const Identity &) const = default;
};

// Takes a view of a bill from the rows a window's own read of its lines
// gives, in any order, so that a window that reads the bill anyway takes
// its view with no read of its own. The read must hold the view's columns.
class Taking
{
public:
    // `readColumns`: the names of the read's columns, in order.
    Taking(View view, const QStringList &readColumns);
    void add(const Database::Row &line);
    // The same from `value`, giving the line's value of the read's column k,
    // for a reader that keeps the values it reads of each line.
    void add(const std::function<QVariant(int column)> &value);
    // The lines taken so far, in line order, with the receipts (whole view).
    Contents contents(const Receipts &receipts = {}) const;

private:
    View m_view;
    QList<int> m_positions; // of the view's columns in the read
    QList<QVariantList> m_lines;
};

// The bill a loaded line (a SALES row of it, with the columns above) names;
// nothing when the row carries no bill date.
std::optional<Identity> of(const QSqlRecord &line);

// The bill stored under `number` as its first line names it, with `view`
// of it when one is asked for; nothing when it has no line or no bill date.
// Throws DbError.
std::optional<Identity> stored(Database &db, qint64 number, std::optional<View> view = std::nullopt);

// The receipts recorded on bill `number`. Throws DbError.
Receipts receipts(Database &db, qint64 number);

// Whether a save refuses a cancelled bill.
enum class Cancelled { Refused, Allowed };

// Inside the caller's writing transaction: the message refusing a save on
// the bill shown when its number names no line any more, or a line of
// another reference, date or patient, or the bill no longer holds what the
// window's view of it holds; or, where the save refuses one, when the bill
// is cancelled. Nothing when the save may go on. Throws DbError.
std::optional<QString> refusal(Database &db, const Identity &shown, Cancelled cancelled);
// As above for a save that may act without a bill shown: nothing then.
std::optional<QString> refusal(Database &db, const std::optional<Identity> &shown, Cancelled cancelled);

// What the person is told when the bill shown is not the one stored.
QString changedMessage();
// What the person is told when the bill shown is stored no more: its number
// names no line.
QString goneMessage();

// Whether a window may leave the bill it shows as it is when the person
// names it again: its number still names that bill, as the window's view
// shows it, cancelled or not as the window showed it (`shownCancelled`;
// nothing where a window shows a bill alike whether cancelled or not).
// Otherwise the window loads it again, as it now stands. Throws DbError.
bool standsAsShown(Database &db, const Identity &shown, std::optional<bool> shownCancelled = std::nullopt);

} // namespace shown_bill

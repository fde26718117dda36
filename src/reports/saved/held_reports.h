#pragma once
#include "reports/saved/report_owner.h"
#include "reports/saved/saved_versions.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Database;

// The saved histopathology or general report a window shows, known by its
// number: a save replaces that report and no other, wherever it now stands.
// A window that shows none stores a new report; one saved meanwhile under
// the same bill, or reference and day, is replaced only once the person
// chose it.
namespace held_reports {

struct Held
{
    qint64 number = 0;
    qint64 reference = 0;                // the number of the reference it was read or saved under
    qint64 standsOn = 0;                 // the bill it stood on when read or saved; 0: none
    std::optional<qint64> savesOn;       // the bill a save puts it on; nothing: where it stands
    saved_versions::Version version;     // its rows when read or saved, where they stand aside
    qint64 shownOn = 0;                  // the bill whose line the window shows it on; 0: shown on no bill's
};

// The version of the report numbered `number` in `table`: its rows, but for
// the bill they stand on and the bill an upgrade took them off, so that a
// take on another desk is no change of what the report says. Empty when no
// row carries the number. Throws DbError.
saved_versions::Version versionOf(Database &db, const QString &table, qint64 number);

// A report of `table` as a window shows it on the line of bill `shownOn`
// (0: on no bill's), with the version read with it; a save puts it on that
// bill, or leaves it where it stands. Throws DbError.
Held held(Database &db, const QString &table, const report_owner::Report &report, qint64 shownOn);

// The report `held` that a save replaces, for a save whose reference box
// holds the number `reference`: one shown on no bill's line while the
// reference is its own, whatever bill the boxes name; one shown on a bill's
// line while the save stands under that bill (`owner`, once settled).
// Nothing otherwise: the save stores a new report.
std::optional<Held> over(const std::optional<Held> &held, std::optional<qint64> reference,
                         const std::optional<report_owner::Owner> &owner = std::nullopt);

// What a save stores over: the report held, or a new report of the owner's.
struct Target
{
    std::optional<Held> held;
    report_owner::Owner owner; // without one held: the bill, or reference, day and name, a new one stands under
    report_owner::Rows within; // the rows of the report's kind (a general report's test)
};

// A report a save found that the window does not hold as it stands.
struct Found
{
    report_owner::Report report;
    saved_versions::Version version;
};

struct Outcome
{
    bool stored = false;
    Held held;                       // stored: the report as it now stands
    std::optional<QString> told;     // stored where another desk took it meanwhile: said so
    std::optional<QString> refusal;  // not stored: the save may not be made at all
    QList<Found> found;              // not stored: the other reports there, or the one held saved over meanwhile
};

// The rows of the report, written with its number, the bill they stand on
// (Null: none) and the bill an upgrade took it off (Null: none).
using WriteRows = std::function<void(qint64 number, const QVariant &billNumber, const QVariant &untiedFrom)>;

// Inside the caller's writing transaction: the report held replaced by the
// rows `write` writes, while its rows say what they said when it was read
// (Found otherwise), on the bill the window saves it on, or where another
// desk took it meanwhile (told); or, with none held, a new report of the
// owner's under a number of its own, while the owner holds none (Found
// otherwise). Throws DbError.
Outcome store(Database &db, const QString &table, const Target &target, const WriteRows &write);

} // namespace held_reports

#pragma once
#include "masters/forms/master_grid.h"

#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class Database;

// A grid master's table and how the grid's lines stand for its rows. The load
// reads the rows as they are stored; a save writes only what the person did
// to the lines since (a line typed over, emptied, deleted or added) and leaves
// every other row as it stands in the table at that moment, so that rows
// another desk or window stored or removed meanwhile are neither erased nor
// brought back.
namespace master_table {

struct Shape
{
    QString table;
    QStringList columns;   // the columns grid columns 1..N show, in grid order
    QStringList nullTexts; // how a Null shows, per grid column
    QString order;         // the column the load orders the rows by
    // What a line stores in `columns`; none when the line is not written.
    std::function<std::optional<QVariantList>(const master_grid::Line &)> valuesOf;
    // Rows the person adds or changes carry the administrator stamp.
    bool stamped = false;
    // Columns the grid does not show, and what a row the person adds holds there.
    QList<std::pair<QString, QVariant>> fresh;
};

// The rows as a load read them, in the load's order.
struct Loaded
{
    QList<QVariantList> values; // each row's values of the shape's columns, as stored
    master_grid::Lines lines;   // the same rows as the grid shows them
};

// Reads the whole table. Throws DbError.
Loaded read(Database &db, const Shape &shape);

// What the person did to one loaded row, or a line the person added.
struct Edit
{
    int row = -1;                          // the loaded row; -1 for an added line
    std::optional<master_grid::Line> line; // the line as it stands; none: the row is deleted
};

// The person's edits, from the lines a save reads (those above the end marker)
// and the loaded row each of those lines holds (`origins`, -1 for a line the
// person added): a loaded row whose line is gone, or is no longer written, is
// deleted; a line that differs from its row as loaded changes the row; an
// added line that is written adds a row; a line as loaded is left alone.
QList<Edit> editsOf(const Shape &shape, const Loaded &loaded, const master_grid::Lines &lines,
                    const QList<int> &origins);

// A change or deletion of the person's that the save did not make: the row
// the load read no longer stands as it was read.
struct Clash
{
    master_grid::Line loaded;
    std::optional<master_grid::Line> typed; // the person's line, not saved; none: deleted
};

// What a save met on the rows as they stand.
struct Outcome
{
    QList<Clash> clashes;
    // The rows another desk or window stored since the load, as they stand
    // now, but those that hold a line the person typed.
    master_grid::Lines storedSince;
};

// Applies the edits in one transaction against the rows as they stand now: a
// changed or deleted row is the one that still holds what the load read
// (one of them, where several rows hold the same); a changed row takes only
// the cells the person changed (and the stamp, when the shape has one). Where
// no row holds what was read any more, nothing is written for that edit and
// no row is added: a changed line that a row stored since the load holds
// already needs nothing, a deleted row with nothing stored since is simply
// gone, and every other such edit is a clash. The rows carry no identity of
// their own, so a row changed elsewhere is one removed and another stored:
// the rows stored since are returned for the person to see. Throws DbError,
// and then nothing is stored.
Outcome save(Database &db, const Shape &shape, const Loaded &loaded, const QList<Edit> &edits,
             const QVariantList &stamp);

// What the person is told of the clashes of a save: each change not saved,
// as removed where nothing was stored since the load, and the rows stored since.
QString clashMessage(const Outcome &outcome);

} // namespace master_table

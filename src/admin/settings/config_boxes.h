#pragma once
#include "admin/settings/settings_store.h"
#include "data/settings.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

// The boxes of the configuration window: where each stands, which setting it
// shows, how the opening fills it and how UPDATE reads it back.
namespace config_boxes {

// How the opening fills a box from the settings row.
enum class Load {
    Whole16,   // a 16-bit whole number, a half to the even neighbour
    Whole32,   // the same, 32-bit
    Single,    // a single-precision number
    Text,      // the text as stored
    TextBlank, // as Text, one blank for a Null
    Value,     // the stored value as text, empty for a Null
    Paper,     // the report paper type of COMPD
    Empty      // nothing is shown
};

// How UPDATE reads a box (see the rules in config_boxes.cpp).
enum class Save { W, P, S, R, F, L, T, U, M, C, N, None };

struct Box
{
    const char *name;    // the box's object name
    const char *caption; // empty: no caption of its own
    char area;           // 'A' to 'E', left to right
    const char *column;  // the settings column; nullptr for none
    Load load;
    Save save;
    const char *enterTo; // the box Enter moves to; nullptr: Enter does nothing
    int tab;             // place in the tab order
};

// The 90 boxes of the settings row, then the SMS gateway's two, in the
// order they stand in their areas.
const std::vector<Box> &boxes();
const Box *find(const QString &name);

// What the opening shows in `box`: the stored value read by the box's rule,
// or the running copy where the row gives none the rule takes. The copies are
// only read.
QString shownText(const Box &box, const std::optional<QSqlRecord> &row, const std::optional<QVariant> &paperType,
                  const Settings &running);

// What UPDATE makes of the boxes' texts.
struct Reading
{
    Settings copies;                      // the running copies with the boxes' values
    settings_store::Assignments columns;  // what the settings row is given
    qint64 paperType = 0;                 // what COMPD is given
};
// The texts by box name. Nothing is read into `failedBox` unless a box holds
// what its rule refuses (no number, or a number its setting cannot hold):
// then its caption is given there and nothing else is returned.
std::optional<Reading> read(const QHash<QString, QString> &texts, const Settings &running, QString *failedBox);

} // namespace config_boxes

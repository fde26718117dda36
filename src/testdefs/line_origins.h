#pragma once
#include <QList>
#include <QString>
#include <optional>

// Where each line of the test editor's grid came from: the description the
// line had when the editor loaded the test, or nothing for a line inserted,
// typed on a free line or copied in from another test. An origin follows its
// line as lines are deleted or inserted above it and goes with the line when
// it is deleted; typing over a line's cells keeps it. So a save tells a line
// whose description the person typed over in place (a rename) from a line
// deleted and another added where it stood (none).
class LineOrigins
{
public:
    explicit LineOrigins(int lines);

    // Every line without an origin.
    void clear();
    // Lines `first`, `first` + 1, ... loaded from the test with these descriptions.
    void loaded(int first, const QList<QString> &descriptions);
    // Lines `first` to `first` + `count` - 1 filled from elsewhere: without an origin.
    void filledFromElsewhere(int first, int count);
    // Line `line` deleted: the lines below move up one, the last line has none.
    void deleted(int line);
    // An empty line inserted at `line`: the lines from there move down one, the last one's origin going.
    void inserted(int line);

    // The origins of lines 1..lines, in order.
    const QList<std::optional<QString>> &all() const { return m_origins; }

private:
    QList<std::optional<QString>> m_origins; // [0] is line 1
};

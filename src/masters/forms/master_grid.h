#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlRecord;
class QTime;
struct Session;

// The grid masters' lines as plain data, and what their loads and saves share.
namespace master_grid {

// One grid line: the texts of data columns 1..N (index 0 holds column 1).
using Line = QStringList;
using Lines = QList<Line>;

// A cell as a save reads it: an empty cell counts as one blank.
QString orBlank(const QString &cell);
// True for a cell a save treats as empty: nothing, or exactly one blank.
bool isBlank(const QString &cell);

// A stored value as a grid cell shows it: a number in its plain text, a text
// as stored, nothing (Null) as `nullText`.
QString cellText(const QVariant &value, const QString &nullText = QString());
// The cells of a record, columns in the record's order.
Line lineOf(const QSqlRecord &record, const QStringList &nullTexts = {});

// The end marker that a load writes after the last row and a save stops at.
struct EndMarker
{
    int column = 1;      // the data column it stands in
    QStringList texts;   // the texts that count as the marker, compared exactly
};

// The index of the first line carrying the marker; -1 when there is none.
int markerIndex(const Lines &lines, const EndMarker &marker);

// The administrator's stamp on saved rows: user name, password (always an
// empty text), user type and the time of day of the save.
QVariantList administratorStamp(const Session &session, const QTime &now);

} // namespace master_grid

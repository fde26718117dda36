#pragma once
#include <QDate>
#include <QString>

class QLineEdit;

// The dates people type into date boxes, each with what the box takes from
// it, for the tables of typed dates x date boxes of the windows' tests.
namespace typed_dates {

// The date box a table is for: a plain box (the first key may open a quick
// date box over it), or a masked box showing today's date or blank.
enum class Box { Plain, MaskedShowingToday, MaskedBlank };

// Rows with the columns "typed" (QString), "date" (QDate: the date the box
// takes; invalid when it is refused) and "farYear" (QDate: for a date
// refused for its year, that date; else invalid); `onEveryEngine`: first an
// "engine" column, and the rows once for each (test_databases::engines).
void addRows(Box box, bool onEveryEngine = false);

// The current row of a table made onEveryEngine, in the test function.
struct Row
{
    QString engine;
    QString typed;
    QDate date;
    QDate farYear;
};
Row fetch();

// Types `typed` into a date box as a person does. A masked box: Home, then
// the keys over the date it shows (nothing typed: Shift+End and Delete empty
// it). A plain box: its text taken in and erased, then each key to the box
// that has the focus, so that a quick date box the first key opens takes the
// rest; Enter there ends the typing.
void type(QLineEdit *box, const QString &typed);

// The message a refused row gives in a box named `boxName`: the year
// refusal, or `unreadable`.
QString refusal(const QString &boxName, const QDate &farYear,
                const QString &unreadable = QStringLiteral("DATE IS NOT CORRECT"));

} // namespace typed_dates

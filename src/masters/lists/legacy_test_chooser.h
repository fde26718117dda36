#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The test choosers' lists and what choosing an entry does. The older test
// chooser and the descriptive-report chooser share them; what sets the two
// apart is their rules.
namespace legacy_test_chooser {

// A name part that opens a window (or ends the program) instead of a test.
struct Keyword
{
    QString name;
    QString window;           // the window it opens; empty: none
    bool enterCloses = false; // Enter also closes the chooser (a hot key always does)
    bool endsProgram = false; // the main frame closes, which ends the program
};

// Where one chooser departs from the other.
struct Rules
{
    QString reportType;   // only the tests of this report type are listed; empty: every test
    QString closingEntry; // the entry after the tests; empty: none
    QList<Keyword> keywords;
    bool namesTrimmed = false; // keywords compared with the name's blanks around it removed
    // A hot key that no entry answers chooses the first entry; else it only
    // closes the chooser, with the first entry's name handed on.
    bool unmatchedKeyChoosesFirst = true;
};

// The older test chooser: every test; UTILITY, HISTOPATH and GENERAL open
// their windows, EXIT ends the program; names compared exactly.
const Rules &olderChooser();
// The descriptive-report chooser: the 'Descriptive' tests and " -EXIT"; BILL
// and EXIT close it (BILL opening the billing window), UTILITY, HISTOPATH
// and GENERAL open their windows behind which it stays; names compared
// without blanks around them.
const Rules &descriptiveChooser();

// One entry per listed test in code order: access key, "-", name (a test
// without an access key or a name gives none), then the closing entry.
QStringList entries(Database &db, const Rules &rules);

// The name an entry hands on: its text from the third character on.
QString nameOf(const QString &entry);

// The entry a key typed on the list chooses: the first from the second entry
// on whose first letter is the key (without regard to case); nothing when none.
std::optional<int> entryOfKey(const QStringList &entries, const QString &key);

// The keyword a chosen name is, if any.
const Keyword *keywordOf(const Rules &rules, const QString &name);

// Whether the test of that name has report lines.
bool hasReportLines(Database &db, const QString &testName);

} // namespace legacy_test_chooser

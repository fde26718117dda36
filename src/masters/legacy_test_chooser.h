#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The older test chooser's list and what choosing an entry opens.
namespace legacy_test_chooser {

// One entry per test in code order: access key, "-", name; a test without
// an access key or a name gives none.
QStringList entries(Database &db);

// The name an entry hands on: its text from the third character on.
QString nameOf(const QString &entry);

// The entry a key typed on the list chooses: the first from the second entry
// on whose first letter is the key (without regard to case); nothing when none.
std::optional<int> entryOfKey(const QStringList &entries, const QString &key);

// The window a chosen name opens: FRMUT for "UTILITY", FRMHIST for
// "HISTOPATH", FRMGN for "GENERAL", FRMRP for any other name; nothing for
// "EXIT", which ends the program. Names are compared exactly.
std::optional<QString> windowFor(const QString &name);

} // namespace legacy_test_chooser

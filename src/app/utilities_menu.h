#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct Settings;

// The entries of the utilities menu and what choosing one does.
namespace utilities_menu {

struct TestEntry
{
    QString accessKey;
    QString name;
};

// The list in its order: the bill and dues entries, one entry per test
// (access key, "-", name), then the built-in entries under their conditions.
QStringList entries(const Settings &settings, const QString &loginType, const QList<TestEntry> &tests);

// An entry's name: its text from the third character on.
QString nameOf(const QString &entry);

// The entry a hot key chooses: the first from the second entry on whose
// first character is the key, letters compared without regard to case.
std::optional<int> hotKeyEntry(const QStringList &entries, const QString &key);

enum class Chosen { Enter, HotKey };

struct Action
{
    enum class Kind { Open, Refuse, Nothing } kind = Kind::Nothing;
    QString window;  // with Open: the window to show
    QString message; // with Refuse: what the person is told
};

// What choosing the entry `name` does for a user of `loginType`.
Action dispatch(const QString &name, const Settings &settings, const QString &loginType, Chosen how);

} // namespace utilities_menu

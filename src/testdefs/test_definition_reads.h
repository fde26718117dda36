#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class Database;

// What the test editor reads about a test when it opens, and the lookups of
// its group box and notes button.
namespace test_definition_reads {

// The TNMK row of a test name. Default and print values read a Null as a
// single blank, the other texts as empty.
struct TestName
{
    std::optional<qint64> code;
    QString accessKey;
    QString defaultValue;
    QString printValue;
    QString type;
    QString group;
};
std::optional<TestName> testName(Database &db, const QString &name);

// The rates of the first BNMK row of a code (codes compared without outer
// blanks), as the editor's boxes show them: a Null number is "0", a Null text empty.
struct Rates
{
    QString general;
    QString lines;
    QString cgs;
    QString lab;
    QString reportType;
    QString place;
};
std::optional<Rates> rates(Database &db, const QString &code);

// Every test group name (TMGP), in the table's order.
QStringList groupNames(Database &db);

struct Group
{
    QString name;
    QString code;
};
std::optional<Group> group(Database &db, const QString &name);

// The ten note lines of a code, [1]..[10]; empty for a Null or a code without notes.
std::array<QString, 11> notes(Database &db, const QString &code);

} // namespace test_definition_reads

#include "data/database.h"
#include "masters/lists/doctor_list.h"
#include "masters/lists/open_list.h"
#include "masters/lists/specimen_list.h"
#include "masters/lists/test_group_list.h"
#include "masters/lists/test_name_list.h"
#include "masters/lists/title_list.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>
#include <algorithm>
#include <functional>

using master_grid::Line;
using master_grid::Lines;

namespace {

// One list's lines for the cases: a row both desks read (a), this desk's
// change of it (mine), the other desk's (theirs), a row the other desk adds
// or removes (other) and one this desk adds (added).
struct ListCase
{
    const master_table::Shape &(*shape)();
    Line a, mine, theirs, other, added;
};

const QList<std::pair<const char *, ListCase>> &listCases()
{
    static const QList<std::pair<const char *, ListCase>> cases{
        {"doctors",
         {doctor_list::shape, {"Dr.", "ROY", "10"}, {"Dr.", "ROY", "12"}, {"Prof.", "ROY", "10"}, {"Dr.", "SEN", "5"},
          {"Dr.", "GUPTA", "0"}}},
        // Only the letter case differs: the other desk's change still counts.
        {"specimens", {specimen_list::shape, {"URINE"}, {"URINE (24 HOURS)"}, {"Urine"}, {"BLOOD"}, {"SPUTUM"}}},
        {"test names",
         {test_name_list::shape,
          {"90", "HB TEST", "H", " ", " "},
          {"90", "HB TEST", "HB", " ", " "},
          {"90", "HAEMOGLOBIN", "H", " ", " "},
          {"91", "ESR TEST", "E", " ", " "},
          {"92", "CRP TEST", "C", " ", " "}}},
        {"test groups",
         {test_group_list::shape,
          {"HAEMATOLOGY", "1", "1", "HAEM"},
          {"HAEMATOLOGY", "1", "2", "HAEM"},
          {"HAEMATOLOGY", "1", "1", "BLOOD"},
          {"SEROLOGY", "2", "2", "SERO"},
          {"BIOCHEMISTRY", "3", "3", "BIO"}}},
        {"titles", {title_list::shape, {"M", "Mr.", "1"}, {"M", "Mr.", "2"}, {"F", "Mr.", "1"}, {"F", "Mrs.", "2"}, {"F", "Miss", "3"}}},
    };
    return cases;
}

// What each desk makes of row a, and what follows: the rows besides `other`
// and the lines the person is told, in which {a}, {mine}, {theirs} and
// {other} stand for the case's lines; nothing is told where none are given.
struct Meeting
{
    const char *name;
    Line ListCase::*theirs; // nullptr: the other desk removes the row
    Line ListCase::*mine;   // nullptr: this desk deletes the row
    QList<Line ListCase::*> table;
    QStringList told;
};

const QString Header = QStringLiteral("ANOTHER DESK CHANGED OR REMOVED THESE LINES SINCE THE LIST WAS OPENED :");
const QString TheirLines = QStringLiteral("LINES THE OTHER DESK SAVED, AS THEY NOW STAND :");
const QString Check = QStringLiteral("PLEASE CHECK THE LIST");

const QList<Meeting> &meetings()
{
    static const QList<Meeting> all{
        {"the same change", &ListCase::mine, &ListCase::mine, {&ListCase::mine}, {}},
        {"changes that differ",
         &ListCase::theirs,
         &ListCase::mine,
         {&ListCase::theirs},
         {Header, "{a} : YOUR LINE {mine} IS NOT SAVED, LEFT AS THE OTHER DESK LEFT IT", TheirLines, "{theirs}", Check}},
        {"deleted on both", nullptr, nullptr, {}, {}},
        {"removed there, changed here",
         nullptr,
         &ListCase::mine,
         {},
         {Header, "{a} : REMOVED BY THE OTHER DESK, YOUR LINE {mine} IS NOT SAVED", Check}},
        // The list holds that line already: the person wanted it twice.
        {"removed there, changed here to a line the list holds",
         nullptr,
         &ListCase::other,
         {},
         {Header, "{a} : REMOVED BY THE OTHER DESK, YOUR LINE {other} IS NOT SAVED", Check}},
        {"changed there, deleted here",
         &ListCase::theirs,
         nullptr,
         {&ListCase::theirs},
         {Header, "{a} : NOT DELETED, LEFT AS THE OTHER DESK LEFT IT", TheirLines, "{theirs}", Check}},
    };
    return all;
}

// A line as the person is told it: its cells trimmed, between bars.
QString told(const Line &line)
{
    QStringList cells;
    for (const QString &cell : line)
        cells << cell.trimmed();
    return cells.join(QStringLiteral(" | "));
}

// The table's lines, in an order of their own.
Lines sorted(Lines lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

// Two desks with one list open on one database: each desk's save stores the
// changes its person made and leaves the other desk's as they stand.
class MasterListDesksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Database> m_db;    // this desk
    std::unique_ptr<Database> m_other; // the other desk, on a connection of its own
    ListCase m_case;

    const master_table::Shape &shape() const { return m_case.shape(); }
    Lines table() const { return sorted(master_table::read(*m_db, shape()).lines); }

    // A database holding the case's `rows` alone in its table, and the other
    // desk's connection to it.
    void start(std::initializer_list<Line ListCase::*> rows)
    {
        QFETCH(QString, engine);
        QFETCH(QString, list);
        m_case = std::find_if(listCases().begin(), listCases().end(), [&](const auto &c) { return list == c.first; })->second;
        m_db = test_databases::freshWithSchema(engine);
        m_other = std::make_unique<Database>(m_db->location(), QStringLiteral("main"));
        m_db->exec(QStringLiteral("DELETE FROM %1").arg(shape().table));
        OpenList seed(*m_db, shape());
        for (Line ListCase::*row : rows)
            seed.add(m_case.*row);
        QVERIFY(seed.save(*m_db).clashes.isEmpty());
    }

    // The other desk, with the list open since before this desk's save,
    // makes `changes` and saves them.
    void theOtherDeskSaves(const std::function<void(OpenList &theirs)> &changes)
    {
        OpenList theirs(*m_other, shape());
        changes(theirs);
        QVERIFY(theirs.save(*m_other).clashes.isEmpty());
    }

    static void everyList()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("list");
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, c] : listCases())
                QTest::newRow(qPrintable(engine + " " + name)) << engine << QString::fromLatin1(name);
    }

private slots:
    void cleanup()
    {
        m_other.reset();
        m_db.reset();
    }

    // A row the other desk added stays, and its change of a row this desk
    // left alone stays too.
    void theOtherDesksRowsStay_data() { everyList(); }
    void theOtherDesksRowsStay()
    {
        start({&ListCase::a});
        OpenList mine(*m_db, shape());
        theOtherDeskSaves([&](OpenList &theirs) {
            theirs.add(m_case.other);
            theirs.change(m_case.a, m_case.theirs);
        });
        mine.add(m_case.added);
        QVERIFY(mine.save(*m_db).clashes.isEmpty());
        QCOMPARE(table(), sorted({m_case.theirs, m_case.other, m_case.added}));
    }

    void aRowRemovedElsewhereDoesNotComeBack_data() { everyList(); }
    void aRowRemovedElsewhereDoesNotComeBack()
    {
        start({&ListCase::a, &ListCase::other});
        OpenList mine(*m_db, shape());
        theOtherDeskSaves([&](OpenList &theirs) {
            theirs.remove(m_case.other);
        });
        mine.add(m_case.added);
        QVERIFY(mine.save(*m_db).clashes.isEmpty());
        QCOMPARE(table(), sorted({m_case.a, m_case.added}));
    }

    // Both desks had row a open: whatever each made of it, no row is
    // added that the person did not add, and the person is told what of
    // theirs was not saved and what the table holds now.
    void aClashSaysWhatTheTableHolds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("meeting");
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, c] : listCases())
                for (int m = 0; m < meetings().size(); ++m)
                    QTest::addRow("%s %s, %s", qPrintable(engine), name, meetings().at(m).name)
                        << engine << QString::fromLatin1(name) << m;
    }
    void aClashSaysWhatTheTableHolds()
    {
        QFETCH(int, meeting);
        const Meeting &m = meetings().at(meeting);
        start({&ListCase::a, &ListCase::other});
        OpenList mine(*m_db, shape());
        theOtherDeskSaves([&](OpenList &theirs) {
            if (m.theirs)
                theirs.change(m_case.a, m_case.*m.theirs);
            else
                theirs.remove(m_case.a);
        });
        if (m.mine)
            mine.change(m_case.a, m_case.*m.mine);
        else
            mine.remove(m_case.a);
        const master_table::Outcome outcome = mine.save(*m_db);

        Lines expected{m_case.other};
        for (Line ListCase::*row : m.table)
            expected << m_case.*row;
        QCOMPARE(table(), sorted(expected));
        QStringList said;
        for (QString line : m.told)
            said << line.replace("{a}", told(m_case.a))
                        .replace("{mine}", told(m_case.mine))
                        .replace("{theirs}", told(m_case.theirs))
                        .replace("{other}", told(m_case.other));
        const QString message = outcome.clashes.isEmpty() ? QString() : master_table::clashMessage(outcome);
        QCOMPARE(message, said.join('\n'));
    }

    // A save that changed nothing leaves the other desk's work as it stands.
    void anUnchangedSaveWritesNothing_data() { everyList(); }
    void anUnchangedSaveWritesNothing()
    {
        start({&ListCase::a, &ListCase::other});
        OpenList mine(*m_db, shape());
        theOtherDeskSaves([&](OpenList &theirs) {
            theirs.change(m_case.a, m_case.theirs);
            theirs.remove(m_case.other);
        });
        QVERIFY(mine.save(*m_db).clashes.isEmpty());
        QCOMPARE(table(), Lines{m_case.theirs});
    }
};

PATHLAB_TEST(MasterListDesksTest)
#include "master_list_desks_test.moc"

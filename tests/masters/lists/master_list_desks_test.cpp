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
        QVERIFY(seed.save(*m_db).isEmpty());
    }

    // The other desk, with the list open since before this desk's save,
    // makes `changes` and saves them.
    void theOtherDeskSaves(const std::function<void(OpenList &theirs)> &changes)
    {
        OpenList theirs(*m_other, shape());
        changes(theirs);
        QVERIFY(theirs.save(*m_other).isEmpty());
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
        QVERIFY(mine.save(*m_db).isEmpty());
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
        QVERIFY(mine.save(*m_db).isEmpty());
        QCOMPARE(table(), sorted({m_case.a, m_case.added}));
    }

    // Both desks changed one row: this desk is told, and both changes stay.
    void aRowChangedOnBothDesksKeepsBoth_data() { everyList(); }
    void aRowChangedOnBothDesksKeepsBoth()
    {
        start({&ListCase::a, &ListCase::other});
        OpenList mine(*m_db, shape());
        theOtherDeskSaves([&](OpenList &theirs) {
            theirs.change(m_case.a, m_case.theirs);
        });
        mine.change(m_case.a, m_case.mine);
        const QList<master_table::Clash> clashes = mine.save(*m_db);
        QCOMPARE(clashes.size(), 1);
        QCOMPARE(clashes.first().loaded, m_case.a);
        QVERIFY(clashes.first().typed);
        QCOMPARE(*clashes.first().typed, m_case.mine);
        QCOMPARE(table(), sorted({m_case.theirs, m_case.mine, m_case.other}));
    }

    // This desk deleted a row the other desk changed or removed: this desk is
    // told, and the row stays as the other desk left it.
    void aRowDeletedHereAndChangedElsewhereStays_data() { everyList(); }
    void aRowDeletedHereAndChangedElsewhereStays()
    {
        start({&ListCase::a, &ListCase::other});
        OpenList mine(*m_db, shape());
        theOtherDeskSaves([&](OpenList &theirs) {
            theirs.change(m_case.a, m_case.theirs);
            theirs.remove(m_case.other);
        });
        mine.remove(m_case.a);
        mine.change(m_case.other, m_case.added);
        const QList<master_table::Clash> clashes = mine.save(*m_db);
        QCOMPARE(clashes.size(), 2);
        QCOMPARE(clashes.at(0).loaded, m_case.other);
        QVERIFY(clashes.at(0).typed);
        QCOMPARE(*clashes.at(0).typed, m_case.added);
        QCOMPARE(clashes.at(1).loaded, m_case.a);
        QVERIFY(!clashes.at(1).typed);
        QCOMPARE(table(), sorted({m_case.theirs, m_case.added}));
        const QString told = master_table::clashMessage(clashes);
        QVERIFY2(told.contains(QStringLiteral("ANOTHER DESK CHANGED OR REMOVED")), qPrintable(told));
        for (const QString &cell : m_case.added + m_case.a)
            QVERIFY2(told.contains(cell.trimmed()), qPrintable(told));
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
        QVERIFY(mine.save(*m_db).isEmpty());
        QCOMPARE(table(), Lines{m_case.theirs});
    }
};

PATHLAB_TEST(MasterListDesksTest)
#include "master_list_desks_test.moc"

/*
 * Follows lines from the grid to the table and back, in two layers. The line tables need no
 * database: they pass typed cells to a list's shape and compare the values it would store, and the
 * edits case feeds hand-made loaded rows to editsOf. The remaining cases open an OpenList on a new
 * schema, add, change or remove lines, save, and then read the table again. Changes and removals
 * name a line by its cells as shown when the list was opened, so the list must be opened after the
 * rows are put in.
 */
#include "data/database.h"
#include "data/rows.h"
#include "data/session.h"
#include "masters/forms/master_grid.h"
#include "masters/lists/doctor_list.h"
#include "masters/lists/open_list.h"
#include "masters/lists/specimen_list.h"
#include "masters/lists/test_group_list.h"
#include "masters/lists/test_name_list.h"
#include "masters/lists/title_list.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>
#include <QTime>

using master_grid::Lines;

namespace {

// Four cells in the order user, password, type, time. They sit in the middle of a TNMK or DNMK
// row, which is why the inserts below are joined from parts.
const QVariantList Stamp = OpenList::Stamp;

// Cells come out in the order of the SELECT list, so an expected row must follow the statement and
// not the grid.
QList<QVariantList> stored(Database &db, const QString &sql)
{
    QList<QVariantList> all;
    for (const QSqlRecord &row : db.rows(sql)) {
        QVariantList values;
        for (int i = 0; i < row.count(); ++i)
            values << row.value(i);
        all << values;
    }
    return all;
}

// Numbers as the grid would show them, so both engines compare alike.
QStringList asText(const QVariantList &values)
{
    QStringList texts;
    // The second argument is the text a Null turns into. A marker of its own keeps a Null apart
    // from an empty string and from the single blank the lists store for an empty cell.
    for (const QVariant &v : values)
        texts << master_grid::cellText(v, QStringLiteral("<null>"));
    return texts;
}

// Keeps the order the query gave, so a statement that can return several rows needs an ORDER BY
// before its result is compared.
QList<QStringList> asText(const QList<QVariantList> &rows)
{
    QList<QStringList> all;
    for (const QVariantList &row : rows)
        all << asText(row);
    return all;
}

// What a list writes for a line, in grid order, as text; empty: not written.
QStringList written(const master_table::Shape &shape, const QStringList &line)
{
    // No value means the shape refuses the line. The empty list returned then can't be mistaken
    // for a stored line, which has at least one cell.
    const std::optional<QVariantList> values = shape.valuesOf(line);
    return values ? asText(*values) : QStringList{};
}

// Saves lines typed into an empty list, in grid order.
void saveNew(Database &db, const master_table::Shape &shape, const Lines &lines)
{
    // Lines the shape refuses may be passed too: they are added like the others and the save
    // leaves them out.
    OpenList list(db, shape);
    for (const QStringList &line : lines)
        list.add(line);
    // A failing QVERIFY returns from this helper alone: the test is marked failed, but its caller
    // carries on.
    QVERIFY(list.save(db).clashes.isEmpty());
}

} // namespace

// What each grid master writes for its lines and reads back, and how a save
// finds the person's changes, on both engines.
class MasterListsTest : public QObject
{
    Q_OBJECT

private slots:
    void doctorLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // title, name, percent; empty: not written
        QTest::newRow("title and name") << QStringList{"Dr.", "A. RAO", "10"} << QStringList{"Dr.", "A. RAO", "10"};
        // The name decides whether a doctor is stored: empty or exactly one blank means no row,
        // whatever title and percent hold.
        QTest::newRow("empty name") << QStringList{"Dr.", "", "10"} << QStringList{};
        QTest::newRow("one blank name") << QStringList{"Dr.", " ", "10"} << QStringList{};
        // Two blanks pass as a name and are kept untrimmed, while the empty title becomes one
        // blank and the empty percent becomes 0.
        QTest::newRow("two blanks are a name") << QStringList{"", "  ", ""} << QStringList{" ", "  ", "0"};
        QTest::newRow("empty title and percent") << QStringList{"", "B. DAS", ""} << QStringList{" ", "B. DAS", "0"};
        QTest::newRow("twelve and a half") << QStringList{"Prof.", "C", "12.5"} << QStringList{"Prof.", "C", "12.5"};
        // The number at the start counts and the rest is dropped, so "12abc" gives 12; without
        // leading digits, as in "abc", the result is 0 and the line is still stored.
        QTest::newRow("percent with letters") << QStringList{"", "D", "12abc"} << QStringList{" ", "D", "12"};
        QTest::newRow("percent no number") << QStringList{"", "E", "abc"} << QStringList{" ", "E", "0"};
        QTest::newRow("kept as typed") << QStringList{" Dr. ", " O'Brien ", "5"} << QStringList{" Dr. ", " O'Brien ", "5"};
    }
    void doctorLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        // The leading :: reaches the helper function, because QFETCH has just declared a local
        // variable of the same name that hides it.
        QCOMPARE(::written(doctor_list::shape(), line), written);
    }

    void theAdministratorStampHoldsNoPassword()
    {
        Session s;
        s.ADM_USER = "ADMIN";
        s.ADM_PASS = "should never be written";
        s.ADM_TYPE = "SADM";
        // Hours, minutes and seconds are padded to two digits: 9, 5 and 7 become "09:05:07". The
        // password's place stays in the list, so the cells after it keep their positions.
        QCOMPARE(master_grid::administratorStamp(s, QTime(9, 5, 7)), (QVariantList{"ADMIN", "", "SADM", "09:05:07"}));
        // A null QString compares equal to an empty one, so the comparison above would let a null
        // through; this line insists on an empty string.
        QVERIFY(!master_grid::administratorStamp(s, QTime(9, 5, 7)).at(1).toString().isNull());
    }

    void specimenLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isWritten");
        QTest::newRow("a name") << "URINE" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one blank") << " " << false;
        QTest::newRow("two blanks") << "  " << true;
        QTest::newRow("blanks around") << " BLOOD " << true;
    }
    void specimenLines()
    {
        QFETCH(QString, name);
        QFETCH(bool, isWritten);
        // A stored name is expected back exactly as typed, blanks around it included.
        QCOMPARE(written(specimen_list::shape(), {name}), isWritten ? QStringList{name} : QStringList{});
    }

    void groupLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // name, code, order, print name; empty: not written
        QTest::newRow("all filled") << QStringList{"HAEMATOLOGY", "1", "2", "HAEMATOLOGY REPORT"}
                                    << QStringList{"HAEMATOLOGY", "1", "2", "HAEMATOLOGY REPORT"};
        // In this list the code decides, not the name: an empty or one-blank code drops the line,
        // whereas a code without a name is stored with a blank name.
        QTest::newRow("name without code") << QStringList{"SEROLOGY", "", "1", "X"} << QStringList{};
        QTest::newRow("code one blank") << QStringList{"SEROLOGY", " ", "1", "X"} << QStringList{};
        QTest::newRow("code without name") << QStringList{"", "4", "", ""} << QStringList{" ", "4", "0", " "};
        QTest::newRow("code with letters") << QStringList{"G", "12ab", "3x", "P"} << QStringList{"G", "12", "3", "P"};
        // "ab" is not blank, so the line is stored, with the code 0 that its missing digits give.
        QTest::newRow("code no number") << QStringList{"G", "ab", "", "P"} << QStringList{"G", "0", "0", "P"};
        QTest::newRow("print order with decimals") << QStringList{"G", "2", "1.5", "P"} << QStringList{"G", "2", "1.5", "P"};
        // The code is rounded to a whole number, 2.7 to 3, while the print order above keeps its
        // decimals, 1.5.
        QTest::newRow("code as a whole number") << QStringList{"G", "2.7", "1", "P"} << QStringList{"G", "3", "1", "P"};
    }
    void groupLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        QCOMPARE(::written(test_group_list::shape(), line), written);
    }

    void titleLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // code, title, order; empty: not written
        QTest::newRow("title") << QStringList{"M", "Mr.", "1"} << QStringList{"M", "Mr.", "1"};
        // A negative order is not kept: -3 is stored as 0, the same as letters or an empty cell.
        QTest::newRow("negative order") << QStringList{"F", "Mrs.", "-3"} << QStringList{"F", "Mrs.", "0"};
        QTest::newRow("letters order") << QStringList{"F", "Ms.", "abc"} << QStringList{"F", "Ms.", "0"};
        QTest::newRow("one and a half") << QStringList{"M", "Master", "1.5"} << QStringList{"M", "Master", "1.5"};
        QTest::newRow("empty code") << QStringList{"", "Baby", "4"} << QStringList{" ", "Baby", "4"};
        QTest::newRow("end in small letters is a title") << QStringList{"", "end", ""} << QStringList{" ", "end", "0"};
        // With code and title both empty nothing is stored; the order's 0 does not make a row by
        // itself. One blank in each counts the same.
        QTest::newRow("empty line") << QStringList{"", "", ""} << QStringList{};
        QTest::newRow("blank line") << QStringList{" ", " ", ""} << QStringList{};
    }
    void titleLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        QCOMPARE(::written(title_list::shape(), line), written);
    }

    void testNameLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // code, name, key, default, print value; empty: not written
        QTest::newRow("all filled") << QStringList{"101", "LIPID PROFILE", "LIP", "", "LIPID REPORT"}
                                    << QStringList{"101", "LIPID PROFILE", "LIP", " ", "LIPID REPORT"};
        QTest::newRow("code with letters") << QStringList{"12ab", "NEW TEST", "", "", ""}
                                           << QStringList{"12", "NEW TEST", " ", " ", " "};
        // A missing code becomes 0 and the line is kept, unlike in the group list: here an empty
        // or one-blank name is what drops it.
        QTest::newRow("no code") << QStringList{"", "CODELESS", "C", "x", "y"} << QStringList{"0", "CODELESS", "C", "x", "y"};
        QTest::newRow("one blank name") << QStringList{"7", " ", "K", "", ""} << QStringList{};
        QTest::newRow("empty name") << QStringList{"8", "", "K", "", ""} << QStringList{};
    }
    void testNameLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        QCOMPARE(::written(test_name_list::shape(), line), written);
    }

    // The person's edits, from the lines a save reads and the loaded row each holds.
    void editsFollowTheLinesNotTheirLikeness_data()
    {
        using Edits = QList<QStringList>; // loaded row, or "new"; then the line, or "deleted"
        QTest::addColumn<Lines>("lines");
        // For the line at the same index, the loaded row it came from, or -1 for a line typed in
        // since.
        QTest::addColumn<QList<int>>("origins");
        QTest::addColumn<Edits>("edits");
        const QStringList a{"Dr.", "A", "1"};
        const QStringList b{"Dr.", "B", "2"};
        QTest::newRow("as loaded") << Lines{a, b} << QList<int>{0, 1} << Edits{};
        QTest::newRow("typed over") << Lines{a, {"Prof.", "B", "2"}} << QList<int>{0, 1}
                                    << Edits{{"1", "Prof.", "B", "2"}};
        // Row 1 still has its line, but a doctor without a name is not stored, so the edit turns
        // from a change into a deletion.
        QTest::newRow("name emptied") << Lines{a, {"", "", "2"}} << QList<int>{0, 1} << Edits{{"1", "deleted"}};
        QTest::newRow("line deleted") << Lines{b} << QList<int>{1} << Edits{{"0", "deleted"}};
        // The new line pushes b from second to third place. Its origin still says row 1 and its
        // cells are the same, so b yields no edit.
        QTest::newRow("line added") << Lines{a, {"", "C", ""}, b} << QList<int>{0, -1, 1}
                                    << Edits{{"new", "", "C", ""}};
        QTest::newRow("blank line added") << Lines{a, {"", "", ""}, b} << QList<int>{0, -1, 1} << Edits{};
        // A line deleted and the same doctor typed anew: the row goes and a new one comes.
        QTest::newRow("deleted and typed anew") << Lines{b, a} << QList<int>{1, -1}
                                                << Edits{{"new", "Dr.", "A", "1"}, {"0", "deleted"}};
        // Row 1 is in no origin, so it counts as deleted: the lines handed in are taken as the
        // whole list, and one left out costs its row.
        QTest::newRow("below the lines read") << Lines{a} << QList<int>{0} << Edits{{"1", "deleted"}};
    }
    void editsFollowTheLinesNotTheirLikeness()
    {
        QFETCH(Lines, lines);
        QFETCH(QList<int>, origins);
        QFETCH(QList<QStringList>, edits);
        // Two rows built by hand: lines holds the cells as shown, values the same cells as stored,
        // with the percent as a number. Both lists have the same doctor at the same index.
        master_table::Loaded loaded;
        loaded.lines = {{"Dr.", "A", "1"}, {"Dr.", "B", "2"}};
        loaded.values = {{"Dr.", "A", 1.0}, {"Dr.", "B", 2.0}};
        QList<QStringList> found;
        // Each edit is flattened to one list of text: a negative row reads "new", and an edit
        // without a line reads "deleted". A change of row 1 thus starts with "1" and goes on with
        // the new cells.
        for (const master_table::Edit &edit : master_table::editsOf(doctor_list::shape(), loaded, lines, origins))
            found << (QStringList{edit.row < 0 ? QStringLiteral("new") : QString::number(edit.row)}
                      + (edit.line ? *edit.line : QStringList{QStringLiteral("deleted")}));
        // The order counts too: in "deleted and typed anew" the new line comes before the deletion
        // of row 0.
        QCOMPARE(found, edits);
    }

    void savedListsReadBackInTheirOrder_data() { PATHLAB_ENGINE_ROWS(); }
    void savedListsReadBackInTheirOrder()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);

        saveNew(*db, doctor_list::shape(), {{"Dr.", "ZED", "2"}, {"", "", ""}, {"Prof.", "O'Neil", "12.5"}, {"", "ZED", ""}});
        const Lines doctors = master_table::read(*db, doctor_list::shape()).lines;
        // Four lines were added; the empty one made no row.
        QCOMPARE(doctors.size(), 3);
        QCOMPARE(doctors.first(), (QStringList{"Prof.", "O'Neil", "12.5"}));
        // Two doctors of one name are both kept, in no order of their own.
        QCOMPARE((QSet<QStringList>{doctors.at(1), doctors.at(2)}),
                 (QSet<QStringList>{{"Dr.", "ZED", "2"}, {" ", "ZED", "0"}}));
        QCOMPARE(asText(stored(*db, "SELECT USER_NAME, USER_PASS, USER_TYPE, SAVE_TIME FROM DNMK WHERE SN = 'Dr.'")),
                 (QList<QStringList>{{"ADMIN", "", "SADM", "10:15:00"}}));

        saveNew(*db, specimen_list::shape(), {{"URINE"}, {""}, {"BLOOD"}, {"Patient's swab"}});
        QCOMPARE(specimen_list::read(*db), (Lines{{"BLOOD"}, {"Patient's swab"}, {"URINE"}}));

        saveNew(*db, test_group_list::shape(), {{"SEROLOGY", "3", "1", "SEROLOGY"}, {"HAEMATOLOGY", "1", "2", " "}});
        // SEROLOGY has the lower print order, 1 against 2, and still comes second, so this list is
        // not read back by that cell.
        QCOMPARE(master_table::read(*db, test_group_list::shape()).lines,
                 (Lines{{"HAEMATOLOGY", "1", "2", " "}, {"SEROLOGY", "3", "1", "SEROLOGY"}}));

        saveNew(*db, title_list::shape(), {{"F", "Mrs.", "2"}, {"M", "Mr.", "1"}, {"", "", ""}});
        // F would come before M if the code sorted this list; the title with order 1 comes first
        // instead.
        QCOMPARE(master_table::read(*db, title_list::shape()).lines, (Lines{{"M", "Mr.", "1"}, {"F", "Mrs.", "2"}}));
    }

    void nullsShowAsTheirStandIns_data() { PATHLAB_ENGINE_ROWS(); }
    void nullsShowAsTheirStandIns()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // The table's columns run in another order than the grid's: the name comes before the code
        // here, while the line read back starts with the code. The two Nulls are the last two
        // cells of the grid line.
        rows::insert(*db, "TNMK", QVariantList{"HB", 1, "H", QVariant(), QVariant(), "Single", 80.0} + Stamp
                                      + QVariantList{"HAEMATOLOGY", "1", "Value Based"});
        rows::insert(*db, "TMGP", {"SEROLOGY", 3, 1, QVariant()});
        rows::insert(*db, "GN_MAST", {"M", "Mr.", QVariant()});
        rows::insert(*db, "DNMK", QVariantList{"A", QVariant()} + Stamp + QVariantList{QVariant()});
        // What stands in for a Null depends on the list: one blank for test names and groups, 0
        // for a title's order, and an empty cell for a doctor's title and percent.
        QCOMPARE(master_table::read(*db, test_name_list::shape()).lines, (Lines{{"1", "HB", "H", " ", " "}}));
        QCOMPARE(master_table::read(*db, test_group_list::shape()).lines, (Lines{{"SEROLOGY", "3", "1", " "}}));
        QCOMPARE(master_table::read(*db, title_list::shape()).lines, (Lines{{"M", "Mr.", "0"}}));
        QCOMPARE(master_table::read(*db, doctor_list::shape()).lines, (Lines{{"", "A", ""}}));
    }

    // A changed row takes the cells the person changed and the stamp; what
    // the person left, shown or not, stays as stored, a Null included.
    void aChangedRowTakesOnlyTheChangedCells_data() { PATHLAB_ENGINE_ROWS(); }
    void aChangedRowTakesOnlyTheChangedCells()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QVariantList before{"ADMIN", "", "SADM", "09:00:00"};
        // The title is Null so that the save can be seen to leave it alone. Writing the whole line
        // would turn its empty cell into a blank.
        rows::insert(*db, "DNMK", QVariantList{"A. RAO", QVariant()} + before + QVariantList{10.0});
        rows::insert(*db, "DNMK", QVariantList{"B. DAS", "Prof."} + before + QVariantList{12.5});
        OpenList doctors(*db, doctor_list::shape());
        // The first line has to match the row as the list shows it, where the Null title is an
        // empty cell. The two lines differ in the percent, 10 against 15.
        doctors.change({"", "A. RAO", "10"}, {"", "A. RAO", "15"});
        // This stamp differs from the stored one in user, type and time, so the result shows which
        // row was written: A. RAO takes the new cells, B. DAS keeps 09:00:00.
        QVERIFY(doctors.save(*db, {"CLERK", "", "USER", "11:30:00"}).clashes.isEmpty());
        QCOMPARE(asText(stored(*db, "SELECT DR_NAME, SN, USER_NAME, USER_TYPE, SAVE_TIME, CPER FROM DNMK ORDER BY DR_NAME")),
                 (QList<QStringList>{{"A. RAO", "<null>", "CLERK", "USER", "11:30:00", "15"},
                                     {"B. DAS", "Prof.", "ADMIN", "SADM", "09:00:00", "12.5"}}));
    }

    // A test keeps the type, rate, group and report type the test editor
    // stored through every change of its line, a new name included; a test
    // the person adds starts without them, whatever its name.
    void aTestNameKeepsWhatTheEditorStored_data() { PATHLAB_ENGINE_ROWS(); }
    void aTestNameKeepsWhatTheEditorStored()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Emptied first, since the final SELECT has no WHERE and expects exactly the rows of this
        // case.
        db->exec("DELETE FROM TNMK");
        rows::insert(*db, "TNMK", QVariantList{"LIPID PROFILE", 101, "LIP", " ", " ", "Multi", 350.0} + Stamp
                                      + QVariantList{"BIOCHEMISTRY", "2", "Descriptive"});
        rows::insert(*db, "TNMK", QVariantList{"HB", 5, "H", " ", " ", "Single", 80.0} + Stamp
                                      + QVariantList{"HAEMATOLOGY", "1", "Value Based"});
        OpenList tests(*db, test_name_list::shape());
        // Code, key and the name's letter case all change at once, so neither code nor name can
        // lead back to the stored row; the link is the row the line was loaded from. Multi, 350
        // and BIOCHEMISTRY must still be there afterwards.
        tests.change({"101", "LIPID PROFILE", "LIP", " ", " "}, {"7", "lipid profile", "L", " ", " "});
        tests.remove({"5", "HB", "H", " ", " "});
        tests.add({"9", "ESR", "E", "", ""});
        // The same code, name and key as the test removed two lines up, yet a new row: it must not
        // inherit Single, 80 or HAEMATOLOGY, and gets blanks and zeros instead.
        tests.add({"5", "HB", "H", "", ""});
        QVERIFY(tests.save(*db).clashes.isEmpty());
        // Ordering by code fixes the rows as 5, 7, 9, whatever order the save wrote them in.
        QCOMPARE(asText(stored(*db, "SELECT TEST_NAME, T_CODE, AKEY, TS_TYPE, PRICE, TEST_GROUP, TEST_GROUP_CODE, "
                                    "RPT_TYPE, SAVE_TIME FROM TNMK ORDER BY T_CODE")),
                 (QList<QStringList>{{"HB", "5", "H", " ", "0", " ", "0", " ", "10:15:00"},
                                     {"lipid profile", "7", "L", "Multi", "350", "BIOCHEMISTRY", "2", "Descriptive",
                                      "10:15:00"},
                                     {"ESR", "9", "E", " ", "0", " ", "0", " ", "10:15:00"}}));
    }

    // Of rows alike, a change takes one: the others stay as they are.
    void oneOfRowsAlikeChanges_data() { PATHLAB_ENGINE_ROWS(); }
    void oneOfRowsAlikeChanges()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (int i = 0; i < 3; ++i)
            rows::insert(*db, "DSPECIMAN", {"URINE"});
        OpenList specimens(*db, specimen_list::shape());
        // Three rows read URINE. This call takes one, the removal takes one of the two still
        // reading so, and one is left, which makes two lines in the end.
        specimens.change({"URINE"}, {"URINE (24 HOURS)"});
        specimens.remove({"URINE"});
        QVERIFY(specimens.save(*db).clashes.isEmpty());
        QCOMPARE(specimen_list::read(*db), (Lines{{"URINE"}, {"URINE (24 HOURS)"}}));
    }

    void aFailedSaveLeavesTheTableAsItWas_data() { PATHLAB_ENGINE_ROWS(); }
    void aFailedSaveLeavesTheTableAsItWas()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        saveNew(*db, specimen_list::shape(), {{"URINE"}, {"BLOOD"}});
        OpenList specimens(*db, specimen_list::shape());
        specimens.remove({"URINE"});
        specimens.change({"BLOOD"}, {"BLOOD (EDTA)"});
        // A name longer than a text field holds: the deletion and the change are undone.
        specimens.add({QString(Database::TextLimit + 1, QLatin1Char('X'))});
        // Three edits are waiting and one can't be stored. They must succeed or fail together;
        // saved one by one, the table could lose URINE or show BLOOD (EDTA).
        QVERIFY_THROWS_EXCEPTION(DbError, specimens.save(*db));
        // Read from the database again, because the open list still holds the person's edits and
        // would not show what was stored.
        QCOMPARE(specimen_list::read(*db), (Lines{{"BLOOD"}, {"URINE"}}));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing when linking.
PATHLAB_TEST(MasterListsTest)
#include "master_lists_test.moc"

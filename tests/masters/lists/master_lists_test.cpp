#include "data/database.h"
#include "data/rows.h"
#include "data/session.h"
#include "masters/lists/doctor_list.h"
#include "masters/forms/master_grid.h"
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

const QVariantList Stamp{"ADMIN", "", "SADM", "10:15:00"};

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
QList<QStringList> asText(const QList<QVariantList> &rows)
{
    QList<QStringList> all;
    for (const QVariantList &row : rows) {
        QStringList texts;
        for (const QVariant &v : row)
            texts << master_grid::cellText(v, QStringLiteral("<null>"));
        all << texts;
    }
    return all;
}

} // namespace

// What each grid master writes for its lines and reads back, on both engines.
class MasterListsTest : public QObject
{
    Q_OBJECT

private slots:
    void doctorLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // name, title, percent; empty: not written
        QTest::newRow("title and name") << QStringList{"Dr.", "A. RAO", "10"} << QStringList{"A. RAO", "Dr.", "10"};
        QTest::newRow("empty name") << QStringList{"Dr.", "", "10"} << QStringList{};
        QTest::newRow("one blank name") << QStringList{"Dr.", " ", "10"} << QStringList{};
        QTest::newRow("two blanks are a name") << QStringList{"", "  ", ""} << QStringList{"  ", " ", "0"};
        QTest::newRow("empty title and percent") << QStringList{"", "B. DAS", ""} << QStringList{"B. DAS", " ", "0"};
        QTest::newRow("twelve and a half") << QStringList{"Prof.", "C", "12.5"} << QStringList{"C", "Prof.", "12.5"};
        QTest::newRow("percent with letters") << QStringList{"", "D", "12abc"} << QStringList{"D", " ", "12"};
        QTest::newRow("percent no number") << QStringList{"", "E", "abc"} << QStringList{"E", " ", "0"};
        QTest::newRow("kept as typed") << QStringList{" Dr. ", " O'Brien ", "5"} << QStringList{" O'Brien ", " Dr. ", "5"};
    }
    void doctorLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        const QList<QVariantList> rows = doctor_list::rowsOf({line}, Stamp);
        if (written.isEmpty()) {
            QVERIFY(rows.isEmpty());
            return;
        }
        QCOMPARE(rows.size(), 1);
        const QVariantList &row = rows.first();
        QCOMPARE(row.size(), 7);
        QCOMPARE(row.at(0).toString(), written.at(0));
        QCOMPARE(row.at(1).toString(), written.at(1));
        QCOMPARE(row.mid(2, 4), Stamp);
        QCOMPARE(master_grid::cellText(row.at(6)), written.at(2));
    }

    void theAdministratorStampHoldsNoPassword()
    {
        Session s;
        s.ADM_USER = "ADMIN";
        s.ADM_PASS = "should never be written";
        s.ADM_TYPE = "SADM";
        QCOMPARE(master_grid::administratorStamp(s, QTime(9, 5, 7)), (QVariantList{"ADMIN", "", "SADM", "09:05:07"}));
        QVERIFY(!master_grid::administratorStamp(s, QTime(9, 5, 7)).at(1).toString().isNull());
    }

    void specimenLines()
    {
        const Lines lines{{"URINE"}, {""}, {" "}, {"  "}, {" BLOOD "}, {"URINE"}};
        const QList<QVariantList> rows = specimen_list::rowsOf(lines);
        QCOMPARE(rows, (QList<QVariantList>{{"URINE"}, {"  "}, {" BLOOD "}, {"URINE"}}));
    }

    void groupLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // name, code, order, print name; empty: not written
        QTest::newRow("all filled") << QStringList{"HAEMATOLOGY", "1", "2", "HAEMATOLOGY REPORT"}
                                    << QStringList{"HAEMATOLOGY", "1", "2", "HAEMATOLOGY REPORT"};
        QTest::newRow("name without code") << QStringList{"SEROLOGY", "", "1", "X"} << QStringList{};
        QTest::newRow("code one blank") << QStringList{"SEROLOGY", " ", "1", "X"} << QStringList{};
        QTest::newRow("code without name") << QStringList{"", "4", "", ""} << QStringList{" ", "4", "0", " "};
        QTest::newRow("code with letters") << QStringList{"G", "12ab", "3x", "P"} << QStringList{"G", "12", "3", "P"};
        QTest::newRow("code no number") << QStringList{"G", "ab", "", "P"} << QStringList{"G", "0", "0", "P"};
        QTest::newRow("print order with decimals") << QStringList{"G", "2", "1.5", "P"} << QStringList{"G", "2", "1.5", "P"};
        QTest::newRow("code as a whole number") << QStringList{"G", "2.7", "1", "P"} << QStringList{"G", "3", "1", "P"};
    }
    void groupLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        const QList<QVariantList> rows = test_group_list::rowsOf({line});
        QCOMPARE(rows.isEmpty(), written.isEmpty());
        if (!rows.isEmpty())
            QCOMPARE(asText(rows).first(), written);
    }

    void titleLines_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("written"); // code, title, order; empty: not written
        QTest::newRow("title") << QStringList{"M", "Mr.", "1"} << QStringList{"M", "Mr.", "1"};
        QTest::newRow("negative order") << QStringList{"F", "Mrs.", "-3"} << QStringList{"F", "Mrs.", "0"};
        QTest::newRow("letters order") << QStringList{"F", "Ms.", "abc"} << QStringList{"F", "Ms.", "0"};
        QTest::newRow("one and a half") << QStringList{"M", "Master", "1.5"} << QStringList{"M", "Master", "1.5"};
        QTest::newRow("empty code") << QStringList{"", "Baby", "4"} << QStringList{" ", "Baby", "4"};
        QTest::newRow("end in small letters is a title") << QStringList{"", "end", ""} << QStringList{" ", "end", "0"};
        QTest::newRow("empty line") << QStringList{"", "", ""} << QStringList{};
        QTest::newRow("blank line") << QStringList{" ", " ", ""} << QStringList{};
    }
    void titleLines()
    {
        QFETCH(QStringList, line);
        QFETCH(QStringList, written);
        const QList<QVariantList> rows = title_list::rowsOf({line});
        QCOMPARE(rows.isEmpty(), written.isEmpty());
        if (!rows.isEmpty())
            QCOMPARE(asText(rows).first(), written);
    }

    void testNameLinesKeepWhatTheEditorStored()
    {
        QHash<QString, test_name_list::Kept> kept;
        kept.insert(QStringLiteral("lipid profile"), {"Multi", 350.0, "BIOCHEMISTRY", "2", "Descriptive"});
        const Lines lines{{"101", "LIPID PROFILE", "LIP", "", "LIPID REPORT"},
                          {"12ab", "NEW TEST", "", "", ""},
                          {"", "CODELESS", "C", "x", "y"},
                          {"7", " ", "K", "", ""},
                          {"8", "", "K", "", ""}};
        const QList<QVariantList> rows = test_name_list::rowsOf(lines, Stamp, kept);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(asText(rows).at(0), (QStringList{"LIPID PROFILE", "101", "LIP", " ", "LIPID REPORT", "Multi", "350",
                                                  "ADMIN", "", "SADM", "10:15:00", "BIOCHEMISTRY", "2", "Descriptive"}));
        QCOMPARE(asText(rows).at(1), (QStringList{"NEW TEST", "12", " ", " ", " ", " ", "0", "ADMIN", "", "SADM",
                                                  "10:15:00", " ", "0", " "}));
        QCOMPARE(asText(rows).at(2).mid(0, 5), (QStringList{"CODELESS", "0", "C", "x", "y"}));
    }

    void savedListsReadBackInTheirOrder_data() { PATHLAB_ENGINE_ROWS(); }
    void savedListsReadBackInTheirOrder()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);

        doctor_list::save(*db, {{"Dr.", "ZED", "2"}, {"", "", ""}, {"Prof.", "O'Neil", "12.5"}, {"", "ZED", ""}}, Stamp);
        const Lines doctors = doctor_list::read(*db);
        QCOMPARE(doctors.size(), 3);
        QCOMPARE(doctors.first(), (QStringList{"Prof.", "O'Neil", "12.5"}));
        // Two doctors of one name are both kept, in no order of their own.
        QCOMPARE((QSet<QStringList>{doctors.at(1), doctors.at(2)}),
                 (QSet<QStringList>{{"Dr.", "ZED", "2"}, {" ", "ZED", "0"}}));
        QCOMPARE(asText(stored(*db, "SELECT USER_NAME, USER_PASS, USER_TYPE, SAVE_TIME FROM DNMK WHERE SN = 'Dr.'")),
                 (QList<QStringList>{{"ADMIN", "", "SADM", "10:15:00"}}));

        specimen_list::save(*db, {{"URINE"}, {""}, {"BLOOD"}, {"Patient's swab"}});
        QCOMPARE(specimen_list::read(*db), (Lines{{"BLOOD"}, {"Patient's swab"}, {"URINE"}}));

        test_group_list::save(*db, {{"SEROLOGY", "3", "1", "SEROLOGY"}, {"HAEMATOLOGY", "1", "2", " "}});
        QCOMPARE(test_group_list::read(*db),
                 (Lines{{"HAEMATOLOGY", "1", "2", " "}, {"SEROLOGY", "3", "1", "SEROLOGY"}}));

        title_list::save(*db, {{"F", "Mrs.", "2"}, {"M", "Mr.", "1"}, {"", "", ""}});
        QCOMPARE(title_list::read(*db), (Lines{{"M", "Mr.", "1"}, {"F", "Mrs.", "2"}}));
    }

    void nullsShowAsTheirStandIns_data() { PATHLAB_ENGINE_ROWS(); }
    void nullsShowAsTheirStandIns()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "TNMK", QVariantList{"HB", 1, "H", QVariant(), QVariant(), "Single", 80.0} + Stamp
                                      + QVariantList{"HAEMATOLOGY", "1", "Value Based"});
        rows::insert(*db, "TMGP", {"SEROLOGY", 3, 1, QVariant()});
        rows::insert(*db, "GN_MAST", {"M", "Mr.", QVariant()});
        rows::insert(*db, "DNMK", QVariantList{"A", QVariant()} + Stamp + QVariantList{QVariant()});
        QCOMPARE(test_name_list::read(*db), (Lines{{"1", "HB", "H", " ", " "}}));
        QCOMPARE(test_group_list::read(*db), (Lines{{"SEROLOGY", "3", "1", " "}}));
        QCOMPARE(title_list::read(*db), (Lines{{"M", "Mr.", "0"}}));
        QCOMPARE(doctor_list::read(*db), (Lines{{"", "A", ""}}));
    }

    void aTestNameRewriteKeepsTypeRateGroupAndReportType_data() { PATHLAB_ENGINE_ROWS(); }
    void aTestNameRewriteKeepsTypeRateGroupAndReportType()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "TNMK", QVariantList{"LIPID PROFILE", 101, "LIP", " ", " ", "Multi", 350.0} + Stamp
                                      + QVariantList{"BIOCHEMISTRY", "2", "Descriptive"});
        rows::insert(*db, "TNMK", QVariantList{"HB", 5, "H", " ", " ", "Single", 80.0} + Stamp
                                      + QVariantList{"HAEMATOLOGY", "1", "Value Based"});
        test_name_list::save(*db, {{"7", "lipid profile", "L", "", ""}, {"9", "ESR", "E", "", ""}}, Stamp);
        QCOMPARE(asText(stored(*db, "SELECT TEST_NAME, T_CODE, TS_TYPE, PRICE, TEST_GROUP, TEST_GROUP_CODE, RPT_TYPE "
                                    "FROM TNMK ORDER BY T_CODE")),
                 (QList<QStringList>{{"lipid profile", "7", "Multi", "350", "BIOCHEMISTRY", "2", "Descriptive"},
                                     {"ESR", "9", " ", "0", " ", "0", " "}}));
    }

    void aFailedReplaceLeavesTheTableAsItWas_data() { PATHLAB_ENGINE_ROWS(); }
    void aFailedReplaceLeavesTheTableAsItWas()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        specimen_list::save(*db, {{"URINE"}, {"BLOOD"}});
        // The second row does not fit the table: the delete and the first insert are undone.
        QVERIFY_THROWS_EXCEPTION(DbError, master_grid::replaceTable(*db, "DSPECIMAN", {{"SPUTUM"}, {"A", "B"}}));
        QCOMPARE(specimen_list::read(*db), (Lines{{"BLOOD"}, {"URINE"}}));
    }
};

PATHLAB_TEST(MasterListsTest)
#include "master_lists_test.moc"

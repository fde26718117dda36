/*
 * Checks the two sources that copied test lines can come from, a database of this system and a Jet
 * file, and the lookup that opens whichever of them a data folder holds. The database cases build
 * their rows with insertLine, while the Jet cases read a fixture file. Returned lines are
 * flattened by cells so that a whole line is compared at once. Both sources are held to the same
 * rules: names come sorted, a test name matches in either letter case, and a name no test has is
 * looked up as a description.
 */
#include "data/database.h"
#include "data/database_roles.h"
#include "data/rows.h"
#include "data/schema.h"
#include "data/settings.h"
#include "support/fixtures.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/line_source.h"
#include "testdefs/old_data_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture()
{
    return fixtures::path(QStringLiteral("OLABSTOR.mdb"));
}

// A TSDT row with the columns the copy reads; the others empty.
void insertLine(Database &db, const QString &test, const QString &description, qint64 number, const QVariant &value,
                const QVariant &price)
{
    // The values go in by position, without column names, so a column added to TSDT or moved in it
    // has to be followed here. The third one, value, comes back as the fourth entry of cells.
    rows::insert(db, "TSDT",
                 {test, description, value, "1-2", "N", number, QVariant(), " ", "9", "01", price, "Multi", "A", "",
                  "SADM", "10:00:00", "HEAD", "HAEMATOLOGY", "HM", "METHOD", "short", 127.5, QVariant(), "Value Based",
                  "IN SIDE"});
}

QStringList cells(const report_lines::StoredLine &line)
{
    // Cell 0 is left out, so entry k of the list is cell k + 1.
    QStringList all;
    for (int c = 1; c <= report_lines::Columns; ++c)
        all << line.cells[size_t(c)];
    return all;
}

// Built from its code point, so the encoding of this source file does not matter. The Greek mu,
// U+03BC, looks the same but would compare unequal.
const QString micro = QString(QChar(0x00B5));

} // namespace

// Where copied lines come from: a database of this system, or an old Jet file.
class LineSourceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot below once for each row added here, and the slot fetches the engine of
    // its row.
    void aDatabaseGivesNamesInOrderAndLinesByNameOrDescription_data() { PATHLAB_ENGINE_ROWS() }
    void aDatabaseGivesNamesInOrderAndLinesByNameOrDescription()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Out of order and with one Null, so the expected list shows both that names are sorted
        // and that a Null name is left out.
        for (const QVariant &name : {QVariant("LIPID"), QVariant(), QVariant("CBC"), QVariant("BSF")})
            db->exec("INSERT INTO BNMK (TEST_NAME, PRICE) VALUES (?, 1)", {name});
        // Inserted as 10, 2, 11. By number the lines come back as 2, 10, 11; sorted as text they
        // would come as 10, 11, 2.
        insertLine(*db, "CBC", "PLATELETS", 10, "lakhs/" + micro + "l", 250.0);
        insertLine(*db, "CBC", "HAEMOGLOBIN", 2, QVariant(), QVariant());
        insertLine(*db, "CBC", "END", 11, QVariant(), QVariant());
        insertLine(*db, "OTHER", "HAEMOGLOBIN", 1, "gm%", 80.0);

        DatabaseLineSource source(*db);
        QCOMPARE(source.billableNames(), (QStringList{"BSF", "CBC", "LIPID"}));

        // The name is stored as CBC, so each engine has to match it without regard to letter case.
        const auto lines = source.linesFor("cbc");
        QCOMPARE(lines.size(), 3);
        // A Null comes back as one blank, as the missing price does here. Numbers become text
        // without needless decimals: 127.5 stays so, and the 250.0 of the next line gives 250.
        QCOMPARE(cells(lines[0]), (QStringList{"01", "HAEMOGLOBIN", "METHOD", " ", "1-2", "N", " ", " ", " ", "short",
                                               "127.5", " "}));
        QCOMPARE(cells(lines[1]).mid(1, 3), (QStringList{"PLATELETS", "METHOD", "lakhs/" + micro + "l"}));
        QCOMPARE(lines[1].cells[report_lines::PriceGeneral], QStringLiteral("250"));
        QCOMPARE(lines[2].cells[report_lines::Description], QStringLiteral("END"));
        QCOMPARE(lines[0].testType, QStringLiteral("Multi"));
        QCOMPARE(lines[0].group, QStringLiteral("HAEMATOLOGY"));
        QCOMPARE(lines[0].groupCode, QStringLiteral("HM"));

        const auto described = source.linesFor("HAEMOGLOBIN"); // no test of that name: lines so described
        // One line from CBC and one from OTHER: the lookup by description is not confined to one
        // test.
        QCOMPARE(described.size(), 2);
        QVERIFY(source.linesFor("NOTHING").isEmpty());
        // linesOfTest goes by test name only, so it finds nothing for a text by which linesFor has
        // just found two lines.
        QVERIFY(source.linesOfTest("HAEMOGLOBIN").isEmpty());
    }

    void aJetFileGivesItsNamesSortedAsJetDoes()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        JetLineSource source(fixture());
        QCOMPARE(source.billableNames(), (QStringList{"BLOOD SUGAR FASTING", "COMPLETE BLOOD COUNT", "LIPID PROFILE",
                                                     "LIVER FUNCTION TEST", "SERUM CREATININE"}));
    }

    void aJetFileGivesTheLinesOfATest()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        JetLineSource source(fixture());
        const auto lines = source.linesFor("complete blood count");
        QCOMPARE(lines.size(), 12);
        // The cell 0.00 has to keep its zeros, so it must not pass through a number, while the
        // prices come as plain 250 and 127.5. The micro sign is checked in two different columns.
        QCOMPARE(cells(lines[1]), (QStringList{"02", "TOTAL RBC COUNT", "ELECTRICAL IMPEDANCE", "million/" + micro + "l",
                                               "4.5-5.5", "N", "0.00", "EDTA BLOOD", "250",
                                               "Hb, TLC, DLC, platelets (per " + micro + "l)", "127.5", "90"}));
        QCOMPARE(cells(lines[4]).mid(1, 4), (QStringList{"DIFFERENTIAL COUNT", "", "", ""})); // empty texts stay empty
        QCOMPARE(cells(lines[11]).mid(1, 8), (QStringList{"END", " ", " ", " ", "E", " ", " ", "250"})); // Nulls
        QCOMPARE(lines[0].testType, QStringLiteral("Multi"));
        QCOMPARE(lines[0].group, QStringLiteral("HAEMATOLOGY"));
        QCOMPARE(lines[0].groupCode, QStringLiteral("HM"));
    }

    void aJetFileGivesLinesByDescriptionWhenNoTestHasTheName()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        JetLineSource source(fixture());
        const auto lines = source.linesFor("S. CREATININE");
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].cells[report_lines::Method], QStringLiteral("Jaffe's kinetic"));
        QCOMPARE(lines[0].cells[report_lines::ShortName], QStringLiteral("Creatinine, Jaffe's kinetic"));
        QCOMPARE(lines[0].cells[report_lines::PriceCgs], QStringLiteral("112.5"));
        QVERIFY(source.linesFor("NOTHING").isEmpty());
    }

    void theOldDataIsFoundInTheDataFolder_data()
    {
        QTest::addColumn<QString>("present"); // what the data folder holds
        QTest::addColumn<QString>("failure"); // empty: it opens
        QTest::addColumn<int>("names");
        QTest::newRow("a Jet file") << "jet" << "" << 5;
        QTest::newRow("a database of this system") << "OLABSTOR.db" << "" << 1;
        // The name alone cannot tell the two kinds apart: a file called OLABSTOR.mdb has to open
        // whether it holds Jet data or a database of this system.
        QTest::newRow("a database of this system under the Jet name") << "OLABSTOR.mdb" << "" << 1;
        QTest::newRow("nothing") << "" << "is not in the data folder" << 0;
        QTest::newRow("a file of another kind") << "junk" << "not a readable Jet database" << 0;
    }
    void theOldDataIsFoundInTheDataFolder()
    {
        QFETCH(QString, present);
        QFETCH(QString, failure);
        QFETCH(int, names);
        QTemporaryDir folder;
        // The value of present chooses the setup: jet links the fixture, junk writes plain text
        // under the Jet name, an empty one leaves the folder empty, and anything else is the name
        // of a database created here.
        if (present == "jet") {
            PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
            QVERIFY(QFile::link(fixture(), folder.filePath("OLABSTOR.mdb")));
        } else if (present == "junk") {
            QFile junk(folder.filePath("OLABSTOR.mdb"));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("not a database at all");
        } else if (!present.isEmpty()) {
            // This object lives only to the end of the branch, so it is gone before old_data::open
            // looks at the same file.
            Database old(folder.filePath(present), "old", true);
            schema::create(old);
            old.exec("INSERT INTO BNMK (TEST_NAME) VALUES ('OLD TEST')");
        }
        Settings settings;
        DatabaseRoles databases(folder.path(), settings);
        // Both ways out are checked. A row that expects a failure but opens stops at the first
        // check below, and a row that expects to open but throws stops at the first check of the
        // handler.
        try {
            const auto source = old_data::open(databases);
            QVERIFY2(failure.isEmpty(), "opened");
            QCOMPARE(source->billableNames().size(), names);
        } catch (const DbError &error) {
            QVERIFY2(!failure.isEmpty(), qPrintable(error.message()));
            QVERIFY2(error.message().contains(failure), qPrintable(error.message()));
            // Whatever the reason for the failure, the message has to name the file that was
            // looked for.
            QVERIFY(error.message().contains("OLABSTOR.mdb"));
        }
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file;
// without it the class would have no meta object and the program would not link.
PATHLAB_TEST(LineSourceTest)
#include "line_source_test.moc"

/*
 * Checks the two copies that write straight into TSDT: a template table turned into the lines of
 * its test, and the lines held in TSDT1 under a code. The cases that write start from a fresh
 * schema, and compare whole rows through storedRows. They differ when repeated: loading a template
 * replaces the lines of its test, while copying reserve lines adds them once more.
 */
#include "data/database.h"
#include "data/rows.h"
#include "stored_rows.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/reserve_lines.h"
#include "testdefs/template_loader.h"

#include <QTest>
#include <algorithm>

namespace {

const template_loader::Template &templateOf(const QString &table)
{
    // The search goes by table, which can differ from the button: CULTENT has the table CULENT.
    // The table must be one of the list, since the result of the search is dereferenced as it is.
    const auto &all = template_loader::templates();
    return *std::find_if(all.begin(), all.end(), [&](const template_loader::Template &t) { return t.table == table; });
}

QVariantList reserveLine(const QString &code, qint64 number, const QString &description)
{
    // Neighbouring columns mostly hold different values, so a copy that swapped two of them would
    // show. The code stands ninth, where TS_CODE is.
    return {"RESERVED", description, "v", "n", "N", number, "u", "s", code, "01", 10.5, "Multi", "A", "", "SADM",
            "09:00:00", "HEAD", "GROUP", "G1", "M", "short", 1.5, 2.5, "Value Based", "IN SIDE"};
}

} // namespace

// The two direct copies into the report lines: template tables and reserve lines.
class TemplateAndReserveLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void theTemplatesAndTheirTests()
    {
        QStringList all;
        for (const template_loader::Template &t : template_loader::templates())
            all << t.button + "/" + t.table + "/" + t.testName;
        QCOMPARE(all, (QStringList{"BIOENT/BIOENT/BIOCHEM", "BONENT/BONENT/BONE MARROW", "CSFENT/CSFENT/C.S.F",
                                   "CULTENT/CULENT/CULTURE", "SEMENT/SEMENT/SEMINAL FLUID", "STLENT/STLENT/STOOL",
                                   "URENT/URENT/URINE", "WIDENT/WIDENT/WIDAL TEST"}));
    }

    void aTemplateBecomesTheTestsLinesOnce_data() { PATHLAB_ENGINE_ROWS() }
    void aTemplateBecomesTheTestsLinesOnce()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "URENT", {"COLOUR", "PALE YELLOW", "PALE YELLOW", "D", "", 2.5});
        // Holds three Nulls, and an apostrophe that would end a quoted text early if the value
        // were written into the statement.
        rows::insert(*db, "URENT", {QVariant(), "Jaffe's", QVariant(), "N", "mg/dl", QVariant()});
        db->exec("INSERT INTO TSDT (TEST_NAME, DESCRIPTION, T_CODE) VALUES ('URINE', 'OLD', 1), ('STOOL', 'KEPT', 1)");
        // The second load has to replace the lines of the first: two lines remain, not four, and
        // the old line of URINE is gone as well.
        for (int press = 0; press < 2; ++press)
            QCOMPARE(template_loader::load(*db, templateOf("URENT")), 2);
        const QList<QVariantList> lines = storedRows(*db, "SELECT * FROM TSDT WHERE TEST_NAME = 'URINE' ORDER BY T_CODE");
        QCOMPARE(lines.size(), 2);
        // The test name goes in front and a line number, counted from 1, is put in sixth place.
        // The number 2.5 becomes text. An empty text stays empty, whereas the Nulls of the next
        // line become one blank.
        QCOMPARE(lines[0].mid(0, 8), (QVariantList{"URINE", "COLOUR", "PALE YELLOW", "PALE YELLOW", "D", 1LL, "", "2.5"}));
        QCOMPARE(lines[1].mid(0, 8), (QVariantList{"URINE", " ", "Jaffe's", " ", "N", 2LL, "mg/dl", " "}));
        // A template fills the first eight columns only; the others stay Null.
        for (const QVariantList &line : lines)
            for (const QVariant &rest : line.mid(8))
                QVERIFY(rest.isNull());
        // Only the lines of the loaded test are replaced.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TSDT WHERE TEST_NAME = 'STOOL'").toInt(), 1);
    }

    void anEmptyTemplateLeavesTheTestWithoutLines_data() { PATHLAB_ENGINE_ROWS() }
    void anEmptyTemplateLeavesTheTestWithoutLines()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        db->exec("INSERT INTO TSDT (TEST_NAME, DESCRIPTION, T_CODE) VALUES ('BIOCHEM', 'OLD', 1)");
        // The old line has to go even though there is nothing to put in its place.
        QCOMPARE(template_loader::load(*db, templateOf("BIOENT")), 0);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TSDT").toInt(), 0);
    }

    void reserveLinesAreAddedAsTheyAreHeld_data() { PATHLAB_ENGINE_ROWS() }
    void reserveLinesAreAddedAsTheyAreHeld()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "TSDT1", reserveLine("101", 1, "ONE"));
        rows::insert(*db, "TSDT1", reserveLine("101", 2, "TWO"));
        rows::insert(*db, "TSDT1", reserveLine("102", 1, "OTHER CODE"));
        QCOMPARE(reserve_lines::copy(*db, "101"), 2);
        // Whole rows are compared, so the copy keeps the test name, code and line numbers as they
        // are held. The line of code 102 must not come along.
        QCOMPARE(storedRows(*db, "SELECT * FROM TSDT ORDER BY T_CODE"),
                 storedRows(*db, "SELECT * FROM TSDT1 WHERE TS_CODE = '101' ORDER BY T_CODE"));
        QCOMPARE(reserve_lines::copy(*db, "101"), 2); // a second copy adds them again
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TSDT").toInt(), 4);
        // A code without held lines is no error; the copy reports 0.
        QCOMPARE(reserve_lines::copy(*db, "999"), 0);
    }
};

PATHLAB_TEST(TemplateAndReserveLinesTest)
#include "template_and_reserve_lines_test.moc"

/*
 * Checks the lookups behind the pickers directly against a database, without opening a window.
 * Each test creates a fresh schema, seeds the tests or doctors and calls the lookup functions;
 * most run once per database engine. Found rows flow on into the functions that derive a rate, a
 * bill line or a short name from them. The cases concentrate on quotes, letter case, blanks, Null
 * values and rounding.
 */
#include "billing/picker_fixture.h"

#include "billing/bill/bill_item_lookup.h"
#include "billing/pickers/doctor_lookup.h"
#include "data/database.h"
#include "data/rows.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Puts a whole line into one string, so that a single comparison covers all its cells and a
// failure shows them together. Columns count from 1, so index 0 is left out.
QString joined(const bill_lines::Line &line)
{
    QStringList cells;
    for (int column = 1; column <= bill_lines::Columns; ++column)
        cells << line[size_t(column)];
    return cells.join(QLatin1Char('|'));
}

} // namespace

// What the pickers read from the tables: tests by name, code and group,
// their price and line, and the doctors.
class PickerLookupsTest : public QObject
{
    Q_OBJECT
private slots:
    void testsByNameCodeAndGroup_data() { PATHLAB_ENGINE_ROWS() }
    void testsByNameCodeAndGroup()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedTests(*db);
        const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
        // The name, code and group each hold an apostrophe, which would break a query that pasted
        // them in unescaped. The values go by position: the four stamp values must stay between
        // the group code and the rest.
        rows::insert(*db, "BNMK",
                     QVariantList{"O'NEIL PANEL", 7, "O'N", 10, "Single", "T7", "G7"} + stamp
                         + QVariantList{1, "H", "DR'S GROUP", "3", "ON", 10, 10, "Value Based", "IN SIDE"});
        using namespace bill_item_lookup;
        QCOMPARE(testNamed(*db, "cbc")->value("PRICE").toDouble(), 300.0);
        // 101 is the code of CBC. A search by name does not fall back to the code, nor a search by
        // code to the name, so callers have to try both themselves.
        QVERIFY(!testNamed(*db, "101"));
        QCOMPARE(testCoded(*db, "101")->value("TEST_NAME").toString(), QStringLiteral("CBC"));
        QVERIFY(!testCoded(*db, "CBC"));
        QCOMPARE(testNamed(*db, "O'NEIL PANEL")->value("T_CODE").toInt(), 7);
        QCOMPARE(testCoded(*db, "O'N")->value("TEST_NAME").toString(), QStringLiteral("O'NEIL PANEL"));
        // The list comparison includes the order of the names.
        QCOMPARE(testsOfGroup(*db, "BIOCHEMISTRY"),
                 (QStringList{"ALBUMIN", "BLOOD SUGAR FASTING", "LIPID PROFILE"}));
        QCOMPARE(testsOfGroup(*db, "DR'S GROUP"), QStringList{"O'NEIL PANEL"});
        QVERIFY(testsOfGroup(*db, "BLOOD BANK").isEmpty());
        QVERIFY(testsOfGroup(*db, "").isEmpty());
    }

    void theRateByPatientType_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("patientType");
        // The values below need their f suffix, because QTest expects a row value to have exactly
        // the type of its column.
        QTest::addColumn<float>("rate");
        QTest::newRow("GENERAL: price") << "CBC" << "GENERAL" << 300.0f;
        QTest::newRow("CGS: price_CGS") << "CBC" << "CGS" << 99.5f;
        QTest::newRow("LAB: PRICE_LAB") << "CBC" << "LAB" << 250.0f;
        // Blanks around the type are ignored but letter case is not: "  LAB " gives 250 and lab
        // gives 0.
        QTest::newRow("blanks around") << "CBC" << "  LAB " << 250.0f;
        QTest::newRow("lower case is none") << "CBC" << "lab" << 0.0f;
        QTest::newRow("empty") << "CBC" << "" << 0.0f;
        QTest::newRow("a collection centre") << "CBC" << "ST. MARY'S" << 0.0f;
        QTest::newRow("Null price") << "URINE ROUTINE" << "GENERAL" << 0.0f;
        QTest::newRow("Null price, CGS") << "URINE ROUTINE" << "CGS" << 0.0f;
    }
    void theRateByPatientType()
    {
        QFETCH(QString, test);
        QFETCH(QString, patientType);
        QFETCH(float, rate);
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        seedTests(*db);
        QCOMPARE(bill_item_lookup::rateFor(*bill_item_lookup::testNamed(*db, test), patientType), rate);
    }

    // The rate is handed in, not read from the row, so 12.5 appears as rate and, for quantity 1,
    // as amount. With Nulls the code cells stay empty, numbers become 0 and the report, group,
    // short name and place cells hold one blank, while shortNameOf gives an empty string.
    void aLineOfATest_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("test");
        QTest::addColumn<float>("rate");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shortName");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, every value", qPrintable(engine))
                << engine << "LIPID PROFILE" << 12.5f
                << "LIPID PROFILE|1|12.5|12.5|TS4|GS4|Multi|4|7|9|BIOCHEMISTRY REPORT|BIOCHEMISTRY|2|LIPID|OUTSIDE"
                << "LIPID";
            QTest::addRow("%s, Nulls", qPrintable(engine))
                << engine << "URINE ROUTINE" << 0.0f << "URINE ROUTINE|1|0|0||||0|7|0| | |0| | " << "";
        }
    }
    void aLineOfATest()
    {
        QFETCH(QString, engine);
        QFETCH(QString, test);
        QFETCH(float, rate);
        QFETCH(QString, line);
        QFETCH(QString, shortName);
        auto db = test_databases::freshWithSchema(engine);
        seedTests(*db);
        const auto row = bill_item_lookup::testNamed(*db, test);
        QVERIFY(row);
        // The last argument, 7, is the doctor's percent and comes out as the ninth cell.
        QCOMPARE(joined(bill_item_lookup::lineFor(*row, rate, 7)), line);
        QCOMPARE(bill_item_lookup::shortNameOf(*row), shortName);
    }

    void doctors_data() { PATHLAB_ENGINE_ROWS() }
    void doctors()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedDoctors(*db);
        const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
        rows::insert(*db, "DNMK", QVariantList{"O'HARA", "Dr."} + stamp + QVariantList{13.5});
        using namespace doctor_lookup;
        const auto anka = named(*db, "anka");
        QVERIFY(anka);
        QCOMPARE(anka->text(), QStringLiteral("Dr. ANKA"));
        // Together with O'HARA's 13.5, which gives 14, this pins halves to the even neighbour;
        // plain rounding up would give 13 here.
        QCOMPARE(anka->percent, qint16(12)); // 12.5 to the even neighbour
        QCOMPARE(percentOf(*db, "O'HARA"), qint16(14));
        const auto shol = named(*db, "SHOL");
        // Without a title the text still starts with the blank that separates title and name.
        QCOMPARE(shol->text(), QStringLiteral(" SHOL"));
        QCOMPARE(shol->percent, qint16(0));
        QVERIFY(!named(*db, " SELF"));
        // An unknown doctor gives 0, the same as a doctor without a percent.
        QCOMPARE(percentOf(*db, "NOBODY"), qint16(0));

        const Stamp stamp2{"ADMIN", "ADM", QTime(10, 5, 7)};
        QVERIFY(addIfNew(*db, "D'SOUZA", "Dr.", stamp2));
        // The name is compared without regard to case, so the second spelling is refused and the
        // count below stays 1.
        QVERIFY(!addIfNew(*db, "d'souza", "Prof.", stamp2));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DNMK WHERE DR_NAME = ?", {"D'SOUZA"}).toInt(), 1);
        QCOMPARE(db->scalar("SELECT SAVE_TIME FROM DNMK WHERE DR_NAME = ?", {"D'SOUZA"}).toString(),
                 QStringLiteral("10:05:07"));
        QCOMPARE(named(*db, "D'SOUZA")->percent, qint16(0));

        // A typed name is stored, and checked, without its trailing blanks.
        QVERIFY(addIfNew(*db, "KHAN  ", "  ", stamp2));
        QVERIFY(!addIfNew(*db, "KHAN", "Dr.", stamp2));
        QCOMPARE(db->scalar("SELECT SN FROM DNMK WHERE DR_NAME = ?", {"KHAN"}).toString(), QStringLiteral("  "));
        // The title loses its trailing blanks and one blank is put before the name, whose own
        // trailing blanks stay in this text although they are not stored.
        QCOMPARE(addedDoctorText("  ", "KHAN  "), QStringLiteral(" KHAN  "));
        QCOMPARE(addedDoctorText("Dr. ", "KHAN"), QStringLiteral("Dr. KHAN"));
    }
};

PATHLAB_TEST(PickerLookupsTest)
#include "picker_lookups_test.moc"

/*
 * Drives the code tables' own functions and the search pick-list against a newly made schema, so
 * each expected value follows from rows the case put there itself. Calls within a case build on
 * one another: a next code or a found name depends on the inserts, renames and removals above it,
 * so steps can't be moved freely. The renaming case plants rows in three record tables, updates a
 * material and counts what moved. The pick-list case goes from caller id to entries to a Session,
 * which both hand-backs write to in turn.
 */
#include "data/database.h"
#include "data/rows.h"
#include "data/session.h"
#include "masters/lists/collection_centres.h"
#include "masters/lists/raw_materials.h"
#include "masters/forms/search_list.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

// The statements of the code masters and of the search pick-list, on both engines.
class CodeTablesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot named after the test plus _data first, then runs the test once for
    // each row it made; QFETCH reads that row's engine column.
    void collectionCentres_data() { PATHLAB_ENGINE_ROWS(); }
    void collectionCentres()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QCOMPARE(collection_centres::nextCode(*db), 1);
        collection_centres::insert(*db, 7, "St. Mary's");
        collection_centres::insert(*db, 2, "WEST");
        // The highest code plus one: 7 went in before 2, yet the answer is 8, so neither the last
        // insert nor the row count decides it.
        QCOMPARE(collection_centres::nextCode(*db), 8);
        // The name matches in another letter case, and its apostrophe has to survive both the
        // insert and the lookup.
        QVERIFY(collection_centres::nameStored(*db, "ST. MARY'S"));
        QVERIFY(!collection_centres::nameStored(*db, "EAST"));
        QVERIFY(collection_centres::rename(*db, 2, "WEST WING"));
        QVERIFY(!collection_centres::rename(*db, 3, "NOWHERE"));
        QCOMPARE(collection_centres::nameOf(*db, 2), std::optional<QString>("WEST WING"));
        QCOMPARE(collection_centres::nameOf(*db, 3), std::nullopt);
        QVERIFY(collection_centres::remove(*db, 7));
        QVERIFY(!collection_centres::remove(*db, 7));
        // Worked out from the rows present, not from a running counter: with 7 gone, 2 is the
        // highest and 3 comes next.
        QCOMPARE(collection_centres::nextCode(*db), 3);
    }

    void rawMaterials_data() { PATHLAB_ENGINE_ROWS(); }
    void rawMaterials()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QCOMPARE(raw_materials::nextCode(*db), 1);
        // Codes are text here. The values go by position: code, name, unit, price, one more
        // number, minimum stock.
        for (const char *code : {"9", "10", "2"})
            raw_materials::replace(*db, {code, QStringLiteral("ITEM %1").arg(code), "KG", 1.5, 0, 2});
        QCOMPARE(raw_materials::nextCode(*db), 11); // compared as text "9" would be the highest
        raw_materials::replace(*db, {"10", "Doctor's gloves", "BOX", 12.5, 18, 4});
        // Code 10 was stored by the loop already, so a plain insert would make this 2.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SCHEEMR WHERE SG_CODE = '10'").toInt(), 1);
        const auto found = raw_materials::find(*db, "10");
        QVERIFY(found);
        QCOMPARE(found->name, QStringLiteral("Doctor's gloves"));
        QCOMPARE(found->price, 12.5);
        QCOMPARE(found->minimumStock, 4.0);
        QVERIFY(raw_materials::nameStored(*db, "DOCTOR'S GLOVES"));
        QCOMPARE(raw_materials::update(*db, {"2", "ITEM TWO", "LTR", 3, 5, 6}), raw_materials::Change::Stored);
        QCOMPARE(raw_materials::update(*db, {"99", "NONE", "", 0, 0, 0}), raw_materials::Change::NoSuchCode);
        QCOMPARE(raw_materials::find(*db, "2")->unit, QStringLiteral("LTR"));
        QVERIFY(raw_materials::remove(*db, "9"));
        QVERIFY(!raw_materials::remove(*db, "9"));
        QCOMPARE(raw_materials::find(*db, "9"), std::nullopt);
    }

    // A material's purchases, issues and formulation lines take its new
    // name with it, in every letter case they were typed in; where another
    // material keeps the old name, they stay with that one.
    void rawMaterialRecordsFollowTheirName_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("oldNameKept"); // another code holds the old name too
        for (const QString &engine : test_databases::engines())
            for (const bool kept : {false, true})
                QTest::addRow("%s, %s", qPrintable(engine), kept ? "old name kept by another" : "sole material")
                    << engine << kept;
    }
    void rawMaterialRecordsFollowTheirName()
    {
        QFETCH(QString, engine);
        QFETCH(bool, oldNameKept);
        auto db = test_databases::freshWithSchema(engine);
        raw_materials::replace(*db, {"1", "GLOVES", "PAIR", 10, 0, 50});
        if (oldNameKept)
            rows::insert(*db, "SCHEEMR", {"5", "GLOVES", "PAIR", 10.0, 0.0, 50.0});
        // Bills 1 and 2 name the same material in different letter cases; bill 3 is the control
        // that must keep its item.
        db->exec("INSERT INTO PUR (BILL_NO, ITEM, QTY) VALUES (1, 'GLOVES', 100), (2, 'gloves', 5), (3, 'MASKS', 1)");
        db->exec("INSERT INTO RMOUT (ITEM, QTY) VALUES ('Gloves', 30)");
        db->exec("INSERT INTO frmu (item, qty, rm_name, rm_qty) VALUES ('CBC', 1, 'GLOVES', 1)");
        QCOMPARE(raw_materials::update(*db, {"1", "NITRILE GLOVES", "PAIR", 10, 0, 50}), raw_materials::Change::Stored);
        const QString expected = oldNameKept ? "GLOVES" : "NITRILE GLOVES";
        // With the old name kept, bill 2, typed 'gloves', has to count under 'GLOVES' too for this
        // to reach 2.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE ITEM = ?", {expected}).toInt(), 2);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM RMOUT WHERE ITEM = ?", {expected}).toInt(), 1);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM frmu WHERE rm_name = ?", {expected}).toInt(), 1);
        QCOMPARE(db->scalar("SELECT ITEM FROM PUR WHERE BILL_NO = 3").toString(), QStringLiteral("MASKS"));
        QCOMPARE(raw_materials::find(*db, "1")->name, QStringLiteral("NITRILE GLOVES"));
    }

    void theSearchListsNamesAndHandsRowsBack_data() { PATHLAB_ENGINE_ROWS(); }
    void theSearchListsNamesAndHandsRowsBack()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "SAMPS", {3, "west"});
        rows::insert(*db, "SAMPS", {1, "EAST"});
        // A centre without a name is not offered: three rows go in and two entries come out.
        rows::insert(*db, "SAMPS", {5, QVariant()});
        rows::insert(*db, "SCHEEMR", {"4", "SWAB", QVariant(), QVariant(), 2.5, QVariant()});

        QVERIFY(!search_list::callerFor("SALES"));
        QVERIFY(!search_list::callerFor("frmrma")); // ids are compared exactly
        const search_list::Caller *centres = search_list::callerFor("FRMSAMPS");
        QVERIFY(centres);
        const auto entries = search_list::entries(*db, *centres);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).text, QStringLiteral("EAST"));
        QCOMPARE(entries.at(1).text, QStringLiteral("west"));
        // The text must match in letter case as well: "west" is listed, "WEST" finds nothing.
        QVERIFY(!search_list::entryWithText(entries, "WEST"));

        Session s;
        // Marks set beforehand show which fields a hand-back leaves alone: a centre fills ROW_S1
        // and ROW_S2, and these two must survive.
        s.ROW_S3 = "kept";
        s.ROW_N2 = 7.0f;
        search_list::handBack(*centres, search_list::entryWithText(entries, "west")->row, s);
        QCOMPARE(s.ROW_S1, QStringLiteral("3"));
        QCOMPARE(s.ROW_S2, QStringLiteral("west"));
        QCOMPARE(s.ROW_S3, QStringLiteral("kept"));
        QCOMPARE(s.ROW_N2, 7.0f);

        const search_list::Caller *materials = search_list::callerFor("FRMRMA");
        const auto swabs = search_list::entries(*db, *materials);
        QCOMPARE(swabs.size(), 1);
        s.ROW_N1 = 9.0f;
        s.ROW_N5 = 9.0f;
        search_list::handBack(*materials, swabs.first().row, s);
        QCOMPARE(s.ROW_S1, QStringLiteral("4"));
        QCOMPARE(s.ROW_S2, QStringLiteral("SWAB"));
        // The row holds no 0, so this stands for a Null number overwriting the 9 set above, while
        // ROW_N5 keeps its own.
        QCOMPARE(s.ROW_N1, 0.0f);
        QCOMPARE(s.ROW_N2, 2.5f);
        QCOMPARE(s.ROW_S3, QStringLiteral("kept"));
        QCOMPARE(s.ROW_N5, 9.0f);
    }
};

PATHLAB_TEST(CodeTablesTest)
#include "code_tables_test.moc"

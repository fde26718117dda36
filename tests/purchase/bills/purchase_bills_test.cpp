/*
 * Runs the purchase_bills functions against test databases and checks what they leave in PUR (a
 * row per bill line), DPUR (a row per bill) and SCHEEMR (raw materials and their prices). Most
 * tests fill a fresh database with two materials, save variations of one sample bill and then
 * query the tables with plain SQL, which keeps those checks independent of load. What load returns
 * is handed back to save or remove as the state of the bill being replaced or deleted, while
 * std::nullopt given to save marks a new bill. The later tests put a second desk's writes or a
 * lost commit in the middle of a save and check which number, rows and price survive.
 */
#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "purchase/bills/purchase_bills.h"
#include "support/desks.h"
#include "support/lost_commit.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

using namespace purchase_lines;

// Purchase bills stored, numbered, read back and deleted, on both engines.
class PurchaseBillsTest : public QObject
{
    Q_OBJECT

    static purchase_bills::Bill sampleBill(const QString &party = QStringLiteral("SHARMA TRADERS"))
    {
        purchase_bills::Bill bill;
        // The gross and the discount are in hundredths, the GST amount and the net in whole units:
        // 13700 is 137.00 (37 + 100 from the lines) and 1370 is its 10 percent, 13.70. 18 percent
        // of 137 is 24.66, rounded to 25, and 137 - 13.70 + 25 = 148.30, rounded to 148.
        bill.header = {QDate(2024, 3, 5), QTime(10, 15, 30), party, 13700, 10, 1370, 18, 25, 148};
        // Four lines of which two are stored: the second has an amount of 0 and the fourth an
        // empty one. The skipped line sits between the two good ones, so a gap in the numbering
        // would show up as ACID under SL 3 instead of 2.
        bill.lines = {Line{"ALUM", "3", "12.35", "37", "KG"}, Line{"", "", "", "0", ""},
                      Line{"ACID", "2.50", "0", "100", ""}, Line{"", "", "", "", ""}};
        return bill;
    }

    // The raw materials of the sample bill, ACID (code 1) and ALUM (code 2).
    static void addMaterials(Database &db)
    {
        rows::insert(db, "SCHEEMR", {"1", "ACID", "LTR", 8.5, 0.0, 0.0});
        rows::insert(db, "SCHEEMR", {"2", "ALUM", "KG", 12.35, 0.0, 0.0});
    }

    // Returns a new database that the caller owns; tests dereference it for each call, and it
    // closes when the test function ends.
    static std::unique_ptr<Database> withMaterials(const QString &engine)
    {
        auto db = test_databases::freshWithSchema(engine);
        addMaterials(*db);
        return db;
    }

    // Gives the first row's values in column order, so a comparison covers the whole row at once.
    // If the query finds nothing the list is empty, and the comparison fails instead of reading a
    // missing record.
    static QVariantList row(Database &db, const QString &sql, const QVariantList &params = {})
    {
        const auto record = db.firstRow(sql, params);
        QVariantList values;
        for (int i = 0; record && i < record->count(); ++i)
            values << record->value(i);
        return values;
    }

private slots:
    // The tables as their readers expect them: PUR's 13 columns, DPUR's 11 with the counter before the time.
    void tablesHoldTheirColumnsInOrder()
    {
        QStringList pur, dpur;
        for (const schema::Column &c : schema::find("PUR")->columns)
            pur << c.name;
        for (const schema::Column &c : schema::find("DPUR")->columns)
            dpur << c.name;
        // The order matters because the tests insert rows by position and compare whole SELECT *
        // rows. PUR has TIME before TBL_NO and DPUR has them the other way round, so values copied
        // from one insert to the other would land in the wrong columns.
        QCOMPARE(pur, (QStringList{"BILL_NO", "BILL_DT", "TIME", "TBL_NO", "WT_NAME", "SL", "ICODE", "ITEM", "QTY",
                                   "RATE", "AMOUNT", "TAX", "UNIT"}));
        QCOMPARE(dpur, (QStringList{"BILL_NO", "BILL_DT", "TBL_NO", "TIME", "WT_NAME", "GROSS", "DISC_PER",
                                    "DISCOUNT", "SV_AMT", "NET_AMOUNT", "GST_PER"}));
        for (const char *table : {"tbl", "WTM", "NUM", "kot", "temp_kot"})
            QVERIFY2(schema::find(table), table);
    }

    // Every line with an amount is stored, numbered without gaps; a line without one is passed over.
    void aBillIsStoredLineByLineWithItsFigures_data() { PATHLAB_ENGINE_ROWS() }
    void aBillIsStoredLineByLineWithItsFigures()
    {
        QFETCH(QString, engine);
        auto db = withMaterials(engine);
        // The 1 is only the proposed number. It is free in an empty database, so the bill keeps it
        // and insteadOf stays empty.
        const purchase_bills::Saved saved = purchase_bills::save(*db, 1, std::nullopt, sampleBill());
        QCOMPARE(saved.number, qint64(1));
        QVERIFY(!saved.insteadOf);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR").toInt(), 2);
        // The amount is stored as the bill gives it, not worked out again: 3 x 12.35 would be
        // 37.05, yet 37.0 is expected. ICODE is 0 although ALUM has a code of its own in SCHEEMR.
        QCOMPARE(row(*db, "SELECT * FROM PUR WHERE SL = 1"),
                 (QVariantList{1, "2024-03-05", "10:15:30", 1, "SHARMA TRADERS", 1, 0, "ALUM", 3.0, 12.35, 37.0, 0.0,
                               "KG"}));
        // ACID was the third line of the bill and becomes SL 2. Its empty unit is stored as a
        // single blank, not as an empty text.
        QCOMPARE(row(*db, "SELECT * FROM PUR WHERE SL = 2"),
                 (QVariantList{1, "2024-03-05", "10:15:30", 1, "SHARMA TRADERS", 2, 0, "ACID", 2.5, 0.0, 100.0, 0.0,
                               " "}));
        // Here the hundredths of the header become units, 13700 to 137.0 and 1370 to 13.7, while
        // 25 and 148 go in unchanged. The GST percent comes last in the table although the bill's
        // header holds it before the GST amount.
        QCOMPARE(row(*db, "SELECT * FROM DPUR"),
                 (QVariantList{1, "2024-03-05", 1, "10:15:30", "SHARMA TRADERS", 137.0, 10.0, 13.7, 25.0, 148.0,
                               18.0}));
        // The rate of a line becomes its raw material's price; a rate of 0 leaves the price as it was.
        QCOMPARE(db->scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 12.35);
        QCOMPARE(db->scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ACID'").toDouble(), 8.5);
    }

    void namesAreStoredAsTyped_data() { PATHLAB_ENGINE_ROWS() }
    void namesAreStoredAsTyped()
    {
        QFETCH(QString, engine);
        auto db = withMaterials(engine);
        rows::insert(*db, "SCHEEMR", {"3", "KING'S SALT", "KG", 4.0, 0.0, 0.0});
        // Apostrophes inside and at the end of the party, and inside an item name, would break any
        // statement that pasted the names into its text. The item's apostrophe also has to survive
        // the lookup that updates its price.
        purchase_bills::Bill bill = sampleBill("D'SOUZA & SONS'");
        // ALUM appears twice with different rates, 10 and then 12, so the price left behind shows
        // which line was applied last. With the nameless line passed over, three rows remain.
        bill.lines = {Line{"KING'S SALT", "1", "10", "10", "KG"}, Line{"ALUM", "1", "10", "10", "KG"},
                      Line{"ALUM", "1", "12", "12", "KG"}, Line{"", "2", "5", "10", ""}};
        purchase_bills::save(*db, 4, std::nullopt, bill);
        // The line with an amount and no item is not stored: once it was, with a blank ITEM.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE WT_NAME = ?", {"D'SOUZA & SONS'"}).toInt(), 3);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE TRIM(ITEM) = ''").toInt(), 0);
        QCOMPARE(db->scalar("SELECT WT_NAME FROM DPUR").toString(), QStringLiteral("D'SOUZA & SONS'"));
        // The price goes from 4.0 to 10.0 only if the material was matched by its name with the
        // apostrophe in it.
        QCOMPARE(db->scalar("SELECT PRICE FROM SCHEEMR WHERE SG_CODE = '3'").toDouble(), 10.0);
        QCOMPARE(db->scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 12.0); // the later line

        // An empty party is stored as one blank in both tables, in the same way as an empty unit,
        // so queries for such bills have to compare with ' ' and not with ''.
        bill.header.party.clear();
        purchase_bills::save(*db, 5, std::nullopt, bill);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 5 AND WT_NAME = ' '").toInt(), 3);
        QCOMPARE(db->scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 5").toString(), QStringLiteral(" "));
    }

    void theNextNumberFollowsTheHighestStored_data() { PATHLAB_ENGINE_ROWS() }
    void theNextNumberFollowsTheHighestStored()
    {
        QFETCH(QString, engine);
        auto db = withMaterials(engine);
        QCOMPARE(purchase_bills::nextNumber(*db), qint64(1));
        purchase_bills::save(*db, 41, std::nullopt, sampleBill());
        // A header numbered 60 without any lines. The next number is still 42, because nextNumber
        // goes by the highest bill in PUR, which is 41, and does not look at DPUR.
        rows::insert(*db, "DPUR", {60, "2024-03-05", 1, "10:00:00", "X", 1.0, 0.0, 0.0, 0.0, 1.0, 0.0});
        QCOMPARE(purchase_bills::nextNumber(*db), qint64(42));
        // Five thousand million does not fit in 32 bits, so the column, the parameter and the
        // returned number all have to be 64 bits wide.
        purchase_bills::save(*db, 5000000000LL, std::nullopt, sampleBill());
        QCOMPARE(purchase_bills::nextNumber(*db), qint64(5000000001LL));
    }

    // A new bill under a taken number gives way to the next free one; a loaded bill is stored again in its place.
    void aTakenNumberGivesWayAndALoadedBillIsReplaced_data() { PATHLAB_ENGINE_ROWS() }
    void aTakenNumberGivesWayAndALoadedBillIsReplaced()
    {
        QFETCH(QString, engine);
        auto db = withMaterials(engine);
        purchase_bills::save(*db, 1, std::nullopt, sampleBill("FIRST"));
        // Number 1 is proposed again with std::nullopt, so the stored bill counts as somebody
        // else's and must not be overwritten. The new one goes in as 2, and insteadOf carries the
        // 1 it was refused.
        const purchase_bills::Saved second = purchase_bills::save(*db, 1, std::nullopt, sampleBill("SECOND"));
        QCOMPARE(second.number, qint64(2));
        QCOMPARE(second.insteadOf, std::optional<qint64>(1));
        QCOMPARE(db->scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 1").toString(), QStringLiteral("FIRST"));

        purchase_bills::Bill changed = sampleBill("FIRST, CORRECTED");
        changed.lines = {Line{"ACID", "1", "9", "9", "LTR"}};
        // Passing the loaded bill turns the same call into a replacement under number 1. The old
        // bill had two lines and the corrected one has a single line, so the count of 1 in PUR
        // shows that the old lines were removed first.
        const purchase_bills::Saved replaced = purchase_bills::save(*db, 1, purchase_bills::load(*db, 1), changed);
        QCOMPARE(replaced.number, qint64(1));
        QVERIFY(!replaced.insteadOf);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 1").toInt(), 1);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DPUR WHERE BILL_NO = 1").toInt(), 1);
        QCOMPARE(db->scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 1").toString(), QStringLiteral("FIRST, CORRECTED"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 2").toInt(), 2);
    }

    // A save that fails stores nothing: the bill it was to replace stays whole.
    void aFailedSaveStoresNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveStoresNothing()
    {
        QFETCH(QString, engine);
        auto db = withMaterials(engine);
        purchase_bills::save(*db, 3, std::nullopt, sampleBill("KEPT"));
        // DPUR is rebuilt with just its number column, so the bill's header can no longer be
        // written and save has to throw. Bill 3 is still loadable from its lines in PUR.
        db->exec("DROP TABLE DPUR");
        db->exec("CREATE TABLE DPUR (BILL_NO BIGINT)");
        const auto kept = purchase_bills::load(*db, 3);
        QVERIFY(kept);
        QVERIFY_THROWS_EXCEPTION(DbError, purchase_bills::save(*db, 3, kept, sampleBill("LOST")));
        // Both KEPT lines are still there, which needs the removal of the old lines and the insert
        // of the new ones to share one transaction that is rolled back.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 3 AND WT_NAME = 'KEPT'").toInt(), 2);
        QCOMPARE(db->scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 12.35);
    }

    void aStoredBillIsReadBackAndDeleted_data() { PATHLAB_ENGINE_ROWS() }
    void aStoredBillIsReadBackAndDeleted()
    {
        QFETCH(QString, engine);
        auto db = withMaterials(engine);
        purchase_bills::save(*db, 7, std::nullopt, sampleBill());
        const auto loaded = purchase_bills::load(*db, 7);
        QVERIFY(loaded);
        QCOMPARE(loaded->date, QDate(2024, 3, 5));
        QCOMPARE(loaded->party, QStringLiteral("SHARMA TRADERS"));
        QCOMPARE(loaded->counter, QStringLiteral("1"));
        QCOMPARE(loaded->time, QStringLiteral("10:15:30"));
        QCOMPARE(loaded->discountPercent, 10.0);
        QCOMPARE(loaded->gstPercent, std::optional<double>(18.0));
        QCOMPARE(loaded->lines.size(), 2);
        // Figures come back as text made from the stored numbers, not as typed: "2.50" returns as
        // "2.5". The empty unit returns as the blank it was stored as.
        const Line &acid = loaded->lines.at(1);
        QCOMPARE((QStringList{acid.description, acid.qty, acid.rate, acid.amount, acid.unit}),
                 (QStringList{"ACID", "2.5", "0", "100", " "}));
        QVERIFY(!purchase_bills::load(*db, 8));
        // A bill stored without its GST percent comes back with the one that gives its GST amount.
        db->exec("UPDATE DPUR SET GST_PER = NULL");
        // The percent is worked back from the stored amounts: 25 on a gross of 137 is 18.25
        // percent, and 18 is the whole percent whose amount, 24.66, rounds to 25.
        QCOMPARE(purchase_bills::load(*db, 7)->gstPercent, std::optional<double>(18.0));

        // remove is given the bill as it stands now, so it matches and both tables are emptied.
        // The second call finds no bill 7 and reports NotFound instead of throwing.
        QCOMPARE(purchase_bills::remove(*db, 7, purchase_bills::load(*db, 7)), purchase_bills::Removal::Removed);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PUR").toInt(), 0);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DPUR").toInt(), 0);
        QCOMPARE(purchase_bills::remove(*db, 7, std::nullopt), purchase_bills::Removal::NotFound);
    }

    void billNumbersInABox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint64>("number"); // 0: none
        QTest::newRow("plain") << "42" << qint64(42);
        QTest::newRow("blanks") << " 42 " << qint64(42);
        // 40000 is above 32767, the largest signed 16-bit number, and must come through whole.
        QTest::newRow("beyond 16 bits") << "40000" << qint64(40000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
        QTest::newRow("letters after") << "12abc" << qint64(0);
        QTest::newRow("a fraction") << "1.5" << qint64(0);
    }
    void billNumbersInABox()
    {
        QFETCH(QString, box);
        QFETCH(qint64, number);
        // numberIn returns an empty optional for text that is not a positive whole number, and
        // value_or turns that into the 0 of the table. The entire text has to be a number apart
        // from blanks around it, so "12abc" does not count as 12.
        QCOMPARE(purchase_bills::numberIn(box).value_or(0), number);
    }

    // Another desk stores bill 15 while this one saves it: the bill gives way to 16.
    void aNumberTakenDuringTheSaveGivesWay_data() { PATHLAB_ENGINE_ROWS() }
    void aNumberTakenDuringTheSaveGivesWay()
    {
        QFETCH(QString, engine);
        // The test needs the location itself, not just an open database, because the other desk
        // opens its own connection to it. The schema and the materials must be in place before
        // that desk starts writing.
        const QString location = test_databases::freshLocation(engine);
        Database db(location, "this desk", true);
        schema::create(db);
        addMaterials(db);
        purchase_bills::Saved saved;
        const QString otherDeskFailure = desks::whileAnotherDeskWrites(
            location,
            [](Database &other) {
                // The other desk stores a header and no lines, so the clash can be seen in DPUR
                // alone. PUR is empty at that point and by itself would suggest 1, yet the bill
                // has to land on 16.
                rows::insert(other, "DPUR", {15, "2024-03-05", 1, "10:00:00", "OTHER", 1.0, 0.0, 0.0, 0.0, 1.0, 0.0});
            },
            [&] { saved = purchase_bills::save(db, 15, std::nullopt, sampleBill("THIS DESK")); });
        // An empty text means the other desk's writes went through. It is checked first, since the
        // figures below mean nothing if that desk never took the number.
        QVERIFY2(otherDeskFailure.isEmpty(), qPrintable(otherDeskFailure));
        QCOMPARE(saved.number, qint64(16));
        QCOMPARE(db.scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 15").toString(), QStringLiteral("OTHER"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 16").toInt(), 2);
    }

    // Another desk deletes bill 15 and stores a bill of its own under the
    // number while this desk stores bill 15 again as it loaded it: the save
    // waits for the other desk, then finds the bill changed and stores
    // nothing; the price stays the other desk's.
    void aBillChangedDuringTheSaveIsNotReplaced_data() { PATHLAB_ENGINE_ROWS() }
    void aBillChangedDuringTheSaveIsNotReplaced()
    {
        QFETCH(QString, engine);
        const QString location = test_databases::freshLocation(engine);
        Database db(location, "this desk", true);
        schema::create(db);
        addMaterials(db);
        purchase_bills::save(db, 15, std::nullopt, sampleBill("FIRST"));
        // The snapshot is taken before the other desk writes. It is used twice below, for the save
        // and for the delete, and is out of date both times.
        const auto shown = purchase_bills::load(db, 15);
        QVERIFY(shown);
        purchase_bills::Bill changed = sampleBill("THIS DESK");
        changed.lines = {Line{"ALUM", "1", "20", "20", "KG"}};
        purchase_bills::Saved saved;
        const QString otherDeskFailure = desks::whileAnotherDeskWrites(
            location,
            [](Database &other) {
                // The other bill takes the same number, so checking that a bill 15 exists would
                // not be enough: save has to compare the stored contents with the snapshot.
                other.exec("DELETE FROM PUR WHERE BILL_NO = 15");
                other.exec("DELETE FROM DPUR WHERE BILL_NO = 15");
                rows::insert(other, "PUR", {15, "2024-03-06", "11:00:00", 1, "OTHER", 1, 0, "ALUM", 2.0, 15.0, 30.0, 0.0, "KG"});
                rows::insert(other, "DPUR", {15, "2024-03-06", 1, "11:00:00", "OTHER", 30.0, 0.0, 0.0, 0.0, 30.0, 0.0});
                other.exec("UPDATE SCHEEMR SET PRICE = 15 WHERE SG_NAME = 'ALUM'");
            },
            [&] { saved = purchase_bills::save(db, 15, shown, changed); });
        QVERIFY2(otherDeskFailure.isEmpty(), qPrintable(otherDeskFailure));
        // The clash is reported through refusal and not by an exception. ALUM's price shows that
        // nothing was written: it stays at 15, where this desk's line would have made it 20.
        QVERIFY(saved.refusal);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 15").toInt(), 1);
        QCOMPARE(db.scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 15").toString(), QStringLiteral("OTHER"));
        QCOMPARE(db.scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 15.0);
        // remove makes the same comparison with the old snapshot, answers NotAsShown and leaves
        // the other desk's header in place.
        QCOMPARE(purchase_bills::remove(db, 15, shown), purchase_bills::Removal::NotAsShown);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM DPUR WHERE BILL_NO = 15").toInt(), 1);
    }

    // Two desks save new bills at the same moment, both proposing the same numbers.
    void twoDesksSavingAtOnceGetTwoNumbers_data() { PATHLAB_ENGINE_ROWS() }
    void twoDesksSavingAtOnceGetTwoNumbers()
    {
        QFETCH(QString, engine);
        const QString location = test_databases::freshLocation(engine);
        Database db(location, "check", true);
        schema::create(db);
        addMaterials(db);
        constexpr int billsPerDesk = 10;
        const QStringList failures =
            desks::atOnce(location, {"DESK ONE", "DESK TWO"}, [](Database &desk, const QString &name) {
                // nextNumber and save are separate steps, so both desks can read the same number
                // before either has stored its bill. Avoiding a duplicate is therefore left to
                // save, which moves the later bill on.
                for (int i = 0; i < billsPerDesk; ++i)
                    purchase_bills::save(desk, purchase_bills::nextNumber(desk), std::nullopt, sampleBill(name));
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
        // Twenty distinct numbers with a highest of 20 mean that the bills run from 1 to 20
        // without a gap. Each sample bill stores two lines, which makes 2 x 2 x 10 = 40 rows in
        // PUR.
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT BILL_NO) FROM DPUR").toInt(), 2 * billsPerDesk);
        QCOMPARE(db.scalar("SELECT MAX(BILL_NO) FROM DPUR").toLongLong(), qint64(2 * billsPerDesk));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PUR").toInt(), 2 * 2 * billsPerDesk);
        // Each desk saves under its own party name, so a line whose party differs from its
        // header's would mean that two bills were mixed under one number.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PUR p JOIN DPUR d ON d.BILL_NO = p.BILL_NO "
                           "WHERE p.WT_NAME <> d.WT_NAME")
                     .toInt(),
                 0);
    }

    // A save whose commit loses its way to or from the server stores the
    // purchase bill once, never again under the next number, and the desk is
    // told what became of it: a new bill and one stored again in its place.
    void aLostCommitIsLookedUp_data()
    {
        QTest::addColumn<bool>("replacing");
        // This is an index into lost_commit::cases(), so each case runs twice, once for a new bill
        // and once for a replacement.
        QTest::addColumn<int>("lost");
        for (const bool replacing : {false, true})
            for (int lost = 0; lost < lost_commit::cases().size(); ++lost)
                QTest::addRow("%s, %s", replacing ? "stored again" : "new", lost_commit::cases().at(lost).name)
                    << replacing << lost;
    }
    void aLostCommitIsLookedUp()
    {
        // The test is skipped unless PATHLAB_TEST_PG is set, because a commit can only get lost on
        // the way to a server.
        if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_PG"))
            QSKIP("no PostgreSQL server");
        QFETCH(bool, replacing);
        QFETCH(int, lost);
        const auto prepare = [](Database &db) {
            rows::insert(db, "SCHEEMR", {"1", "ACID", "LTR", 8.5, 0.0, 0.0});
            // ALUM starts at 10.0 here, and saving bill 1 already raises it to 12.35.
            rows::insert(db, "SCHEEMR", {"2", "ALUM", "KG", 10.0, 0.0, 0.0});
            purchase_bills::save(db, 1, std::nullopt, sampleBill("FIRST"));
        };
        // Sums up the database as a list of texts, one per bill with its number, party and line
        // count, then ALUM's price. After prepare that is "1 FIRST 2" and the price. Sorting by
        // number makes two such lists comparable.
        const auto held = [](Database &db) {
            QStringList all;
            for (const QSqlRecord &r : db.rows("SELECT d.BILL_NO, d.WT_NAME, (SELECT COUNT(*) FROM PUR p WHERE "
                                               "p.BILL_NO = d.BILL_NO) FROM DPUR d ORDER BY d.BILL_NO"))
                all << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
            all << db.scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toString();
            return all;
        };
        lost_commit::check(
            lost_commit::cases().at(lost), prepare,
            [&](Database &db) {
                // Bill 1 exists from prepare, so a replacement loads and stores number 1, and a
                // new bill proposes the free number 2.
                const purchase_bills::Saved saved = purchase_bills::save(
                    db, replacing ? 1 : 2, replacing ? purchase_bills::load(db, 1) : std::nullopt, sampleBill("SECOND"));
                // If save took its own committed bill for another desk's, a new bill would come
                // back as 3 with insteadOf set to 2. Keeping the proposed number rules that out.
                QCOMPARE(saved.number, replacing ? qint64(1) : qint64(2));
                QVERIFY(!saved.insteadOf);
            },
            held);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the output of moc must be included
// after it, or the program will not link.
PATHLAB_TEST(PurchaseBillsTest)
#include "purchase_bills_test.moc"

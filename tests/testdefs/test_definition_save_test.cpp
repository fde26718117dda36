/*
 * Checks how a test definition is saved: which lines of the grid are stored, what goes into TNMK,
 * BNMK, TSDT and DNOTE, which codes are refused and which changed descriptions are recorded as
 * renames. The cases that save start from multiHeader, add a full grid built by grid and a fixed
 * stamp, call save and read the tables back. A save that is refused or fails has to leave the
 * stored rows as they were. How many lines are stored is also tried by itself, without a database.
 */
#include "data/database.h"
#include "stored_rows.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/test_definition_save.h"

#include <QTest>

using namespace test_definition_save;
using report_lines::Line;

namespace {

Line line(int number, const QStringList &cells)
{
    // Cell 0 holds the line number after a blank, such as " 3". The given cells start at cell 1,
    // so the second of them is the description, and cells not given stay empty.
    Line l;
    l[0] = QStringLiteral(" %1").arg(number);
    for (int c = 0; c < cells.size(); ++c)
        l[size_t(c + 1)] = cells.at(c);
    return l;
}

// A grid of 399 lines with `filled` at the top.
QList<Line> grid(const QList<QStringList> &filled)
{
    // Lines past the end of filled get their number and nothing else, like lines nobody has typed
    // in. Numbers count from 1, hence the r - 1.
    QList<Line> lines;
    for (int r = 1; r <= report_lines::Lines; ++r)
        lines << line(r, r <= filled.size() ? filled.at(r - 1) : QStringList{});
    return lines;
}

Header multiHeader()
{
    // The typed code and loadedCode agree on 7, so this is a test loaded and saved under its own
    // code. The figures are text as typed. The 6 in lines is stored as it stands and not counted
    // from the grid: saving multiLines stores four lines and still writes 6.
    Header h;
    h.name = "LIPID PANEL";
    h.code = "7";
    h.type = "Multi";
    h.rateGeneral = "350";
    h.rateCgs = "280";
    h.rateLab = "200";
    h.lines = "6";
    h.heading = "BIOCHEMISTRY REPORT";
    h.group = "BIOCHEMISTRY";
    h.groupCode = "12";
    h.reportType = "Value Based";
    h.place = "IN SIDE";
    h.accessKey = "LIP";
    h.defaultValue = " ";
    h.printValue = "LIPID PROFILE";
    h.loadedCode = 7;
    return h;
}

// One line for each edge case: a priced one with stray blanks, an empty one, one priced 0, an end
// line with a price of its own, and a priced one after the end. The first four are stored, and
// only the first is billed.
const QList<QStringList> multiLines{
    {"01 ", "S. CHOLESTEROL  ", "CHOD-PAP ", "  mg/dl ", " 130-200 ", "N", " 0", " SERUM ", "150.50", "Chol", "120", "90"},
    {},
    {"  ", "HDL CHOLESTEROL", "Jaffe's kinetic", "mg/dl", "35-80", "  ", "0", "", "0", "", "", ""},
    {"", "End ", "", "", "", "E", "", "", "99", "", "", ""},
    {"", "AFTER THE END", "", "", "", "", "", "", "10", "", "", ""},
};

std::array<QString, 11> notes(const QStringList &lines)
{
    // Notes are counted from 1 and slot 0 stays empty, so at most ten can be given.
    std::array<QString, 11> all;
    for (int k = 0; k < lines.size(); ++k)
        all[size_t(k + 1)] = lines.at(k);
    return all;
}

const Stamp stamp{"ADMIN", "SADM", "10:15:00"};

QVariantList stampColumns()
{
    // The four columns that a stamp leads to in TNMK, BNMK and TSDT. The second is an empty text,
    // neither a blank nor Null.
    return {"ADMIN", "", "SADM", "10:15:00"};
}

qlonglong count(Database &db, const QString &table)
{
    // A table name cannot be bound as a parameter, so it is put into the statement.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

} // namespace

class TestDefinitionSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void aMultiTestIsStoredColumnByColumn_data() { PATHLAB_ENGINE_ROWS() }
    void aMultiTestIsStoredColumnByColumn()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const Definition definition{multiHeader(), grid(multiLines),
                                    notes({"Fasting 12 hours", "   ", "Patient's own sample"})};
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);

        // The code is a number here but text in BNMK, TSDT and DNOTE. Of the three rates in the
        // header only the general one, 350, is stored for a Multi test; 280 and 200 turn up in
        // none of these tables.
        QCOMPARE(storedRows(*db, "SELECT * FROM TNMK"),
                 (QList<QVariantList>{QVariantList{"LIPID PANEL", 7LL, "LIP", " ", "LIPID PROFILE", "Multi", 350.0}
                                      + stampColumns() + QVariantList{"BIOCHEMISTRY", "12", "Value Based"}}));

        // Only the priced line before the end line is billable.
        QCOMPARE(storedRows(*db, "SELECT * FROM BNMK"),
                 (QList<QVariantList>{QVariantList{"S. CHOLESTEROL", 1LL, "LIP", 150.5, "Multi", "7", "01"}
                                      + stampColumns()
                                      + QVariantList{6LL, "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "12", "Chol", 120.0,
                                                     90.0, "Value Based", "IN SIDE"}}));

        // These header values are repeated on each stored line.
        const QVariantList header{"BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "12"};
        const QVariantList tail{"Value Based", "IN SIDE"};
        const QList<QVariantList> expectedLines{
            QVariantList{"LIPID PANEL", "S. CHOLESTEROL", "mg/dl", "130-200", "N", 1LL, " 0", "SERUM", "7", "01", 150.5,
                         "Multi"}
                + stampColumns() + header + QVariantList{"CHOD-PAP", "Chol", 120.0, 90.0} + tail,
            QVariantList{"LIPID PANEL", " ", " ", " ", " ", 2LL, " ", " ", "7", " ", 0.0, "Multi"} + stampColumns()
                + header + QVariantList{" ", "0", 0.0, 0.0} + tail,
            QVariantList{"LIPID PANEL", "HDL CHOLESTEROL", "mg/dl", "35-80", " ", 3LL, "0", " ", "7", " ", 0.0, "Multi"}
                + stampColumns() + header + QVariantList{"Jaffe's kinetic", "0", 0.0, 0.0} + tail,
            QVariantList{"LIPID PANEL", "End", " ", " ", "E", 4LL, " ", " ", "7", " ", 99.0, "Multi"} + stampColumns()
                + header + QVariantList{" ", "0", 0.0, 0.0} + tail,
        };
        QCOMPARE(storedRows(*db, "SELECT * FROM TSDT ORDER BY T_CODE"), expectedLines);

        // A note of blanks only and a note never given are both stored as one blank.
        QCOMPARE(storedRows(*db, "SELECT * FROM DNOTE"),
                 (QList<QVariantList>{
                     {"7", "Fasting 12 hours", " ", "Patient's own sample", " ", " ", " ", " ", " ", " ", " "}}));
    }

    void aSingleTestHasOneBillableRow_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qlonglong>("loadedCode"); // 0: a test TNMK did not know
        // The number expected in the billable row: the loaded code, 4, where there is one,
        // otherwise the typed 0012 read as 12.
        QTest::addColumn<qlonglong>("billedCode");
        for (const QString &e : test_databases::engines()) {
            QTest::addRow("%s, loaded test", qPrintable(e)) << e << 4LL << 4LL;
            QTest::addRow("%s, new test", qPrintable(e)) << e << 0LL << 12LL;
        }
    }
    void aSingleTestHasOneBillableRow()
    {
        QFETCH(QString, engine);
        QFETCH(qlonglong, loadedCode);
        QFETCH(qlonglong, billedCode);
        auto db = test_databases::freshWithSchema(engine);
        Header h = multiHeader();
        h.name = "SERUM CREATININE";
        // The leading zeros tell apart the columns that keep the typed text, "0012", from those
        // that go through a number, 12.
        h.code = "0012";
        h.type = "Single";
        h.rateGeneral = "150";
        // An empty rate and a negative one both end up as 0.0 in the billable row.
        h.rateCgs = "";
        h.rateLab = "-5";
        h.group = "";
        h.accessKey = "CRE";
        h.loadedCode = loadedCode ? std::optional<qint64>(loadedCode) : std::nullopt;
        // The price of 60 on the line must not be billed. A Single test gets its one billable row
        // from the header, with the rate of 150 and the test's name also as the short name.
        const Definition definition{h, grid({{"", "S. CREATININE", "", "mg/dl", "", "", "", "", "60", "", "", ""},
                                             {"", "END", "", "", "", "", "", "", "", "", "", ""}}),
                                    {}};
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);
        QCOMPARE(storedRows(*db, "SELECT * FROM BNMK"),
                 (QList<QVariantList>{QVariantList{"SERUM CREATININE", billedCode, "CRE", 150.0, "Single", "0012", " "}
                                      + stampColumns()
                                      + QVariantList{6LL, "BIOCHEMISTRY REPORT", " ", "12", "SERUM CREATININE", 0.0,
                                                     0.0, "Value Based", "IN SIDE"}}));
        // The code as a number in TNMK and TSDT, as typed in the test row and the notes.
        QCOMPARE(db->scalar("SELECT T_CODE FROM TNMK").toLongLong(), 12LL);
        // An empty group is stored as one blank, not as an empty text.
        QCOMPARE(db->scalar("SELECT TEST_GROUP FROM TNMK").toString(), QStringLiteral(" "));
        // DISTINCT gives a single row only if both stored lines carry the same code.
        QCOMPARE(storedRows(*db, "SELECT DISTINCT TS_CODE FROM TSDT"), (QList<QVariantList>{{"12"}}));
        QCOMPARE(storedRows(*db, "SELECT TS_CODE, DNT1 FROM DNOTE"), (QList<QVariantList>{{"0012", " "}}));
    }

    void withoutAnEndLineTheLinesInUseAndTheNotesAreStored_data() { PATHLAB_ENGINE_ROWS() }
    void withoutAnEndLineTheLinesInUseAndTheNotesAreStored()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Without an end line, storing stops at the last line in use. The third line is in use
        // through its last cell alone, 90, the empty second one is kept as a gap before it, and
        // the fourth holds only blanks, so three lines are stored.
        const Definition definition{multiHeader(),
                                    grid({{"", "ONE", "", "", "", "", "", "", "", "", "", ""},
                                          {},
                                          {"", "", "", "", "", "", "", "", "", "", "", "90"},
                                          {"  ", " "}}),
                                    notes({"a note"})};
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);
        QCOMPARE(storedRows(*db, "SELECT T_CODE, DESCRIPTION, PRICE_LAB FROM TSDT ORDER BY T_CODE"),
                 (QList<QVariantList>{{1LL, "ONE", 0.0}, {2LL, " ", 0.0}, {3LL, " ", 90.0}}));
        QCOMPARE(storedRows(*db, "SELECT TS_CODE, DNT1, DNT2 FROM DNOTE"), (QList<QVariantList>{{"7", "a note", " "}}));
    }

    void savingAgainReplacesEveryRow_data() { PATHLAB_ENGINE_ROWS() }
    void savingAgainReplacesEveryRow()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Definition definition{multiHeader(), grid(multiLines), notes({"first"})};
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);
        // The note and the price both change, from 150.50 to 175, so rows left over from the first
        // save would show either in the counts or in the values.
        definition.notes = notes({"second"});
        definition.lines[0][report_lines::PriceGeneral] = "175";
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);
        QCOMPARE(count(*db, "TNMK"), 1LL);
        QCOMPARE(count(*db, "BNMK"), 1LL);
        QCOMPARE(count(*db, "TSDT"), 4LL);
        QCOMPARE(count(*db, "DNOTE"), 1LL);
        QCOMPARE(db->scalar("SELECT PRICE FROM BNMK").toDouble(), 175.0);
        QCOMPARE(db->scalar("SELECT DNT1 FROM DNOTE").toString(), QStringLiteral("second"));
    }

    void refusedCodesChangeNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("owner"); // name on the TSDT lines of code 7
        QTest::addColumn<int>("outcome");
        for (const QString &e : test_databases::engines()) {
            // Starts a row with the engine filled in; the caller streams the other three columns.
            // The return type is spelled out because a deduced one would drop the reference and
            // need a copy.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(e), name) << e;
            };
            row("empty code") << "" << "OTHER TEST" << int(Outcome::CodeNotAboveZero);
            row("zero") << "0" << "OTHER TEST" << int(Outcome::CodeNotAboveZero);
            row("negative") << "-3" << "OTHER TEST" << int(Outcome::CodeNotAboveZero);
            row("letters") << "abc" << "OTHER TEST" << int(Outcome::CodeNotAboveZero);
            row("another test's code") << "7" << "OTHER TEST" << int(Outcome::CodeOfAnotherTest);
            // Codes are compared as numbers: " 07.0" reads as 7, which already belongs to the
            // other test.
            row("the same number written otherwise") << " 07.0" << "OTHER TEST" << int(Outcome::CodeOfAnotherTest);
            row("lines without a name are nobody's") << "7" << "  " << int(Outcome::Saved);
            row("own lines, leading blanks aside") << "7" << " LIPID PANEL" << int(Outcome::Saved);
        }
    }
    void refusedCodesChangeNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, code);
        QFETCH(QString, owner);
        QFETCH(int, outcome);
        auto db = test_databases::freshWithSchema(engine);
        // The stored line has code 7 in every row of the data, so only a typed code that reads as
        // 7 can meet it.
        db->exec("INSERT INTO TSDT (TEST_NAME, DESCRIPTION, T_CODE, TS_CODE) VALUES (?, 'OLD LINE', 1, '7')", {owner});
        db->exec("INSERT INTO TNMK (TEST_NAME, T_CODE) VALUES ('LIPID PANEL', 7)");
        Header h = multiHeader();
        h.code = code;
        QCOMPARE(int(save(*db, Definition{h, grid(multiLines), {}}, stamp)), outcome);
        if (Outcome(outcome) == Outcome::Saved) {
            QCOMPARE(count(*db, "TSDT"), 4LL); // the old line of its own code is replaced
            return;
        }
        // The texts are compared to the letter, including the blank at the start of the second
        // one.
        QCOMPARE(message(Outcome(outcome)), Outcome(outcome) == Outcome::CodeNotAboveZero
                                                ? QStringLiteral("TEST CODE MUST BE GREATER THAN ZERO")
                                                : QStringLiteral(" THIS TEST CODE IS ALREADY FOR OTHER TEST"));
        // The old line has to survive with its owner's name unchanged, the TNMK row must still be
        // the only one, and nothing may have reached BNMK or DNOTE.
        QCOMPARE(storedRows(*db, "SELECT TEST_NAME, DESCRIPTION FROM TSDT"), (QList<QVariantList>{{owner, "OLD LINE"}}));
        QCOMPARE(count(*db, "TNMK"), 1LL);
        QCOMPARE(count(*db, "BNMK") + count(*db, "DNOTE"), 0LL);
    }

    void aFailedSaveLeavesTheStoredTestAsItWas_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveLeavesTheStoredTestAsItWas()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Definition definition{multiHeader(), grid(multiLines), notes({"kept"})};
        // This first save gives the failing one something to lose.
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);
        db->exec("DROP TABLE DNOTE"); // the last write of the next save fails
        definition.lines = grid({{"", "OTHER LINE", "", "", "", "", "", "", "500", "", "", ""}});
        // A database error leaves save as an exception, not as an Outcome.
        QVERIFY_THROWS_EXCEPTION(DbError, save(*db, definition, stamp));
        QCOMPARE(count(*db, "TNMK"), 1LL);
        // The old 150.5 in place of 500, and four lines in place of one, show that the tables
        // written before the failing one were put back too.
        QCOMPARE(storedRows(*db, "SELECT TEST_NAME, PRICE FROM BNMK"), (QList<QVariantList>{{"S. CHOLESTEROL", 150.5}}));
        QCOMPARE(count(*db, "TSDT"), 4LL);
        // If the transaction stayed open, later writes on this connection would become part of it.
        QVERIFY(!db->inTransaction());
    }

    // The renames a save records: each stored line loaded with one
    // description and saved with another, where the lines were loaded from
    // the test of the code saved; lines "LOADED>SAVED", "+SAVED" for a line
    // not loaded.
    void aSaveRecordsTheLinesTypedOver_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qlonglong>("loadedCode"); // 0: a test TNMK did not know
        QTest::addColumn<QStringList>("renamed");
        for (const QString &e : test_databases::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(e), name) << e;
            };
            // Of the three lines only B counts: A kept its description, and N had none when
            // loaded.
            row("typed over") << QStringList{"A>A", "B>X", "+N"} << 7LL << QStringList{"B>X"};
            // Both texts come to the same once letter case, repeated blanks and the blank at the
            // end are ignored, so this is no rename.
            row("only letter case and blanks changed") << QStringList{"s. urea>S.  UREA "} << 7LL << QStringList();
            row("a line not loaded") << QStringList{"+X"} << 7LL << QStringList();
            row("a blank line given a description") << QStringList{" >X"} << 7LL << QStringList();
            row("a description blanked") << QStringList{"A> "} << 7LL << QStringList();
            row("typed over as the end line") << QStringList{"A>A", "B>END"} << 7LL << QStringList();
            row("the end line typed over") << QStringList{"A>A", "END>X"} << 7LL << QStringList();
            row("typed over after the end line, not stored")
                << QStringList{"A>A", "+END", "B>X"} << 7LL << QStringList();
            // The header saves code 7, so a description loaded under code 8 was never a line of
            // the test being saved.
            row("loaded from the test of another code") << QStringList{"B>X"} << 8LL << QStringList();
            row("loaded from a test TNMK did not know") << QStringList{"B>X"} << 0LL << QStringList();
        }
    }
    void aSaveRecordsTheLinesTypedOver()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, lines);
        QFETCH(qlonglong, loadedCode);
        auto db = test_databases::freshWithSchema(engine);
        Definition definition{multiHeader(), {}, {}};
        definition.header.loadedCode = loadedCode ? std::optional<qint64>(loadedCode) : std::nullopt;
        QList<QStringList> filled;
        for (const QString &line : lines) {
            // "B>X" is split into the loaded B and the saved X, while "+N" gives N with no loaded
            // description. That is not the same as a blank one, which " >X" stands for.
            const bool loaded = !line.startsWith('+');
            filled << QStringList{"", loaded ? line.section('>', 1) : line.mid(1)};
            // Loaded descriptions and lines belong together by position. This list ends with the
            // lines given, while the grid goes on to its full length.
            definition.loadedDescriptions << (loaded ? std::optional<QString>(line.section('>', 0, 0)) : std::nullopt);
        }
        definition.lines = grid(filled);
        QCOMPARE(save(*db, definition, stamp), Outcome::Saved);
        QFETCH(QStringList, renamed);
        QStringList recorded, expected;
        // The query needs no ORDER BY, because each data row expects one rename at most.
        for (const QVariantList &row : storedRows(*db, "SELECT TS_CODE, DESCRIPTION, NEW_DESCRIPTION FROM RENAMED_LINES"))
            recorded << row.at(0).toString() + '|' + row.at(1).toString() + '>' + row.at(2).toString();
        // Renames are recorded under the code saved, which is 7 in multiHeader.
        for (const QString &rename : renamed)
            expected << "7|" + rename;
        QCOMPARE(recorded, expected);
    }

    void theLinesToStore_data()
    {
        QTest::addColumn<QStringList>("descriptions"); // one line each, the other cells empty
        QTest::addColumn<int>("stored");
        QTest::newRow("END") << QStringList{"A", "END", "B"} << 2;
        QTest::newRow("End with blanks") << QStringList{"A", "  End  ", "B"} << 2;
        // The end line is itself stored, so one at the very top gives 1 and not 0.
        QTest::newRow("end") << QStringList{"end", "B"} << 1;
        QTest::newRow("other capitals are ordinary") << QStringList{"A", "eNd", "B"} << 3;
        // The empty line between A and B counts, the two after B do not.
        QTest::newRow("no end: up to the last line in use") << QStringList{"A", "", "B", "", ""} << 3;
        QTest::newRow("blank lines are not in use") << QStringList{"A", "   "} << 1;
        QTest::newRow("nothing") << QStringList{} << 0;
    }
    void theLinesToStore()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(int, stored);
        QList<QStringList> filled;
        for (const QString &d : descriptions)
            filled << QStringList{"", d};
        // The grid is always filled up to its full length, so the result also shows that the
        // untouched lines below are left out; with no descriptions at all it is 0.
        QCOMPARE(linesToStore(grid(filled)).size(), stored);
    }
};

PATHLAB_TEST(TestDefinitionSaveTest)
#include "test_definition_save_test.moc"

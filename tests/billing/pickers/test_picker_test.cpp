/*
 * Types into the bill grid MF2, its entry box TEXT2 and the test list List1, and checks the lines,
 * totals and messages that result. A key in a test name cell opens the box, typing searches the
 * list, and Enter in the box or the list looks the test up in the table and writes a priced line.
 * The patient type in TXTSAMP decides the price and the party state supplies the doctor's percent,
 * so both must be set before the test is taken. Other cells are edited through the same box, which
 * recomputes amounts and the bill total.
 */
#include "billing/picker_fixture.h"

#include "billing/bill/bill_lines.h"
#include "data/database.h"
#include "data/session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

// Needed for the mode to travel as a QTest data column.
Q_DECLARE_METATYPE(FRMBILL::Mode)

namespace {

// The window with the tests, the patient type GENERAL and the cursor on the first test name.
void openAtFirstLine(PickerSession &s)
{
    // The tests are seeded before the window opens, so that its list can be filled from them. The
    // patient type has to be there before a test is taken, or the line would be priced at 0.
    seedTests(s.db());
    s.open();
    s.bill().TXTSAMP->setText(QStringLiteral("GENERAL"));
    s.toCell(1, 1);
}

QString cursorOf(FRMBILL &bill)
{
    return QStringLiteral("%1,%2").arg(bill.grid().currentRow()).arg(bill.grid().currentColumn());
}

} // namespace

// The test entry box over the bill grid's test names and the test list under it.
class TestPickerTest : public QObject
{
    Q_OBJECT
private slots:
    // A letter typed on the grid looks for a name that starts with it, a letter typed in the open
    // box for one that contains it: b gives BLOOD SUGAR FASTING from the grid but ALBUMIN after
    // Enter has opened the box.
    void keys_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");      // the entry box's text; "-" while it is hidden
        QTest::addColumn<QString>("selected"); // the test list's current entry
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("line");     // the first four cells of line 1
        QTest::addColumn<QString>("cursor");
        // Moving through the list with Down leaves this alone: after cb{Down} the selection is on
        // row 3, LIPID PROFILE, and the last match is still row 2, CBC.
        QTest::addColumn<int>("lastMatch");

        struct Case
        {
            const char *name, *keys, *box, *selected;
            bool listShown;
            const char *focus, *line, *cursor;
            int lastMatch;
        };
        // The list: ALBUMIN, BLOOD SUGAR FASTING, CBC, LIPID PROFILE, NO, URINE ROUTINE.
        const Case cases[] = {
            {"Enter opens the box on the first test", "{Enter}", "", "ALBUMIN", true, "TEXT2", "|||", "1,1", 0},
            {"a letter anywhere in a name", "{Enter}s", "s", "BLOOD SUGAR FASTING", true, "TEXT2", "|||", "1,1", 1},
            {"the next letter goes on", "{Enter}su", "su", "BLOOD SUGAR FASTING", true, "TEXT2", "|||", "1,1", 1},
            {"a letter no test holds is dropped", "{Enter}suz", "su", "BLOOD SUGAR FASTING", true, "TEXT2", "|||",
             "1,1", 1},
            {"the first test is found too", "{Enter}alb", "alb", "ALBUMIN", true, "TEXT2", "|||", "1,1", 0},
            {"capitals alike", "{Enter}LIP", "LIP", "LIPID PROFILE", true, "TEXT2", "|||", "1,1", 3},
            {"Backspace keeps the selection", "{Enter}lip{BS}", "li", "LIPID PROFILE", true, "TEXT2", "|||", "1,1", 3},
            {"the grid's letter starts a name", "b", "b", "BLOOD SUGAR FASTING", true, "TEXT2", "|||", "1,1", 1},
            {"the box's letter may stand anywhere", "{Enter}b", "b", "ALBUMIN", true, "TEXT2", "|||", "1,1", 0},
            {"Enter takes the test", "cb{Enter}", "-", "CBC", false, "MF2", "CBC|1|300|300", "2,1", 2},
            {"Down goes past the last match", "cb{Down}", "cb", "LIPID PROFILE", true, "List1", "|||", "1,1", 2},
            {"Down on the last test stays", "ur{Down}", "ur", "URINE ROUTINE", true, "List1", "|||", "1,1", 5},
            {"Enter in the list takes its test", "cb{Down}{Up}{Enter}", "-", "CBC", false, "MF2", "CBC|1|300|300",
             "2,1", 2},
            {"Escape writes nothing", "cb{Esc}", "-", "CBC", false, "MF2", "|||", "1,1", 2},
            {"the search text comes back", "cb{Esc}{Enter}", "cb", "ALBUMIN", true, "TEXT2", "|||", "1,1", 2},
            {"the line marker NO alone", "no{Enter}", "-", "NO", false, "MF2", "NO|||", "1,1", 4},
        };
        // Each case must come out the same in both modes.
        for (const FRMBILL::Mode mode : {FRMBILL::Mode::NewBill, FRMBILL::Mode::EditAndCancel})
            for (const Case &c : cases)
                QTest::addRow("%s, %s", mode == FRMBILL::Mode::NewBill ? "new bill" : "edit", c.name)
                    << mode << c.keys << c.box << c.selected << c.listShown << c.focus << c.line << c.cursor
                    << c.lastMatch;
    }
    void keys()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(QString, line);
        QFETCH(QString, cursor);
        QFETCH(int, lastMatch);
        PickerSession s(QStringLiteral("sqlite"), mode);
        openAtFirstLine(s);
        FRMBILL &b = s.bill();
        pressKeys(keys);
        // A hidden box may still hold its search text, so it is reported as "-" and not by its
        // content.
        QCOMPARE(b.TEXT2->isVisible() ? b.TEXT2->text() : QStringLiteral("-"), box);
        QCOMPARE(selectedText(b.List1), selected);
        QCOMPARE(b.List1->isVisible(), listShown);
        // Retries while events are processed, as the focus may arrive later than the text.
        QTRY_COMPARE(focusName(), focus);
        // Sections count from 0, so these are columns 1 to 4: name, quantity, rate and amount.
        QCOMPARE(lineText(b, 1).section('|', 0, 3), line);
        QCOMPARE(cursorOf(b), cursor);
        QCOMPARE(int(b.lastMatch()), lastMatch);
        QVERIFY(s.messages().shown.isEmpty());
    }

    // Every cell of the line, priced by the patient type as it stands when the test is added.
    void aLineCarriesTheTestPricedByThePatientType_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("rate");
        // The type is applied to the second line only, so each total is 705 plus that line's
        // amount.
        QTest::addColumn<qint64>("total"); // with LIPID PROFILE at 705
        for (const QString &engine : test_databases::engines()) {
            // Taking the total as qint64 converts the plain numbers below to the exact type the
            // column needs.
            auto row = [&](const char *name, const char *type, const char *rate, qint64 total) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << type << rate << total;
            };
            row("general", "GENERAL", "300", 1005);
            // 705 and 99.5 make 804.5, which goes to the even 804. The amount in the line keeps
            // its half.
            row("cgs with blanks around, the total's half to even", " CGS ", "99.5", 804);
            row("lab", "LAB", "250", 955);
            row("lower case is no type", "cgs", "0", 705);
            row("no type", "", "0", 705);
        }
    }
    void aLineCarriesTheTestPricedByThePatientType()
    {
        QFETCH(QString, engine);
        QFETCH(QString, patientType);
        QFETCH(QString, rate);
        QFETCH(qint64, total);
        PickerSession s(engine);
        openAtFirstLine(s);
        FRMBILL &b = s.bill();
        b.party.CUR_DR_CPER = 10;
        // Taken while the type is still GENERAL. The type changes afterwards, and this line must
        // stay at 705.
        pressKeys("lip{Enter}"); // a first line at its own price
        b.TXTSAMP->setText(patientType);
        pressKeys("cbc{Enter}");
        // Both %1 places get the rate, as quantity 1 makes the amount equal to it. The 10 in the
        // ninth cell is the doctor's percent set above.
        const QString line = QStringLiteral("CBC|1|%1|%1|TS3|GS3|Single|3|10|6|HAEMATOLOGY REPORT|HAEMATOLOGY|1|CBC|IN SIDE");
        QCOMPARE(lineText(b, 2), line.arg(rate));
        QCOMPARE(lineText(b, 1).section('|', 2, 3), QStringLiteral("705|705"));
        QCOMPARE(b.BILL_TOTAL, total);
        QCOMPARE(b.grid().currentRow(), 3);
    }

    // A test with nothing but its name gives empty codes and 0, not the line before's.
    void nullsGiveNothingOfTheLineBefore()
    {
        PickerSession s;
        openAtFirstLine(s);
        FRMBILL &b = s.bill();
        // The percent comes from the window and not from the test, so it is the one value besides
        // the quantity that a line of Nulls still carries.
        b.party.CUR_DR_CPER = 4;
        pressKeys("cbc{Enter}");
        pressKeys("urine{Enter}");
        QCOMPARE(lineText(b, 2), QStringLiteral("URINE ROUTINE|1|0|0||||0|4|0| | |0| | "));
        // URINE ROUTINE is the last entry, so Down moves into the list without leaving it.
        pressKeys("ur{Down}{Enter}"); // through the list too
        QCOMPARE(lineText(b, 3), lineText(b, 2));
        // Neither of the two URINE ROUTINE lines added anything to this box.
        QCOMPARE(b.TXTINVD->text(), QStringLiteral("CBC,"));
    }

    void theMessageGetsEachShortNameInNewBills_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<QString>("message");
        // Each short name is followed by a comma and a blank, the last one included, and the
        // comparison is exact.
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill << "Hi CBC, LIPID, ";
        QTest::newRow("edit") << FRMBILL::Mode::EditAndCancel << "";
    }
    void theMessageGetsEachShortNameInNewBills()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(QString, message);
        PickerSession s(QStringLiteral("sqlite"), mode);
        openAtFirstLine(s);
        // One test is taken from the box and one from the list, as both ways must add to the
        // message. In the list, Down goes on from LIPID PROFILE to NO and Up comes back.
        pressKeys("cbc{Enter}lip{Down}{Up}{Enter}ur{Enter}"); // the last one has no short name
        QCOMPARE(s.bill().TXT_MSG->toPlainText(), message);
        QCOMPARE(s.bill().grid().currentRow(), 4);
    }

    void aTestMissingFromTheTableIsNotTaken_data() { PATHLAB_ENGINE_ROWS() }
    void aTestMissingFromTheTableIsNotTaken()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        openAtFirstLine(s);
        FRMBILL &b = s.bill();
        // The list was filled when the window opened, so it still offers ALBUMIN after the row is
        // gone. That is how a test can be picked that the table no longer has.
        s.db().exec("DELETE FROM BNMK WHERE TEST_NAME = 'ALBUMIN'");
        pressKeys("alb{Enter}");
        QCOMPARE(s.messages().shown, QStringList{"TEST NOT FOUND"});
        QCOMPARE(cursorOf(b), QStringLiteral("1,2")); // on to the quantity
        // Fourteen separators stand for fifteen empty cells: nothing of the failed test was
        // written.
        QCOMPARE(lineText(b, 1), QString(14, QLatin1Char('|')));
        QCOMPARE(b.party.TEST_TEXT, QStringLiteral("alb"));

        s.toCell(1, 1);
        // The same missing test, now taken from the list: the message is another one, and the
        // focus goes back to the entry box instead of on to the quantity.
        pressKeys("{Enter}{Down}{Up}{Enter}");
        QCOMPARE(s.messages().shown.last(), QStringLiteral("BARCODE NOT FOUND"));
        QVERIFY(!b.List1->isVisible());
        QCOMPARE(lineText(b, 1), QString(14, QLatin1Char('|')));
        QTRY_COMPARE(focusName(), QStringLiteral("TEXT2"));

        // A test renamed since the list was filled is found by its code.
        s.db().exec("UPDATE BNMK SET TEST_NAME = 'COMPLETE BLOOD COUNT', TEST_CODE = 'CBC' WHERE TEST_NAME = 'CBC'");
        // The three Backspaces remove alb, which the box still holds from the first search. The
        // list still says CBC; no name matches that any more, but the code does, and the line gets
        // the name as it is now in the table.
        pressKeys("{BS}{BS}{BS}cbc{Down}{Up}{Enter}");
        QCOMPARE(lineText(b, 1).section('|', 0, 3), QStringLiteral("COMPLETE BLOOD COUNT|1|300|300"));
    }

    // The box on the other columns: Enter writes the cell and moves on; a
    // quantity or rate gives the amount again, to a whole number.
    void cellsOfALineAreEdited_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cells"); // quantity, rate, amount, TS_CODE and place
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<qint64>("total");
        const QString line = QStringLiteral("1|99.5|99.5|TS3|IN SIDE");
        // The line is added with the amount 99.5 as it is, while the total is whole at once: 99.5
        // goes to 100. The total column needs qint64 values, hence the casts.
        QTest::newRow("a new line keeps its half") << 2 << "" << line << "1,2" << qint64(100);
        QTest::newRow("two at 99.5") << 2 << "2{Enter}" << "2|99.5|199|TS3|IN SIDE" << "1,3" << qint64(199);
        // Entering the same quantity again is enough to have the amount recomputed, which turns
        // 99.5 into 100.
        QTest::newRow("one at 99.5 rounds up") << 2 << "1{Enter}" << "1|99.5|100|TS3|IN SIDE" << "1,3"
                                               << qint64(100);
        // 3 times 10.5 is 31.5, which becomes 32. The first Enter moves from quantity to rate, the
        // second leaves the cursor there.
        QTest::newRow("three at 10.5 is 32, the cursor stays on the rate")
            << 2 << "3{Enter}10.5{Enter}" << "3|10.5|32|TS3|IN SIDE" << "1,3" << qint64(32);
        QTest::newRow("another column moves right") << 5 << "TSX{Enter}" << "1|99.5|99.5|TSX|IN SIDE"
                                                     << "1,6" << qint64(100);
        QTest::newRow("the last column goes to the next line")
            << 15 << "OUTSIDE{Enter}" << "1|99.5|99.5|TS3|OUTSIDE" << "2,1" << qint64(100);
        QTest::newRow("Escape writes nothing") << 2 << "5{Esc}" << line << "1,2" << qint64(100);
    }
    void cellsOfALineAreEdited()
    {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, cells);
        QFETCH(QString, cursor);
        QFETCH(qint64, total);
        PickerSession s;
        openAtFirstLine(s);
        FRMBILL &b = s.bill();
        // Sets the price to 99.5, whose half makes the rounding visible.
        b.TXTSAMP->setText(QStringLiteral("CGS"));
        pressKeys("cbc{Enter}");
        s.toCell(1, column);
        pressKeys(keys);
        const QString line = lineText(b, 1);
        // Sections 1 to 4 are columns 2 to 5 and section 14 is column 15, the cells these cases
        // can change.
        QCOMPARE(QStringList({line.section('|', 1, 4), line.section('|', 14)}).join('|'), cells);
        QCOMPARE(cursorOf(b), cursor);
        QCOMPARE(b.BILL_TOTAL, total);
        QVERIFY(!b.TEXT2->isVisible());
        QTRY_COMPARE(focusName(), QStringLiteral("MF2"));
    }

    // Every line holds a test: neither the box nor the list writes over the last one.
    void aFullBillTakesNoFurtherTest_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("entry box") << "cbc{Enter}";
        QTest::newRow("test list") << "cb{Down}{Up}{Enter}";
    }
    void aFullBillTakesNoFurtherTest()
    {
        QFETCH(QString, keys);
        PickerSession s;
        openAtFirstLine(s);
        FRMBILL &b = s.bill();
        // Fills name, quantity, rate and amount directly in the grid, which is quicker than taking
        // a test for each line. Names carry their line number, so the last one is T104.
        for (int row = 1; row <= bill_lines::Lines; ++row)
            for (int column : {1, 2, 3, 4})
                b.grid().setText(row, column, column == 1 ? QStringLiteral("T%1").arg(row) : QStringLiteral("1"));
        // From the last line there is no next one to move to, so a further test could only land on
        // T104.
        s.toCell(bill_lines::Lines, 1);
        pressKeys(keys);
        QCOMPARE(s.messages().shown, QStringList{bill_lines::fullBillMessage()});
        QCOMPARE(b.grid().text(bill_lines::Lines, 1), QStringLiteral("T104"));
        // The refusal also closes the box and the list, whichever of them the test was taken from.
        QVERIFY(!b.TEXT2->isVisible() && !b.List1->isVisible());
    }
};

// The moc output below belongs to the Q_OBJECT class in this .cpp file and has to follow its
// definition.
PATHLAB_TEST(TestPickerTest)
#include "test_picker_test.moc"

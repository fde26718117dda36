/*
 * Drives the test group box by keyboard and checks how the chosen group narrows the test list
 * List1. A table of key strings runs in both billing modes with the same expectations, covering
 * the typing, the opening of the group list and the loading of a group from the box or from the
 * list. A second test loads groups from each database engine, looks for tests in the grid under
 * the narrowed list, and checks that the group outlasts CLEAR_FIELDS until another one replaces
 * it.
 */
#include "billing/picker_fixture.h"

#include "data/session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

Q_DECLARE_METATYPE(FRMBILL::Mode)

namespace {

// What List1 holds while no group is loaded, in name order. It includes NO and URINE ROUTINE,
// which belong to none of the seeded groups.
const QString AllTests = QStringLiteral("ALBUMIN,BLOOD SUGAR FASTING,CBC,LIPID PROFILE,NO,URINE ROUTINE");

} // namespace

// The test group box over the groups BIOCHEMISTRY, BLOOD BANK and HAEMATOLOGY.
class GroupPickerTest : public QObject
{
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<bool>("listPicked"); // LIST_PICKED before, as the patient type box may leave it
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("tests"); // the test list

        struct Case
        {
            const char *name;
            bool listPicked;
            const char *keys, *box, *selected;
            bool listShown;
            const char *focus;
            // A QString and not a char pointer like the others, because most cases share AllTests.
            QString tests;
        };
        // Unlike the doctor box, only the beginning of a name counts: "o" is dropped although
        // BLOOD BANK contains one. Typing or opening the list leaves the tests alone; they change
        // when Enter loads a group. BLOOD BANK loads as an empty test list, and the focus still
        // moves to the grid. A Backspace after a blank cuts two characters, so "blood " becomes
        // "bloo".
        const Case cases[] = {
            {"b selects BIOCHEMISTRY", false, "b", "b", "BIOCHEMISTRY", true, "TXTGP", AllTests},
            {"bl selects BLOOD BANK", false, "bl", "bl", "BLOOD BANK", true, "TXTGP", AllTests},
            {"a letter no group continues is dropped", false, "blx", "bl", "BLOOD BANK", true, "TXTGP", AllTests},
            {"the box keeps the capitals typed", false, "Hae", "Hae", "HAEMATOLOGY", true, "TXTGP", AllTests},
            {"only the start of a group counts", false, "o", "", "BIOCHEMISTRY", true, "TXTGP", AllTests},
            {"a blank goes on to BLOOD BANK", false, "blood ", "blood ", "BLOOD BANK", true, "TXTGP", AllTests},
            {"Backspace takes the blank with the letter before", false, "blood {BS}", "bloo", "BLOOD BANK", true,
             "TXTGP", AllTests},
            {"Escape only opens the list", false, "{Esc}", "", "", true, "TXTGP", AllTests},
            {"the first Enter on the empty box opens the list", false, "{Enter}", "", "BIOCHEMISTRY", true, "TXTGP",
             AllTests},
            {"the second Enter loads the group", false, "{Enter}{Enter}", "BIOCHEMISTRY", "BIOCHEMISTRY", false, "MF2",
             "ALBUMIN,BLOOD SUGAR FASTING,LIPID PROFILE"},
            {"with nothing selected Enter opens the list", true, "{Enter}", "", "BIOCHEMISTRY", true, "TXTGP",
             AllTests},
            {"Enter loads the group the typing selected", false, "hae{Enter}", "HAEMATOLOGY", "HAEMATOLOGY", false,
             "MF2", "CBC"},
            {"a group without tests keeps the list open", false, "bl{Enter}", "BLOOD BANK", "BLOOD BANK", true, "MF2",
             ""},
            {"Down goes past the last match", false, "b{Down}", "b", "BLOOD BANK", true, "List6", AllTests},
            {"Enter in the list loads its group", false, "bl{Down}{Enter}", "HAEMATOLOGY", "HAEMATOLOGY", false, "MF2",
             "CBC"},
            {"Down on the hidden list stays in the box", false, "{Down}", "", "BLOOD BANK", false, "TXTGP", AllTests},
        };
        for (const FRMBILL::Mode mode : {FRMBILL::Mode::NewBill, FRMBILL::Mode::EditAndCancel})
            for (const Case &c : cases)
                QTest::addRow("%s, %s", mode == FRMBILL::Mode::NewBill ? "new bill" : "edit", c.name)
                    << mode << c.listPicked << c.keys << c.box << c.selected << c.listShown << c.focus << c.tests;
    }
    void keys()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(bool, listPicked);
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(QString, tests);
        PickerSession s(QStringLiteral("sqlite"), mode);
        seedTests(s.db());
        s.settings().D_TEST_GP = 1;
        s.open();
        FRMBILL &b = s.bill();
        // Set after open() and before the box gets the focus, so that the keys meet the flag as
        // the row wants it.
        b.party.LIST_PICKED = listPicked;
        s.focus(b.TXTGP);
        QCOMPARE(backgroundOf(b.TXTGP), FormBase::White); // no focus colour

        pressKeys(keys);
        QCOMPARE(b.TXTGP->text(), box);
        // The party field mirrors the box letter for letter, including the capitals as typed.
        QCOMPARE(b.party.GROUP_TEXT, box);
        QCOMPARE(selectedText(b.List6), selected);
        QCOMPARE(b.List6->isVisible(), listShown);
        QTRY_COMPARE(focusName(), focus);
        // Joined with commas for one comparison; no seeded test name contains a comma, so the
        // entries stay distinct.
        QCOMPARE(entriesOf(b.List1).join(','), tests);
        QVERIFY(b.grid().text(1, 1).isEmpty()); // a group adds no line
    }

    // The tests of the group, from the database, and the group kept for the next bill.
    void aGroupNarrowsTheTestsUntilAnotherIsChosen_data() { PATHLAB_ENGINE_ROWS() }
    void aGroupNarrowsTheTestsUntilAnotherIsChosen()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        seedTests(s.db());
        s.settings().D_TEST_GP = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTGP);
        pressKeys("hae{Enter}");
        QCOMPARE(entriesOf(b.List1), QStringList{"CBC"});
        s.toCell(1, 1);
        pressKeys("lip"); // not in the group: not found
        // LIPID PROFILE is in the database but not in the narrowed list, so each of the three
        // letters is dropped.
        QVERIFY(b.TEXT2->text().isEmpty());
        pressKeys("{Esc}c{Enter}");
        QCOMPARE(b.grid().text(1, 1), QStringLiteral("CBC"));

        b.CLEAR_FIELDS();
        s.focus(b.TXTGP);
        // Clearing the bill keeps both the group in the box and its narrowed list.
        QCOMPARE(b.TXTGP->text(), QStringLiteral("HAEMATOLOGY"));
        QCOMPARE(entriesOf(b.List1), QStringList{"CBC"});
        // HAEMATOLOGY has eleven letters, one Backspace for each; "bi" then selects BIOCHEMISTRY.
        pressKeys("{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}bi{Enter}");
        // The new group replaces the old one instead of narrowing it further: CBC is gone and the
        // three tests of BIOCHEMISTRY are back.
        QCOMPARE(entriesOf(b.List1), (QStringList{"ALBUMIN", "BLOOD SUGAR FASTING", "LIPID PROFILE"}));
    }
};

PATHLAB_TEST(GroupPickerTest)
#include "group_picker_test.moc"

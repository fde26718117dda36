/*
 * Drives the referring doctor box by keyboard and checks what the billing window keeps of the
 * doctor. The main test is a table of key strings, run in new-bill and in edit mode, that compares
 * the box, the list, the focus and the party fields after the last key. The other tests follow the
 * doctor further: into a list last used for the sales person, into the percent of the grid lines,
 * and through the quick-add and back. Each test builds its own session and seeds the doctors
 * before the window opens.
 */
#include "billing/picker_fixture.h"

#include "billing/pickers/frmda.h"
#include "data/database.h"
#include "data/session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// Lets QTest hold the mode in a data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(FRMBILL::Mode)

// The referring doctor box over the doctor list " SELF", ANKA, MESH, SHOL.
class DoctorPickerTest : public QObject
{
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<int>("groupsAfterDoctor"); // the setting TGP
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("percent"); // CUR_DR_CPER, 99 before
        QTest::addColumn<QString>("name"); // CUR_DR_NAME, "BEFORE" before
        QTest::addColumn<bool>("quickAdd");
        QTest::addColumn<bool>("accepted"); // FROM_MASTER: Enter goes on without a look-up

        struct Case
        {
            const char *name;
            // Goes into settings().TGP before the window opens; with 1 the focus moves to the
            // group list List6 after a doctor is taken from the list.
            int tgp;
            const char *keys, *box, *selected;
            bool listShown;
            // A null editFocus means that both modes end on the same control.
            const char *focus, *editFocus; // editFocus: where edit mode differs
            // 99 stands for a percent that was not touched, as after F3 on the empty box. Typing a
            // letter already sets it to 0, while the name stays "BEFORE" until a doctor is taken.
            int percent;
            const char *doctorName;
            bool quickAdd, accepted;
        };
        // The typed text may stand anywhere in a name and the first entry in list order wins: "sh"
        // finds MESH before SHOL, and "s" finds " SELF". Down then steps on from the match, so
        // "an{Down}" goes from ANKA to MESH and moves the focus to the list. ANKA's 12.5 percent
        // is expected as 12, since the field holds whole numbers.
        const Case cases[] = {
            {"s selects SELF", 0, "s", "s", " SELF", true, "TXTINV", nullptr, 0, "BEFORE", false, false},
            {"sh selects MESH before SHOL", 0, "sh", "sh", "MESH", true, "TXTINV", nullptr, 0, "BEFORE", false, false},
            {"a selects ANKA", 0, "a", "a", "ANKA", true, "TXTINV", nullptr, 0, "BEFORE", false, false},
            {"a letter no name holds is dropped", 0, "az", "a", "ANKA", true, "TXTINV", nullptr, 0, "BEFORE", false,
             false},
            {"Enter takes the selected doctor", 0, "an{Enter}", "Dr. ANKA", "ANKA", false, "MF2", nullptr, 12, "ANKA",
             false, false},
            {"Enter on the empty box offers SELF", 0, "{Enter}", " SELF", " SELF", true, "TXTINV", nullptr, 0, " SELF",
             false, true},
            {"a second Enter goes on", 0, "{Enter}{Enter}", " SELF", " SELF", false, "MF2", nullptr, 0, " SELF", false,
             true},
            // " SELF" has no doctor row and no doctor is named sel: nothing is taken.
            {"sel and Enter take nothing", 0, "sel{Enter}", "sel", " SELF", true, "TXTINV", nullptr, 0, "BEFORE", false,
             false},
            {"a doctor without title or percent", 0, "sho{Enter}", " SHOL", "SHOL", false, "MF2", nullptr, 0, "SHOL",
             false, false},
            {"Escape takes the entry as it stands", 0, "me{Esc}", "MESH", "MESH", false, "MF2", nullptr, 7, "MESH",
             false, true},
            {"Backspace on SELF cuts two", 0, "{Enter}{BS}", " SE", " SELF", true, "TXTINV", nullptr, 0, " SELF",
             false, true},
            {"Down goes past the last match", 0, "an{Down}", "an", "MESH", true, "DLIST", nullptr, 0, "BEFORE", false,
             false},
            {"Enter in the list takes its doctor", 0, "an{Down}{Enter}", "Prof. MESH", "MESH", false, "MF2", nullptr,
             7, "MESH", false, false},
            {"SELF from the list", 0, "s{Down}{Up}{Enter}", " SELF", " SELF", false, "MF2", nullptr, 0, " SELF",
             false, false},
            {"the group list follows a doctor", 1, "an{Down}{Enter}", "Prof. MESH", "MESH", false, "List6", nullptr, 7,
             "MESH", false, false},
            {"SELF goes on to the groups in edit mode only", 1, "s{Down}{Up}{Enter}", " SELF", " SELF", false, "MF2",
             "List6", 0, " SELF", false, false},
            {"F3 in the box opens the quick-add", 0, "{F3}", "", "", false, "TXTD", nullptr, 99, "BEFORE", true, true},
            {"F3 in the list too", 0, "a{Down}{F3}", "a", "MESH", true, "TXTD", nullptr, 0, "BEFORE", true, true},
        };
        // Every case runs in both modes with the same expectations, apart from editFocus and the
        // list that stays open after the second Enter.
        for (const FRMBILL::Mode mode : {FRMBILL::Mode::NewBill, FRMBILL::Mode::EditAndCancel}) {
            const bool edit = mode == FRMBILL::Mode::EditAndCancel;
            for (const Case &c : cases) {
                // Moving on leaves the list as it was: the new-bill grid hides it
                // when it takes the focus, the edit mode's grid does not.
                const bool shown = c.listShown || (edit && QByteArray(c.name) == "a second Enter goes on");
                // The values must follow the order of the addColumn calls. The mode in front keeps
                // the row names of the two passes apart.
                QTest::addRow("%s, %s", edit ? "edit" : "new bill", c.name)
                    << mode << c.tgp << c.keys << c.box << c.selected << shown
                    << (edit && c.editFocus ? c.editFocus : c.focus) << c.percent << c.doctorName << c.quickAdd
                    << c.accepted;
            }
        }
    }
    void keys()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(int, groupsAfterDoctor);
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(int, percent);
        QFETCH(QString, name);
        QFETCH(bool, quickAdd);
        QFETCH(bool, accepted);
        PickerSession s(QStringLiteral("sqlite"), mode);
        seedDoctors(s.db());
        // Set before open(), like the doctors, so that the window finds both whatever it reads
        // while opening.
        s.settings().TGP = qint16(groupsAfterDoctor);
        s.open();
        FRMBILL &b = s.bill();
        // Neither value belongs to a seeded doctor, so a field left alone can be told from one set
        // to 0 or to a name.
        b.party.CUR_DR_CPER = 99;
        b.party.CUR_DR_NAME = QStringLiteral("BEFORE");
        s.focus(b.TXTINV);

        pressKeys(keys);
        QCOMPARE(b.TXTINV->text(), box);
        // The party field has to follow the box on every path, also where a letter was dropped or
        // nothing was taken.
        QCOMPARE(b.party.CUR_DOCTOR, box);
        QCOMPARE(selectedText(b.DLIST), selected);
        QCOMPARE(b.DLIST->isVisible(), listShown);
        // Polls, because the focus may arrive only after further events have run.
        QTRY_COMPARE(focusName(), focus);
        QCOMPARE(int(b.party.CUR_DR_CPER), percent);
        QCOMPARE(b.party.CUR_DR_NAME, name);
        // The window may not exist in the cases without F3; a null pointer then counts as not
        // shown.
        const FormBase *quickAddWindow = s.context.windows.existing(QStringLiteral("FRMDA"));
        QCOMPARE(quickAddWindow && quickAddWindow->isVisible(), quickAdd);
        QCOMPARE(b.party.FROM_MASTER, accepted);
        // Also holds for "sel{Enter}": a look-up that finds nothing stays silent.
        QVERIFY(s.messages().shown.isEmpty());
    }

    // After the list served the sales person box, Down in the doctor box makes it the doctor's again.
    void downServesTheDoctorAfterTheSalesPerson()
    {
        PickerSession s;
        seedDoctors(s.db());
        s.open();
        FRMBILL &b = s.bill();
        // The doctor box and the sales person box share DLIST, and DLIST_MODE tells whom it
        // serves. Setting it by hand puts the window in the state the sales person box leaves
        // behind.
        b.party.DLIST_MODE = QStringLiteral("SALE");
        b.party.SP_TEXT = QStringLiteral("Mr. AGENT");
        s.focus(b.TXTINV);
        pressKeys("an{Down}{Enter}");
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Prof. MESH"));
        // Had the list still served the sales person, MESH would have landed here.
        QCOMPARE(b.party.SP_TEXT, QStringLiteral("Mr. AGENT"));
        QCOMPARE(b.party.DLIST_MODE, QStringLiteral("DOCTOR"));
    }

    // Each line carries the percent of the doctor the box names when it is added.
    void linesCarryThePercentOfTheDoctorInTheBox_data() { PATHLAB_ENGINE_ROWS() }
    void linesCarryThePercentOfTheDoctorInTheBox()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        seedDoctors(s.db());
        seedTests(s.db());
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTINV);
        pressKeys("ank{Enter}");
        s.toCell(1, 1);
        pressKeys("cbc{Enter}");
        s.focus(b.TXTINV);
        // "Dr. ANKA" has eight characters, one Backspace for each. On the empty box the first
        // Enter offers " SELF" and the second accepts it.
        pressKeys("{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{Enter}{Enter}"); // SELF
        s.toCell(2, 1);
        pressKeys("cbc{Enter}");
        s.focus(b.TXTINV);
        // Five Backspaces are enough for the five characters of " SELF", as the first one alone
        // cuts two.
        pressKeys("{BS}{BS}{BS}{BS}{BS}me{Esc}");
        s.toCell(3, 1);
        pressKeys("cbc{Enter}");
        // Column 9 keeps the percent from the moment the line was added. All three lines are read
        // at the end, so a later change of doctor that reached back into earlier lines would show.
        QCOMPARE(b.grid().text(1, 9), QStringLiteral("12"));
        QCOMPARE(b.grid().text(2, 9), QStringLiteral("0"));
        QCOMPARE(b.grid().text(3, 9), QStringLiteral("7"));

        b.CLEAR_FIELDS(); // the next bill starts without a doctor
        // Without the reset the 7 of MESH would pass to the lines of the next bill.
        QCOMPARE(b.party.CUR_DR_CPER, qint16(0));
    }

    // A new doctor from the quick-add comes back into the box, with no percent.
    void aNewDoctorComesBackIntoTheBox()
    {
        PickerSession s;
        seedDoctors(s.db());
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTINV);
        pressKeys("ank{Enter}");
        // Makes sure there is a percent to lose; the 0 expected further down would otherwise prove
        // nothing.
        QCOMPARE(b.party.CUR_DR_CPER, qint16(12));
        s.focus(b.TXTINV);
        pressKeys("{F3}");
        // The keys go wherever the focus is, so without this wait RAO could be typed into the
        // doctor box.
        QTRY_COMPARE(focusName(), QStringLiteral("TXTD"));
        // The first Enter leads to the title list, Down steps from the blank title to "Dr.", the
        // second Enter takes it to the title box and the third stores the doctor.
        pressKeys("RAO{Enter}{Down}{Enter}{Enter}");
        QTRY_COMPARE(focusName(), QStringLiteral("TXTINV"));
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. RAO"));
        QCOMPARE(b.party.CUR_DR_CPER, qint16(0));
        QVERIFY(!b.DLIST->isVisible());
        pressKeys("{Enter}"); // accepted: on to the grid without a look-up
        QTRY_COMPARE(focusName(), QStringLiteral("MF2"));
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. RAO"));
    }
};

PATHLAB_TEST(DoctorPickerTest)
#include "doctor_picker_test.moc"

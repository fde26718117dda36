/*
 * Sends key presses to the patient type box TXTSAMP and its list SAMPLIST in an open billing
 * window, then checks what they leave behind. Each test has a data function that supplies its
 * rows, and both window modes are covered. A PickerSession opens the FRMBILL window; flags, the
 * last match or the list's row are put in place after opening, and the keys come last. Results are
 * read from the widgets and from the window's party state, where TYPE_TEXT holds the accepted
 * text.
 */
#include "billing/picker_fixture.h"

#include "data/session.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// QTest carries the mode from addColumn to QFETCH through Qt's meta-type system, which has to know
// the enum.
Q_DECLARE_METATYPE(FRMBILL::Mode)

// The patient type box and its list of GENERAL, CGS and LAB.
class PatientTypePickerTest : public QObject
{
    Q_OBJECT
private slots:
    // The last match is a row of the list: GENERAL 0, CGS 1, LAB 2. Down goes to the row before
    // the last match, so in l{Down} the letter matches row 2 and Down leaves row 1, CGS, selected
    // and as the new last match.
    void keys_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<QString>("admin");  // ADM_TYPE
        QTest::addColumn<int>("lastMatch");  // the window's last type-ahead match before the keys
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        // Differs from the box when a letter is refused: after cx the box shows cx while the
        // accepted text is still c.
        QTest::addColumn<QString>("buffer"); // TYPE_TEXT
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("listShown");
        // Empty where the focus is not checked, as when F3 opens the centres.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("lastMatchAfter");
        QTest::addColumn<QString>("shown");  // messages
        QTest::addColumn<int>("centres");    // openings of the collection-centre master

        struct Case
        {
            const char *name, *admin;
            int lastMatch;
            const char *keys, *box, *buffer, *selected;
            bool listShown;
            const char *focus;
            int lastMatchAfter;
            const char *shown;
            int centres;
        };
        const Case cases[] = {
            {"Enter on the empty box takes GENERAL", "", 2, "{Enter}", "GENERAL", "GENERAL", "GENERAL", false, "txtmr",
             2, "", 0},
            {"c selects CGS", "", 0, "c", "c", "c", "CGS", true, "TXTSAMP", 1, "", 0},
            {"capital L selects LAB", "", 0, "L", "L", "L", "LAB", true, "TXTSAMP", 2, "", 0},
            {"la keeps LAB", "", 0, "la", "la", "la", "LAB", true, "TXTSAMP", 2, "", 0},
            {"g finds the first entry", "", 1, "g", "g", "g", "GENERAL", true, "TXTSAMP", 0, "", 0},
            {"a refused letter stays in view only", "", 0, "cx", "cx", "c", "CGS", true, "TXTSAMP", 1, "", 0},
            {"Enter takes the selected entry", "", 0, "cx{Enter}", "CGS", "CGS", "CGS", false, "txtmr", 1, "", 0},
            {"lab and Enter", "", 0, "lab{Enter}", "LAB", "LAB", "LAB", false, "txtmr", 2, "", 0},
            {"Backspace keeps the selection", "", 0, "c{BS}", "", "", "CGS", true, "TXTSAMP", 1, "", 0},
            {"Down after LAB goes to CGS", "", 0, "l{Down}", "l", "l", "CGS", true, "SAMPLIST", 1, "", 0},
            {"Down after CGS goes to GENERAL", "", 0, "c{Down}", "c", "c", "GENERAL", true, "SAMPLIST", 0, "", 0},
            {"Down on the hidden list stays in the box", "", 2, "{Down}", "", "", "CGS", false, "TXTSAMP", 1, "", 0},
            {"Enter in the list takes its entry", "", 0, "l{Down}{Enter}", "CGS", "CGS", "CGS", false, "txtmr", 1,
             "", 0},
            {"F3 opens the centres for ADM", "ADM", 0, "{F3}", "", "", "", false, "", 0, "", 1},
            {"F3 refused to others", "SADM", 0, "{F3}", "", "", "", false, "TXTSAMP", 0, "You  are not Authorised",
             0},
            {"F3 refused without an administrator", "", 0, "{F3}", "", "", "", false, "TXTSAMP", 0,
             "You  are not Authorised", 0},
        };
        // The modes share the same expectations here. The mode goes into the row name so that the
        // two runs of a case can be told apart.
        for (const FRMBILL::Mode mode : {FRMBILL::Mode::NewBill, FRMBILL::Mode::EditAndCancel})
            for (const Case &c : cases)
                QTest::addRow("%s, %s", mode == FRMBILL::Mode::NewBill ? "new bill" : "edit", c.name)
                    << mode << c.admin << c.lastMatch << c.keys << c.box << c.buffer << c.selected << c.listShown
                    << c.focus << c.lastMatchAfter << c.shown << c.centres;
    }
    void keys()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(QString, admin);
        QFETCH(int, lastMatch);
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, buffer);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(int, lastMatchAfter);
        QFETCH(QString, shown);
        QFETCH(int, centres);
        PickerSession s(QStringLiteral("sqlite"), mode);
        s.session().ADM_TYPE = admin;
        s.open();
        FRMBILL &b = s.bill();
        // Set after opening and before the keys, so that the case starts from this match. The
        // accessor returns a reference, which is why it can be assigned.
        b.lastMatch() = qint16(lastMatch);
        s.focus(b.TXTSAMP);

        pressKeys(keys);
        QCOMPARE(b.TXTSAMP->text(), box);
        QCOMPARE(b.party.TYPE_TEXT, buffer);
        QCOMPARE(selectedText(b.SAMPLIST), selected);
        QCOMPARE(b.SAMPLIST->isVisible(), listShown);
        // Focus may move only once events are processed, so this comparison retries instead of
        // looking once.
        if (!focus.isEmpty())
            QTRY_COMPARE(focusName(), focus);
        QCOMPARE(int(b.lastMatch()), lastMatchAfter);
        QCOMPARE(s.messages().shown.join('|'), shown);
        // A window that was not opened has no entry, and the default value 0 stands for it.
        QCOMPARE(s.opened.value("frmuna"), centres);
        QCOMPARE(b.party.FROM_MASTER, centres > 0);
    }

    // Enter on an empty box opens the list on GENERAL and marks the shared
    // flag; in the edit mode, with the flag already set (by the group box),
    // it takes the entry the list shows selected without opening it. A type
    // the window puts in the box stays.
    void theEmptyBoxTakesGeneral_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<bool>("flagSet");
        QTest::addColumn<QString>("taken");
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill << false << "GENERAL";
        QTest::newRow("new bill, flag set") << FRMBILL::Mode::NewBill << true << "GENERAL";
        QTest::newRow("edit") << FRMBILL::Mode::EditAndCancel << false << "GENERAL";
        // The one row that does not end on GENERAL: the test selects row 2 beforehand, and that
        // entry, LAB, is taken.
        QTest::newRow("edit, flag set") << FRMBILL::Mode::EditAndCancel << true << "LAB";
    }
    void theEmptyBoxTakesGeneral()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(bool, flagSet);
        QFETCH(QString, taken);
        PickerSession s(QStringLiteral("sqlite"), mode);
        s.open();
        FRMBILL &b = s.bill();
        b.party.LIST_PICKED = flagSet; // as the group box leaves it
        // Starting away from GENERAL shows whether Enter really moved the selection to row 0 or
        // just took what was selected.
        b.SAMPLIST->setCurrentRow(2);      // as a type taken before leaves it
        s.enter(b.TXTSAMP);
        QCOMPARE(b.TXTSAMP->text(), taken);
        QCOMPARE(b.party.TYPE_TEXT, taken);
        QVERIFY(b.party.LIST_PICKED);
        QVERIFY(!b.SAMPLIST->isVisible());
        QTRY_VERIFY(b.txtmr->hasFocus());

        // Text set by the program is not typed text: the box shows CGS while TYPE_TEXT keeps the
        // type taken before.
        b.TXTSAMP->setText(QStringLiteral("CGS")); // a saved bill's type
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("CGS"));
        QCOMPARE(b.party.TYPE_TEXT, taken);
    }

    // In new bills Escape asks whether to leave; staying (or in the edit
    // mode), the list opens on the last match and the box shows the accepted text.
    void escapeAsksOnlyInNewBills_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill << QStringList{"DO WANT TO QUIT "};
        QTest::newRow("edit") << FRMBILL::Mode::EditAndCancel << QStringList{};
    }
    void escapeAsksOnlyInNewBills()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(QStringList, questions);
        PickerSession s(QStringLiteral("sqlite"), mode);
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTSAMP);
        pressKeys("cx{Enter}"); // CGS taken: the list closes
        s.focus(b.TXTSAMP);
        // Moves the selection to LAB, so that CGS after Escape can only come from the last match,
        // row 1, and not from a selection left alone.
        b.SAMPLIST->setCurrentRow(2);
        pressKeys("{Esc}");
        QCOMPARE(s.messages().questions, questions);
        QVERIFY(b.isVisible()); // answered No
        QVERIFY(b.SAMPLIST->isVisible());
        QCOMPARE(selectedText(b.SAMPLIST), QStringLiteral("CGS"));
        // The refused x is gone, and the taken name CGS has given way to the typed text that was
        // accepted, in the box and in TYPE_TEXT alike.
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("c"));
        QCOMPARE(b.party.TYPE_TEXT, QStringLiteral("c"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
PATHLAB_TEST(PatientTypePickerTest)
#include "patient_type_picker_test.moc"

/*
 * Drives the test chooser through real key events and checks which entry is highlighted, which
 * window opens and what name is left in the session's PICK_TEXT. Each test builds its own
 * MastersSession, replaces the TNMK rows where the list content matters, and then opens Form1, so
 * the rows have to be in place before the window reads them. Keys sent to List1 pick an entry at
 * once, while keys sent to Text1 move the highlight until Down passes the focus to the list. The
 * remaining tests cover the ways out of the window: function keys, an EXIT entry and a confirmed
 * Escape.
 */
#include "data/database.h"
#include "data/rows.h"
#include "masters/windows/form1.h"
#include "masters/masters_session.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>

namespace {

// `tests` in place of the starting test names.
void seedTests(Database &db, const QList<QPair<QString, QString>> &tests)
{
    // The starting names have to go first, because the tests compare exact row numbers and counts.
    db.exec("DELETE FROM TNMK");
    // Codes count up from 1 in the order given, so the order of `tests` is also the code order the
    // list is expected to follow.
    int code = 0;
    // An empty key is stored as NULL, not as an empty string; the first test uses this to get a
    // row that the list leaves out.
    for (const auto &[key, name] : tests)
        rows::insert(db, "TNMK", QVariantList{name, ++code, key.isEmpty() ? QVariant() : QVariant(key), " ", " ",
                                              "Single", 0.0, "ADMIN", "", "SADM", "09:00:00", " ", "0", " "});
}

// Two names share the key B on purpose: one letter cannot tell them apart, so a test can see
// whether the first is taken or more typing reaches the second.
const QList<QPair<QString, QString>> Standard{{"A", "ALBUMIN"}, {"B", "BILIRUBIN"}, {"B", "BLOOD SUGAR"}};

} // namespace

// The older test chooser: its list keys, its type-ahead box and the windows it opens.
class LegacyChooserTest : public QObject
{
    Q_OBJECT

private slots:
    // Five rows are seeded but four are listed, because NO KEY has a NULL key. The rest keep their
    // code order, so UTILITY, with code 5, sits at row 3.
    void theListShowsTestsInCodeOrder()
    {
        MastersSession s;
        seedTests(s.context.program(), Standard + QList<QPair<QString, QString>>{{"", "NO KEY"}, {"U", "UTILITY"}});
        auto *w = s.open<Form1>("Form1");
        QCOMPARE(w->List1->count(), 4);
        QCOMPARE(w->List1->item(1)->text(), QStringLiteral("B-BILIRUBIN"));
        QCOMPARE(w->List1->item(3)->text(), QStringLiteral("U-UTILITY"));
        QCOMPARE(w->List1->currentRow(), 0);
        QCOMPARE(w->Label1->text(), QStringLiteral("TEST NAME"));
    }

    // Upper and lower case must give the same pick. A key that begins no entry, such as z, still
    // opens something: the entry at row 0, here ALBUMIN.
    void aKeyInTheListOpensTheFirstTestItBegins_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("handedOver");
        QTest::newRow("b") << "b" << "BILIRUBIN";
        QTest::newRow("B") << "B" << "BILIRUBIN";
        QTest::newRow("a: not the first entry, so the first is taken") << "a" << "ALBUMIN";
        QTest::newRow("z: none") << "z" << "ALBUMIN";
    }
    // One key press is the whole pick, with no Return: the name goes into PICK_TEXT, FRMRP opens
    // once and the chooser hides.
    void aKeyInTheListOpensTheFirstTestItBegins()
    {
        QFETCH(QString, key);
        QFETCH(QString, handedOver);
        MastersSession s;
        seedTests(s.context.program(), Standard);
        auto *w = s.open<Form1>("Form1");
        focusOn(w->List1);
        QTest::keyClicks(w->List1, key);
        QCOMPARE(s.session().PICK_TEXT, handedOver);
        QCOMPARE(s.openings("FRMRP"), 1);
        QVERIFY(!w->isVisible());
    }

    // Command names are matched by exact case, so "Exit" is handled as an ordinary test and goes
    // to FRMRP, while "EXIT" ends the program in the test further down.
    void commandEntriesOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::newRow("UTILITY") << "UTILITY" << "FRMUT";
        QTest::newRow("HISTOPATH") << "HISTOPATH" << "FRMHIST";
        QTest::newRow("GENERAL") << "GENERAL" << "FRMGN";
        QTest::newRow("Exit in other letters is a test") << "Exit" << "FRMRP";
    }
    void commandEntriesOpenTheirWindows()
    {
        QFETCH(QString, name);
        QFETCH(QString, window);
        MastersSession s;
        seedTests(s.context.program(), {{"0", "FIRST"}, {"C", name}});
        auto *w = s.open<Form1>("Form1");
        focusOn(w->List1);
        // Row 0 is the starting selection, so the command is placed at row 1; a Return that
        // ignored the current row would hand over FIRST and fail.
        w->List1->setCurrentRow(1);
        QTest::keyClick(w->List1, Qt::Key_Return);
        QCOMPARE(s.openings(window), 1);
        QCOMPARE(s.session().PICK_TEXT, name);
        QVERIFY(w->isVisible()); // Enter leaves the chooser open behind
    }

    // An EXIT entry closes the main window as well as the chooser, without opening FRMRP on the
    // way. The entry is reached by its key letter x, with no question asked for in the test.
    void exitEndsTheProgram()
    {
        MastersSession s;
        seedTests(s.context.program(), {{"0", "FIRST"}, {"X", "EXIT"}});
        QMainWindow frame;
        frame.setObjectName("FRMMAIN");
        frame.show();
        auto *w = s.open<Form1>("Form1");
        focusOn(w->List1);
        QTest::keyClicks(w->List1, "x");
        QVERIFY(!frame.isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(s.openings("FRMRP"), 0);
    }

    // The typed text is compared with the start of the whole "key-name" entry, ignoring case. With
    // the standard rows, b stops at row 1 (B-BILIRUBIN) and b-bl moves on to row 2 (B-BLOOD
    // SUGAR).
    void theBoxTypesAheadOverTheList()
    {
        MastersSession s;
        seedTests(s.context.program(), Standard);
        auto *w = s.open<Form1>("Form1");
        QVERIFY(w->Text1->hasFocus());
        QTest::keyClicks(w->Text1, "b");
        QCOMPARE(w->List1->currentRow(), 1);
        QTest::keyClicks(w->Text1, "-bl");
        QCOMPARE(w->List1->currentRow(), 2);
        QCOMPARE(w->Text1->text(), QStringLiteral("b-bl"));
        // No entry begins with b-blx, so the letter is refused and both the text and the highlight
        // stay as they were.
        QTest::keyClicks(w->Text1, "x");
        QCOMPARE(w->Text1->text(), QStringLiteral("b-bl")); // dropped
        QCOMPARE(w->List1->currentRow(), 2);
        // Down hands the focus to the list without moving the highlight, so a following Return
        // there would pick the entry that was typed ahead to.
        QTest::keyClick(w->Text1, Qt::Key_Down);
        QVERIFY(w->List1->hasFocus());
        QCOMPARE(w->List1->currentRow(), 2);
        focusOn(w->Text1);
        // Return in the box does not pick; it puts the highlight back on row 0.
        QTest::keyClick(w->Text1, Qt::Key_Return);
        QCOMPARE(w->List1->currentRow(), 0);
    }

    // Opened again after a pick, the chooser's box starts empty and its typing
    // from the first letter typed now; the pick's hand-over stays as it was.
    void theBoxTypesAfreshEachTimeTheChooserOpens()
    {
        MastersSession s;
        seedTests(s.context.program(), {{"0", "FIRST"}, {"G", "GENERAL"}, {"H", "HISTOPATH"}});
        auto *w = s.open<Form1>("Form1");
        QTest::keyClicks(w->Text1, "g");
        QTest::keyClick(w->Text1, Qt::Key_Down);
        QVERIFY(w->List1->hasFocus());
        QTest::keyClick(w->List1, Qt::Key_Return);
        QCOMPARE(s.openings("FRMGN"), 1);
        QCOMPARE(s.session().PICK_TEXT, QStringLiteral("GENERAL"));

        // The second opening must not inherit the typed g: if it did, h would extend it to gh,
        // which begins no entry, and row 2 would not be reached.
        w = s.open<Form1>("Form1");
        QCOMPARE(w->Text1->text(), QString());
        QTest::keyClicks(w->Text1, "h");
        QCOMPARE(w->Text1->text(), QStringLiteral("h"));
        QCOMPARE(w->List1->currentRow(), 2);
        QCOMPARE(s.session().PICK_TEXT, QStringLiteral("GENERAL"));
        QTest::keyClick(w->Text1, Qt::Key_Down);
        QVERIFY(w->List1->hasFocus());
        QTest::keyClick(w->List1, Qt::Key_Return);
        QCOMPARE(s.openings("FRMHIST"), 1);
        // The count for FRMGN staying at 1 shows that the second pick did not repeat the first.
        QCOMPARE(s.openings("FRMGN"), 1);
    }

    void functionKeysOfTheBoxOpenOtherWindows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F3") << int(Qt::Key_F3) << "FRMTEJ";
        QTest::newRow("F6") << int(Qt::Key_F6) << "FRMUT";
        QTest::newRow("F7") << int(Qt::Key_F7) << "FRMDR";
    }
    // No rows are seeded, because these keys act from the box whatever the list holds. The window
    // is checked for existence first, since it may not have been created at all.
    void functionKeysOfTheBoxOpenOtherWindows()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        MastersSession s;
        auto *w = s.open<Form1>("Form1");
        QTest::keyClick(w->Text1, Qt::Key(key));
        QVERIFY(!w->isVisible());
        QVERIFY(s.existing(window) && s.existing(window)->isVisible());
    }

    // The two answers are tried in the same window: after a refusal both windows must still be
    // open, and the second Escape has to ask again before it closes them.
    void escapeAsksBeforeEndingTheProgram()
    {
        MastersSession s;
        QMainWindow frame;
        frame.setObjectName("FRMMAIN");
        frame.show();
        auto *w = s.open<Form1>("Form1");
        s.messages().answer(false);
        QTest::keyClick(w->Text1, Qt::Key_Escape);
        // Exactly one question is expected after the first Escape, with the text EXIT.
        QCOMPARE(s.messages().questions, QStringList{"EXIT"});
        QVERIFY(frame.isVisible() && w->isVisible());
        s.messages().answer(true);
        QTest::keyClick(w->Text1, Qt::Key_Escape);
        QVERIFY(!frame.isVisible());
        QVERIFY(!w->isVisible());
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would not be linked.
PATHLAB_TEST(LegacyChooserTest)
#include "legacy_chooser_test.moc"

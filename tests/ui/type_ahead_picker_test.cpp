/*
 * Sends keys to a line edit watched by a TypeAheadPicker and checks the text left in the box, the
 * selected list row and the values kept in the session or in the caller's strings. A typed
 * character extends the text and starts a search for an entry beginning with it; what happens on
 * no match depends on the picker's options, while Backspace shortens the text without searching.
 * The pickers are built on a box, list and session that outlive them, and several tests change the
 * list or the box behind the picker's back to see that it copes.
 */
#include "data/session.h"
#include "support/test_registry.h"
#include "ui/type_ahead_picker.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

// Records the keys that reach it.
class KeyRecorder : public QObject
{
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A key click sends a press and a release; counting the press alone records the key once.
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        // False lets the event travel on, so recording does not change what the box receives.
        return false;
    }
};

// A box searching a list through a picker of its own, on a session of its own.
struct PickerBox
{
    // The body runs after the members are built, so the picker is attached to a list that is still
    // empty and has to read the entries later, when a key is typed.
    explicit PickerBox(const QStringList &entries) { list.addItems(entries); }
    Session session;
    QLineEdit box;
    QListWidget list;
    // Declared last because it points at the three members above: they are built before it and
    // destroyed after it.
    TypeAheadPicker picker{&box, &list, session};
};

// Keys are written as text: "\b" is Backspace, every other character is typed.
class TypeAheadPickerTest : public QObject
{
    Q_OBJECT

    static void type(QLineEdit *box, const QString &keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(c));
        }
    }

private slots:
    void typing_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("firstSearched");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("selected");

        const QStringList menu{"HEADER", "DOCTOR", "DUES", "DATA"};
        // The search goes in list order, not alphabetically: DATA also begins with "d", but DOCTOR
        // in row 1 comes first.
        QTest::newRow("d selects DOCTOR") << menu << 1 << "d" << "d" << 1;
        QTest::newRow("du selects DUES") << menu << 1 << "du" << "du" << 2;
        QTest::newRow("x is dropped") << menu << 1 << "dux" << "du" << 2;
        QTest::newRow("upper case the same") << menu << 1 << "DU" << "DU" << 2;
        QTest::newRow("da") << menu << 1 << "da" << "da" << 3;
        // HEADER would match, but it is row 0 and the search starts at row 1, so the letter is
        // dropped and the selection stays where it was.
        QTest::newRow("first entry never found") << menu << 1 << "h" << "" << 0;
        QTest::newRow("first entry found when the picker says so") << menu << 0 << "h" << "h" << 0;
        // Backspace does not search again: a search for "d" would go back to DOCTOR in row 1, yet
        // DUES in row 2 stays selected.
        QTest::newRow("backspace keeps the selection") << menu << 1 << "du\b" << "d" << 2;
        QTest::newRow("backspace on empty") << menu << 1 << "\b\b" << "" << 0;

        const QStringList words{"-", "AB", "A C", "AX"};
        // If the blank counted, "a " would select "A C" in row 2; ignored, it leaves AB in row 1
        // selected.
        QTest::newRow("trailing blank ignored for matching") << words << 1 << "a " << "a " << 1;
        QTest::newRow("blank matched with the next character") << words << 1 << "a c" << "a c" << 2;
        // No entry begins with "a x", so the text returns to the last one matched, "a". The blank
        // goes together with the x.
        QTest::newRow("blank then mismatch drops the character") << words << 1 << "a x" << "a" << 1;
        // After "a " the counted length is 1, without the blank, so one Backspace empties the box.
        QTest::newRow("backspace after a blank removes both") << words << 1 << "a \b" << "" << 1;

        QTest::newRow("empty list refuses") << QStringList{} << 1 << "a" << "" << -1;
        QTest::newRow("first entry only refuses") << QStringList{"ALPHA"} << 1 << "a" << "" << 0;
        // "abc" is longer than AB and cannot be a beginning of it, so the third letter is refused.
        QTest::newRow("entry shorter than text") << QStringList{"-", "AB"} << 1 << "abc" << "ab" << 1;
    }
    void typing()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, firstSearched);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, selected);

        Session session;
        QLineEdit box;
        QListWidget list;
        list.addItems(entries);
        list.hide();
        // Starting from row 0 makes an expected 0 mean that the selection did not move; an empty
        // list has no row to select and stays at -1.
        if (!entries.isEmpty())
            list.setCurrentRow(0);
        TypeAheadPicker picker(&box, &list, session, firstSearched);
        type(&box, keys);

        QCOMPARE(box.text(), shown);
        QVERIFY(session.PICK_TEXT.isEmpty()); // the hand-over value is left alone
        QCOMPARE(list.currentRow(), selected);
        // A trailing blank is shown but not counted: "a " has two characters and a length of 1,
        // and the caret stands before the blank.
        QCOMPARE(int(session.TA_LEN), int(shown.size() - (shown.endsWith(' ') ? 1 : 0)));
        QCOMPARE(box.cursorPosition(), int(session.TA_LEN));
    }

    void theBoxAlwaysShowsTheBuffer()
    {
        PickerBox p({"-", "DOCTOR", "DUES"});
        type(&p.box, "d");
        p.box.setText("pasted text"); // a paste or a typed middle character
        // The picker puts its own text back at once, without waiting for the event loop.
        QCOMPARE(p.box.text(), QStringLiteral("d"));
        // With the caret at the start, a plain line edit would turn this into "ud".
        p.box.setCursorPosition(0);
        QTest::keyClicks(&p.box, "u");
        QCOMPARE(p.box.text(), QStringLiteral("du")); // appended at the end wherever the caret is
    }

    void downMovesIntoTheListOnTheLastMatch()
    {
        Session session;
        QWidget window;
        auto *box = new QLineEdit(&window);
        auto *list = new QListWidget(&window);
        list->addItems({"-", "DOCTOR", "DUES"});
        list->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, generous_waits::Milliseconds));
        TypeAheadPicker picker(box, list, session);
        box->setFocus();
        type(box, "du");
        QVERIFY(list->isVisible()); // typing shows the list
        // Moves the selection off the match. Down must return to DUES in row 2; a plain step down
        // from here would stop at row 1.
        list->setCurrentRow(0);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 2);
        QTRY_VERIFY(list->hasFocus());
    }

    // Each picker types on its own: another picker's typing, and the test a
    // menu handed over in PICK_TEXT, never reach its search.
    void theTypingIsThePickersOwn()
    {
        PickerBox p({"-", "DOCTOR", "DUES"});
        p.session.PICK_TEXT = QStringLiteral("FNAC");
        QLineEdit otherBox;
        QListWidget otherList;
        // DATA is row 4 here, while the other list ends at row 2, so a match shared between the
        // pickers would show up as a wrong row.
        otherList.addItems({"-", "A", "B", "C", "DATA"});
        TypeAheadPicker other(&otherBox, &otherList, p.session);
        type(&otherBox, "d");
        // Were the typing shared, this would search for "dd" and be refused.
        type(&p.box, "d");
        QCOMPARE(p.box.text(), QStringLiteral("d"));
        QCOMPARE(p.list.currentRow(), 1);
        type(&p.box, "z"); // refused: back to this picker's own last match
        QCOMPARE(p.box.text(), QStringLiteral("d"));
        QCOMPARE(p.list.currentRow(), 1);
        QCOMPARE(p.picker.lastMatch(), 1);
        QCOMPARE(other.lastMatch(), 4);
        QCOMPARE(otherBox.text(), QStringLiteral("d"));
        QCOMPARE(p.session.PICK_TEXT, QStringLiteral("FNAC"));
    }

    // A window opened again starts its typing over: an empty box, and the
    // search from the first letter typed now.
    void startingOverEmptiesTheTyping()
    {
        PickerBox p({"-", "GENERAL", "HISTOPATH"});
        type(&p.box, "gx");
        QCOMPARE(p.box.text(), QStringLiteral("g"));
        p.picker.startOver();
        QCOMPARE(p.box.text(), QString());
        QCOMPARE(p.picker.lastMatch(), 0);
        // Had the earlier "g" survived, this would search for "gh" and find nothing.
        type(&p.box, "h");
        QCOMPARE(p.box.text(), QStringLiteral("h"));
        QCOMPARE(p.list.currentRow(), 2);
    }

    // A last match beyond the list, once it was filled anew with fewer
    // entries, is passed over: the selection stays.
    void aLastMatchBeyondARefilledListIsSkipped()
    {
        PickerBox p({"-", "DOCTOR", "DUES"});
        type(&p.box, "du");
        QCOMPARE(p.picker.lastMatch(), 2);
        // Refilling the list does not tell the picker anything: its last match is still row 2,
        // while the new list has only rows 0 and 1.
        p.list.clear();
        p.list.addItems({"-", "DATA"});
        p.list.setCurrentRow(1);
        // "duz" is refused and the text falls back to "du", though no entry of the new list begins
        // with it. Only the move to the missing row is left out.
        type(&p.box, "z");
        QCOMPARE(p.list.currentRow(), 1);
        QCOMPARE(p.box.text(), QStringLiteral("du"));
    }

    // A picker with its own buffer whose refused character only drops itself,
    // so a starting text that was never accepted stays in the box.
    void ownBufferDroppingTheRefusedCharacter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<int>("selected");
        QTest::newRow("first entry searched") << "" << "h" << "h" << "h" << 0;
        QTest::newRow("refused after a match") << "" << "bx" << "b" << "b" << 1;
        // Dropping the x leaves the whole starting text, which then counts as accepted. It is not
        // searched for: BIOCHEMISTRY is row 1, but row 0 stays selected.
        QTest::newRow("starting text stays") << "BIOCHEMISTRY" << "x" << "BIOCHEMISTRY" << "BIOCHEMISTRY" << 0;
        // Two Backspaces empty the starting text; then "b" finds BIOCHEMISTRY in row 1 and "bl"
        // moves on to BLOOD BANK in row 2.
        QTest::newRow("backspaced away, then typed") << "BL" << "\b\bbl" << "bl" << "bl" << 2;
    }
    void ownBufferDroppingTheRefusedCharacter()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, accepted);
        QFETCH(int, selected);
        Session session;
        // The picker writes to these two strings through pointers, so they are declared before it
        // and outlive it.
        QString buffer = start;
        QString prefix;
        QLineEdit box;
        QListWidget list;
        list.addItems({"HAEMATOLOGY", "BIOCHEMISTRY", "BLOOD BANK"});
        list.setCurrentRow(0);
        TypeAheadPicker::Options options;
        options.firstSearched = 0;
        options.buffer = &buffer;
        options.accepted = &prefix;
        options.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
        TypeAheadPicker picker(&box, &list, session, options);
        // The buffer already holds this text, so box and buffer agree before the first key.
        box.setText(start);
        type(&box, keys);
        QCOMPARE(box.text(), shown);
        QCOMPARE(buffer, shown);
        QCOMPARE(prefix, accepted);
        QCOMPARE(list.currentRow(), selected);
        QVERIFY(session.PICK_TEXT.isEmpty()); // the shared buffer is left alone
    }

    // A picker that keeps a character no entry begins with (the first entry
    // then selected) and hands the focus to the list after every character.
    void keepingTheRefusedCharacter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<int>("selected");
        QTest::newRow("c selects CD, not the first entry") << "c" << "c" << "c" << 2;
        QTest::newRow("case ignored") << "CZ" << "CZ" << "CZ" << 3;
        QTest::newRow("no match: first entry, character kept") << "z" << "z" << "" << 0;
        // The text and its accepted part separate here: "cd" matched CD, the x stays in the box,
        // and the selection falls back to row 0.
        QTest::newRow("kept after a match") << "cdx" << "cdx" << "cd" << 0;
        // The remaining "c" would match CD in row 2, but Backspace does not search, so the first
        // entry selected for "cx" stays.
        QTest::newRow("backspace shortens the kept text") << "cx\b" << "c" << "c" << 0;
        // The box takes four characters, so the e must not reach the buffer either. The accepted
        // part is still "ab", the last text that matched.
        QTest::newRow("no longer than the box takes") << "abcde" << "abcd" << "ab" << 0;
    }
    void keepingTheRefusedCharacter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, accepted);
        QFETCH(int, selected);
        Session session;
        QString buffer;
        QString prefix;
        QWidget window;
        auto *box = new QLineEdit(&window);
        auto *list = new QListWidget(&window);
        box->setMaxLength(4);
        list->addItems({" SELF", "AB", "CD", "cz"});
        list->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, generous_waits::Milliseconds));
        TypeAheadPicker::Options options;
        options.buffer = &buffer;
        options.accepted = &prefix;
        options.refusal = TypeAheadPicker::Options::Refusal::Keep;
        options.listTakesFocus = true;
        TypeAheadPicker picker(box, list, session, options);
        for (QChar c : keys) {
            // The previous character may have sent the focus to the list; it is brought back so
            // that the check below sees what this key does.
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            type(box, QString(c));
            QVERIFY(list->isVisible());
            QTRY_COMPARE(list->hasFocus(), c != QLatin1Char('\b')); // the person goes on in the list
        }
        QCOMPARE(buffer, shown);
        QCOMPARE(box->text(), shown);
        QCOMPARE(prefix, accepted);
        QCOMPARE(list->currentRow(), selected);
    }

    void downCanBeLeftToTheWindow_data()
    {
        QTest::addColumn<bool>("handlesDown");
        QTest::newRow("canonical") << true;
        QTest::newRow("left to the window") << false;
    }
    void downCanBeLeftToTheWindow()
    {
        QFETCH(bool, handlesDown);
        Session session;
        QLineEdit box;
        QListWidget list;
        list.addItems({"-", "DOCTOR"});
        KeyRecorder window; // filters installed earlier see a key after the picker
        // Qt calls the filter installed last first. Installed after the picker, the recorder would
        // see Down in both rows and the test would tell nothing.
        box.installEventFilter(&window);
        TypeAheadPicker::Options options;
        options.handlesDown = handlesDown;
        TypeAheadPicker picker(&box, &list, session, options);
        QTest::keyClick(&box, Qt::Key_Down);
        // A picker that handles Down consumes it, so the recorder sees the key only when it is
        // left to the window.
        QCOMPARE(window.keys.contains(Qt::Key_Down), !handlesDown);
    }
};

PATHLAB_TEST(TypeAheadPickerTest)
#include "type_ahead_picker_test.moc"

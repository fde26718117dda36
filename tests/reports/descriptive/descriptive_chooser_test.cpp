#include "data/database.h"
#include "data/rows.h"
#include "reports/report_rows_fixture.h"
#include "reports/results/frmrp_d.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

// The chooser on a fresh data folder, with stand-ins counting the openings
// of the windows it reaches; the general report window stands in only when
// `withGeneralReport`.
struct ChooserSession
{
    // The factories registered here capture `this` and run only when a window is first shown, so a
    // session must stay at one address: copying or moving it would leave them pointing at the old
    // object.
    explicit ChooserSession(const QString &engine = QStringLiteral("sqlite"), bool withGeneralReport = true)
        : context(engine)
    {
        QStringList standIns{"FRMBILL", "FRMUT", "FRMHIST", "FRMTEJ", "FRMDR"};
        if (withGeneralReport)
            standIns << "FRMGN";
        for (const QString &name : standIns) {
            opened[name] = 0;
            context.windows.add(name, WindowDirectory::Kind::TopLevel,
                                [this, name](Context &c) { return new StandInWindow(c, name, &opened[name]); });
        }
        // With this life a closed chooser may already be deleted, so the tests that close it hold
        // it in a QPointer and ask isNull() before isVisible().
        context.windows.add("FRMRP_D", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMRP_D(c); },
                            WindowDirectory::Life::UnloadedOnClose);
    }
    ~ChooserSession()
    {
        for (const QString &name : opened.keys() + QStringList{"FRMRP_D"})
            delete context.windows.existing(name);
    }

    Session &session() { return context.session; }

    // Shows the chooser and waits until it is active, since the tests' hasFocus() checks hold only
    // in an active window. A timeout merely warns; the test then stops at its first focus check.
    // It can be called again in the same session to reopen the chooser.
    FRMRP_D *open()
    {
        auto *w = qobject_cast<FRMRP_D *>(context.windows.show("FRMRP_D"));
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w, generous_waits::Milliseconds))
            qWarning("the chooser did not become active");
        return w;
    }

    // A test of the names table: report type, access key (Null when empty), code.
    void addTest(const QString &name, const QString &key, const QString &reportType, qint64 code)
    {
        // The values go in by position, so they must keep the order of TNMK's columns. Only the
        // name, code, key and report type differ between tests; the rest is filler.
        rows::insert(context.main(), "TNMK",
                     {name, code, key.isEmpty() ? QVariant() : QVariant(key), "INV", "TITLE", "Single", 0.0, "ADMIN",
                      "", "SADM", "09:00:00", " ", "0", reportType});
    }
    // Adds one report line through the fixture and then sets RPT_TYPE on all lines of that test.
    // The name is a bound parameter, so the quote in GRAM'S STAIN needs no escaping.
    void addLines(const QString &name, const QString &lineReportType = QStringLiteral("Descriptive"))
    {
        report_fixture::addLine(context.main(), name, "1", 1, {"FINDINGS", ""});
        context.main().run("UPDATE TSDT SET RPT_TYPE = ? WHERE TEST_NAME = ?", {lineReportType, name});
    }
    // FNAC (lines), PAP SMEAR (no lines), ULTRA (lines of another report type),
    // a value test CBC, a descriptive test without a key, and the keywords.
    void seed()
    {
        addTest("FNAC", "F", "Descriptive", 3);
        addLines("FNAC");
        addTest("PAP SMEAR", "P", "Descriptive", 4);
        addTest("ULTRA", "U", "Descriptive", 5);
        addLines("ULTRA", "Value Based");
        // Code 1 would put CBC at the top of the list if value tests were let in, so its absence
        // is easy to see.
        addTest("CBC", "C", "Value Based", 1);
        addLines("CBC");
        addTest("NO KEY", "", "Descriptive", 6);
        addTest("BILL", "B", "Descriptive", 7);
        addTest("UTILITY", "Y", "Descriptive", 8);
        addTest("HISTOPATH", "H", "Descriptive", 9);
        addTest("GENERAL", "G", "Descriptive", 10);
        addTest("EXIT", "X", "Descriptive", 11);
        // Added late but with code 2: it must still head the list, which shows that the order
        // comes from the code and not from the order of insertion.
        addTest("ASCITIC FLUID", "A", "Descriptive", 2);
        addTest("GRAM'S STAIN", "S", "Descriptive", 12);
        addLines("GRAM'S STAIN");
    }
    QStringList entries(FRMRP_D *w) const
    {
        QStringList all;
        for (int i = 0; i < w->List1->count(); ++i)
            all << w->List1->item(i)->text();
        return all;
    }
    // An entry that is not listed gives -1, and setting that as the current row leaves the list
    // without a current item.
    int row(FRMRP_D *w, const QString &entry) const { return int(entries(w).indexOf(entry)); }
    // Enter on an entry of the list.
    void enterOn(FRMRP_D *w, const QString &entry)
    {
        w->List1->setFocus();
        // On failure this macro returns from the helper alone; the calling test goes on and fails
        // at its own next check.
        QTRY_VERIFY(w->List1->hasFocus());
        w->List1->setCurrentRow(row(w, entry));
        QTest::keyClick(w->List1, Qt::Key_Return);
    }
    int openedCount() const
    {
        int all = 0;
        for (int n : opened)
            all += n;
        return all;
    }

    TestContext context;
    QHash<QString, int> opened;
};

// Clicks a check box on its box, as a person does.
void tick(QCheckBox *box)
{
    // A plain mouseClick() aims at the centre of the widget, which in a wide check box can lie to
    // the right of the box and its label and toggle nothing. Eight pixels from the left edge, at
    // half height, hits the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

// The descriptive-report chooser: its list, the tests and keywords it opens
// by Enter and by hot key, and its signature and paper choices.
class DescriptiveChooserTest : public QObject
{
    Q_OBJECT

private slots:
    void listsTheDescriptiveTestsAndExit_data() { PATHLAB_ENGINE_ROWS() }
    void listsTheDescriptiveTestsAndExit()
    {
        QFETCH(QString, engine);
        ChooserSession s(engine);
        s.seed();
        FRMRP_D *w = s.open();
        // The codes run from 2 to 12. Left out are CBC, whose type is value based, and NO KEY,
        // which has no access key. ULTRA is listed although its lines are of another type, so the
        // test's own report type decides. The last entry, with a blank for its key, is not the
        // X-EXIT row of the names table.
        QCOMPARE(s.entries(w), (QStringList{"A-ASCITIC FLUID", "F-FNAC", "P-PAP SMEAR", "U-ULTRA", "B-BILL",
                                            "Y-UTILITY", "H-HISTOPATH", "G-GENERAL", "X-EXIT", "S-GRAM'S STAIN",
                                            " -EXIT"}));
        QCOMPARE(w->List1->currentRow(), 0);
        QVERIFY(w->Text1->hasFocus());
        QCOMPARE(w->windowTitle(), QString());
        QCOMPARE(w->Label1->text(), QStringLiteral("TEST NAME"));
    }

    void anEmptyListHoldsOnlyExit()
    {
        ChooserSession s;
        FRMRP_D *w = s.open();
        // With no rows in the names table the closing entry is still there, so the chooser adds it
        // itself.
        QCOMPARE(s.entries(w), QStringList{" -EXIT"});
    }

    void enterOnATest_data()
    {
        PATHLAB_ENGINE_ROWS()
    }
    // Enter on a test with report lines opens the general report window with
    // its name, whatever the lines' report type or the characters of the
    // name; a test without lines opens nothing and says nothing. The chooser
    // stays open.
    void enterOnATest()
    {
        QFETCH(QString, engine);
        ChooserSession s(engine);
        s.seed();
        FRMRP_D *w = s.open();
        // The test without lines goes first, while the counts are still zero, so that an opening
        // by mistake cannot hide among the later ones. PICK_TEXT is set even though no window
        // follows.
        s.enterOn(w, "P-PAP SMEAR");
        QCOMPARE(s.session().PICK_TEXT, QStringLiteral("PAP SMEAR"));
        QCOMPARE(s.openedCount(), 0);
        QCOMPARE(s.context.messages.shown, QStringList());
        for (const QString &entry : QStringList{"F-FNAC", "U-ULTRA", "S-GRAM'S STAIN"}) {
            s.enterOn(w, entry);
            // mid(2) drops the key and the dash: "F-FNAC" becomes "FNAC".
            QCOMPARE(s.session().PICK_TEXT, entry.mid(2));
            QVERIFY(w->isVisible());
        }
        QCOMPARE(s.opened["FRMGN"], 3);
    }

    void keywordsByEnter_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("chooserStays");
        // Of the keywords that open a window, BILL alone closes the chooser; the other three leave
        // it up.
        QTest::newRow("BILL") << "B-BILL" << "FRMBILL" << false;
        QTest::newRow("UTILITY") << "Y-UTILITY" << "FRMUT" << true;
        QTest::newRow("HISTOPATH") << "H-HISTOPATH" << "FRMHIST" << true;
        QTest::newRow("GENERAL: no lines needed") << "G-GENERAL" << "FRMGN" << true;
        QTest::newRow("EXIT") << "X-EXIT" << "" << false;
        // Dropping the blank key and the dash leaves "EXIT", the same PICK_TEXT as the entry from
        // the names table.
        QTest::newRow("the closing entry") << " -EXIT" << "" << false;
    }
    void keywordsByEnter()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(bool, chooserStays);
        ChooserSession s;
        s.seed();
        QPointer<FRMRP_D> w = s.open();
        s.enterOn(w, entry);
        QCOMPARE(s.session().PICK_TEXT, entry.mid(2));
        QCOMPARE(s.openedCount(), window.isEmpty() ? 0 : 1);
        // The guard also keeps the hash as it is: operator[] with an empty name would insert a new
        // count.
        if (!window.isEmpty())
            QCOMPARE(s.opened[window], 1);
        QCOMPARE(!w.isNull() && w->isVisible(), chooserStays);
    }

    void hotKeysCloseTheChooser_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("handedOver");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("shown");
        // Letters match in either case: f finds F-FNAC, and the capital B below finds B-BILL.
        QTest::newRow("a test with lines") << "f" << "FNAC" << "FRMGN" << QStringList();
        // Enter on this same entry says nothing; by hot key the chooser shows the name and closes.
        QTest::newRow("a test without lines shows its name") << "p" << "PAP SMEAR" << "" << QStringList{"PAP SMEAR"};
        QTest::newRow("a keyword") << "h" << "HISTOPATH" << "FRMHIST" << QStringList();
        QTest::newRow("the billing window") << "B" << "BILL" << "FRMBILL" << QStringList();
        // Row 0 is current from the opening, so both a and z end with its name in PICK_TEXT.
        // Nothing opens and no message is shown, yet the chooser closes.
        QTest::newRow("the first entry's key chooses nothing") << "a" << "ASCITIC FLUID" << "" << QStringList();
        QTest::newRow("a key no entry begins") << "z" << "ASCITIC FLUID" << "" << QStringList();
    }
    void hotKeysCloseTheChooser()
    {
        QFETCH(QString, key);
        QFETCH(QString, handedOver);
        QFETCH(QString, window);
        QFETCH(QStringList, shown);
        ChooserSession s;
        s.seed();
        QPointer<FRMRP_D> w = s.open();
        w->List1->setFocus();
        QTRY_VERIFY(w->List1->hasFocus());
        // One letter in the list both chooses and closes, without Enter. The same letter in Text1
        // only moves the current row.
        QTest::keyClicks(w->List1, key);
        QCOMPARE(s.session().PICK_TEXT, handedOver);
        QCOMPARE(s.openedCount(), window.isEmpty() ? 0 : 1);
        if (!window.isEmpty())
            QCOMPARE(s.opened[window], 1);
        QCOMPARE(s.context.messages.shown, shown);
        QVERIFY(w.isNull() || !w->isVisible());
    }

    // A general report window the directory does not hold is told.
    void aMissingGeneralReportWindowIsTold()
    {
        ChooserSession s(QStringLiteral("sqlite"), false);
        s.seed();
        FRMRP_D *w = s.open();
        // The entry must be one with report lines: for a test without lines Enter stops silently,
        // before the general report window is wanted.
        s.enterOn(w, "F-FNAC");
        QCOMPARE(s.context.messages.shown, QStringList{"THIS WINDOW IS NOT AVAILABLE YET (FRMGN)"});
    }

    void theBoxTypesAheadAndItsKeysLeave_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F3") << int(Qt::Key_F3) << "FRMTEJ";
        QTest::newRow("F6") << int(Qt::Key_F6) << "FRMUT";
        QTest::newRow("F7") << int(Qt::Key_F7) << "FRMDR";
    }
    void theBoxTypesAheadAndItsKeysLeave()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        ChooserSession s;
        s.seed();
        QPointer<FRMRP_D> w = s.open();
        QTest::keyClicks(w->Text1, "p");
        QCOMPARE(w->List1->currentItem()->text(), QStringLiteral("P-PAP SMEAR"));
        QTest::keyClick(w->Text1, Qt::Key_Return);
        // Enter in the box opens nothing and puts the list back on its first row; the chooser
        // stays up and takes the next key.
        QCOMPARE(w->List1->currentRow(), 0);
        QTest::keyClick(w->Text1, Qt::Key(key));
        QCOMPARE(s.opened[window], 1);
        QVERIFY(w.isNull() || !w->isVisible());
    }

    // The box's typing is the chooser's own each time it opens: the test a
    // menu handed over, or one picked in this chooser before, never reaches it.
    void theBoxTypesFromNothingEachTimeItOpens_data()
    {
        QTest::addColumn<QString>("pickedBefore"); // "menu": PICK_TEXT handed over; "chooser": F-FNAC chosen here
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        for (const char *before : {"menu", "chooser"}) {
            QTest::addRow("%s, g", before) << before << "g" << "G-GENERAL" << "FRMGN";
            QTest::addRow("%s, h", before) << before << "h" << "H-HISTOPATH" << "FRMHIST";
        }
    }
    void theBoxTypesFromNothingEachTimeItOpens()
    {
        QFETCH(QString, pickedBefore);
        QFETCH(QString, letter);
        QFETCH(QString, entry);
        QFETCH(QString, window);
        ChooserSession s;
        s.seed();
        if (pickedBefore == "menu") {
            s.session().PICK_TEXT = QStringLiteral("FNAC");
        } else {
            // Enter on a test leaves the chooser up, so the open() further down shows a window
            // that is already visible. Its box must be empty all the same.
            QPointer<FRMRP_D> first = s.open();
            s.enterOn(first, "F-FNAC");
            QCOMPARE(s.opened["FRMGN"], 1);
        }
        // The counts are taken first because the chooser rows have already opened FRMGN once: with
        // g it must go from 1 to 2, in the menu row from 0 to 1.
        const int openedBefore = s.opened.value(window);
        const int allBefore = s.openedCount();
        QPointer<FRMRP_D> w = s.open();
        QCOMPARE(w->Text1->text(), QString());
        QTRY_VERIFY(w->Text1->hasFocus());
        QTest::keyClicks(w->Text1, letter);
        // Leftover text would show here, as the box would hold more than the one letter and the
        // list would stand on another entry.
        QCOMPARE(w->Text1->text(), letter);
        QCOMPARE(w->List1->currentItem()->text(), entry);
        // Down carries the focus to the list and keeps the row found by typing, so Enter there
        // chooses that entry.
        QTest::keyClick(w->Text1, Qt::Key_Down);
        QTRY_VERIFY(w->List1->hasFocus());
        QTest::keyClick(w->List1, Qt::Key_Return);
        QCOMPARE(s.opened.value(window), openedBefore + 1);
        QCOMPARE(s.openedCount(), allBefore + 1);
        QCOMPARE(s.session().PICK_TEXT, entry.mid(2));
    }

    void escapeAsksBeforeEndingTheProgram()
    {
        ChooserSession s;
        // A bare window with the object name FRMMAIN plays the program's main window; its closing
        // is read as the end of the program.
        QMainWindow frame;
        frame.setObjectName("FRMMAIN");
        frame.show();
        QPointer<FRMRP_D> w = s.open();
        QTest::keyClick(w->Text1, Qt::Key_Escape);
        // Without answer(true) the question counts as answered No, so both windows stay.
        QCOMPARE(s.context.messages.questions, QStringList{"EXIT"});
        QVERIFY(frame.isVisible() && w->isVisible());
        s.context.messages.answer(true);
        QTest::keyClick(w->Text1, Qt::Key_Escape);
        QVERIFY(!frame.isVisible());
    }

    // At most one of the first four signature boxes; the last two stand alone.
    // Both choices start empty at each opening; plain paper sends the focus
    // to the list.
    void signatureAndPaperChoices()
    {
        ChooserSession s;
        s.seed();
        FRMRP_D *w = s.open();
        tick(w->Check1);
        tick(w->Check5);
        tick(w->Check2);
        tick(w->Check6);
        // Ticking Check2 cleared Check1 but left Check5 alone, and Check6 joined without clearing
        // anything.
        QVERIFY(!w->Check1->isChecked());
        QVERIFY(w->Check2->isChecked() && w->Check5->isChecked() && w->Check6->isChecked());
        // A second click empties the group and does not bring Check1 back: unlike radio buttons,
        // these boxes allow no choice at all.
        tick(w->Check2);
        QVERIFY(!w->Check2->isChecked() && !w->Check1->isChecked());
        // Leaves one of the first four ticked, beside Check5 and Check6, so that the reopening
        // below has both kinds to clear.
        tick(w->Check4);
        QTest::mouseClick(w->Option1, Qt::LeftButton);
        QVERIFY(w->Option1->isChecked());
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        QVERIFY(w->Option2->isChecked() && !w->Option1->isChecked());
        QTRY_VERIFY(w->List1->hasFocus());

        w->quitForm();
        // The pointer is taken anew, since quitting may have deleted the old window.
        w = s.open();
        for (QCheckBox *box : {w->Check1, w->Check2, w->Check3, w->Check4, w->Check5, w->Check6})
            QVERIFY(!box->isChecked());
        QVERIFY(!w->Option1->isChecked() && !w->Option2->isChecked());
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would not be linked.
PATHLAB_TEST(DescriptiveChooserTest)
#include "descriptive_chooser_test.moc"

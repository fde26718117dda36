/*
 * Checks how a user gets from the main screen and the utilities list to the other windows, and
 * which login types are let through. The first tests call the functions of utilities_menu
 * directly: one builds the list's entries, one finds the entry for a hot key, one turns an entry's
 * name into an action. The later tests drive the real windows by key and mouse, opened by name
 * through the window directory of a TestContext. Each of those registers the windows before
 * showing one and sets login type or table rows before the window that reads them opens. Choosing
 * an entry closes the menu, so a test shows it again for the next choice.
 */
#include "app/frmi.h"
#include "app/frmut.h"
#include "app/utilities_menu.h"
#include "app/window_registry.h"
#include "data/settings.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/form_base.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using utilities_menu::Action;
using utilities_menu::Chosen;

namespace {

// The match is on the whole text, leading blanks included, so "PURCHASE" would not find "
// PURCHASE". A missing text gives -1, which setCurrentRow takes as no current row.
int rowOf(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

} // namespace

// Lets the enum be stored in a data column and fetched again. It has to stand outside any
// namespace and before the first use as a column type.
Q_DECLARE_METATYPE(Action::Kind)

class NavigationTest : public QObject
{
    Q_OBJECT
private slots:
    void menuEntriesFollowTypeAndSwitches_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("edfm");
        QTest::addColumn<QString>("clearShow");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The same list serves on both sides: expected whole for SUADM, and expected to be missing
        // for the other types, though the test body switches these entries on.
        const QStringList superOnly{"6-PRINTER SETUP", "5-CONFIGURATION", "6-BACKUP DATA", "7-RESTORE DATA",
                                     "8-SUPER ADMIN SETTINGS"};
        QTest::newRow("SADM") << "SADM" << 1 << "0" << QStringList{"  BILL EDIT/MODIFY", "U-USER MASTER"}
                              << (superOnly + QStringList{"4-DATA CLEAR", "  BILL CANCILLATION"});
        // With edfm at 0 the first entry becomes the cancelling one, so this row expects "  BILL
        // CANCILLATION" where the SADM row, with 1, expects it to be missing.
        QTest::newRow("SUADM") << "SUADM" << 0 << "0" << (superOnly + QStringList{"  BILL CANCILLATION"})
                               << QStringList{"4-DATA CLEAR"};
        // The type is compared with its case: "suadm" gets none of the entries that SUADM gets.
        QTest::newRow("lower-case suadm") << "suadm" << 1 << "1" << QStringList{"4-DATA CLEAR"} << superOnly;
        // The data clear switch is held as text, and "2.5" turns it on just as "1" does. Unlike
        // superOnly, the clear and purchase entries need no login type.
        QTest::newRow("blank type") << "    " << 1 << "2.5" << QStringList{"4-DATA CLEAR", "  PURCHASE"} << superOnly;
    }
    void menuEntriesFollowTypeAndSwitches()
    {
        QFETCH(QString, type);
        QFETCH(int, edfm);
        QFETCH(QString, clearShow);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Settings s;
        // The column is int because the rows stream plain int literals, and QTest requires the
        // streamed type to match the column's; the value is narrowed only here.
        s.D_EDFM = qint16(edfm);
        s.D_FRM_CL_SHOW = clearShow;
        // Both switches are on, so a missing configuration or backup entry can be due to the login
        // type alone.
        s.D_CNFG_SHOW = 1;
        s.D_BCP_SHOW = 1;
        // Of the three key and name pairs only the first makes an entry. Rows 0 and 1 are fixed,
        // row 2 is "L-LIPID PROFILE", and "D-DOCTOR DETAILS" follows at once in row 3, so the pair
        // without a key and the pair without a name left no row between them.
        const QStringList list = utilities_menu::entries(s, type, {{"L", "LIPID PROFILE"}, {"", "NO KEY"}, {"X", ""}});
        QCOMPARE(list.at(0), edfm >= 1 ? QStringLiteral("  BILL EDIT/MODIFY") : QStringLiteral("  BILL CANCILLATION"));
        QCOMPARE(list.at(1), QStringLiteral("  DUES COLLECTION"));
        QCOMPARE(list.at(2), QStringLiteral("L-LIPID PROFILE")); // tests come before the built-in entries
        QCOMPARE(list.at(3), QStringLiteral("D-DOCTOR DETAILS"));
        for (const QString &p : present)
            QVERIFY2(list.contains(p), qPrintable(p));
        for (const QString &a : absent)
            QVERIFY2(!list.contains(a), qPrintable(a));
    }

    void hotKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("row"); // -1: none
        // Rows count from 0 in the list the test builds: "D-DIABETIC PANEL" is row 2 and "D-DOCTOR
        // DETAILS" row 3, so of two entries with the same key the earlier wins.
        QTest::newRow("D by the first entry with it") << "D" << 2;
        QTest::newRow("lower case d") << "d" << 2;
        QTest::newRow("6 takes printer setup first") << "6" << 5;
        // Rows 1 and 4 both begin with a blank, yet the space bar must choose neither: a blank in
        // the key's place means the entry has no hot key.
        QTest::newRow("blank matches nothing") << " " << -1;
        // Row 0 does begin with B; the first entry is left out of the search and can be reached
        // only by selecting it.
        QTest::newRow("first entry never") << "B" << -1;
        QTest::newRow("no such key") << "z" << -1;
    }
    void hotKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, row);
        const QStringList list{"B-FIRST", "  DUES COLLECTION", "D-DIABETIC PANEL", "D-DOCTOR DETAILS", " -SPECI MEN",
                               "6-PRINTER SETUP", "6-BACKUP DATA"};
        const auto found = utilities_menu::hotKeyEntry(list, key);
        // An empty result stands for no match and is turned into the -1 of the data rows.
        QCOMPARE(found.value_or(-1), row);
        // The key and the dash are cut off, and the rest is the name that dispatch takes: " -SPECI
        // MEN" gives "SPECI MEN".
        QCOMPARE(utilities_menu::nameOf(list.at(4)), QStringLiteral("SPECI MEN"));
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hotKey");
        QTest::addColumn<Action::Kind>("kind");
        // Holds the window's name for Open, the message for Refuse and an empty text for Nothing.
        QTest::addColumn<QString>("result"); // window or message
        using K = Action::Kind;
        const QString no = "YOU ARE NOT AUTHORISED";
        QTest::newRow("bill edit SADM") << "BILL EDIT/MODIFY" << "SADM" << false << K::Open << "FRMBILLed";
        QTest::newRow("bill cancel SADM") << "BILL CANCILLATION" << "SADM" << false << K::Open << "FRMBILLed";
        QTest::newRow("bill edit SUADM") << "BILL EDIT/MODIFY" << "SUADM" << false << K::Refuse << no;
        // The way of choosing matters here: Enter on the same entry opens FRMBILLed, the hot key
        // FRMBILLE. The next row shows that the hot key does not get round the check of the login
        // type.
        QTest::newRow("bill edit hot key") << "BILL EDIT/MODIFY" << "SADM" << true << K::Open << "FRMBILLE";
        QTest::newRow("bill edit hot key still tested") << "BILL EDIT/MODIFY" << "ADM" << true << K::Refuse << no;
        QTest::newRow("dues ADM") << "DUES COLLECTION" << "ADM" << false << K::Refuse << no;
        QTest::newRow("dues hot key tested too") << "DUES COLLECTION" << "ADM" << true << K::Refuse << no;
        // This refusal begins with a blank, unlike the others, and the comparison is exact, so
        // trimming the message would fail the row.
        QTest::newRow("sale register") << "SALE REGISTER" << "SUADM" << false << K::Refuse << " YOU ARE NOT AUTHORISED";
        QTest::newRow("sale register SADM") << "SALE REGISTER" << "SADM" << false << K::Open << "FRMSLR";
        QTest::newRow("user master SADM") << "USER MASTER" << "SADM" << false << K::Open << "FRMADM";
        // A refused user master gives Nothing instead of Refuse, so no message reaches the user.
        QTest::newRow("user master others silently") << "USER MASTER" << "SUADM" << false << K::Nothing << "";
        QTest::newRow("user master hot key tested") << "USER MASTER" << "ADM" << true << K::Nothing << "";
        QTest::newRow("printer SUADM") << "PRINTER SETUP" << "SUADM" << false << K::Open << "FRMPRINTER";
        QTest::newRow("printer SADM") << "PRINTER SETUP" << "SADM" << false << K::Refuse << no;
        QTest::newRow("super settings SUADM") << "SUPER ADMIN SETTINGS" << "SUADM" << false << K::Open << "FRMSADM";
        QTest::newRow("super settings SADM") << "SUPER ADMIN SETTINGS" << "SADM" << false << K::Refuse << no;
        // Data clear goes the other way from printer setup and the super settings: SADM may open
        // it and SUADM is refused.
        QTest::newRow("data clear SADM") << "DATA CLEAR" << "SADM" << false << K::Open << "FRMCLEAN";
        QTest::newRow("data clear SUADM") << "DATA CLEAR" << "SUADM" << false << K::Refuse << no;
        // A blank at the end of the name is ignored, but case is not: the next row's "Stock" is no
        // longer the stock entry.
        QTest::newRow("stock with a trailing blank") << "STOCK " << "" << false << K::Open << "FRMSTOCK";
        QTest::newRow("Stock in mixed case is a test") << "Stock" << "" << false << K::Open << "FRMTEJE";
        // A name that matches no built-in entry is taken as a test's name and opens the test
        // editor, whatever the login type. That is why HISTOPATH and CANCEL BILL below end there
        // too.
        QTest::newRow("a test") << "LIPID PROFILE" << "" << false << K::Open << "FRMTEJE";
        QTest::newRow("histopath is a test") << "HISTOPATH" << "SADM" << false << K::Open << "FRMTEJE";
        QTest::newRow("cancel bill is a test") << "CANCEL BILL" << "SADM" << true << K::Open << "FRMTEJE";
        QTest::newRow("specimen") << "SPECI MEN" << "" << false << K::Open << "FRMSPD";
        QTest::newRow("collection center") << "COLLECTION CENTER" << "" << false << K::Open << "frmuna";
    }
    void dispatch()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(bool, hotKey);
        QFETCH(Action::Kind, kind);
        QFETCH(QString, result);
        Settings s;
        // With the switches on, the outcome depends on the name, the login type and the way of
        // choosing.
        s.D_FRM_CL_SHOW = "1";
        s.D_CNFG_SHOW = 1;
        s.D_BCP_SHOW = 1;
        const Action action = utilities_menu::dispatch(name, s, type, hotKey ? Chosen::HotKey : Chosen::Enter);
        QCOMPARE(action.kind, kind);
        // For Nothing the window's name is compared, and it must be empty.
        QCOMPARE(kind == Action::Kind::Refuse ? action.message : action.window, result);
    }

    void switchesOffMakeEntriesDoNothing()
    {
        Settings s; // D_FRM_CL_SHOW empty, D_CNFG_SHOW and D_BCP_SHOW 0
        // The switch is looked at before the login type: SUADM on DATA CLEAR is refused with a
        // message when the switch is on, but here, with it off, nothing happens at all.
        for (const char *name : {"DATA CLEAR", "CONFIGURATION", "BACKUP DATA", "RESTORE DATA"})
            QCOMPARE(utilities_menu::dispatch(name, s, "SUADM", Chosen::Enter).kind, Action::Kind::Nothing);
    }

    void menuWindowDispatchesByEnterAndHotKey_data() { PATHLAB_ENGINE_ROWS() }
    void menuWindowDispatchesByEnterAndHotKey()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        for (const char *name : {"FRMDRE", "FRMTEJE", "FRMSTOCK"})
            t.windows.add(name, WindowDirectory::Kind::TopLevel,
                          [name](Context &c) { return new StandInWindow(c, name); });
        // DIABETIC goes in last but is expected first among the tests, so the list is sorted and
        // does not keep the order of insertion. The rows must be there before the menu opens.
        t.main().exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('LIPID PROFILE', 2, 'L'), "
                      "('STOCK', 3, 'S'), ('DIABETIC', 1, 'd')");
        // ADM may open the menu but not the bill entry in row 0, which the refusal further down
        // relies on.
        t.session.LOGIN_TYPE = "ADM";

        auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QVERIFY(menu);
        // Rows 0 and 1 hold the bill entry and the dues collection, so the tests begin at row 2.
        QCOMPARE(menu->List1->item(2)->text(), QStringLiteral("d-DIABETIC"));
        QCOMPARE(menu->List1->item(3)->text(), QStringLiteral("L-LIPID PROFILE"));
        QCOMPARE(menu->List1->currentRow(), 0);

        // Enter on a test opens the test editor with the test's name handed over.
        menu->List1->setCurrentRow(3);
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QVERIFY(t.windows.existing("FRMTEJE")->isVisible());
        QCOMPARE(t.session.PICK_TEXT, QStringLiteral("LIPID PROFILE"));
        QVERIFY(!menu->isVisible());
        QVERIFY(t.windows.existing("FRMI")->isVisible()); // the menu's closing brings the main screen

        // A test named STOCK opens the stock window; hot key S.
        menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QTest::keyClicks(menu->List1, "s");
        QVERIFY(t.windows.existing("FRMSTOCK")->isVisible());

        // Hot key D: the test "d-DIABETIC" comes before "D-DOCTOR DETAILS".
        t.windows.existing("FRMTEJE")->hide();
        menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QTest::keyClicks(menu->List1, "D");
        QCOMPARE(t.session.PICK_TEXT, QStringLiteral("DIABETIC"));
        QVERIFY(t.windows.existing("FRMTEJE")->isVisible());
        QVERIFY(!t.windows.existing("FRMDRE"));

        // A key that starts no entry does nothing.
        menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QTest::keyClicks(menu->List1, "z");
        QVERIFY(menu->isVisible());

        // A refused entry: the menu closes and the person is told.
        const int userMaster = rowOf(menu->List1, "U-USER MASTER");
        menu->List1->setCurrentRow(0);
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QCOMPARE(t.messages.shown.last(), QStringLiteral("YOU ARE NOT AUTHORISED"));
        menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        menu->List1->setCurrentRow(userMaster);
        // Counted just before the key press, since a silent refusal can only be seen by no message
        // being added.
        const int before = t.messages.shown.size();
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QCOMPARE(t.messages.shown.size(), before); // the user master refuses silently
        QVERIFY(!t.windows.existing("FRMADM"));

        // PURCHASE opens the purchase entry window.
        menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        menu->List1->setCurrentRow(rowOf(menu->List1, "  PURCHASE"));
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QVERIFY(t.windows.existing("FRMPUR"));
        QVERIFY(t.windows.existing("FRMPUR")->isVisible());
        QVERIFY(!menu->isVisible());

        // The user check list opens the report list.
        menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        menu->List1->setCurrentRow(rowOf(menu->List1, "3-USER CHECK LIST"));
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QVERIFY(t.windows.existing("FRMRPL")->isVisible());
        QVERIFY(!menu->isVisible());
        delete t.windows.existing("FRMRPL");

        // A window that does not exist yet says so.
        const int told = t.messages.shown.size();
        QVERIFY(!t.windows.show("FRMNOWHERE"));
        QCOMPARE(t.messages.shown.size(), told + 1);
        QVERIFY(t.messages.shown.last().contains("NOT AVAILABLE"));
    }

    void theMenuIsLeftByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Key and modifiers are held as int and cast back to Qt's types at the key click.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier);
    }
    void theMenuIsLeftByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestContext t;
        registerWindows(t.windows);
        t.session.LOGIN_TYPE = "ADM";
        auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QVERIFY(menu);
        // Moves off the first row, so that leaving the menu with another entry selected is shown
        // not to choose it.
        QTest::keyClick(menu->List1, Qt::Key_Down);
        QTest::keyClick(menu->List1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!menu->isVisible());
        QVERIFY(t.windows.existing("FRMI") && t.windows.existing("FRMI")->isVisible());
        QVERIFY(t.messages.shown.isEmpty());
        QVERIFY(t.messages.questions.isEmpty());
        QVERIFY(!t.windows.existing("FRMTEJE")); // nothing chosen
    }

    // A test-name row "DELETE RECORDS" gives the entry that opens the record
    // purge; the purge closes it, and the next opening builds it afresh.
    void deleteRecordsOpensThePurge()
    {
        TestContext t;
        registerWindows(t.windows);
        // Key and name make the entry "R-DELETE RECORDS". Like STOCK, it is dispatched by its
        // name, so a row of the test table can lead to a window other than the test editor.
        t.main().exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('DELETE RECORDS', 4, 'R')");
        t.session.LOGIN_TYPE = "ADM";
        auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QVERIFY(menu);
        menu->List1->setCurrentRow(rowOf(menu->List1, "R-DELETE RECORDS"));
        QTest::keyClick(menu->List1, Qt::Key_Return);
        // The purge window is destroyed during the test. A QPointer turns null then, where a plain
        // pointer would be left dangling.
        QPointer<FormBase> purge = t.windows.existing("FRMDELREC");
        QVERIFY(purge);
        QVERIFY(purge->isVisible());
        QVERIFY(!menu->isVisible());

        auto *button = purge->findChild<QPushButton *>("Command1");
        // The answer has to be laid ready before the click, because the question is put and
        // answered while the click is being handled.
        t.messages.answer(true);
        button->click();
        QCOMPARE(t.messages.shown.last(), QStringLiteral("RECORDS DELETED SUCESSFULLY"));
        // Waits with the event loop running, as the window need not be gone when the click
        // returns. After that the directory must not know it either, or the next show could not
        // build a new one.
        QTRY_VERIFY(!purge);
        QVERIFY(!t.windows.existing("FRMDELREC"));
    }

    void mainScreenRightsAndReportButton_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("utility");
        QTest::addColumn<bool>("bulkSms");
        QTest::newRow("ADM") << "ADM" << true << false;
        QTest::newRow("SADM") << "SADM" << true << true;
        QTest::newRow("SUADM") << "SUADM" << true << false;
        QTest::newRow("blank") << "    " << false << false;
        QTest::newRow("empty") << "" << false << false;
        // The login type is compared as it stands: neither lower case nor a leading blank is
        // forgiven, so " SADM" has no rights at all.
        QTest::newRow("lower case") << "sadm" << false << false;
        QTest::newRow("leading blank") << " SADM" << false << false;
    }
    void mainScreenRightsAndReportButton()
    {
        QFETCH(QString, type);
        QFETCH(bool, utility);
        QFETCH(bool, bulkSms);
        TestContext t;
        registerWindows(t.windows);
        t.windows.add("FRMSMS", WindowDirectory::Kind::TopLevel, [](Context &c) { return new StandInWindow(c, "FRMSMS"); });
        t.session.LOGIN_TYPE = type;

        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QVERIFY(screen->Command2->isVisible()); // D_RPT_BTN starts at 1
        QVERIFY(!screen->Frame1->isVisible());

        QTest::mouseClick(screen->CMDUT, Qt::LeftButton);
        // When allowed, the menu is created and the main screen gives way to it; when refused, the
        // menu is never built, the screen stays and the user is told.
        QCOMPARE(t.windows.existing("FRMUT") != nullptr, utility);
        QCOMPARE(screen->isVisible(), !utility);
        if (!utility)
            QCOMPARE(t.messages.shown.last(), QStringLiteral("YOU ARE NOT AUTHORISED"));

        // Brings the main screen back where the menu had replaced it, so the bulk SMS button can
        // be clicked in both cases.
        screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QTest::mouseClick(screen->Command7, Qt::LeftButton);
        QCOMPARE(t.windows.existing("FRMSMS") != nullptr, bulkSms);
    }

    void mainScreenLoadReadsTheSettingsAgain()
    {
        TestContext t;
        registerWindows(t.windows);
        // Changed in the table alone and not in t.settings, so the new name can get there only by
        // the main screen reading the row as it loads.
        t.program().exec("UPDATE RPTSS SET D_RPT_BTN = 0, D_COMP_NAME = 'NEW NAME'");
        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QVERIFY(!screen->Command2->isVisible());
        QCOMPARE(t.settings.D_COMP_NAME, QStringLiteral("NEW NAME"));
        // A mark set in memory only, while the row holds 0: if it is still 5 a reading was
        // dropped, and if it is 0 the row was taken.
        t.settings.D_RPT_TY = 5;

        // A bad row is reported and changes nothing.
        t.program().exec("UPDATE RPTSS SET D_RPT_BTN = 1, DTPM = 40000");
        // The settings are read when the screen loads, so it has to be quit before show reads them
        // again. The pointer is used further, so the window object must outlive quitForm.
        screen->quitForm();
        t.windows.show("FRMI");
        QVERIFY(t.messages.shown.last().startsWith("THE SETTINGS COULD NOT BE READ"));
        QVERIFY(!screen->Command2->isVisible());
        QCOMPARE(t.settings.D_RPT_TY, qint16(5));

        // Only DTPM is put right; the 1 in D_RPT_BTN is still there from the update before and now
        // takes effect.
        t.program().exec("UPDATE RPTSS SET DTPM = 1");
        screen->quitForm();
        t.windows.show("FRMI");
        QVERIFY(screen->Command2->isVisible());
        QCOMPARE(t.settings.D_RPT_TY, qint16(0)); // back to the row's value
    }

    void theTestDetailsWindowLivesInTheMainFrame()
    {
        TestContext t;
        registerWindows(t.windows);
        QMdiArea area;
        // The area must be set before the window is asked for, so that it can be placed inside.
        t.windows.setDocumentArea(&area);
        FormBase *details = t.windows.get("FRMTEJ");
        QVERIFY(details);
        // A QMdiArea wraps each widget it takes in a QMdiSubWindow, which becomes the widget's
        // parent. A null cast would mean the form stands on its own.
        QVERIFY(qobject_cast<QMdiSubWindow *>(details->parentWidget()));
        QCOMPARE(area.subWindowList().size(), 1);
    }

    // The main screen's picture is the data folder's, when it has one.
    void theMainScreenShowsThePictureOfTheDataFolder()
    {
        TestContext t;
        registerWindows(t.windows);
        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QVERIFY(screen->Image2->isHidden());

        QPixmap picture(400, 200);
        // One plain colour, so the pixel checked below is the same wherever it lies and however
        // the screen scales the picture; PNG keeps the colour exactly.
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(t.folder.filePath("main_screen.png")));
        // The file was written after the first showing, so the screen has to load again to find
        // it.
        screen->quitForm();
        screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QVERIFY(screen->Image2->isVisible());
        QVERIFY(!screen->Image2->pixmap().isNull());
        QCOMPARE(screen->Image2->pixmap().toImage().pixelColor(10, 10), QColor(Qt::darkCyan));
    }

    void reportAsksOnlyWhenSwitchedOn()
    {
        TestContext t;
        registerWindows(t.windows);
        for (const char *name : {"FRMRP", "FRMRP_D"})
            t.windows.add(name, WindowDirectory::Kind::TopLevel, [name](Context &c) { return new StandInWindow(c, name); });
        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        // With the switch at its starting value the report window opens without a question, and
        // the main screen stays open behind it.
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        QVERIFY(t.messages.questions.isEmpty());
        QVERIFY(t.windows.existing("FRMRP"));
        QVERIFY(screen->isVisible());

        // Switched on in the table, which is read at the next load, hence the quit and the new
        // show. The answer yes then leads to FRMRP_D.
        t.program().exec("UPDATE RPTSS SET D_RPT_SINGLE = 1");
        screen->quitForm();
        screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        t.messages.answer(true);
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        QCOMPARE(t.messages.questions, QStringList{"DESCRIPTIVE REPORT"});
        QVERIFY(t.windows.existing("FRMRP_D"));
    }
};

PATHLAB_TEST(NavigationTest)
#include "navigation_test.moc"

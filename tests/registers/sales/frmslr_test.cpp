/*
 * Drives the sale register window by key presses, mouse clicks and a few direct calls, then checks
 * its boxes, lists, grid, messages, print previews and the workbooks it writes. A test seeds a
 * fresh RegisterSession with doctors, tests and bill lines, sets the settings it needs, and then
 * opens the window. The session object stands between the window and the outside: it collects
 * messages, answers questions, records the files the window asks to open and counts returns to the
 * menu. Workbooks are read back cell by cell from the session's output folder, so both the layout
 * and the sums are checked.
 */
#include "registers/register_fixture.h"
#include "registers/register_session.h"

#include "data/database.h"
#include "data/session.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "support/xlsx_cells.h"
#include "ui/grid_cell_editor.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Bill lines added without a date fall on this day, so tests that give none type 05/03/2024 as
// their range.
const QDate March5(2024, 3, 5);

// Keeps the list's own order, so a comparison with the result also checks the sorting and any
// blank first entry.
QStringList entriesOf(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

// Gives bare file names sorted by name, which callers join to the folder again. A folder that does
// not exist gives an empty list, so "nothing written" can be checked without the folder being
// there.
QStringList workbooksIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
}

// Answers with the text only when exactly one item bears the name. Otherwise the answer is a
// marker such as "<0 items>" or "<2 items>", so a failed comparison shows how many were found
// instead of crashing on front().
QString textOn(const RenderedPage &page, const QString &name)
{
    const auto items = page.named(name);
    return items.size() == 1 ? items.front()->text : QStringLiteral("<%1 items>").arg(items.size());
}

} // namespace

// The sale register window driven through its controls.
class FrmslrTest : public QObject
{
    Q_OBJECT
private slots:
    // The values sit on both sides of the border: a setting of 0 or below hides its button, and
    // anything above 0 shows it, not just 1.
    void opensWithTodayListsAndButtons_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("-1 hides") << -1 << false;
        QTest::newRow("0 hides") << 0 << false;
        QTest::newRow("1 shows") << 1 << true;
        QTest::newRow("7 shows") << 7 << true;
    }
    // The settings and the doctor left in the session are put in place before open(), because the
    // checks are about what the window makes of them while opening.
    void opensWithTodayListsAndButtons()
    {
        QFETCH(int, value);
        QFETCH(bool, shown);
        RegisterSession s;
        // Added out of order and with trailing blanks, so the doctor list below proves both
        // sorting and trimming: ANKA comes before MESH, and MESH has lost its blanks.
        addDoctor(s.db(), "MESH  ", "Prof.", 7);
        addDoctor(s.db(), "ANKA", "Dr.", 12.5);
        addTest(s.db(), "LIPID PROFILE", 700);
        addTest(s.db(), "CBC", 300);
        Settings &set = s.settings();
        // Pointers let one loop write the same value into six separate settings. With 7, for
        // example, all six become 7 and the buttons they govern must show.
        for (qint16 *the : {&set.D_IT_BL, &set.D_SLREG_DR, &set.D_SLREG_OD_SU, &set.D_SLREG_OD_D, &set.D_SLREG_OD_IT,
                            &set.D_PP_SHOW})
            *the = qint16(value);
        s.session().CUR_DOCTOR = QStringLiteral("Dr. OLD");
        FRMSLR &w = s.open();

        QCOMPARE(w.windowTitle(), QStringLiteral("SALE REGISTER"));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(w.TXTDT1->text(), today);
        QCOMPARE(w.txtdt2->text(), today);
        // The C locale fixes the month to its English short name, so the expected text does not
        // change with the language of the machine.
        QCOMPARE(s.session().DATE_FROM, QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy")));
        // The blank entry and SELF stand ahead of the sorted doctors, and the names are listed
        // without their titles.
        QCOMPARE(entriesOf(w.DLIST), (QStringList{"", "SELF", "ANKA", "MESH"}));
        QCOMPARE(entriesOf(w.List1), (QStringList{"CBC", "LIPID PROFILE"}));
        QCOMPARE(entriesOf(w.List3), (QStringList{"ADMIN", "SUPER"}));
        QVERIFY(w.party.CUR_DOCTOR.isEmpty()); // not the doctor another window left
        QVERIFY(!w.Frame1->isVisible());
        QVERIFY(!w.Frame2->isVisible());
        // Focus may arrive only after pending events have run, so this check retries for a while
        // instead of looking once.
        QTRY_COMPARE(focusName(), QStringLiteral("TXTDT1"));
        for (QPushButton *b : {w.CMD_BL_IT, w.Command6, w.Command8, w.Command9, w.Command10, w.Command1, w.Command3,
                               w.Command11})
            QVERIFY2(b->isVisible() == shown, qPrintable(b->objectName()));
        // These three stay visible in every row of the data, whatever the settings hold, while
        // Command4 below stays hidden.
        for (QPushButton *b : {w.Command2, w.Command5, w.Command7})
            QVERIFY(b->isVisible());
        QVERIFY(!w.Command4->isVisible());
        QCOMPARE(w.CMD_BL_IT->text(), QStringLiteral("BILL && ITEM IN  EXCEL")); // "&&" shows one "&"
        QCOMPARE(w.grid().text(0, 1), QStringLiteral("Ref No."));
        QCOMPARE(w.grid().text(0, 8), QStringLiteral("Amount"));
        // The row numbers are filled down to at least row 5999, each with a blank in front where
        // it is checked.
        QCOMPARE(w.grid().text(5999, 0), QStringLiteral(" 5999"));
    }

    void enterWalksFromTheDatesToTheFilters()
    {
        RegisterSession s;
        FRMSLR &w = s.open();
        // Only day and month are typed, so only the first five characters are compared; the year
        // part is left out of this check.
        s.typeDate(w.TXTDT1, QStringLiteral("0503"));
        QCOMPARE(w.TXTDT1->text().left(5), QStringLiteral("05/03"));
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(focusName(), QStringLiteral("txtdt2"));
        // An impossible date does not keep the filters closed.
        s.typeDate(w.txtdt2, QStringLiteral("31022024"));
        typeKeys({}, {Qt::Key_Return});
        // Return in the second date box opens the filter frame and moves on to its first box, even
        // though 31/02/2024 is no date. The date is judged later, when a report button is pressed.
        QVERIFY(w.Frame1->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TXTINV"));
    }

    void userListFillsTheUserBox()
    {
        RegisterSession s;
        FRMSLR &w = s.open();
        // Mouse positions in a list belong to its viewport, so the click goes there, at the centre
        // of item 1. The list keeps the focus afterwards, which lets the arrow keys below carry on
        // from the clicked item.
        QTest::mouseClick(w.List3->viewport(), Qt::LeftButton, {}, w.List3->visualItemRect(w.List3->item(1)).center());
        QCOMPARE(w.TXTUSER->text(), QStringLiteral("SUPER"));
        QCOMPARE(focusName(), QStringLiteral("List3"));
        typeKeys({}, {Qt::Key_Up, Qt::Key_Return});
        QCOMPARE(w.TXTUSER->text(), QStringLiteral("ADMIN"));
        // Typed over by hand, a character at a time after what it holds.
        s.focus(w.TXTUSER);
        // Moves the cursor to the end without selecting, so each Backspace takes one letter: ADMIN
        // becomes ADM, and typing IN2 then gives ADMIN2.
        w.TXTUSER->end(false);
        typeKeys({}, {Qt::Key_Backspace, Qt::Key_Backspace});
        typeKeys(QStringLiteral("IN2"));
        QCOMPARE(w.TXTUSER->text(), QStringLiteral("ADMIN2"));
    }

    void billWiseWorkbook_data() { PATHLAB_ENGINE_ROWS() }
    // Follows one sale report from the typed range to the file handed over for opening, then
    // repeats it with one more bill to show that nothing is kept from the first run.
    void billWiseWorkbook()
    {
        QFETCH(QString, engine);
        RegisterSession s(engine);
        // Three lines of one bill, one of them done OUTSIDE, which must still count: 100 + 200 +
        // 50 gives the 350 expected in E6.
        addLine(s.db(), {.bill = 1, .reference = "1", .sl = 1, .amount = 100});
        addLine(s.db(), {.bill = 1, .reference = "1", .sl = 2, .amount = 200, .place = "OUTSIDE"});
        addLine(s.db(), {.bill = 1, .reference = "1", .sl = 3, .amount = 50});
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        FRMSLR &w = s.open();
        s.typeDate(w.TXTDT1, QStringLiteral("05032024"));
        s.typeDate(w.txtdt2, QStringLiteral("05032024"));
        QTest::mouseClick(w.Command5, Qt::LeftButton);

        QVERIFY(s.messages().shown.isEmpty());
        const QStringList files = workbooksIn(s.outputFolder());
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(QStringLiteral("AS29 ")));
        const QString path = QDir(s.outputFolder()).filePath(files.first());
        // The session records the address it was asked to open, so the test can check that the
        // file opened is the very one written.
        QCOMPARE(s.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        const QHash<QString, QString> cells = firstSheetCells(path);
        QCOMPARE(cells.value("D1"), QStringLiteral("CITY LAB"));
        QCOMPARE(cells.value("C2"), QStringLiteral("SALES REPORT FROM 05/03/2024 TO 05/03/2024"));
        QCOMPARE(cells.value("E6"), QStringLiteral("350"));
        // The run also leaves its range in the session, in the dd-MMM-yyyy form and not in the
        // form shown in the boxes.
        QCOMPARE(s.session().DATE_FROM, QStringLiteral("05-Mar-2024"));
        QCOMPARE(s.session().DATE_TO, QStringLiteral("05-Mar-2024"));

        // Each run reads afresh and writes a workbook of its own.
        addLine(s.db(), {.bill = 2, .reference = "2", .amount = 40});
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QStringList twice = workbooksIn(s.outputFolder());
        QCOMPARE(twice.size(), 2);
        // Taking out the name from the first run leaves the new workbook, whichever way the two
        // names sort. Its total is 350 + 40 = 390, now in E9 because the second bill pushes it
        // down.
        twice.removeOne(files.first());
        QCOMPARE(firstSheetCells(QDir(s.outputFolder()).filePath(twice.first())).value("E9"), QStringLiteral("390"));
    }

    // The same date typed after Home into both boxes, each showing today, is
    // the range of the register, or it is refused and nothing written.
    void theRangeIsTheDateTyped_data() { typed_dates::addRows(typed_dates::Box::MaskedShowingToday, true); }
    void theRangeIsTheDateTyped()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        RegisterSession s(engine);
        addLine(s.db(), {.bill = 1, .reference = "1", .amount = 100});
        FRMSLR &w = s.open();
        // Read after open(), which itself sets DATE_FROM to today. A refused date must leave this
        // value as it was.
        const QString before = s.session().DATE_FROM;
        typed_dates::type(w.TXTDT1, typed);
        typed_dates::type(w.txtdt2, typed);
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        const QStringList files = workbooksIn(s.outputFolder());
        // An invalid date in the row means that the typed text must be refused. Both boxes hold
        // the same bad text, yet one message is expected, and it names the FROM DATE box.
        if (!date.isValid()) {
            QCOMPARE(s.messages().shown, QStringList{typed_dates::refusal(QStringLiteral("FROM DATE"), farYear)});
            QCOMPARE(s.session().DATE_FROM, before);
            QVERIFY(files.isEmpty());
            return;
        }
        QCOMPARE(s.session().DATE_FROM, QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy")));
        QCOMPARE(s.session().DATE_TO, s.session().DATE_FROM);
        // The only bill line is on 5 March 2024. Any other valid date is still accepted and stored
        // as the range, but ends in the message that nothing was found.
        if (date != March5) {
            QCOMPARE(s.messages().shown, QStringList{"NO DATA FOUND"});
            return;
        }
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(files.size(), 1);
        QCOMPARE(firstSheetCells(QDir(s.outputFolder()).filePath(files.first())).value("C2"),
                 QStringLiteral("SALES REPORT FROM 05/03/2024 TO 05/03/2024"));
    }

    // Each of the five buttons meets two kinds of bad date, making ten rows. An empty date stands
    // for a year rubbed out, which the test does by keys instead of typing a date.
    void aBadDateIsToldAsSuch_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("date");
        for (const char *button : {"Command5", "CMD_BL_IT", "Command6", "Command8", "Command9"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 on 31/02").arg(button))) << button << "31022024";
            QTest::newRow(qPrintable(QStringLiteral("%1 without its year").arg(button))) << button << "";
        }
    }
    void aBadDateIsToldAsSuch()
    {
        QFETCH(QString, button);
        QFETCH(QString, date);
        RegisterSession s;
        // A sale dated today gives the reports something to find, so an empty result cannot be the
        // reason why nothing is written.
        addLine(s.db(), {.date = QDate::currentDate()});
        // The buttons behind these settings are hidden at 0 or below, and the test has to click
        // them.
        s.settings().D_IT_BL = s.settings().D_SLREG_DR = s.settings().D_SLREG_OD_SU = s.settings().D_SLREG_OD_D = 1;
        s.settings().D_LIC_MOD = 0;
        FRMSLR &w = s.open();
        {
            // Setting the text would otherwise announce a change and run whatever is connected to
            // it. The blocker works until the end of this small block, so later typing is handled
            // as usual.
            const QSignalBlocker quiet(w.TXTINV);
            w.TXTINV->setText(QStringLiteral("Dr. ROY")); // a doctor chosen for the business sheet
        }
        if (date.isEmpty()) { // the year rubbed out
            s.focus(w.txtdt2);
            w.txtdt2->end(false);
            // Four Backspaces from the end remove the four digits of the year and leave day and
            // month standing.
            typeKeys({}, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
        } else {
            s.typeDate(w.txtdt2, date);
        }
        // The button is looked up by its object name, so the names in the data rows must match
        // those given to the widgets.
        QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
        QVERIFY(workbooksIn(s.outputFolder()).isEmpty());
        QVERIFY(w.findChildren<PreviewWindow *>().isEmpty());
    }

    void nothingFound_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("bill wise") << "Command5" << "NO DATA FOUND";
        QTest::newRow("bill and item") << "CMD_BL_IT" << "NO DATA FOUND";
        // The doctor sheet's message begins with a blank, unlike the other two. The texts are
        // compared exactly, so the blank matters.
        QTest::newRow("doctor wise") << "Command6" << " NO DATA FOUND";
    }
    void nothingFound()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        RegisterSession s;
        // The sale is one day before the range, since both boxes open showing today. This tests
        // the date limit and not merely an empty table.
        addLine(s.db(), {.date = QDate::currentDate().addDays(-1)});
        s.settings().D_IT_BL = s.settings().D_SLREG_DR = 1;
        FRMSLR &w = s.open();
        {
            const QSignalBlocker quiet(w.TXTINV);
            w.TXTINV->setText(QStringLiteral("Dr. ROY"));
        }
        QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{message});
        QVERIFY(workbooksIn(s.outputFolder()).isEmpty());
        QVERIFY(s.opened.isEmpty());
    }

    void workbookTroublesAreTold()
    {
        RegisterSession s;
        addLine(s.db(), {.date = QDate::currentDate()});
        FRMSLR &w = s.open();
        // Makes the session report that opening failed. The workbook has been written by then and
        // must stay in the folder, since the message tells the user where it is saved.
        s.opens = false; // no program for workbooks
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().startsWith(QStringLiteral("THE WORKBOOK COULD NOT BE OPENED. IT IS SAVED AS")));
        QCOMPARE(workbooksIn(s.outputFolder()).size(), 1);

        // An output folder that cannot be made.
        QVERIFY(QDir(s.outputFolder()).removeRecursively());
        // A plain file now takes the folder's own path, so a folder of that name cannot be created
        // there. Removing the folder alone would not be enough, as it could simply be made again.
        QFile blocker(s.outputFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The first failure's message is still in the list and would spoil the count below.
        s.messages().shown.clear();
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().startsWith(QStringLiteral("WORKBOOK NOT SAVED")));
    }

    // A mode below 1 gives the doctor sheet and mode 1 the company sheet. Each row also presses
    // the button with a different key, so Return, Space and Enter are all covered.
    void businessButton_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("key"); // pressed on DOCTOr/COMPANY at the end of the pickers
        QTest::newRow("laboratory") << 0 << "DOCTOR WISE SALES REPORT FROM" << int(Qt::Key_Return);
        QTest::newRow("below 0") << -1 << "DOCTOR WISE SALES REPORT FROM" << int(Qt::Key_Space);
        QTest::newRow("business") << 1 << "COMPANY WISE SALES REPORT FROM" << int(Qt::Key_Enter);
    }
    void businessButton()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(int, key);
        RegisterSession s;
        addDoctor(s.db(), "ROY", "Dr.", 12.3);
        addLine(s.db(), {.date = QDate::currentDate(), .amount = 1000});
        s.settings().D_SLREG_DR = 1;
        s.settings().D_LIC_MOD = qint16(mode);
        FRMSLR &w = s.open();
        // Pressed first with no doctor chosen: the button must refuse and write nothing, which the
        // later count of exactly one workbook confirms. The message ends in a blank.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"DOCTOR/COMPANY NOT SELECTED "});

        // The doctor chosen through the picker: its cut goes with it.
        s.focus(w.txtdt2);
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(focusName(), QStringLiteral("TXTINV"));
        // Two small letters are enough for the picker to find ROY, and Return puts the name into
        // the box with its title in front.
        typeKeys(QStringLiteral("ro"), {Qt::Key_Return});
        QCOMPARE(w.TXTINV->text(), QStringLiteral("Dr. ROY"));
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(focusName(), QStringLiteral("Command6"));
        typeKeys({}, {Qt::Key(key)});
        const QStringList files = workbooksIn(s.outputFolder());
        QCOMPARE(files.size(), 1);
        const QHash<QString, QString> cells = firstSheetCells(QDir(s.outputFolder()).filePath(files.first()));
        QVERIFY(cells.value("C2").startsWith(title));
        QCOMPARE(cells.value("F8"), QStringLiteral("1000"));
        // The cut is 12.3 % of 1000, which is 123.00. The company sheet leaves this cell empty.
        QCOMPARE(cells.value("F12"), mode < 1 ? QStringLiteral("123.00") : QString());
    }

    // A sales person's sheet made after a doctor's pays the sales person's cut,
    // however the sales person was picked; the register starts without one.
    void eachSheetPaysItsPartysCut()
    {
        RegisterSession s;
        // The apostrophe would end a quoted SQL text early if the name were pasted into a query,
        // so this doctor also tests how names reach the database. The two cuts differ so that a
        // mix-up shows in the sums.
        addDoctor(s.db(), "D'SOUZA", "Dr.", 7.5);
        addDoctor(s.db(), "MEHTA", "Mr.", 5);
        addLine(s.db(), {.date = QDate::currentDate(), .amount = 1000, .doctor = "Dr. D'SOUZA",
                         .salesPerson = "Mr. MEHTA"});
        s.settings().D_SLREG_DR = 1;
        FRMSLR &w = s.open();
        s.focus(w.txtdt2);
        typeKeys({}, {Qt::Key_Return});
        // The letters come from the middle of D'SOUZA, so the picker must match inside a name and
        // not only at its start.
        typeKeys(QStringLiteral("souz"), {Qt::Key_Return});
        QCOMPARE(w.TXTINV->text(), QStringLiteral("Dr. D'SOUZA"));
        QCOMPARE(focusName(), QStringLiteral("TXT_SALES_PER"));
        QCOMPARE(w.TXT_SALES_PER->text(), QString());
        // The first Return leaves the sales person box empty and moves to the button; the second
        // presses it.
        typeKeys({}, {Qt::Key_Return, Qt::Key_Return});
        QCOMPARE(s.opened.size(), 1);
        QHash<QString, QString> cells = firstSheetCells(s.opened.last().toLocalFile());
        QCOMPARE(cells.value("E12"), QStringLiteral("7.5 % "));
        // 7.5 % of the 1000 sold.
        QCOMPARE(cells.value("F12"), QStringLiteral("75.00"));

        // The doctor rubbed out, MEHTA typed into the sales person box.
        s.focus(w.TXTINV);
        // The length is read once before the loop, because the text shrinks with every Backspace.
        for (qsizetype n = w.TXTINV->text().size(); n > 0; --n)
            typeKeys({}, {Qt::Key_Backspace});
        QCOMPARE(w.TXTINV->text(), QString());
        typeKeys({}, {Qt::Key_Return});
        typeKeys(QStringLiteral("meh"), {Qt::Key_Return});
        QCOMPARE(w.TXT_SALES_PER->text(), QStringLiteral("Mr. MEHTA"));
        QCOMPARE(focusName(), QStringLiteral("Command6"));
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(s.opened.size(), 2);
        cells = firstSheetCells(s.opened.last().toLocalFile());
        QCOMPARE(cells.value("G4"), QStringLiteral("MARKETED BY Mr. MEHTA"));
        QCOMPARE(cells.value("E12"), QStringLiteral("5 % "));
        // 5 % of 1000. Had the doctor's 7.5 % been carried over from the first sheet, this would
        // read 75.00.
        QCOMPARE(cells.value("F12"), QStringLiteral("50.00"));
    }

    void orderSlipsOnScreen()
    {
        RegisterSession s;
        addTest(s.db(), "CBC", 1250);
        addTest(s.db(), "ESR", 50);
        addLine(s.db(), {.date = QDate::currentDate(), .item = "CBC", .amount = 1250, .patient = "ASHA"});
        // Three at today's rate of 50 make 150, which together with the 1250 for CBC gives the
        // 1400 expected as the total.
        addLine(s.db(), {.bill = 2, .reference = "2", .date = QDate::currentDate(), .item = "ESR", .amount = 150,
                         .patient = "RINA", .qty = 3});
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.settings().D_COMP_AD2 = QStringLiteral("MAIN ROAD");
        s.settings().D_SLREG_OD_SU = s.settings().D_SLREG_OD_D = 1;
        FRMSLR &w = s.open();
        const QString today = w.TXTDT1->text();

        QTest::mouseClick(w.Command8, Qt::LeftButton);
        // Previews are children of the window, so they can be found and counted through it. Each
        // is deleted after its checks, or the next count would not be 1.
        auto previews = w.findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.front()->report().title, QStringLiteral("ITEM WISE DETAILS"));
        // This refers to a page inside the preview's own report, so it must not be used after the
        // preview is deleted below.
        const RenderedPage &summary = previews.front()->report().pages.front();
        QCOMPARE(textOn(summary, "LBLHD1"), QStringLiteral("CITY LAB"));
        QCOMPARE(textOn(summary, "LBLHD2"), QStringLiteral("ITEM WISE SALE DETAILS FROM %1 TO  %1").arg(today));
        QCOMPARE(textOn(summary, "LBLTOT"), QStringLiteral("1400"));
        std::vector<QString> quantities, amounts;
        for (const PlacedItem *item : summary.named("Text3"))
            quantities.push_back(item->text);
        for (const PlacedItem *item : summary.named("Text5"))
            amounts.push_back(item->text);
        // Two tests are followed by a row of dashes and the total row, which has dashes for its
        // quantity. Amounts in the rows are grouped with two decimals, while LBLTOT shows the bare
        // 1400.
        QCOMPARE(quantities, (std::vector<QString>{"1.00", "3.00", "-----", "-----"}));
        QCOMPARE(amounts, (std::vector<QString>{"1,250.00", "150.00", "-----", "1,400.00"}));
        delete previews.front();

        QTest::mouseClick(w.Command9, Qt::LeftButton);
        previews = w.findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        const RenderedPage &details = previews.front()->report().pages.front();
        QCOMPARE(textOn(details, "LBLHD3"), QStringLiteral("MAIN ROAD"));
        QCOMPARE(details.named("Text7").front()->text, QStringLiteral("CBC"));
        // Index 0 is the heading with the test's name and index 1 the dashes under it, so the
        // first patient is at 2.
        QCOMPARE(details.named("Text7").at(2)->text, QStringLiteral("ASHA"));
        QVERIFY(s.messages().shown.isEmpty());
        delete previews.front();

        // Nothing sold yesterday: told, and the empty slip shown all the same.
        s.typeDate(w.TXTDT1, QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy")));
        s.typeDate(w.txtdt2, QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy")));
        QTest::mouseClick(w.Command8, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"NO DATA FOUND"});
        previews = w.findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(textOn(previews.front()->report().pages.front(), "LBLTOT"), QStringLiteral("0"));
        delete previews.front();
    }

    void quitReturnsToTheMenuAndReopensAfresh()
    {
        // Fills the doctor and user boxes before quitting, so that the empty boxes after reopening
        // prove a reset and not just a window that was never used.
        RegisterSession s;
        addDoctor(s.db(), "ROY", "Dr.", 10);
        FRMSLR &w = s.open();
        s.focus(w.txtdt2);
        typeKeys({}, {Qt::Key_Return});
        typeKeys(QStringLiteral("ro"), {Qt::Key_Return});
        QCOMPARE(w.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QTest::mouseClick(w.List3->viewport(), Qt::LeftButton, {}, w.List3->visualItemRect(w.List3->item(0)).center());
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(s.menuOpenings, 1);
        QCOMPARE(s.session().DATE_FROM.isEmpty(), false);

        FRMSLR &again = s.open();
        QVERIFY(again.TXTUSER->text().isEmpty());
        QVERIFY(again.TXTINV->text().isEmpty());
        QVERIFY(!again.Frame1->isVisible());
        QVERIFY(!again.DLIST->isVisible());
        QTRY_COMPARE(focusName(), QStringLiteral("TXTDT1"));
    }

    // The grid takes the focus and moves its marked cell, but typing must not change it.
    void theGridIsLookedAtOnly()
    {
        RegisterSession s;
        FRMSLR &w = s.open();
        GridCellEditor &g = w.grid();
        s.focus(w.MF3);
        // The current cell is painted red while the grid has the focus. It starts at row 1, column
        // 1, and turns white again once the arrows have moved on to 2, 2.
        QCOMPARE(g.background(1, 1), FormBase::FocusRed);
        typeKeys({}, {Qt::Key_Right, Qt::Key_Down});
        QCOMPARE(g.background(1, 1), FormBase::White);
        QCOMPARE(g.background(2, 2), FormBase::FocusRed);
        // Letters, Return and Backspace must neither write into the cell nor move away from it.
        typeKeys(QStringLiteral("x7"), {Qt::Key_Return, Qt::Key_Backspace});
        QCOMPARE(g.text(2, 2), QString());
        QCOMPARE(g.currentRow(), 2);
        QCOMPARE(g.currentColumn(), 2);
        QCOMPARE(focusName(), QStringLiteral("MF3"));
        // F10 only moves the focus to the quit button. It does not press it, so the window stays
        // open.
        typeKeys({}, {Qt::Key_F10});
        QCOMPARE(focusName(), QStringLiteral("Command2"));
        QVERIFY(w.isVisible());
    }

    void gridRegisterFillsTheGrid()
    {
        RegisterSession s;
        addLine(s.db(), {.reference = "5", .date = QDate::currentDate(), .item = "CBC", .amount = 300, .cut = 10});
        FRMSLR &w = s.open();
        // Called directly instead of through a button. It writes the register into the grid,
        // starting with the sale line in row 3.
        w.SLRCAL();
        GridCellEditor &g = w.grid();
        QCOMPARE(g.text(0, 1), QString()); // the heads are cleared with the rest
        QCOMPARE(g.text(3, 0), QString());
        QCOMPARE(g.text(3, 1), QStringLiteral("5"));
        QCOMPARE(g.text(3, 5), QStringLiteral("CBC"));
        QCOMPARE(g.text(5, 8), QStringLiteral("300"));
        QCOMPARE(g.text(6, 7), QStringLiteral("Cut %  10"));
        // 10 % of 300 is 30, and what remains, 270, stands in row 9, just above the END mark.
        QCOMPARE(g.text(6, 8), QStringLiteral("30"));
        QCOMPARE(g.text(9, 8), QStringLiteral("270"));
        QCOMPARE(g.text(10, 1), QStringLiteral("END"));
        QTRY_COMPARE(focusName(), QStringLiteral("MF3"));
    }

    // Only an administrator who answers yes empties the tables. The last row of each engine also
    // holds a yes, to show that the login type is checked before any question is put.
    void clearData_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("left"); // rows left in each bill table
        for (const QString &e : test_databases::engines()) {
            QTest::newRow(qPrintable(e + ": administrator, yes")) << e << "SADM" << true << 0;
            QTest::newRow(qPrintable(e + ": administrator, no")) << e << "SADM" << false << 1;
            QTest::newRow(qPrintable(e + ": not the administrator")) << e << "SUADM" << true << 1;
        }
    }
    void clearData()
    {
        QFETCH(QString, engine);
        QFETCH(QString, type);
        QFETCH(bool, yes);
        QFETCH(int, left);
        RegisterSession s(engine);
        // One bill is spread over the sales, receipt and detail tables, so each table counted
        // below starts with one row.
        addLine(s.db(), {});
        s.db().exec(QStringLiteral("INSERT INTO DSALE (BILL_NO, BILL_DT) VALUES (1, '2024-03-05')"));
        addReceipt(s.db(), 1, "1", March5, 50);
        s.db().exec(QStringLiteral("INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO) VALUES (1, '2024-03-05', 1)"));
        s.session().LOGIN_TYPE = type;
        FRMSLR &w = s.open();
        // The answer must be ready before the call, because the question is put while
        // Command4_Click is running.
        s.messages().answer(yes);
        // Called directly, since the button is not visible in the opened window.
        w.Command4_Click();
        if (type == QLatin1String("SADM")) {
            QCOMPARE(s.messages().questions, QStringList{"ARE YOU SURE TO CLEAR DATA"});
            // Both lists being equal means that the question was asked with No as its default, so
            // a careless Return does not clear the data.
            QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
            QVERIFY(s.messages().shown.isEmpty());
        } else {
            QVERIFY(s.messages().questions.isEmpty());
            QCOMPARE(s.messages().shown, QStringList{"YOU ARE NOT AUTHORISED"});
        }
        // Read through a connection of its own.
        Database other(s.db().location(), QStringLiteral("other"));
        for (const char *table : {"SALES", "DSALE", "RECEIVE"})
            QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), left);
        // Kept as deleted, its saved report staying.
        QCOMPARE(other.scalar("SELECT COUNT(DISTINCT BILL_NO) FROM DELETED_BILLS").toInt(), 1 - left);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// below, after the class.
PATHLAB_TEST(FrmslrTest)
#include "frmslr_test.moc"

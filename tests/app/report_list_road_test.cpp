/*
 * Follows one patient through the windows of the program, from a saved bill to a saved report,
 * then to the report list and back to the main screen. The order matters: the test definition
 * comes before the bill, the bill before the report, and both records before the searches that
 * expect them. The windows share one session and one window directory, through which the test
 * finds the window that a click or key has opened. The helpers at the top make the bill, save the
 * report and read the list's lines as text.
 */
#include "app/frmi.h"
#include "app/frmut.h"
#include "app/window_registry.h"
#include "billing/bill/bill_save.h"
#include "common/dates.h"
#include "data/users.h"
#include "reports/results/frmrp.h"
#include "reports/list/frmrpl.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "test_definitions.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Today's bill 1, reference 1, of MEERA NAIR (mobile 9830012345) for CBC, saved by `user`.
void billBloodCount(Database &db, const QString &user)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = h.reference = QStringLiteral("1");
    h.billDate = h.medicalDate = QDate::currentDate();
    h.name = QStringLiteral("MEERA NAIR");
    h.mobile = QStringLiteral("9830012345");
    h.age = QStringLiteral("41");
    h.ageSex = QStringLiteral("Yrs./F");
    h.total = h.net = h.paid = QStringLiteral("300");
    bill_lines::Line line;
    const QStringList cells{"CBC", "1", "300", "300", "101", " ", "Single", "1"};
    // The line's cells are counted from 1 and the list from 0: "CBC" at 0 goes to cell 1, and the
    // last "1", at 7, goes to cell 8. Cell 0 keeps its default.
    for (int c = 1; c <= cells.size(); ++c)
        line[size_t(c)] = cells.at(c - 1);
    bill.lines << line;
    // The bill is filled up with empty lines to the fixed number of lines that a bill has.
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    // A refused save would leave nothing for the later steps to find, so it fails here. The time
    // given, 9:30, is the one the list must later show as 09:30:00.
    QVERIFY(!bill_save::save(db, bill, {user, "ADM", QTime(9, 30)}, {}).refusal);
}

void activate(QWidget *window)
{
    // Keyboard focus belongs to the active window, so the focus checks that follow need this one
    // to be active first.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window, generous_waits::Milliseconds));
}

// The report window from the main screen: today's bill picked from the day
// list and loaded, a haemoglobin of 14 typed, and PRINT saving the report.
void saveReport(FRMI &screen, TestContext &t)
{
    QTest::mouseClick(screen.Command2, Qt::LeftButton);
    auto *report = qobject_cast<FRMRP *>(t.windows.existing("FRMRP"));
    QVERIFY(report);
    activate(report->window());
    QTRY_VERIFY(report->TXTRDT->hasFocus());
    QTest::keyClick(report->TXTRDT, Qt::Key_Return);
    QTRY_VERIFY(report->MF2->hasFocus());
    QTest::keyClick(report->MF2, Qt::Key_Return);
    QTRY_VERIFY(report->TXTREF->hasFocus());
    // Each Enter moves the work on one step, and the wait after it makes sure that the next key
    // goes to the widget meant to take it.
    QTest::keyClick(report->TXTREF, Qt::Key_Return);
    QTRY_VERIFY(report->MF3->hasFocus());
    report->resultGrid().editor().setCurrentCell(3, 3);
    // The first digit is typed at the grid, which moves the focus to the box TEXT2; the second is
    // typed there. Together they make the value 14 that Enter puts in the cell.
    QTest::keyClicks(report->MF3, "1");
    QTRY_VERIFY(report->TEXT2->hasFocus());
    QTest::keyClicks(report->TEXT2, "4");
    QTest::keyClick(report->TEXT2, Qt::Key_Return);
    QTest::keyClick(report->MF3, Qt::Key_F10);
    QTRY_VERIFY(report->Command1->hasFocus());
    QTest::keyClick(report->Command1, Qt::Key_P);
    QTRY_VERIFY(report->Frame1->isVisible());
    // Looks the row up by the typed value, so one query proves both that 14 was stored under
    // reference 1 and that it was stored under the session's user.
    QCOMPARE(t.main().scalar("SELECT USER_NAME FROM PER_DT WHERE REF_NO = 1 AND TEST_V = '14'").toString(),
             QStringLiteral("ASHOK"));
    QTest::mouseClick(report->Command4, Qt::LeftButton);
    QTRY_VERIFY(!report->isVisible());
}

void searchIn(QLineEdit *box, const QString &text)
{
    typing::typeOver(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QString line(FRMRPL &list, int row, int from, int to)
{
    // Both end columns are included: columns 1 to 4 of a report line give the reference, date,
    // name and test joined by bars.
    QStringList cells;
    for (int column = from; column <= to; ++column)
        cells << list.grid().text(row, column);
    return cells.join(QLatin1Char('|'));
}

} // namespace

// A new user bills a patient, saves her laboratory report, finds her in the
// report list by each of its boxes and opens the report from a line; leaving
// the report leaves the list and the utilities too.
class ReportListRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aPatientFoundAndHerReportOpened_data() { PATHLAB_ENGINE_ROWS() }
    void aPatientFoundAndHerReportOpened()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        users::create(t.program(), "ASHOK", "Ashok's pass", "ADM");
        // No login window is used here, so the session is filled in by hand, with the user just
        // created.
        t.session.LOGIN_USER = t.session.ADM_USER = QStringLiteral("ASHOK");
        t.session.LOGIN_TYPE = t.session.ADM_TYPE = QStringLiteral("ADM");
        t.session.SESSION_START = -1;
        // The code 101 is the one that the bill's line carries for CBC.
        defineTest(t.main(), "CBC", "101", "HAEMATOLOGY", {{"HAEMOGLOBIN", "", "13-17", "g/dl"}, {"TLC", "", "4000-11000", "/cumm"}});
        billBloodCount(t.main(), "ASHOK");
        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        saveReport(*screen, t);

        // The list from the utilities list, as this user may open it.
        activate(screen);
        QTest::mouseClick(screen->CMDUT, Qt::LeftButton);
        auto *menu = qobject_cast<FRMUT *>(t.windows.existing("FRMUT"));
        QVERIFY(menu && menu->isVisible());
        // The text must match the list's entry exactly; first() needs at least one match.
        menu->List1->setCurrentItem(menu->List1->findItems("3-USER CHECK LIST", Qt::MatchExactly).first());
        QTest::keyClick(menu->List1, Qt::Key_Return);
        auto *list = qobject_cast<FRMRPL *>(t.windows.existing("FRMRPL"));
        QVERIFY(list && list->isVisible());
        activate(list->window());
        QVERIFY(!list->Command2->isVisible());

        const QString today = dates::toDisplay(QDate::currentDate());
        // The eight columns of the bill line in one string, with the bill's 300, the user and the
        // time of saving among them.
        const QString billLine = "1|" + today + "|MEERA NAIR|CBC|300|ASHOK|09:30:00|1";
        searchIn(list->TXTREF, "1");
        // A search result has a heading in row 1 with the bill below it, and a second heading in
        // row 3 with the report below that.
        QCOMPARE(line(*list, 1, 3, 3), QStringLiteral("BILL DETAILS"));
        QCOMPARE(line(*list, 2, 1, 8), billLine);
        QCOMPARE(line(*list, 3, 3, 3), QStringLiteral("REPORT DETAILS"));
        QCOMPARE(line(*list, 4, 1, 4), "1|" + today + "|MEERA NAIR|CBC");
        QCOMPARE(line(*list, 4, 6, 6), QStringLiteral("ASHOK"));
        searchIn(list->txtkot, "1");
        QCOMPARE(line(*list, 2, 1, 8), billLine);
        QCOMPARE(line(*list, 4, 1, 4), "1|" + today + "|MEERA NAIR|CBC");
        searchIn(list->TXTN, "MEERA NAIR");
        QCOMPARE(line(*list, 4, 1, 4), "1|" + today + "|MEERA NAIR|CBC");
        searchIn(list->txtmob, "9830012345");
        QCOMPARE(line(*list, 2, 1, 8), billLine);
        // A search by mobile number ends after the bill line: row 2 is the last one filled, with
        // no report part in rows 3 and 4.
        QCOMPARE(list->grid().lastFilledLine(), 2);
        QVERIFY(t.messages.shown.isEmpty());

        // Enter on the bill line's reference opens her report.
        list->MF3->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->MF3->hasFocus());
        // Row 2 is the bill line and column 1 its reference, the cell on which Enter opens the
        // report.
        list->grid().setCurrentCell(2, 1);
        QTest::keyClick(list->MF3, Qt::Key_Return);
        auto *report = qobject_cast<FRMRP *>(t.windows.existing("FRMRP"));
        QVERIFY(report->isVisible());
        QCOMPARE(report->TXTREF->text(), QStringLiteral("1"));
        QCOMPARE(t.session.PICK_TEXT, QStringLiteral("CBC"));
        // The flag is set while the report has been opened from the list, and must be cleared
        // again once the report is left.
        QVERIFY(t.session.FROM_REPORT_LIST);

        activate(report->window());
        QTest::mouseClick(report->Command4, Qt::LeftButton);
        QTRY_VERIFY(!report->isVisible());
        // The list may be either deleted or just hidden at this point, and both are accepted.
        QVERIFY(!t.windows.existing("FRMRPL") || !t.windows.existing("FRMRPL")->isVisible());
        QVERIFY(!menu->isVisible());
        QVERIFY(!t.session.FROM_REPORT_LIST);
        QVERIFY(screen->isVisible());

        // The main screen's search button opens the list too; its QUIT goes to the utilities list.
        activate(screen);
        QTest::mouseClick(screen->Command6, Qt::LeftButton);
        list = qobject_cast<FRMRPL *>(t.windows.existing("FRMRPL"));
        QVERIFY(list && list->isVisible());
        // Opened again, the list starts empty, with no lines left from the last search.
        QCOMPARE(list->grid().lastFilledLine(), 0);
        QTest::mouseClick(list->Command1, Qt::LeftButton);
        QVERIFY(!t.windows.existing("FRMRPL"));
        QVERIFY(menu->isVisible());

        // The windows still alive are deleted while the context they were made with exists. A name
        // with no window gives null, and deleting null does nothing.
        for (const char *name : {"FRMRP", "FRMUT", "FRMI"})
            delete t.windows.existing(QString::fromLatin1(name));
    }
};

PATHLAB_TEST(ReportListRoadTest)
#include "report_list_road_test.moc"

/*
 * Puts bills into the test database and works the program's windows with clicks and key presses.
 * Windows are found by name in the registry of the test context, so startDesk has to register them
 * before openReportWindow can show the main screen. The report window it returns is what
 * pressPrint and printTheReport work on, waiting for focus or visibility between steps.
 */
#include "report_window_steps.h"

#include "app/frmi.h"
#include "app/window_registry.h"
#include "output/layouts/layout_render.h"
#include "reports/results/frmrp.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "test_definitions.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

void storeTodays(Database &db, const TodaysBill &b)
{
    bill_save::Bill bill = todaysBill(b.number, b.name, QStringLiteral("Dr. ROY"));
    bill_save::Header &h = bill.header;
    h.title = b.title;
    h.age = b.age;
    h.ageSex = b.ageSex;
    h.shortNames = b.shortNames;
    h.total = h.net = b.total;
    h.paid = b.paid;
    h.due = b.due;
    for (const QStringList &cells : b.tests) {
        bill_lines::Line line;
        // The list counts from 0 and the line from 1: the eight cells of the CBC row fill line[1]
        // to line[8].
        for (int c = 1; c <= cells.size(); ++c)
            line[size_t(c)] = cells.at(c - 1);
        // The last cell is the line number, so a row may not be empty.
        line[bill_lines::DLine] = cells.last();
        line[bill_lines::GroupCode] = QStringLiteral("1");
        bill.lines << line;
    }
    storeBill(db, bill, QStringLiteral("ADMIN"), b.time);
}

void storeTodaysCbc(Database &db)
{
    defineTest(db, "CBC", "101", "HAEMATOLOGY",
               {{"HAEMOGLOBIN", "", "12-16", "g/dl"}, {"TOTAL COUNT", "", "4000-11000", "/cumm"}});
    storeTodays(db, {"1", "MEERA NAIR", "Mrs. ", "41", "Yrs./F", "CBC,", {{"CBC", "1", "300", "300", "101", " ", "Single", "1"}},
                     "300", "300", "0", QTime(9, 30)});
}

void startDesk(TestContext &t, const QString &loginType)
{
    registerWindows(t.windows);
    t.session.SESSION_START = -1;
    t.session.LOGIN_TYPE = loginType;
}

FRMRP *openReportWindow(TestContext &t)
{
    auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
    if (!screen || !activated(screen))
        return nullptr;
    QTest::mouseClick(screen->Command2, Qt::LeftButton);
    auto *report = qobject_cast<FRMRP *>(t.windows.existing("FRMRP"));
    // The click must already have created the window; its focus may come later, so that is waited
    // for.
    if (!report || !activated(report->window()) || !QTest::qWaitFor([report] { return report->TXTRDT->hasFocus(); }))
        return nullptr;
    return report;
}

// A failed check returns from here alone; the caller runs on to its own next check.
void pressPrint(FRMRP *report)
{
    QVERIFY(activated(report->window()));
    report->MF3->setFocus();
    QTest::keyClick(report->MF3, Qt::Key_F10);
    QTRY_VERIFY(report->Command1->hasFocus());
    QTest::keyClick(report->Command1, Qt::Key_P);
}

void printTheReport(TestContext &t, FRMRP *report, RenderedReport &printed)
{
    pressPrint(report);
    QTRY_VERIFY(report->Frame1->isVisible());
    QTRY_VERIFY(report->RLIST->hasFocus());
    // NoUpdate moves to the first row without selecting it, so Space is pressed only if that row
    // is not selected already.
    report->RLIST->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    if (!report->RLIST->item(0)->isSelected())
        QTest::keyClick(report->RLIST, Qt::Key_Space);
    QTest::keyClick(report->RLIST, Qt::Key_Tab);
    QTRY_VERIFY(report->CMDOK->hasFocus());
    // Counted before OK, so that a report printed earlier is not taken for this one.
    const size_t before = t.printers.printed.size();
    QTest::keyClick(report->CMDOK, Qt::Key_Return);
    QTRY_COMPARE(t.printers.printed.size(), before + 1);
    printed = t.printers.printed.back().report;
}

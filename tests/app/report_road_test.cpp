#include "app/frmi.h"
#include "app/window_registry.h"
#include "billing/bill_save.h"
#include "common/dates.h"
#include "reports/frmrp.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Today's bill 1, reference 1, for CBC and ESR as the billing window stores them.
void billTwoTests(Database &db)
{
    bill_save::Bill bill = todaysBill(QStringLiteral("1"), QStringLiteral("MEERA NAIR"), QStringLiteral("Dr. ROY"));
    bill_save::Header &h = bill.header;
    h.title = QStringLiteral("Mrs. ");
    h.age = QStringLiteral("41");
    h.ageSex = QStringLiteral("Yrs./F");
    h.shortNames = QStringLiteral("CBC,ESR,");
    h.total = h.net = QStringLiteral("400");
    h.paid = QStringLiteral("300");
    h.due = QStringLiteral("100");
    const QList<QStringList> tests{{"CBC", "1", "300", "300", "101", " ", "Single", "1"},
                                   {"ESR", "1", "100", "100", "102", " ", "Single", "2"}};
    for (const QStringList &cells : tests) {
        bill_lines::Line line;
        for (int c = 1; c <= cells.size(); ++c)
            line[size_t(c)] = cells.at(c - 1);
        line[bill_lines::DLine] = cells.at(7);
        line[bill_lines::GroupCode] = QStringLiteral("1");
        bill.lines << line;
    }
    storeBill(db, bill, QStringLiteral("ADMIN"), QTime(9, 30));
}

} // namespace

// A patient billed for two tests has the report of both loaded from the day list.
class ReportRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aBilledPatientsReportFromTheMainScreen_data() { PATHLAB_ENGINE_ROWS() }
    void aBilledPatientsReportFromTheMainScreen()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        t.session.SESSION_START = -1;
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        defineTest(t.main(), "CBC", "101", "HAEMATOLOGY", {{"HAEMOGLOBIN", "", "13-17", "g/dl"}, {"TLC", "", "4000-11000", "/cumm"}});
        defineTest(t.main(), "ESR", "102", "HAEMATOLOGY", {{"ESR", "10", "0-20", "mm/hr"}});
        billTwoTests(t.main());

        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        auto *report = qobject_cast<FRMRP *>(t.windows.existing("FRMRP"));
        QVERIFY(report);
        QApplication::setActiveWindow(report->window());
        QVERIFY(QTest::qWaitForWindowActive(report->window()));
        QTRY_VERIFY(report->TXTRDT->hasFocus());
        QCOMPARE(report->TXTRDT->text(), dates::toDisplay(QDate::currentDate()));

        // Today's bills are listed; Enter goes to the list, Enter picks the bill, Enter loads it.
        loadFirstBillOfTheDay(report, QStringLiteral("MEERA NAIR"));

        QCOMPARE(report->txtname->text(), QStringLiteral("MEERA NAIR"));
        QCOMPARE(report->txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(report->TXTDR->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(report->txtdue->text(), QStringLiteral("100"));
        ResultGrid &grid = report->resultGrid();
        auto cells = [&grid](int row) {
            return QStringList{grid.text(row, 1), grid.text(row, 3), grid.text(row, 4), grid.text(row, 6)};
        };
        QCOMPARE(grid.text(1, 1), QStringLiteral("HAEMATOLOGY"));
        QCOMPARE(cells(3), (QStringList{"HAEMOGLOBIN", " ", "13-17", "g/dl"}));
        QCOMPARE(cells(4), (QStringList{"TLC", " ", "4000-11000", "/cumm"}));
        QCOMPARE(grid.text(7, 1), QStringLiteral(" ")); // the same heading is not repeated
        QCOMPARE(cells(9), (QStringList{"ESR", "10", "0-20", "mm/hr"}));
        QCOMPARE(grid.text(12, 1), QStringLiteral("END"));
        QCOMPARE(grid.editor().currentRow(), 1);
        QCOMPARE(grid.editor().currentColumn(), 3);

        // QUIT goes back to the main screen.
        QTest::mouseClick(report->Command4, Qt::LeftButton);
        QVERIFY(!report->isVisible());
        QVERIFY(screen->isVisible());
        // The windows go with this test's context.
        delete report->window();
        delete screen;
    }
};

PATHLAB_TEST(ReportRoadTest)
#include "report_road_test.moc"

#include "app/frmi.h"
#include "output/layouts/layout_render.h"
#include "ui/form_base.h"
#include "app/window_registry.h"
#include "billing/bill/bill_save.h"
#include "billing/bill/shown_bill.h"
#include "billing/window/frmbill.h"
#include "common/dates.h"
#include "reports/results/frmrp.h"
#include "report_window_steps.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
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

// Today's bill 1, reference 1, for CBC and ESR.
void billTwoTests(Database &db)
{
    storeTodays(db, {"1", "MEERA NAIR", "Mrs. ", "41", "Yrs./F", "CBC,ESR,",
                     {{"CBC", "1", "300", "300", "101", " ", "Single", "1"},
                      {"ESR", "1", "100", "100", "102", " ", "Single", "2"}},
                     "400", "300", "100", QTime(9, 30)});
}

// Today's bill 2, reference 2, for the test BIOCHEM, whose report prints on
// the biochemistry layout.
void billBiochemistry(Database &db)
{
    storeTodays(db, {"2", "RAVI DAS", "Mr. ", "52", "Yrs./M", "BIOCHEM,",
                     {{"BIOCHEM", "1", "200", "200", "103", " ", "Single", "1"}}, "200", "200", "0", QTime(10, 0)});
}

// Every text a report printed, page by page.
QStringList textsOf(const RenderedReport &report)
{
    QStringList texts;
    for (const RenderedPage &page : report.pages)
        for (const PlacedItem &item : page.items)
            texts << item.text;
    return texts;
}

// The bill edit window (the billing window's edit mode) on bill 1, loaded by its reference.
void loadInBillEdit(FRMBILL &bill)
{
    QVERIFY(activated(bill.window()));
    bill.TXTREF->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(bill.TXTREF->hasFocus());
    bill.TXTREF->setText(QStringLiteral("1"));
    QTest::keyClick(bill.TXTREF, Qt::Key_Return);
    QTRY_COMPARE(bill.txtkot->text(), QStringLiteral("1"));
}

// In the report window: the reference of the bill on screen entered again.
void enterTheReferenceAgain(FRMRP *report)
{
    QVERIFY(activated(report->window()));
    report->TXTREF->setFocus();
    QTRY_VERIFY(report->TXTREF->hasFocus());
    QTest::keyClick(report->TXTREF, Qt::Key_Return);
    QTRY_VERIFY(report->MF3->hasFocus());
}

// Where each placed item of a report stands, page by page.
QStringList placesOf(const RenderedReport &report)
{
    QStringList places;
    for (size_t p = 0; p < report.pages.size(); ++p)
        for (const PlacedItem &item : report.pages[p].items)
            places << QStringLiteral("%1 %2 %3,%4 %5x%6")
                          .arg(p)
                          .arg(item.name)
                          .arg(item.rect.left())
                          .arg(item.rect.top())
                          .arg(item.rect.width())
                          .arg(item.rect.height());
    return places;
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
        startDesk(t, QStringLiteral("SADM"));
        defineTest(t.main(), "CBC", "101", "HAEMATOLOGY", {{"HAEMOGLOBIN", "", "13-17", "g/dl"}, {"TLC", "", "4000-11000", "/cumm"}});
        defineTest(t.main(), "ESR", "102", "HAEMATOLOGY", {{"ESR", "10", "0-20", "mm/hr"}});
        billTwoTests(t.main());

        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        auto *report = qobject_cast<FRMRP *>(t.windows.existing("FRMRP"));
        QVERIFY(report);
        QApplication::setActiveWindow(report->window());
        QVERIFY(QTest::qWaitForWindowActive(report->window(), generous_waits::Milliseconds));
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

    // A result typed on the report window and not saved, over one saved
    // earlier; on the same desk the bill edit corrects the patient's name
    // (ASHA D'SOUZA to ASHA DSOUZA) and PRINTs, later the age alone. Each
    // time PRINT on the report refuses the bill as it was loaded; the
    // reference entered again takes the bill up as it now stands and keeps
    // the result typed; the report then prints the corrected name and age.
    void aReportKeepsItsResultWhileItsBillIsCorrected_data() { PATHLAB_ENGINE_ROWS() }
    void aReportKeepsItsResultWhileItsBillIsCorrected()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        startDesk(t, QStringLiteral("SADM"));
        t.session.LOGIN_USER = QStringLiteral("ADMIN");
        for (Database *db : {&t.main(), &t.program()})
            db->exec(QStringLiteral("UPDATE RPTSS SET d_kot_printer = 'DESK PRINTER', D_PRINT_MOD = 'D', D_FT_SZ = 10, "
                                    "D_DUE_RPT = 1, D_EDFM = 1"));
        t.settings.D_EDFM = 1;
        defineTest(t.main(), "CBC", "101", "HAEMATOLOGY", {{"HAEMOGLOBIN", "", "13-17", "g/dl"}, {"TLC", "", "4000-11000", "/cumm"}});
        defineTest(t.main(), "ESR", "102", "HAEMATOLOGY", {{"ESR", "10", "0-20", "mm/hr"}});
        storeTodays(t.main(), {"1", "ASHA D'SOUZA", "Mrs. ", "34", "Yrs./F", "CBC,ESR,",
                               {{"CBC", "1", "300", "300", "101", " ", "Single", "1"},
                                {"ESR", "1", "100", "100", "102", " ", "Single", "2"}},
                               "400", "400", "0", QTime(9, 30)});
        const QString saved = QStringLiteral("SELECT P_NAME || '|' || age || '|' || TEST_V FROM PER_DT "
                                             "WHERE REF_NO = 1 AND TS_CODE = '101' AND T_CODE = 1");

        FRMRP *report = openReportWindow(t);
        QVERIFY(report);
        loadFirstBillOfTheDay(report, QStringLiteral("ASHA D'SOUZA"));
        ResultGrid &grid = report->resultGrid();
        auto typeHaemoglobin = [&](const QString &value) {
            report->MF3->setFocus();
            grid.editor().setCurrentCell(3, 3);
            QTest::keyClicks(report->MF3, value.left(1));
            QTRY_VERIFY(report->TEXT2->hasFocus());
            QTest::keyClicks(report->TEXT2, value.mid(1));
            QTest::keyClick(report->TEXT2, Qt::Key_Return);
        };
        typeHaemoglobin(QStringLiteral("12"));
        RenderedReport printed;
        printTheReport(t, report, printed);
        QCOMPARE(t.main().scalar(saved).toString(), QStringLiteral("ASHA D'SOUZA|34|12"));
        typeHaemoglobin(QStringLiteral("16")); // not saved

        // The bill edit corrects the name and prints the bill.
        auto *bill = qobject_cast<FRMBILL *>(openFromUtilities(t, "  BILL EDIT/MODIFY", "FRMBILLed"));
        QVERIFY(bill);
        loadInBillEdit(*bill);
        typeOver(bill->txtname, QStringLiteral("ASHA DSOUZA"));
        QTest::mouseClick(bill->Command3, Qt::LeftButton);
        QCOMPARE(t.main().scalar("SELECT MIN(WT_NAME) FROM SALES WHERE BILL_NO = 1").toString(), QStringLiteral("ASHA DSOUZA"));

        const qsizetype told = t.messages.shown.size();
        pressPrint(report);
        QCOMPARE(t.messages.shown.mid(told), QStringList{shown_bill::changedMessage()});
        enterTheReferenceAgain(report);
        QCOMPARE(report->txtname->text(), QStringLiteral("ASHA DSOUZA"));
        QCOMPARE(grid.text(3, 3), QStringLiteral("16"));

        // Then the age alone.
        loadInBillEdit(*bill);
        typeOver(bill->txtage, QStringLiteral("35"));
        QTest::mouseClick(bill->Command3, Qt::LeftButton);
        QCOMPARE(t.main().scalar("SELECT MIN(AGE) FROM SALES WHERE BILL_NO = 1").toString(), QStringLiteral("35"));

        pressPrint(report);
        QCOMPARE(t.messages.shown.mid(told), (QStringList(2, shown_bill::changedMessage())));
        enterTheReferenceAgain(report);
        QCOMPARE(report->txtage->text(), QStringLiteral("35"));
        QCOMPARE(report->txtname->text(), QStringLiteral("ASHA DSOUZA"));
        QCOMPARE(grid.text(3, 3), QStringLiteral("16"));
        QCOMPARE(t.messages.questions.filter(QStringLiteral("RESULTS")), QStringList());

        printTheReport(t, report, printed);
        QCOMPARE(t.messages.shown.size(), told + 2);
        QCOMPARE(t.main().scalar(saved).toString(), QStringLiteral("ASHA DSOUZA|35|16"));
        const QStringList texts = textsOf(printed);
        QVERIFY2(texts.filter(QStringLiteral("ASHA DSOUZA")).size() > 0, qPrintable(texts.join('|')));
        QVERIFY2(texts.filter(QStringLiteral("35 Yrs./F")).size() > 0, qPrintable(texts.join('|')));
        QCOMPARE(texts.filter(QStringLiteral("D'SOUZA")), QStringList());
        QVERIFY(texts.contains(QStringLiteral("16 g/dl")));
        for (const char *name : {"FRMRP", "FRMBILLed", "FRMUT", "FRMI"})
            delete t.windows.existing(QString::fromLatin1(name));
    }

    // A report window left open on its bill while the configuration window
    // is opened from the utilities list (which hands the entry's name on in
    // PICK_TEXT) prints and saves the report of its own test again: the same
    // layout, page for page, and the results saved under its test's name.
    void aReportLeftOpenKeepsItsTestAcrossTheConfigurationWindow_data() { PATHLAB_ENGINE_ROWS() }
    void aReportLeftOpenKeepsItsTestAcrossTheConfigurationWindow()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        startDesk(t, QStringLiteral("SUADM"));
        t.main().exec(QStringLiteral("UPDATE RPTSS SET d_kot_printer = 'DESK PRINTER', D_PRINT_MOD = 'D', D_FT_SZ = 10, "
                                     "D_DUE_RPT = 1, D_CNFG_SHOW = 1"));
        defineTest(t.main(), "BIOCHEM", "103", "BIOCHEMISTRY", {{"GLUCOSE", "90", "70-110", "mg/dl"}});
        billBiochemistry(t.main());

        FRMRP *report = openReportWindow(t);
        QVERIFY(report);
        loadFirstBillOfTheDay(report, QStringLiteral("RAVI DAS"));
        RenderedReport first;
        printTheReport(t, report, first);
        QCOMPARE(t.session.PICK_TEXT, QStringLiteral("BIOCHEM"));

        FormBase *configuration = openFromUtilities(t, QStringLiteral("5-CONFIGURATION"), QStringLiteral("FRM_CONFO"));
        QVERIFY(configuration);
        QCOMPARE(t.session.PICK_TEXT, QStringLiteral("CONFIGURATION"));
        t.messages.answer(true);
        QTest::keyClick(configuration->findChild<QLineEdit *>(QStringLiteral("TXT_TP_M")), Qt::Key_Escape);
        QVERIFY(!configuration->isVisible());
        QVERIFY(report->isVisible());

        RenderedReport second;
        printTheReport(t, report, second);
        QCOMPARE(second.pages.size(), first.pages.size());
        QCOMPARE(placesOf(second), placesOf(first));
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM PER_DT WHERE PAD <> 'BIOCHEM'").toInt(), 0);
        QVERIFY(t.main().scalar("SELECT COUNT(*) FROM PER_DT").toInt() > 0);
        for (const char *name : {"FRMRP", "FRM_CONFO", "FRMUT", "FRMI"})
            delete t.windows.existing(QString::fromLatin1(name));
    }
};

PATHLAB_TEST(ReportRoadTest)
#include "report_road_test.moc"

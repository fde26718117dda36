#include "billing/window/frmbill.h"
#include "data/settings.h"
#include "reports/saved/report_days.h"
#include "report_window_drivers.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"

using namespace report_window_drivers;

namespace {

// ASHA SEN's bill 1 and RAVI KUMAR's bill 2, both under reference 1:
// references start again each day.
const QDate AshasDay(2026, 3, 5);
const QDate RavisDay = AshasDay.addDays(1);

// Clicks a date box and types `day` over it from its start.
void typeDay(QLineEdit *box, const QDate &day)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, digitsOf(day));
}

// ASHA's bill (her day typed, then reference 1) opened again, its date
// corrected to `day` and PRINT pressed: the bill stored again in its place.
// With the same reference, in the edit mode of the utilities' BILL
// EDIT/MODIFY; with another `reference` typed over its own, in the bill edit
// window (the edit mode's reference names the bill to load).
void moveTheBill(TestContext &t, const QDate &day, const QString &reference = QStringLiteral("1"))
{
    const bool reassigned = reference != QLatin1String("1");
    auto *bill = qobject_cast<FRMBILL *>(reassigned ? t.windows.show("FRMBILLE")
                                                    : openFromUtilities(t, "  BILL EDIT/MODIFY", "FRMBILLed"));
    QVERIFY(bill && activated(bill));
    if (bill->TXTREF->text().isEmpty()) // so that leaving the box finds a reference in it
        QTest::keyClicks(bill->TXTREF, QStringLiteral("1"));
    typeDay(bill->TXTRDT, AshasDay);
    QTest::mouseClick(bill->TXTREF, Qt::LeftButton);
    QTRY_VERIFY(bill->TXTREF->hasFocus());
    typing::typeOver(bill->TXTREF, QStringLiteral("1"));
    QTest::keyClick(bill->TXTREF, Qt::Key_Return);
    QTRY_COMPARE(bill->txtkot->text(), QStringLiteral("1"));
    QCOMPARE(bill->txtname->text(), QStringLiteral("ASHA SEN"));
    typeDay(bill->TXTRDT, day);
    if (reassigned) {
        QTest::mouseClick(bill->TXTREF, Qt::LeftButton);
        QTRY_VERIFY(bill->TXTREF->hasFocus());
        typing::typeOver(bill->TXTREF, reference);
    }
    QTest::mouseClick(bill->Command3, Qt::LeftButton); // PRINT
    QTRY_COMPARE(t.main().scalar("SELECT MIN(BILL_DT) FROM SALES WHERE BILL_NO = 1").toString(), dates::toIso(day));
    QCOMPARE(t.main().scalar("SELECT MIN(DREF) FROM SALES WHERE BILL_NO = 1").toString(), reference);
    bill->close();
}

// The roads by which a report's day or reference comes to differ from what
// the report window shows or once showed.
enum class Road {
    DateBoxMoved,          // another day's list looked at before the save
    ReportDayOfAnotherBill, // reported on the day the reference is another patient's
    DayBeforeTheBill,      // a day before the bill typed: refused, then the bill's day
    BillDateCorrected,     // the bill's date corrected in BILL EDIT after the save
    ReferenceReassigned,   // the bill edit moves the bill to the other bill's day, under a reference typed with it
};

} // namespace

// A saved report is its bill's: stored as the report of the bill on the
// window, whatever day its date box shows (the day printed), and found by
// the bill wherever BILL EDIT moves its date or reference since. Through
// each road, in the histopathology, general and laboratory windows: the
// report shows on reopening from the report list, an unchanged save stores
// it as it was (never the test's defaults), and the report of the other
// patient under the same reference is never shown or touched.
class ReportOfItsBillRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aReportStaysWithItsBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("road");
        const std::pair<const char *, Road> roads[]{{"date box moved to another day", Road::DateBoxMoved},
                                                    {"report day of another bill", Road::ReportDayOfAnotherBill},
                                                    {"a day before the bill", Road::DayBeforeTheBill},
                                                    {"bill date corrected", Road::BillDateCorrected},
                                                    {"reference reassigned", Road::ReferenceReassigned}};
        for (const QString &engine : test_databases::engines())
            for (const char *kind : {"histopathology", "general", "laboratory"})
                for (const auto &[name, road] : roads)
                    QTest::addRow("%s, %s, %s", qPrintable(engine), kind, name) << engine << kind << int(road);
    }
    void aReportStaysWithItsBill()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(int, road);
        TestContext t(engine);
        // References start again each day; the bill edit saves a bill again.
        startReportDesk(t, true);
        t.program().exec("UPDATE RPTSS SET D_EDFM = 1");
        t.settings.D_EDFM = 1;
        std::unique_ptr<ReportWindow> report = reportWindow(t, kind);
        defineTest(t.main(), report->test(), report->code(), report->test() + " REPORT", report->lines());
        storeOneTestBill(t.main(), "1", "1", AshasDay, "ASHA SEN", report->test(), report->code());
        storeOneTestBill(t.main(), "2", "1", RavisDay, "RAVI KUMAR", report->test(), report->code());
        const bool laboratory = kind == QLatin1String("laboratory");
        const QString hers = laboratory ? QStringLiteral("18") : QStringLiteral("INVASIVE DUCTAL CARCINOMA");
        const QString his = laboratory ? QStringLiteral("11") : QStringLiteral("REACTIVE NODE");

        // What the histopathology window says opening a bill with no report saved.
        const QStringList noneSaved = kind == QLatin1String("histopathology")
                                          ? QStringList{"NO REPORT IS SAVED FOR THIS REFERENCE NO"}
                                          : QStringList{};

        // RAVI's report, saved on his day.
        QVERIFY(report->open(2));
        QCOMPARE(t.messages.shown, noneSaved);
        t.messages.shown.clear();
        report->type(his);
        report->save();
        report->quit();
        const QStringList ravis = report->stored(2);
        QVERIFY(!ravis.isEmpty());
        QCOMPARE(t.messages.shown, QStringList());

        // ASHA's, by the road.
        QVERIFY(report->open(1));
        QCOMPARE(t.messages.shown, noneSaved);
        t.messages.shown.clear();
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        report->type(hers);
        QString reference = QStringLiteral("1");
        switch (Road(road)) {
        case Road::DateBoxMoved:
            report->enterDate(AshasDay.addDays(2));
            report->save();
            break;
        case Road::ReportDayOfAnotherBill:
            report->enterDate(RavisDay);
            report->save();
            break;
        case Road::DayBeforeTheBill:
            report->enterDate(AshasDay.addDays(-1));
            report->save();
            QCOMPARE(t.messages.shown, QStringList{report_days::NotTheBillsDay});
            t.messages.shown.clear();
            QCOMPARE(report->stored(1), QStringList());
            QCOMPARE(report->finding(), hers); // kept on the screen
            report->enterDate(AshasDay);
            report->save();
            break;
        case Road::BillDateCorrected:
        case Road::ReferenceReassigned:
            report->save();
            break;
        }
        QCOMPARE(t.messages.shown, QStringList());
        report->quit();
        const QStringList ashas = report->stored(1);
        QVERIFY2(ashas.join(QLatin1Char('/')).contains(hers), qPrintable(ashas.join(QLatin1Char('/'))));
        QCOMPARE(report->stored(2), ravis);
        if (Road(road) == Road::BillDateCorrected)
            moveTheBill(t, AshasDay.addDays(-1));
        if (Road(road) == Road::ReferenceReassigned) {
            reference = QStringLiteral("2");
            moveTheBill(t, RavisDay, reference);
        }
        QCOMPARE(t.messages.shown, QStringList());

        // Reopened from the report list (a laboratory report by its own
        // line), her report shows, and stays on the reference entered again;
        // saved again unchanged, it is stored as it was, under the bill's
        // reference now.
        QVERIFY(report->open(1, laboratory));
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        QCOMPARE(report->finding(), hers);
        report->enterTheReferenceAgain();
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        QCOMPARE(report->finding(), hers);
        report->save();
        QCOMPARE(t.messages.shown, QStringList());
        QCOMPARE(t.messages.questions, QStringList());
        report->quit();
        QCOMPARE(report->stored(1), ashas);
        QCOMPARE(report->references(1), QStringList{reference});

        // RAVI's report: never shown for her bill, never touched.
        QVERIFY(report->open(2));
        QCOMPARE(report->name(), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(report->finding(), his);
        report->quit();
        QCOMPARE(report->stored(2), ravis);
        QCOMPARE(t.messages.shown, QStringList());
    }
};

PATHLAB_TEST(ReportOfItsBillRoadTest)
#include "report_of_its_bill_road_test.moc"

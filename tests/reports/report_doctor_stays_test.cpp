#include "billing/window/frmbill.h"
#include "reports/report_desks.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <memory>

namespace {

using namespace report_desks;

const QString OwnDoctor = QStringLiteral("Dr. ROY");
const QString OtherDoctor = QStringLiteral("Dr. SEN");

void activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window, generous_waits::Milliseconds));
    QCoreApplication::processEvents();
}

// Another patient's bill 90 of today (reference 90), referred by Dr. SEN,
// loaded in a bill edit window of the same program; `saves`: its name
// corrected and the bill printed there too.
void billEditOnAnotherBill(ReportDesk &desk, std::unique_ptr<FRMBILL> &other, bool saves)
{
    report_fixture::addSales(desk.db(), {.bill = 90, .date = QDate::currentDate(), .reference = "90", .item = "ESR",
                                         .name = "RAVI DAS"});
    desk.db().exec("UPDATE SALES SET DR_NAME = ? WHERE BILL_NO = 90", {OtherDoctor});
    other = std::make_unique<FRMBILL>(desk.context(), FRMBILL::Mode::BillEdit);
    other->open();
    activate(other.get());
    other->TXTREF->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->TXTREF->hasFocus());
    QTest::keyClicks(other->TXTREF, QStringLiteral("90"));
    QTest::keyClick(other->TXTREF, Qt::Key_Return);
    QTRY_COMPARE(other->txtkot->text(), QStringLiteral("90"));
    QCOMPARE(other->TXTINV->text(), OtherDoctor);
    if (!saves)
        return;
    desk.messages().answer(false);
    other->txtname->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->txtname->hasFocus());
    QTest::keyClicks(other->txtname, QStringLiteral(" R"));
    QTest::mouseClick(other->Command3, Qt::LeftButton);
    QCOMPARE(desk.db().scalar("SELECT WT_NAME FROM SALES WHERE BILL_NO = 90").toString(),
             QStringLiteral("RAVI DAS R"));
}

// What happens elsewhere in the program while the report window shows its
// bill; a window opened for it stays open as `other`.
void meanwhile(ReportDesk &desk, const QString &what, std::unique_ptr<FRMBILL> &other)
{
    if (what == QLatin1String("the report list hands another patient over")) {
        const report_list_search::BillPatient patient{QStringLiteral("90"), QStringLiteral("Mr. "),
                                                      QStringLiteral("RAVI DAS"), QStringLiteral("40"),
                                                      QStringLiteral("Yrs./M"), OtherDoctor};
        report_windows::handOverLine(desk.context().session, patient.reference, patient.name,
                                     report_list_search::Bill{QDate::currentDate(), 90}, patient);
        return;
    }
    billEditOnAnotherBill(desk, other, what == QLatin1String("a bill edit window saves another bill"));
}

} // namespace

// A report keeps its own patient's referring doctor: what another window of
// the program loads, saves or hands over never reaches a report window's
// doctor box, what it stores or what it prints.
class ReportDoctorStaysTest : public QObject
{
    Q_OBJECT
private slots:
    // The report window shows bill 15 (or 20, or 40) of Dr. ROY with a result
    // typed, the focus in its doctor box; meanwhile another window loads or
    // saves another patient's bill of Dr. SEN, or the report list hands that
    // patient over. The report window comes back (activated, or its doctor
    // box clicked): the box shows Dr. ROY, and the save stores him.
    void theReportKeepsItsDoctor_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("clicked");
        for (const char *window : {"FRMRP", "FRMGN", "FRMHIST"})
            for (const QString &engine : test_databases::engines())
                for (const char *what : {"a bill edit window loads another bill", "a bill edit window saves another bill",
                                         "the report list hands another patient over"})
                    for (const bool clicked : {false, true})
                        QTest::addRow("%s, %s, %s, %s", window, qPrintable(engine), what,
                                      clicked ? "the doctor box clicked" : "the window activated")
                            << window << engine << QString::fromLatin1(what) << clicked;
    }
    void theReportKeepsItsDoctor()
    {
        QFETCH(QString, window);
        QFETCH(QString, engine);
        QFETCH(QString, what);
        QFETCH(bool, clicked);
        const std::unique_ptr<ReportDesk> desk = deskOf(window, engine);
        desk->openAndType();
        FormBase &report = desk->reportWindow();
        QLineEdit *doctor = desk->doctorBox();
        QCOMPARE(doctor->text(), OwnDoctor);
        doctor->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(doctor->hasFocus());

        std::unique_ptr<FRMBILL> other;
        meanwhile(*desk, what, other);
        activate(&report);
        if (clicked) {
            QTest::mouseClick(doctor, Qt::LeftButton);
            QTRY_VERIFY(doctor->hasFocus());
        }
        QCOMPARE(doctor->text(), OwnDoctor);

        desk->messages().shown.clear();
        desk->save();
        QTRY_COMPARE(desk->storedDoctor(), OwnDoctor);
    }
};

PATHLAB_TEST(ReportDoctorStaysTest)
#include "report_doctor_stays_test.moc"

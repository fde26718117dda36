#include "app/window_registry.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/rows.h"
#include "program_run.h"
#include "reports/results/frmrp.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Bill `number` of today, its reference the same, with the patient's title,
// age and sex and one CBC line.
void storePatientsBill(Database &db, const QString &number, const QString &name, const QString &title,
                       const QString &age, const QString &ageSex, const QString &doctor)
{
    bill_save::Bill bill = todaysBill(number, name, doctor);
    bill_save::Header &h = bill.header;
    h.title = title;
    h.age = age;
    h.ageSex = ageSex;
    h.total = h.net = h.paid = QStringLiteral("300");
    bill_lines::Line line;
    line[bill_lines::TestName] = QStringLiteral("CBC");
    line[bill_lines::Qty] = QStringLiteral("1");
    line[bill_lines::Rate] = line[bill_lines::Amount] = QStringLiteral("300");
    bill.lines << line;
    storeBill(db, bill);
}

// The patient's title, age and sex and the doctor, as a window's header shows them.
QStringList header(QLineEdit *title, QLineEdit *age, QLineEdit *ageSex, QLineEdit *doctor)
{
    return {title->text(), age->text(), ageSex->text(), doctor->text()};
}

// The bill edit window loads RAVI DAS's bill 2 of Dr. MOHAN meanwhile.
void anotherWindowLoadsAnotherPatient(TestContext &t)
{
    auto *other = qobject_cast<FRMBILL *>(t.windows.show(QStringLiteral("FRMBILLE")));
    QVERIFY(other && activated(other));
    typeOver(other->TXTREF, QStringLiteral("2"));
    QTest::keyClick(other->TXTREF, Qt::Key_Return);
    QTRY_COMPARE(other->txtname->text(), QStringLiteral("RAVI DAS"));
    QCOMPARE(other->TXTINV->text(), QStringLiteral("Dr. MOHAN"));
}

// Destroys the windows the directory made once the test is over, before
// the values and databases they work on go.
struct WindowsMade
{
    WindowDirectory &windows;
    ~WindowsMade() { windows.destroyWindows(); }
};

} // namespace

// REPORT in the billing window hands the laboratory report window the
// patient's title, age and sex with the doctor of the bill on the window as
// it leaves: a bill loaded in the edit mode, or a new bill typed (the quit
// question answered Yes), whatever another window loaded meanwhile.
class BillReportButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void theReportWindowTakesTheBillsPatientAndDoctor_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<bool>("meanwhile");
        for (const QString &engine : test_databases::engines())
            for (const char *bill : {"bill 1 loaded in the edit mode", "a new bill typed"})
                for (const bool meanwhile : {false, true})
                    QTest::addRow("%s, %s%s", qPrintable(engine), bill,
                                  meanwhile ? ", another patient's bill loaded elsewhere meanwhile" : "")
                        << engine << QString::fromLatin1(bill) << meanwhile;
    }
    void theReportWindowTakesTheBillsPatientAndDoctor()
    {
        QFETCH(QString, engine);
        QFETCH(QString, bill);
        QFETCH(bool, meanwhile);
        TestContext t(engine);
        registerWindows(t.windows);
        const WindowsMade made{t.windows};
        t.session.LOGIN_USER = t.session.ADM_USER = QStringLiteral("ADMIN");
        t.session.LOGIN_TYPE = t.session.ADM_TYPE = QStringLiteral("SADM");
        t.settings.D_EDFM = 1;
        priceCbcAndEsr(t.main());
        const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
        for (const char *doctor : {"ROY", "SEN", "MOHAN"})
            rows::insert(t.main(), "DNMK", QVariantList{doctor, "Dr."} + stamp + QVariantList{0.0});
        storePatientsBill(t.main(), "1", "ASHA RAO", "Mrs. ", "41", "Yrs./F", "Dr. ROY");
        storePatientsBill(t.main(), "2", "RAVI DAS", "Mr. ", "60", "Yrs./M", "Dr. MOHAN");

        const bool edit = bill.startsWith(QLatin1String("bill 1"));
        FRMBILL *b = nullptr;
        QStringList expected;
        if (edit) {
            b = qobject_cast<FRMBILL *>(openFromUtilities(t, "  BILL EDIT/MODIFY", "FRMBILLed"));
            QVERIFY(b);
            typeOver(b->TXTREF, QStringLiteral("1"));
            QTest::keyClick(b->TXTREF, Qt::Key_Return);
            QTRY_COMPARE(b->txtname->text(), QStringLiteral("ASHA RAO"));
            expected = QStringList{"Mrs. ", "41", "Yrs./F", "Dr. ROY"};
        } else {
            b = qobject_cast<FRMBILL *>(t.windows.show(QStringLiteral("FRMBILL")));
            QVERIFY(b && activated(b));
            typeAndEnter(b->txtname, QStringLiteral("SITA DEVI"));
            typeOver(b->txtage, QStringLiteral("29"));
            typeOver(b->TXTINV, QStringLiteral("sen"));
            QTest::keyClick(b->TXTINV, Qt::Key_Return);
            QTRY_COMPARE(b->TXTINV->text(), QStringLiteral("Dr. SEN"));
            expected = QStringList{b->txtmr->text(), "29", b->txtyfm->text(), "Dr. SEN"};
        }
        QCOMPARE(header(b->txtmr, b->txtage, b->txtyfm, b->TXTINV), expected);
        if (meanwhile) {
            anotherWindowLoadsAnotherPatient(t);
            QVERIFY(activated(b));
        }

        t.messages.answer(true); // a new bill typed: "DO WANT TO QUIT " answered Yes
        QTest::mouseClick(b->Command4, Qt::LeftButton);
        QCOMPARE(t.messages.questions, edit ? QStringList{} : QStringList{"DO WANT TO QUIT "});
        auto *report = qobject_cast<FRMRP *>(t.windows.existing(QStringLiteral("FRMRP")));
        QVERIFY(report && report->isVisible());
        QVERIFY(!b->isVisible());
        QCOMPARE(header(report->txtmr, report->txtage, report->txtyfm, report->TXTDR), expected);
    }
};

PATHLAB_TEST(BillReportButtonTest)
#include "bill_report_button_test.moc"

#include "admin/settings/frmclean.h"
#include "app/window_registry.h"
#include "billing/saved/frmdelrec.h"
#include "billing/window/frmbill.h"
#include "common/dates.h"
#include "data/database.h"
#include "reports/descriptive/frmhist.h"
#include "reports/general/frmgn.h"
#include "reports/list/frmrpl.h"
#include "reports/results/frmrp.h"
#include "program_run.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "test_definitions.h"
#include "ui/grid_cell_editor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// What the deleted patient's report says.
const QString Finding = QStringLiteral("INVASIVE DUCTAL CARCINOMA");
const QString Haemoglobin = QStringLiteral("16");

const QDate Today = QDate::currentDate();
const QDate Yesterday = Today.addDays(-1);

QString codeOf(const QString &test)
{
    return test == QLatin1String("CBC") ? QStringLiteral("101")
           : test == QLatin1String("HISTOPATH") ? QStringLiteral("40")
                                                : QStringLiteral("41");
}

// The report of RAVI KUMAR's bill 3 (reference 2, today) as its window saved it.
void saveTheDeletedPatientsReport(Database &db, const QString &test)
{
    const QString today = dates::toIso(Today);
    if (test == QLatin1String("HISTOPATH")) {
        const std::pair<int, QString> texts[]{{5, "MICROSCOPIC APPEARANCE & DIGONOSIS"}, {6, Finding}};
        for (const auto &[place, text] : texts)
            db.run("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, SPECI, INV, DOCTOR, TEST_V, S_CODE, TEST_NAME, AGE, "
                   "S_PART, REPORT_NO) VALUES (2, ?, 'RAVI KUMAR', 'BREAST', ' ', ' ', ?, ?, 'HISTOPATH', '34 Yrs./F', 1, 1)",
                   {today, text, place});
    } else if (test == QLatin1String("GENERAL")) {
        db.run("INSERT INTO PERG_DT (REF_NO, REC_DT, P_NAME, SPECI, INV, DR_NAME, TEST_V, S_CODE, PAD, DNMK_NAME, "
               "TEST_NAME, AGE, S_NAME, L_AGE, S_TYPE, S_PART, REPORT_NO) VALUES ('2', ?, 'RAVI KUMAR', 'BREAST', ' ', ' ', "
               "' ', 1, 'GENERAL', ' ', ?, '34', ' ', 'Yrs./F', 0, 1, 1)",
               {today, Finding});
    } else {
        db.run("INSERT INTO PER_DT (REF_NO, REC_DT, P_NAME, speci, DESCRIPTION, TEST_V, GRID_ROW, PAD, age, l_age, "
               "TS_CODE, T_CODE, BILL_NO) VALUES (2, ?, 'RAVI KUMAR', 'BLOOD', 'HAEMOGLOBIN', ?, 3, 'CBC', '34', "
               "'Yrs./F', '101', 1, 3)",
               {today, Haemoglobin});
    }
}

enum class Way { ReportList, DataClearing, Purge };

// Deletes today's bill 3 through the window of `way`: DELETE DATA in the
// report list, the data clearing of today's bills alone, or the purge of today.
void deleteTheBill(TestContext &t, Way way)
{
    t.messages.answer(true); // the one question each asks
    switch (way) {
    case Way::ReportList: {
        auto *list = qobject_cast<FRMRPL *>(t.windows.show("FRMRPL"));
        QVERIFY(activated(list));
        typing::typeOver(list->txtkot, "3");
        QTest::mouseClick(list->Command2, Qt::LeftButton);
        QCOMPARE(t.messages.shown, QStringList{"DATA DELETED SUCCESSFULLY"});
        QTest::mouseClick(list->Command1, Qt::LeftButton);
        break;
    }
    case Way::DataClearing: {
        auto *clearing = qobject_cast<FRMCLEAN *>(t.windows.show("FRMCLEAN"));
        QVERIFY(activated(clearing));
        clearing->Check2->click(); // "BILL", without "PREVIOUS REPORT"
        clearing->Option2->click(); // "DATE WISE", today to today
        QTest::mouseClick(clearing->Command2, Qt::LeftButton);
        QCOMPARE(t.messages.shown, QStringList{"DATA IS CLEANED"});
        clearing->close();
        break;
    }
    case Way::Purge: {
        auto *purge = qobject_cast<FRMDELREC *>(t.windows.show("FRMDELREC"));
        QVERIFY(activated(purge));
        QTest::mouseClick(purge->Command1, Qt::LeftButton); // today to today
        QCOMPARE(t.messages.shown, QStringList{"RECORDS DELETED SUCESSFULLY"});
        break;
    }
    }
    t.messages.shown.clear();
    QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 3").toInt(), 0);
}

// The report list line of the bill that `box` finds by `key`, opened with
// Enter: the patient's name and age and the finding the report window shows
// (the histopathology diagnosis, the general report's first line, the
// haemoglobin). The window is left again, and the list with it.
QStringList openTheLine(TestContext &t, const QString &box, const QString &key)
{
    auto *list = qobject_cast<FRMRPL *>(t.windows.show("FRMRPL"));
    if (!activated(list))
        return {"the report list is not active"};
    QLineEdit *search = list->findChild<QLineEdit *>(box);
    typing::typeOver(search, key);
    QTest::keyClick(search, Qt::Key_Return);
    list->MF3->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return list->MF3->hasFocus(); }, generous_waits::Milliseconds))
        return {"the list's lines have no focus"};
    list->grid().setCurrentCell(2, 1);
    const QString test = list->grid().text(2, 4);
    QTest::keyClick(list->MF3, Qt::Key_Return);
    QStringList shown;
    FormBase *window = nullptr;
    if (auto *w = qobject_cast<FRMHIST *>(t.windows.existing("FRMHIST")); w && test == "HISTOPATH") {
        shown = QStringList{w->txtname->text(), w->txtage->text(), w->Block3->toPlainText()};
        window = w;
    } else if (auto *w = qobject_cast<FRMGN *>(t.windows.existing("FRMGN")); w && test == "GENERAL") {
        shown = QStringList{w->txtname->text(), w->txtage->text(), w->resultGrid().text(1, 1)};
        window = w;
    } else if (auto *w = qobject_cast<FRMRP *>(t.windows.existing("FRMRP"))) {
        shown = QStringList{w->txtname->text(), w->txtage->text(), w->resultGrid().text(3, 3)};
        window = w;
    }
    if (!window || !window->isVisible())
        return {"no report window opened for " + test};
    activated(window);
    QTest::mouseClick(window->findChild<QPushButton *>("Command4"), Qt::LeftButton);
    return shown;
}

} // namespace

// A bill deleted through the report list, cleared with the day's bills
// while its reports stay, or purged, takes its report with it out of every
// other patient's reach: the patient billed before it under its reference
// opens without it; while a report of it stays, the next bill takes neither
// its number nor its reference (typed, it is refused); once its report went
// with it, nothing carries them and the numbering gives them again; either
// way the next bill opens clean.
class DeletedBillReportsRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aDeletedBillsReportReachesNoOtherPatient_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("clean"); // what the report shows of the test without a saved report
        QTest::addColumn<QStringList>("next"); // the next bill's number and reference
        const std::pair<const char *, Way> ways[]{
            {"report list", Way::ReportList}, {"data clearing", Way::DataClearing}, {"purge", Way::Purge}};
        const std::pair<const char *, const char *> tests[]{{"HISTOPATH", ""}, {"GENERAL", "FINDINGS"}, {"CBC", " "}};
        for (const QString &engine : test_databases::engines())
            for (const auto &[wayName, way] : ways)
                for (const auto &[test, clean] : tests) {
                    // The report list and the purge delete the laboratory results
                    // with the bill (the purge today's bill 2 as well); the
                    // descriptive reports stay, and so do all with the clearing
                    // of bills. Yesterday's bill keeps reference 2.
                    QStringList next{"4", "3"};
                    if (QLatin1String(test) == "CBC" && way == Way::ReportList)
                        next = {"3", "3"};
                    else if (QLatin1String(test) == "CBC" && way == Way::Purge)
                        next = {"2", "3"};
                    QTest::addRow("%s, %s, %s", qPrintable(engine), wayName, test)
                        << engine << int(way) << QString::fromLatin1(test) << QString::fromLatin1(clean) << next;
                }
    }
    void aDeletedBillsReportReachesNoOtherPatient()
    {
        QFETCH(QString, engine);
        QFETCH(int, way);
        QFETCH(QString, test);
        QFETCH(QString, clean);
        QFETCH(QStringList, next);
        TestContext t(engine);
        registerWindows(t.windows);
        t.settings.D_REF_DT = 1; // references start again each day
        t.session.LOGIN_USER = t.session.ADM_USER = QStringLiteral("ASHOK");
        t.session.LOGIN_TYPE = t.session.ADM_TYPE = QStringLiteral("SADM");
        t.session.SESSION_START = -1;
        defineTest(t.main(), test, codeOf(test), test == "CBC" ? "HAEMATOLOGY" : test + " REPORT",
                   {{test == "CBC" ? "HAEMOGLOBIN" : "FINDINGS", "", "", ""}, {"END", "", "", ""}});
        storeOneTestBill(t.main(), "1", "2", Yesterday, "SUNITA RAO", test, codeOf(test));
        storeOneTestBill(t.main(), "2", "1", Today, "ASHA RAO", test, codeOf(test));
        storeOneTestBill(t.main(), "3", "2", Today, "RAVI KUMAR", test, codeOf(test));
        saveTheDeletedPatientsReport(t.main(), test);

        deleteTheBill(t, Way(way));

        // Yesterday's patient of reference 2 opens without it.
        QCOMPARE(openTheLine(t, "TXTREF", "2"), (QStringList{"SUNITA RAO", test == "HISTOPATH" ? "34 Yrs./F" : "34", clean}));

        // The next bill: while a report keeps the deleted bill, neither number
        // 3 nor reference 2, which typed is refused.
        t.messages.shown.clear();
        auto *bill = qobject_cast<FRMBILL *>(t.windows.show("FRMBILL"));
        QVERIFY(activated(bill));
        QTRY_VERIFY(bill->TXTRDT->hasFocus());
        QCOMPARE((QStringList{bill->txtkot->text(), bill->TXTREF->text()}), next);
        if (next.first() == QLatin1String("4")) {
            typeOver(bill->TXTREF, "2");
            QTest::keyClick(bill->TXTREF, Qt::Key_Return);
            QTRY_COMPARE(t.messages.shown, QStringList{"REF NO ALREADY EXSIST PLEASE ENTER ANOTHER REF NO"});
            QTRY_VERIFY(bill->TXTREF->hasFocus());
        }
        typeOver(bill->TXTREF, next.last());
        QTest::keyClick(bill->TXTREF, Qt::Key_Return);
        typeAndEnter(bill->TXTSAMP, QString());
        typeAndEnter(bill->txtname, "MEERA NAIR");
        typeCell(*bill, 1, 1, test);
        QCOMPARE(bill->LBLTOT->text(), QStringLiteral("100.00"));
        typeOver(bill->txtpay, "100");
        QTest::keyClick(bill->txtpay, Qt::Key_Return);
        QTRY_VERIFY(bill->Command6->hasFocus());
        QTest::keyClick(bill->Command6, Qt::Key_Return); // saved; the bill not printed
        QCOMPARE(t.main().scalar("SELECT DREF FROM DSALE WHERE BILL_NO = ?", {next.first()}).toString(), next.last());
        bill->close();

        // It opens clean.
        const QStringList shown = openTheLine(t, "txtkot", next.first());
        QCOMPARE(shown.value(0), QStringLiteral("MEERA NAIR"));
        QVERIFY2(!shown.value(1).contains("34"), qPrintable(shown.join('|')));
        QCOMPARE(shown.value(2), clean);
        delete t.windows.existing("FRMBILL");
    }
};

PATHLAB_TEST(DeletedBillReportsRoadTest)
#include "deleted_bill_reports_road_test.moc"

#include "admin/backup/database_backup.h"
#include "admin/backup/frmrcp.h"
#include "app/window_registry.h"
#include "billing/bill/shown_bill.h"
#include "billing/dues/frmduecol.h"
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "program_run.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_registry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A desk on SQLite whose backup holds bill 1 (reference 1) of OTHER PATIENT,
// 100 of 300 paid; the data in use holds bill 1 of RAVI KUMAR, 200 of 800
// paid (due 600). A supervisor collects on RAVI KUMAR's bill in the dues
// window, and the super administrator may restore the backup.
struct RestoreDesk
{
    RestoreDesk()
    {
        registerWindows(t.windows);
        t.program().exec("UPDATE RPTSS SET D_BCP_SHOW = 1");
        t.settings.D_BCP_SHOW = 1;
        storeTodaysBill(t.main(), "MEERA", "1", "OTHER PATIENT", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "100");
        const QStringList written =
            database_backup::backup(*t.databases, {QDir(backups.path()).filePath(QStringLiteral("LABSTOR.db"))});
        source = written.value(0);
        t.main().exec("DELETE FROM SALES WHERE BILL_NO = 1");
        t.main().exec("DELETE FROM DSALE WHERE BILL_NO = 1");
        storeTodaysBill(t.main(), "MEERA", "1", "RAVI KUMAR", "Dr. ROY", {{"LIPID PROFILE", "800", "IN SIDE"}}, "200");
    }
    ~RestoreDesk()
    {
        for (const char *name : {"FRMDUECOL", "FRMRCP", "FRMUT", "FRMI"})
            if (FormBase *window = t.windows.existing(QString::fromLatin1(name))) {
                for (PreviewWindow *preview : window->findChildren<PreviewWindow *>())
                    preview->close();
                delete window;
            }
    }

    // The dues window, logged in as a supervisor: bill 1 found and 200 typed.
    FRMDUECOL *collectOnBill1()
    {
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        auto *dues = qobject_cast<FRMDUECOL *>(openFromUtilities(t, "  DUES COLLECTION", "FRMDUECOL"));
        if (!dues)
            return nullptr;
        typeAndEnter(dues->TXTREF, "1");
        if (dues->txtname->text() != QLatin1String("RAVI KUMAR"))
            return nullptr;
        typeAndEnter(dues->TXTRDT1, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        typeAndEnter(dues->txtpay, "200");
        return dues;
    }

    // The restore window, logged in as the super administrator: the backup's
    // path typed, START RESTORATION pressed, its question answered Yes.
    void restore()
    {
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        auto *window = qobject_cast<FRMRCP *>(openFromUtilities(t, "7-RESTORE DATA", "FRMRCP"));
        QVERIFY(window);
        window->TXTPI->setText(source);
        t.messages.answer(true);
        QTest::mouseClick(window->Command1, Qt::LeftButton);
    }

    QString patientOfBill1() { return t.main().scalar("SELECT MIN(WT_NAME) FROM SALES WHERE BILL_NO = 1").toString(); }
    qint64 dueOfBill1() { return t.main().scalar("SELECT MIN(DUE_AMT) FROM SALES WHERE BILL_NO = 1").toLongLong(); }
    int receipts() { return t.main().scalar("SELECT COUNT(*) FROM RECEIVE").toInt(); }

    TestContext t;
    QTemporaryDir backups;
    QString source;
};

} // namespace

// Data restored while the program's windows hold bills: the restore waits
// until they are closed, and a bill window left open over other data never
// books a payment on another patient's bill.
class RestoreWithOpenWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    // The dues window holds RAVI KUMAR's bill 1 with 200 typed: RESTORE DATA
    // says to close it first and restores nothing. Closed, the restore goes
    // on, and the window opens afresh on the restored data.
    void theRestoreWaitsForTheWindowsToClose()
    {
        RestoreDesk desk;
        TestContext &t = desk.t;
        FRMDUECOL *dues = desk.collectOnBill1();
        QVERIFY(dues);
        QVERIFY(t.messages.shown.isEmpty());

        desk.restore();
        QVERIFY(t.messages.questions.isEmpty());
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY2(t.messages.shown.first().startsWith(QStringLiteral("CLOSE THE OTHER WINDOWS FIRST")),
                 qPrintable(t.messages.shown.first()));
        QVERIFY2(t.messages.shown.first().endsWith(QStringLiteral("DUES COLLECTION")), qPrintable(t.messages.shown.first()));
        QCOMPARE(desk.patientOfBill1(), QStringLiteral("RAVI KUMAR"));
        QVERIFY(t.windows.existing("FRMRCP")->isVisible());

        QTest::mouseClick(dues->Command2, Qt::LeftButton); // QUIT, to the utilities
        QVERIFY(!dues->isVisible());
        QTest::mouseClick(qobject_cast<FRMRCP *>(t.windows.existing("FRMRCP"))->Command1, Qt::LeftButton);
        QCOMPARE(t.messages.questions.size(), 1);
        QCOMPARE(t.messages.shown.last(), QStringLiteral("DATA RESTORED SUCCESSFULLY"));
        QCOMPARE(desk.patientOfBill1(), QStringLiteral("OTHER PATIENT"));

        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        dues = qobject_cast<FRMDUECOL *>(openFromUtilities(t, "  DUES COLLECTION", "FRMDUECOL"));
        QVERIFY(dues);
        QVERIFY(!dues->foundBill());
        typeAndEnter(dues->TXTREF, "1");
        QCOMPARE(dues->txtname->text(), QStringLiteral("OTHER PATIENT"));
        QCOMPARE(dues->lbldue->text(), QStringLiteral("200"));
    }

    // The same data restored under the open window all the same (by a
    // second program on the same data): PRINT books nothing on the other
    // patient's bill, prints nothing, and says why.
    void aWindowLeftOpenOverRestoredDataBooksNothing()
    {
        RestoreDesk desk;
        TestContext &t = desk.t;
        FRMDUECOL *dues = desk.collectOnBill1();
        QVERIFY(dues);
        database_backup::restore(*t.databases, desk.source);
        QCOMPARE(desk.patientOfBill1(), QStringLiteral("OTHER PATIENT"));
        const qint64 due = desk.dueOfBill1();

        QTest::mouseClick(dues->Command3, Qt::LeftButton);
        QTest::mouseClick(dues->Command6, Qt::LeftButton);
        QCOMPARE(t.messages.shown, (QStringList{shown_bill::changedMessage(), shown_bill::changedMessage()}));
        QCOMPARE(desk.receipts(), 0);
        QCOMPARE(desk.dueOfBill1(), due);
        QCOMPARE(int(t.printers.printed.size()), 0);
        QVERIFY(dues->findChildren<PreviewWindow *>().isEmpty());
    }
};

PATHLAB_TEST(RestoreWithOpenWindowsTest)
#include "restore_with_open_windows_test.moc"

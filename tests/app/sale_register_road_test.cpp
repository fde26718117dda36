/*
 * Takes the sale register through a day with two bills, on each database engine, and checks the
 * figures in the workbooks and the preview it makes. The steps share one window and one output
 * folder, so each workbook is told from the earlier ones by the list of names already seen. The
 * opening of workbooks is replaced before the first button is pressed, and the count of opened
 * files is checked after the third workbook.
 */
#include "app/window_registry.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "registers/sales/frmslr.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/xlsx_cells.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the one workbook added to the folder since the last call and adds its name to `seen`, so
// the calls must follow each export in turn. With none or several new files it returns only an
// "error" entry, so the caller's next cell comparison fails on an empty value.
QHash<QString, QString> onlyNewWorkbook(const QString &folder, QStringList &seen)
{
    QStringList now = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    for (const QString &old : seen)
        now.removeOne(old);
    if (now.size() != 1)
        return {{QStringLiteral("error"), QStringLiteral("%1 new workbooks").arg(now.size())}};
    seen << now.first();
    return firstSheetCells(QDir(folder).filePath(now.first()));
}

} // namespace

// The administrator bills two patients, opens the sale register from the
// utilities list and takes each of its registers for the day.
class SaleRegisterRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void theDaysRegisters_data() { PATHLAB_ENGINE_ROWS() }
    void theDaysRegisters()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        t.session.LOGIN_USER = QStringLiteral("ADMIN");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        t.main().exec("INSERT INTO DNMK (DR_NAME, SN, CPER) VALUES ('ROY', 'Dr.', 10)");
        t.main().exec("INSERT INTO BNMK (TEST_NAME, PRICE) VALUES ('CBC', 300), ('LIPID PROFILE', 700)");
        // Bill 1 comes to 1000 with 400 left due, bill 2 to 300 paid in full; the registers below
        // are checked against these.
        storeTodaysBill(t.main(), "ADMIN", "1", "ASHA RAO", "Dr. ROY",
                  {{"CBC", "300", "IN SIDE"}, {"LIPID PROFILE", "700", "OUTSIDE"}}, "600");
        storeTodaysBill(t.main(), "ADMIN", "2", "RAVI DAS", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "300");
        QList<QUrl> opened;
        // The window is fetched before the menu opens it, so that its workbook opener can be
        // replaced in time.
        auto *slr = qobject_cast<FRMSLR *>(t.windows.get("FRMSLR"));
        QVERIFY(slr);
        slr->openWorkbook = [&opened](const QUrl &file) {
            opened << file;
            return true;
        };

        // The menu must show this same window, or the replaced opener would not be the one in use.
        QCOMPARE(openFromUtilities(t, "2-SALE REGISTER", "FRMSLR"), slr);
        QVERIFY(slr->isVisible());
        const QString output = QDir(t.databases->dataFolder()).filePath("output");
        QStringList seen;

        QTest::mouseClick(slr->Command5, Qt::LeftButton);
        QHash<QString, QString> cells = onlyNewWorkbook(output, seen);
        QCOMPARE(cells.value("D6"), QStringLiteral("ASHA RAO"));
        QCOMPARE(cells.value("D7"), QStringLiteral("RAVI DAS"));
        QCOMPARE(cells.value("D9"), QStringLiteral("GRAND TOTAL"));

        // The doctor picked from the list, then the bill-and-test workbook and the doctor's business.
        slr->txtdt2->setFocus(Qt::OtherFocusReason);
        // The focus is awaited so that the Enter reaches a box that is ready for it.
        QTRY_VERIFY(slr->txtdt2->hasFocus());
        QTest::keyClick(slr->txtdt2, Qt::Key_Return);
        QTest::keyClicks(slr->TXTINV, "ro");
        QTest::keyClick(slr->TXTINV, Qt::Key_Return);
        // Typing "ro" and Enter picks the doctor stored as "Dr." and "ROY", whatever the case
        // typed.
        QCOMPARE(slr->TXTINV->text(), QStringLiteral("Dr. ROY"));
        QTest::mouseClick(slr->CMD_BL_IT, Qt::LeftButton);
        cells = onlyNewWorkbook(output, seen);
        QCOMPARE(cells.value("E7"), QStringLiteral("TOTAL"));
        // The total of bill 1 alone, 300 + 700.
        QCOMPARE(cells.value("F7"), QStringLiteral("1000"));
        QCOMPARE(cells.value("G7"), QStringLiteral("Dr. ROY"));
        QTest::mouseClick(slr->Command6, Qt::LeftButton);
        cells = onlyNewWorkbook(output, seen);
        // Both bills were referred by Dr. ROY: 1000 + 300 = 1300. The 10 stored as his CPER makes
        // 130.00 of that, checked only where D_LIC_MOD is below 1.
        QCOMPARE(cells.value("F11"), QStringLiteral("1300"));
        if (t.settings.D_LIC_MOD < 1)
            QCOMPARE(cells.value("F13"), QStringLiteral("130.00"));
        // One opening for each of the three workbooks.
        QCOMPARE(opened.size(), 3);

        // The order slips on screen.
        QTest::mouseClick(slr->Command8, Qt::LeftButton);
        // Previews are children of the register window, so exactly one here means the slips opened
        // a single preview.
        const auto previews = slr->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.front()->report().pages.front().named("LBLTOT").front()->text, QStringLiteral("1300"));
        QVERIFY(t.messages.shown.isEmpty());

        // Leaving the register hides it and brings the utilities window back.
        QTest::mouseClick(slr->Command2, Qt::LeftButton);
        QVERIFY(!slr->isVisible());
        QVERIFY(t.windows.existing("FRMUT")->isVisible());
    }
};

PATHLAB_TEST(SaleRegisterRoadTest)
#include "sale_register_road_test.moc"

/*
 * Presses the buttons of two windows and checks the lines that arrive in TSDT and the messages
 * shown. Each test function makes its own context, fills the source tables, opens the window on it
 * and clicks, so no lines carry over between rows. The loader's test is driven by a table of
 * button numbers with the outcome expected of each.
 */
#include "data/rows.h"
#include "support/test_context.h"
#include "support/test_registry.h"
#include "testdefs/frmautoent.h"
#include "testdefs/frmtej.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The two windows that copy lines straight into TSDT: the test-details window
// (reserve lines) and the template loader.
class CopyWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void theTestDetailsButtonAddsTheReserveLines()
    {
        TestContext t;
        // The ninth value, 103, is the code typed into TCODE below, which ties this reserve line
        // to the test.
        rows::insert(t.main(), "TSDT1", {"CBC", "HAEMOGLOBIN", "", "13-17", "N", 1, "", "", "103", "", 0.0, "Multi",
                                         "", "", "", "", "", "", "", "", "", 0.0, 0.0, "", ""});
        FRMTEJ window(*t.context);
        window.open();
        QCOMPARE(window.windowTitle(), QStringLiteral("TEST DETAILS"));
        QTest::keyClicks(window.TCODE, "103");
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM TSDT WHERE TS_CODE = '103'").toInt(), 1);
        QVERIFY(t.messages.shown.isEmpty());
    }

    void theLoaderButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("shown");
        // The columns are the button's index, the test name of the copied lines, their number, and
        // the messages of a single press.
        QTest::newRow("BIOENT tells it is done") << 1 << "BIOCHEM" << 2 << QStringList{"DATA IS TRANSFERED"};
        QTest::newRow("URENT works on its own") << 9 << "URINE" << 1 << QStringList{};
        QTest::newRow("BLDENT does nothing") << 2 << "" << 0 << QStringList{};
        QTest::newRow("HISTROENT does nothing") << 6 << "" << 0 << QStringList{};
    }
    void theLoaderButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, testName);
        QFETCH(int, lines);
        QFETCH(QStringList, shown);
        TestContext t;
        Database &db = t.program();
        // Both source tables are filled for every row, so a button that copied from the wrong one
        // would show: URENT must give 1 line, not the 2 of BIOENT.
        rows::insert(db, "BIOENT", {"S. UREA", "", "15-40", "N", "mg/dl", 1.0});
        rows::insert(db, "BIOENT", {"S. CREATININE", "", "0.6-1.4", "N", "mg/dl", 2.0});
        rows::insert(db, "URENT", {"COLOUR", "PALE YELLOW", "", "D", "", QVariant()});
        FRMAUTOENT window(*t.context);
        window.open();
        QCOMPARE(window.windowTitle(), QStringLiteral("AUTOENT"));
        // The second press must not add lines again: BIOENT stays at 2 rather than 4.
        for (int press = 0; press < 2; ++press)
            QTest::mouseClick(window.Command[size_t(button)], Qt::LeftButton);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TSDT").toInt(), lines);
        // The same count under the test name proves that no line came in under another name.
        if (lines > 0)
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM TSDT WHERE TEST_NAME = ?", {testName}).toInt(), lines);
        // Messages do repeat with each press, so the list expected for one press is doubled.
        QCOMPARE(t.messages.shown, shown + shown);
    }
};

PATHLAB_TEST(CopyWindowsTest)
#include "copy_windows_test.moc"

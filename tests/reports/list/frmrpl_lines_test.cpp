#include "billing/pickers/frmda.h"
#include "reports/list/report_list_fixture.h"
#include "reports/descriptive/frmhist.h"
#include "reports/results/frmrp.h"
#include "reports/list/frmrpl.h"
#include "reports/list/list_session.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace list_session;

// The report list window: what a line opens, deleting data, a long list.
class FrmrplLinesTest : public QObject
{
    Q_OBJECT
private slots:
    // Enter in column 1 hands over the line and opens the window its test calls for, by the exact
    // name; leaving that window closes the list and the utilities list.
    void aLineOpensItsReportWindow_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("window");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, HISTOPATH", qPrintable(engine)) << engine << "HISTOPATH" << "FRMHIST";
            QTest::addRow("%s, GENERAL", qPrintable(engine)) << engine << "GENERAL" << "FRMGN";
            QTest::addRow("%s, histopath", qPrintable(engine)) << engine << "histopath" << "FRMRP";
            QTest::addRow("%s, HISTOPATH and a blank", qPrintable(engine)) << engine << "HISTOPATH " << "FRMRP";
            QTest::addRow("%s, CBC", qPrintable(engine)) << engine << "CBC" << "FRMRP";
        }
    }
    void aLineOpensItsReportWindow()
    {
        QFETCH(QString, engine);
        QFETCH(QString, testName);
        QFETCH(QString, window);
        ListSession s(engine);
        report_list_fixture::addBillLine(s.t.main(), 140, "21", "2026-03-10", "NITA", 1, testName, 500.0);
        s.t.windows.show("FRMUT");
        FRMRPL &w = s.open();
        s.searchIn(w.txtkot, "140");
        s.onCell(2, 4);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        QCOMPARE(s.t.windows.existing(window), nullptr); // column 4 only moves down
        s.onCell(2, 1);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        QCOMPARE(s.t.session.CUR_REF_NO, QStringLiteral("21"));
        QCOMPARE(s.t.session.LIST_ROW_TYPE, testName);
        QCOMPARE(s.t.session.LIST_ROW_COL6, QStringLiteral("ADMIN"));
        QVERIFY(s.t.session.FROM_REPORT_LIST);
        for (const QString other : {"FRMHIST", "FRMGN", "FRMRP"})
            if (other != window)
                QCOMPARE(s.t.windows.existing(other), nullptr);
        FormBase *opened = s.t.windows.existing(window);
        QVERIFY(opened && opened->isVisible());
        QVERIFY(s.listOpen()); // it stays behind the report window
        if (window == QLatin1String("FRMGN")) {
            QCOMPARE(s.generalOpenings, 1);
            return;
        }
        auto *reference = opened->findChild<QLineEdit *>("TXTREF");
        QCOMPARE(reference->text(), QStringLiteral("21"));
        // The laboratory report loads the bill at once, and its loader names the test in PICK_TEXT.
        if (auto *report = qobject_cast<FRMRP *>(opened)) {
            QVERIFY(report->loadedBill());
            QCOMPARE(report->loadedBill()->billNumber, 140);
        } else {
            QCOMPARE(s.t.session.PICK_TEXT, testName);
        }
        s.activate(opened);
        QTest::mouseClick(opened->findChild<QPushButton *>("Command4"), Qt::LeftButton);
        QTRY_VERIFY(!opened->isVisible());
        QVERIFY(!s.listOpen());
        QVERIFY(!s.t.windows.existing("FRMUT")->isVisible());
        QVERIFY(!s.t.session.FROM_REPORT_LIST);
    }

    // References start again each day: reference 12 of yesterday and of
    // today are two patients. Each line shows its own bill's patient, and
    // Enter on it opens that bill, in the laboratory report as in the
    // histopathology report, which takes the bill's age, sex and doctor and
    // says that no report of the bill is saved yet.
    void aLineOpensItsOwnBillWhenReferencesStartAgainEachDay_data() { PATHLAB_ENGINE_ROWS() }
    void aLineOpensItsOwnBillWhenReferencesStartAgainEachDay()
    {
        QFETCH(QString, engine);
        ListSession s(engine);
        using namespace report_list_fixture;
        addBillTotals(s.t.main(), 200, "12", "2026-03-09", "SUNITA O'BRIEN");
        addBillLine(s.t.main(), 200, "12", "2026-03-09", "SUNITA O'BRIEN", 1, "CBC", 150.0);
        addBillLine(s.t.main(), 200, "12", "2026-03-09", "SUNITA O'BRIEN", 2, "HISTOPATH", 900.0);
        addBillTotals(s.t.main(), 201, "12", "2026-03-10", "RAMESH KUMAR");
        addBillLine(s.t.main(), 201, "12", "2026-03-10", "RAMESH KUMAR", 1, "CBC", 150.0);
        s.t.main().exec("UPDATE SALES SET AGE = '61', SEX = 'Yrs./F', DR_NAME = 'Dr. ROY' WHERE BILL_NO = 200");
        s.t.session.CUR_NAME = QStringLiteral("LAST PATIENT"); // as an earlier window left it
        s.t.windows.show("FRMUT");
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "12");
        QCOMPARE(s.lines(4), QStringList({Row1, "12|09/03/2026|SUNITA O'BRIEN|CBC|150|ADMIN|10:15:30|200",
                                          "12|09/03/2026|SUNITA O'BRIEN|HISTOPATH|900|ADMIN|10:15:30|200",
                                          "12|10/03/2026|RAMESH KUMAR|CBC|150|ADMIN|10:15:30|201"}));

        const std::pair<int, QString> lines[] = {{2, "SUNITA O'BRIEN"}, {4, "RAMESH KUMAR"}};
        for (const auto &[row, name] : lines) {
            s.activate(&w);
            s.onCell(row, 1);
            QTest::keyClick(w.MF3, Qt::Key_Return);
            auto *report = qobject_cast<FRMRP *>(s.t.windows.existing("FRMRP"));
            QVERIFY(report && report->isVisible());
            QCOMPARE(report->txtname->text(), name);
            QCOMPARE(report->TXTREF->text(), QStringLiteral("12"));
            QCOMPARE(report->TXTRDT->text(), row == 2 ? QStringLiteral("09/03/2026") : QStringLiteral("10/03/2026"));
            QVERIFY(report->loadedBill());
            QCOMPARE(report->loadedBill()->billNumber, row == 2 ? 200 : 201);
        }

        s.activate(&w);
        s.onCell(3, 1);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        auto *histopathology = qobject_cast<FRMHIST *>(s.t.windows.existing("FRMHIST"));
        QVERIFY(histopathology && histopathology->isVisible());
        QCOMPARE(histopathology->TXTREF->text(), QStringLiteral("12"));
        QCOMPARE(histopathology->txtname->text(), QStringLiteral("SUNITA O'BRIEN"));
        QCOMPARE(histopathology->TXTRDT->text(), QStringLiteral("09/03/2026"));
        QCOMPARE(histopathology->txtage->text(), QStringLiteral("61 Yrs./F"));
        QCOMPARE(histopathology->TXTDR->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(s.t.messages.shown, QStringList{"NO REPORT IS SAVED FOR THIS REFERENCE NO"});
    }

    // A line names the bill it was listed with. When that bill is gone since
    // (DELETE DATA here), or was already gone when listed (results that
    // outlived their bill), or its number names another patient's bill now
    // (older data restored), Enter says so and opens nothing; a bill
    // corrected otherwise opens as it now stands.
    void aLineWhoseBillIsGoneOrAnothersSaysSo_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("since"); // another desk's statements after the search; "DELETE DATA" here
        QTest::addColumn<QString>("told");      // empty: the line opens its bill
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, const QString &reference, const QStringList &since, const QString &told) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << reference << since << told;
            };
            row("deleted since", "7", {"DELETE DATA"}, report_list_search::BillNotFound);
            row("another patient's bill under its number", "7",
                {"DELETE FROM SALES WHERE BILL_NO = 125",
                 "INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL, ITEM, AMOUNT, AGE) "
                 "VALUES (125, '7', '2026-03-05', 'RAVI KUMAR', 1, 'CBC', 150, '34')"},
                report_list_search::ChangedSinceListed);
            row("results without their bill", "9", {}, report_list_search::BillNotFound);
            row("its age corrected", "7", {"UPDATE SALES SET AGE = '35' WHERE BILL_NO = 125"}, QString());
        }
    }
    void aLineWhoseBillIsGoneOrAnothersSaysSo()
    {
        QFETCH(QString, engine);
        QFETCH(QString, reference);
        QFETCH(QStringList, since);
        QFETCH(QString, told);
        ListSession s(engine, QStringLiteral("SADM"));
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, reference);
        const int row = w.grid().text(2, 3) == QLatin1String("REPORT DETAILS") ? 3 : 2;
        const QString listedName = w.grid().text(row, 3);
        if (since == QStringList{"DELETE DATA"}) {
            typing::typeOver(w.txtkot, "125");
            s.t.messages.answer(true);
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            QCOMPARE(s.t.messages.shown, QStringList{"DATA DELETED SUCCESSFULLY"});
        } else {
            Database otherDesk(s.t.main().location(), QStringLiteral("other desk"));
            for (const QString &statement : since)
                otherDesk.exec(statement);
        }
        s.t.messages.shown.clear();

        s.onCell(row, 1);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        auto *report = qobject_cast<FRMRP *>(s.t.windows.existing("FRMRP"));
        if (!told.isEmpty()) {
            QCOMPARE(s.t.messages.shown, QStringList{told});
            QVERIFY(!report || !report->isVisible());
            QVERIFY(!s.t.session.FROM_REPORT_LIST);
            QVERIFY(s.listOpen());
            return;
        }
        QVERIFY(report && report->isVisible());
        QCOMPARE(s.t.messages.shown, QStringList());
        QVERIFY(report->loadedBill());
        QCOMPARE(report->loadedBill()->billNumber, 125);
        QCOMPARE(report->txtname->text(), listedName);
        QCOMPARE(report->txtage->text(), QStringLiteral("35"));
    }

    // DELETE DATA takes the typed bill number; Yes removes the bill's rows, No
    // and a number no bill carries remove nothing, a failure leaves all.
    void deleteData_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("billLinesLeft");
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, const QString &typed, bool asked, bool yes, bool failing,
                           const QStringList &told, int left) {
                QTest::addRow("%s, %s", qPrintable(engine), name)
                    << engine << typed << asked << yes << failing << told << left;
            };
            row("Yes", "125", true, true, false, {"DATA DELETED SUCCESSFULLY"}, 2);
            row("No", "125", true, false, false, {}, 5);
            row("empty box", "", false, true, false, {"BILL NO IS NOT CORRECT"}, 5);
            row("not a number", "125 OR 1=1", false, true, false, {"BILL NO IS NOT CORRECT"}, 5);
            row("unknown bill", "999", true, true, false, {"Bill No Not Found"}, 5);
            row("failure", "125", true, true, true, {}, 5);
        }
    }
    void deleteData()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QFETCH(bool, failing);
        QFETCH(QStringList, told);
        QFETCH(int, billLinesLeft);
        ListSession s(engine, QStringLiteral("SADM"));
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "7");
        if (failing) // another desk's change leaves the receipts table unreadable
            Database(s.t.main().location(), "other desk").exec("DROP TABLE RECEIVE");
        typing::typeOver(w.txtkot, typed);
        s.t.messages.answer(yes);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(s.t.messages.questions, asked ? QStringList{"ARE YOU SURE TO DELETE "} : QStringList());
        QCOMPARE(s.t.messages.questionsDefaultNo, s.t.messages.questions);
        if (failing) {
            QCOMPARE(s.t.messages.shown.size(), 1);
            QVERIFY(s.t.messages.shown.first() != QLatin1String("DATA DELETED SUCCESSFULLY"));
        } else {
            QCOMPARE(s.t.messages.shown, told);
        }
        QCOMPARE(s.t.main().scalar("SELECT COUNT(*) FROM SALES").toInt(), billLinesLeft);
        QCOMPARE(s.t.main().scalar("SELECT COUNT(*) FROM PER_DT WHERE BILL_NO = 125").toInt(), billLinesLeft == 2 ? 0 : 6);
        QCOMPARE(w.grid().text(2, 4), QStringLiteral("CBC")); // the list is left as it was
    }

    // A result longer than the grid's 999 lines makes the grid longer.
    void theGridGrowsToALongList_data() { PATHLAB_ENGINE_ROWS() }
    void theGridGrowsToALongList()
    {
        QFETCH(QString, engine);
        ListSession s(engine);
        {
            Transaction tx(s.t.main());
            for (int line = 1; line <= 1200; ++line)
                report_list_fixture::addBillLine(s.t.main(), 150, "30", "2026-03-11", "LONG", line,
                                                 QStringLiteral("TEST %1").arg(line), 10.0);
            tx.commit();
        }
        FRMRPL &w = s.open();
        s.searchIn(w.txtkot, "150");
        QCOMPARE(w.grid().lineCount(), 1201);
        QCOMPARE(w.grid().text(1201, 4), QStringLiteral("TEST 1200"));
        QCOMPARE(w.grid().text(1201, 0), QStringLiteral(" 1201"));
    }

    // Closed, the list is built afresh: the next opening shows an empty list.
    void reopenedEmpty()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL *first = &s.open();
        s.searchIn(first->TXTREF, "7");
        QTest::mouseClick(first->Command1, Qt::LeftButton);
        QVERIFY(!s.listOpen());
        QTRY_VERIFY(!s.t.windows.existing("FRMRPL"));
        FRMRPL &again = s.open();
        QCOMPARE(again.grid().lastFilledLine(), 0);
        QCOMPARE(again.TXTREF->text(), QString());
    }
};

PATHLAB_TEST(FrmrplLinesTest)
#include "frmrpl_lines_test.moc"

#include "billing/pickers/frmda.h"
#include "reports/list/report_list_fixture.h"
#include "reports/descriptive/frmhist.h"
#include "reports/results/frmrp.h"
#include "reports/list/frmrpl.h"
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

namespace {

const QStringList WindowNames{"FRMRPL", "FRMRP", "FRMHIST", "FRMGN", "FRMUT", "FRMI", "FRMNT", "FRMDA"};

template <typename Window>
WindowDirectory::Factory make()
{
    return [](Context &c) { return new Window(c); };
}

// The report list with the report windows it opens and theirs, stand-ins for
// the main screen, the utilities list and the general report, on a fresh
// data folder holding the report list's patients, for a user of `loginType`.
struct ListSession
{
    explicit ListSession(const QString &engine, const QString &loginType = QStringLiteral("ADM")) : t(engine)
    {
        using K = WindowDirectory::Kind;
        t.windows.add("FRMRPL", K::Child, make<FRMRPL>(), WindowDirectory::Life::UnloadedOnClose);
        t.windows.add("FRMRP", K::Child, make<FRMRP>());
        t.windows.add("FRMHIST", K::TopLevel, make<FRMHIST>());
        t.windows.add("FRMNT", K::TopLevel, make<FRMNT>());
        t.windows.add("FRMDA", K::TopLevel, make<FRMDA>());
        for (const QString &name : {QStringLiteral("FRMUT"), QStringLiteral("FRMI")})
            t.windows.add(name, K::Child, [name](Context &c) { return new StandInWindow(c, name); });
        t.windows.add("FRMGN", K::TopLevel, [this](Context &c) { return new StandInWindow(c, "FRMGN", &generalOpenings); });
        t.session.LOGIN_USER = QStringLiteral("ASHOK");
        t.session.LOGIN_TYPE = loginType;
        t.session.ADM_USER = QStringLiteral("ASHOK");
        t.session.SESSION_START = -1;
        report_list_fixture::seedPatients(t.main());
    }
    ~ListSession()
    {
        for (const QString &name : WindowNames)
            delete t.windows.existing(name);
    }

    FRMRPL &open()
    {
        list = qobject_cast<FRMRPL *>(t.windows.show("FRMRPL"));
        activate(list);
        return *list;
    }
    void activate(QWidget *window)
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Types `text` over what `box` holds and presses Enter.
    void searchIn(QLineEdit *box, const QString &text)
    {
        typing::typeOver(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString line(int row) const
    {
        QStringList cells;
        for (int column = 1; column <= 8; ++column)
            cells << list->grid().text(row, column);
        return cells.join(QLatin1Char('|'));
    }
    QStringList lines(int count) const
    {
        QStringList all;
        for (int row = 1; row <= count; ++row)
            all << line(row);
        return all;
    }
    // The grid gets the focus from the person and the cursor is put on `row`, `column`.
    void onCell(int row, int column)
    {
        list->MF3->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->MF3->hasFocus());
        list->grid().setCurrentCell(row, column);
    }
    bool listOpen() const
    {
        const FormBase *window = t.windows.existing("FRMRPL");
        return window && window->isVisible();
    }

    TestContext t;
    FRMRPL *list = nullptr;
    int generalOpenings = 0;
};

const QString Row1 = QStringLiteral("||BILL DETAILS|||||");

} // namespace

// The report list window: its searches, its grid and what a line opens.
class FrmrplTest : public QObject
{
    Q_OBJECT
private slots:
    // Heads and line numbers, the focus on QUIT; Enter there goes back to the utilities list.
    void opensOnQuitAndLeavesForTheUtilities()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL &w = s.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("REPORT LIST"));
        QTRY_VERIFY(w.Command1->hasFocus());
        QVERIFY(!w.Command2->isVisible());
        QCOMPARE(w.Command2->text(), QStringLiteral("DELETE    DATA"));
        QStringList heads;
        for (int column = 1; column <= 7; ++column)
            heads << w.grid().text(0, column);
        QCOMPARE(heads, QStringList({"REF_NO", "DATE", "NAME", "TYPE", "DESCRIPTION", "USER NAME", "TIME"}));
        QCOMPARE(w.grid().text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(w.grid().text(999, 0), QStringLiteral(" 999"));
        QCOMPARE(w.grid().lineCount(), 999);

        QTest::keyClick(w.Command1, Qt::Key_Return);
        QVERIFY(!s.listOpen());
        QVERIFY(s.t.windows.existing("FRMUT")->isVisible());
    }

    void deleteDataForAdministratorsOnly_data()
    {
        QTest::addColumn<QString>("loginType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("SADM") << "SADM" << true;
        QTest::newRow("SUADM") << "SUADM" << true;
        QTest::newRow("ADM") << "ADM" << false;
        QTest::newRow("blank") << "    " << false;
        QTest::newRow("sadm") << "sadm" << false;
    }
    void deleteDataForAdministratorsOnly()
    {
        QFETCH(QString, loginType);
        QFETCH(bool, shown);
        ListSession s(QStringLiteral("sqlite"), loginType);
        FRMRPL &w = s.open();
        QCOMPARE(w.Command2->isVisible(), shown);
    }

    // Each box searches on Enter into an emptied list; a shorter list after a
    // longer one leaves none of the longer one's lines.
    void theFourBoxes_data() { PATHLAB_ENGINE_ROWS() }
    void theFourBoxes()
    {
        QFETCH(QString, engine);
        ListSession s(engine);
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "7");
        QCOMPARE(s.lines(8), QStringList({Row1, "7|05/03/2026|ASHA D'SOUZA|CBC|150|ADMIN|10:15:30|125",
                                          "7|05/03/2026|ASHA D'SOUZA|LIPID PROFILE|99.5|ADMIN|10:15:30|125",
                                          "7|05/03/2026|ASHA D'SOUZA| ||ADMIN|10:15:30|125",
                                          "||REPORT DETAILS|||||", "7|06/03/2026|ASHA D'SOUZA|CBC|HAEMOGRAM|LAB|11:00:00|125",
                                          "7|06/03/2026|ASHA D'SOUZA|LIPID PROFILE| |LAB|11:00:00|125", "|||||||"}));
        QCOMPARE(s.t.session.CUR_REF_NO, QStringLiteral("7"));

        s.searchIn(w.TXTN, "GOPAL");
        QCOMPARE(s.lines(3), QStringList({Row1, "12A|09/03/2026|GOPAL|CBC|150|ADMIN|10:15:30|130", "|||||||"}));
        QCOMPARE(w.grid().lastFilledLine(), 2);

        s.searchIn(w.txtmob, "9830012345");
        QCOMPARE(w.grid().lastFilledLine(), 5);
        QCOMPARE(s.line(5), QStringLiteral("8|07/03/2026|ASHA D'SOUZA|ESR|80|ADMIN|10:15:30|126"));

        s.searchIn(w.txtkot, "126");
        QCOMPARE(s.lines(3), QStringList({Row1, "8|07/03/2026|ASHA D'SOUZA|ESR|80|ADMIN|10:15:30|126", "|||||||"}));
        QVERIFY(s.t.messages.shown.isEmpty());

        // Results without a bill: told, then listed from line 1.
        s.searchIn(w.TXTREF, "9");
        QCOMPARE(s.t.messages.shown, QStringList{"Bill No Not Found"});
        QCOMPARE(s.lines(2), QStringList({"||REPORT DETAILS|||||", "9|08/03/2026|RAVI KUMAR|URINE|ROUTINE|LAB|11:00:00|127"}));

        // Keys without a number above 0 empty the list and tell nothing.
        s.t.messages.shown.clear();
        s.searchIn(w.txtkot, "A12");
        QCOMPARE(w.grid().lastFilledLine(), 0);
        QCOMPARE(s.t.messages.shown, QStringList());
    }

    // The reference box turns red on the focus, white on typing and on Enter in the bill-number box.
    void theReferenceBoxColours()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL &w = s.open();
        w.TXTREF->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(backgroundOf(w.TXTREF), FormBase::FocusRed);
        QTest::keyClicks(w.TXTREF, "7");
        QCOMPARE(backgroundOf(w.TXTREF), FormBase::White);
        w.txtkot->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.txtkot->hasFocus());
        w.TXTREF->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.TXTREF->hasFocus());
        w.txtkot->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.txtkot->hasFocus());
        QCOMPARE(backgroundOf(w.TXTREF), FormBase::FocusRed); // leaving it keeps the colour
        QCOMPARE(backgroundOf(w.txtkot), FormBase::White);
        QTest::keyClicks(w.txtkot, "125");
        QTest::keyClick(w.txtkot, Qt::Key_Return);
        QCOMPARE(backgroundOf(w.TXTREF), FormBase::White);
    }

    // Enter off column 1 moves down; a typed character notes column 8; F10 goes to QUIT.
    void theGridKeys()
    {
        ListSession s(QStringLiteral("sqlite"));
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "7");
        GridCellEditor &g = w.grid();
        s.onCell(2, 3);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        QCOMPARE(g.currentRow(), 3);
        QCOMPARE(g.currentColumn(), 3);
        QCOMPARE(g.background(3, 3), FormBase::FocusRed);
        QCOMPARE(g.background(2, 3), FormBase::White);
        g.setCurrentCell(999, 4);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        QCOMPARE(g.currentRow(), 999);
        QCOMPARE(s.t.windows.existing("FRMRP"), nullptr);

        g.setCurrentCell(3, 4);
        s.t.session.WI_PICKED = true;
        QTest::keyClicks(w.MF3, "A");
        QTRY_VERIFY(w.TEXT2->hasFocus());
        QCOMPARE(w.TEXT2->text(), QStringLiteral("A"));
        QVERIFY(!s.t.session.WI_PICKED);
        QCOMPARE(g.currentColumn(), 8);
        QCOMPARE(g.currentRow(), 3);
        QTest::keyClicks(w.TEXT2, "B");
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(g.text(3, 8), QStringLiteral("AB"));
        QTRY_VERIFY(w.MF3->hasFocus());
        QVERIFY(!w.TEXT2->isVisible());
        QCOMPARE(g.currentRow(), 1);
        QCOMPARE(g.currentColumn(), 1);
        QCOMPARE(g.text(3, 4), QStringLiteral("LIPID PROFILE"));

        QTest::keyClick(w.MF3, Qt::Key_F10);
        QTRY_VERIFY(w.Command1->hasFocus());
        QVERIFY(s.listOpen());
        QTest::keyClick(w.Command1, Qt::Key_Return);
        QVERIFY(!s.listOpen());
    }

    // F9 blanks columns 1 to 7 of the line and deletes nothing; Enter on it then hands over no reference.
    void f9BlanksTheLine_data() { PATHLAB_ENGINE_ROWS() }
    void f9BlanksTheLine()
    {
        QFETCH(QString, engine);
        ListSession s(engine);
        FRMRPL &w = s.open();
        s.searchIn(w.TXTREF, "7");
        s.onCell(2, 3);
        QTest::keyClick(w.MF3, Qt::Key_F9);
        QCOMPARE(s.line(2), QStringLiteral("|||||||125"));
        QCOMPARE(w.grid().text(2, 0), QStringLiteral(" 2"));
        QCOMPARE(s.line(3), QStringLiteral("7|05/03/2026|ASHA D'SOUZA|LIPID PROFILE|99.5|ADMIN|10:15:30|125"));
        QCOMPARE(s.t.session.CUR_REF_NO, QStringLiteral("7"));
        QCOMPARE(s.t.session.LIST_ROW_COL6, QStringLiteral("ADMIN"));
        QCOMPARE(s.t.main().scalar("SELECT COUNT(*) FROM SALES").toInt(), 5);
        QCOMPARE(s.t.main().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 8);

        w.grid().setCurrentCell(2, 1);
        QTest::keyClick(w.MF3, Qt::Key_Return);
        auto *report = qobject_cast<FRMRP *>(s.t.windows.existing("FRMRP"));
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->TXTREF->text(), QString());
        QCOMPARE(s.t.session.PICK_TEXT, QString());
    }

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

PATHLAB_TEST(FrmrplTest)
#include "frmrpl_test.moc"

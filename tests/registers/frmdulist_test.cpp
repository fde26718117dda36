#include "register_fixture.h"

#include "billing/dues_receipt.h"
#include "registers/frmdulist.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The dues list on a fresh data folder beside a stand-in utilities list.
struct DuesListSession
{
    // Only the test with engine rows passes an engine; the others run on sqlite.
    explicit DuesListSession(const QString &engine = QStringLiteral("sqlite")) : context(engine)
    {
        context.windows.add(QStringLiteral("FRMUT"), WindowDirectory::Kind::TopLevel, [this](Context &c) {
            return new StandInWindow(c, QStringLiteral("FRMUT"), &menuOpenings);
        });
        context.windows.add(QStringLiteral("FRMDULIST"), WindowDirectory::Kind::TopLevel,
                            [](Context &c) { return new FRMDULIST(c); });
    }
    ~DuesListSession()
    {
        // The windows are deleted in the destructor body, while the context they were built with
        // and the counter still exist, since members are destroyed only afterwards.
        for (const char *name : {"FRMDULIST", "FRMUT"})
            delete context.windows.existing(QString::fromLatin1(name));
    }

    FRMDULIST &open()
    {
        // The cast gives null if the directory returns some other kind of window.
        auto *w = qobject_cast<FRMDULIST *>(context.windows.show(QStringLiteral("FRMDULIST")));
        Q_ASSERT(w);
        // Qt gives a widget keyboard focus only inside the active window, so the typed keys and
        // the hasFocus checks depend on this. A failed activation only warns, and the test goes
        // on.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the dues list did not become active");
        return *w;
    }

    void focus(QWidget *control)
    {
        // The focus change may need the event loop, so the check polls instead of testing once.
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }

    TestContext context;
    int menuOpenings = 0;
};

// Reads columns 1 to 9 of a row; columns 10 and 11 are checked one cell at a time where they
// matter.
QStringList lineOf(const GridCellEditor &grid, int row)
{
    QStringList texts;
    for (int column = 1; column <= 9; ++column)
        texts << grid.text(row, column);
    return texts;
}

// Types `text` a character at a time into whichever control has the focus,
// as a person does: the first character opens the typed date box.
void typeDate(const QString &text)
{
    // Sending single characters matters because focus moves after the first one: it lands in the
    // date box, the rest in TXTRDTW.
    for (const QChar c : text)
        typeKeys(QString(c));
    typeKeys({}, {Qt::Key_Return});
}

} // namespace

// The dues list window driven through its controls.
class FrmdulistTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with the test by its _data suffix; its rows supply the engine name that
    // QFETCH reads.
    void opensOnTodaysBillsWithWhatIsStillDue_data() { PATHLAB_ENGINE_ROWS() }
    void opensOnTodaysBillsWithWhatIsStillDue()
    {
        QFETCH(QString, engine);
        DuesListSession s(engine);
        const QDate today = QDate::currentDate();
        const QString shown = today.toString(QStringLiteral("dd/MM/yyyy"));
        addLine(s.context.main(), {.bill = 1, .reference = "1", .date = today, .amount = 500, .payment = 200,
                                   .patient = "RAVI KUMAR"});
        addLine(s.context.main(), {.bill = 2, .reference = "2", .date = today, .amount = 300, .payment = 0,
                                   .patient = "ASHA DAS"});
        // Recorded before the window opens, so the first fill already counts it.
        QVERIFY(dues_receipt::record(s.context.main(), 1, 100, today));

        FRMDULIST &w = s.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("DUES LIST"));
        QCOMPARE(w.TXTDT1->text(), shown);
        QCOMPARE(w.txtdt2->text(), shown);
        QVERIFY(!w.TXTRDTW->isVisible());
        for (QPushButton *never : {w.Command4, w.Command5, w.Command6, w.Command7})
            QVERIFY(!never->isVisible());
        for (QPushButton *b : {w.Command1, w.Command2, w.Command3})
            QVERIFY(b->isVisible());
        const GridCellEditor &g = w.grid();
        // The heading is read from the table's header item if there is one, otherwise from row 0
        // of the grid.
        QCOMPARE(w.MF3->horizontalHeaderItem(11) ? w.MF3->horizontalHeaderItem(11)->text() : g.text(0, 11),
                 QStringLiteral("Amount(Refund)"));
        // Bill 1: 200 at the desk plus the 100 collected makes 300 paid, and 500 - 300 leaves 200
        // due. Bill 2 has paid nothing, so all 300 is due.
        QCOMPARE(lineOf(g, 1), QStringList({"1", shown, "RAVI KUMAR", "500", "0", "500", "300", "200", "200"}));
        QCOMPARE(lineOf(g, 2), QStringList({"2", shown, "ASHA DAS", "300", "0", "300", "0", "300", "0"}));
        QCOMPARE(g.text(5, 6), QStringLiteral("TOTAL"));
        QCOMPARE(g.text(5, 9), QStringLiteral("200"));
        QCOMPARE(g.text(6, 3), QStringLiteral("DUES COLLECTION"));
        QCOMPARE(g.text(7, 10), QStringLiteral("100"));
        // Still due over both bills: 200 + 300 = 500. Column 11 of the same row holds the money
        // received, 200 + 100 = 300.
        QCOMPARE(g.text(10, 8), QStringLiteral("500"));
        QCOMPARE(g.text(10, 11), QStringLiteral("300"));
        QCOMPARE(g.text(11, 1), QStringLiteral("END"));

        // Another desk collects more on the second bill; Enter in "TO" lists the day again.
        QVERIFY(dues_receipt::record(s.context.main(), 2, 300, today));
        s.focus(w.txtdt2);
        typeKeys({}, {Qt::Key_Return});
        // The 300 collected clears bill 2, while its last column stays 0.
        QCOMPARE(lineOf(g, 2), QStringList({"2", shown, "ASHA DAS", "300", "0", "300", "300", "0", "0"}));
        QCOMPARE(g.text(10, 1), QString()); // the earlier fill's END is gone
        // A second collection adds a row to the lower section, so the totals move from row 10 to
        // 11 and END from 11 to 12. Only bill 1's 200 is still due.
        QCOMPARE(g.text(11, 8), QStringLiteral("200"));
        QCOMPARE(g.text(12, 1), QStringLiteral("END"));
        QCOMPARE(focusName(), QStringLiteral("txtdt2"));
    }

    void datesAreTypedShortOverTheBoxes()
    {
        DuesListSession s;
        addLine(s.context.main(), {.bill = 4, .reference = "4", .date = {2024, 5, 15}, .amount = 120, .payment = 20});
        FRMDULIST &w = s.open();
        const QDate today = QDate::currentDate();

        s.focus(w.TXTDT1);
        typeKeys(QStringLiteral("7"));
        QVERIFY(w.TXTRDTW->isVisible());
        QVERIFY(!w.TXTDT1->isVisible());
        QCOMPARE(w.TXTRDTW->text(), QStringLiteral("7"));
        typeKeys({}, {Qt::Key_Return});
        // A lone day number is completed with the current month and year.
        QCOMPARE(w.TXTDT1->text(), QDate(today.year(), today.month(), 7).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(w.TXTDT1->isVisible());
        QVERIFY(!w.TXTRDTW->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TXTDT1"));

        // A date that is none: told, the typed text kept.
        typeDate(QStringLiteral("31/02/2024"));
        QCOMPARE(s.context.messages.shown, QStringList{"DATE IS NOT CORRECT"});
        QCOMPARE(w.TXTRDTW->text(), QStringLiteral("31/02/2024"));
        QCOMPARE(focusName(), QStringLiteral("TXTRDTW"));
        // Left without Enter: dropped, the old date shows again.
        s.focus(w.MF3);
        QVERIFY(!w.TXTRDTW->isVisible());
        QVERIFY(w.TXTDT1->isVisible());
        QCOMPARE(w.TXTDT1->text(), QDate(today.year(), today.month(), 7).toString(QStringLiteral("dd/MM/yyyy")));

        s.focus(w.TXTDT1);
        typeDate(QStringLiteral("15/05/24"));
        QCOMPARE(w.TXTDT1->text(), QStringLiteral("15/05/2024"));
        // The Enter inside typeDate only accepts the typed date and returns to TXTDT1; this second
        // Enter moves on to txtdt2.
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(focusName(), QStringLiteral("txtdt2"));
        typeDate(QStringLiteral("155"));
        // Three digits are read as day 15, month 5 of the current year.
        QCOMPARE(w.txtdt2->text(), QDate(today.year(), 5, 15).toString(QStringLiteral("dd/MM/yyyy")));
        s.focus(w.txtdt2);
        typeDate(QStringLiteral("15/05/2024"));
        QCOMPARE(w.txtdt2->text(), QStringLiteral("15/05/2024"));
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(w.grid().text(1, 1), QStringLiteral("4"));
        // 120 billed less 20 paid leaves 100 due.
        QCOMPARE(w.grid().text(1, 8), QStringLiteral("100"));
    }

    void f10LeavesTheGridAndQuitGoesBack()
    {
        DuesListSession s;
        FRMDULIST &w = s.open();
        s.focus(w.MF3);
        QCOMPARE(w.grid().background(1, 1), FormBase::FocusRed);
        // The letter must leave the cell empty, and Down moves the red marking from row 1 to row
        // 2.
        typeKeys(QStringLiteral("x"), {Qt::Key_Down});
        QCOMPARE(w.grid().text(1, 1), QString());
        QCOMPARE(w.grid().background(1, 1), FormBase::White);
        QCOMPARE(w.grid().background(2, 1), FormBase::FocusRed);
        typeKeys({}, {Qt::Key_F10});
        QCOMPARE(focusName(), QStringLiteral("Command2"));
        // F10 only moves the focus to Command2; the window goes away on the click.
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(s.menuOpenings, 1);
    }

    // The grid's name heading carries the doctor text handed between windows once bills are listed.
    void theDoctorTextHeadsTheNames()
    {
        DuesListSession s;
        addLine(s.context.main(), {.bill = 1, .date = QDate::currentDate()});
        s.context.session.CUR_DOCTOR = QStringLiteral("Dr. ROY");
        FRMDULIST &w = s.open();
        QCOMPARE(w.grid().text(0, 3), QStringLiteral("Dr. ROY"));
        // Cleared while the window is open, so a heading that still reads Dr. ROY after the empty
        // listing shows that it was not rewritten.
        s.context.session.CUR_DOCTOR.clear();
        s.focus(w.TXTDT1);
        typeDate(QStringLiteral("15/05/2024"));
        s.focus(w.txtdt2);
        typeDate(QStringLiteral("15/05/2024"));
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(w.grid().text(0, 3), QStringLiteral("Dr. ROY")); // no bill: the heading stays
        w.Command2->click();
        FRMDULIST &again = s.open();
        QCOMPARE(again.grid().text(0, 3), QString());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
PATHLAB_TEST(FrmdulistTest)
#include "frmdulist_test.moc"

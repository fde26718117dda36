#include "app/frmi.h"
#include "common/dates.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "output/print/preview_window.h"
#include "question_desk.h"
#include "reports/results/frmrp.h"
#include "reports/shared/result_grid.h"
#include "report_window_steps.h"
#include "support/print_queue.h"
#include "support/test_registry.h"
#include "typed_bills.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The processes spinning beside the program, as on a desk that prints or
// backs up while the person types.
constexpr int Spinning = 4;
constexpr int BillsInARow = 10;

// The print previews the program shows, counted as they show; the one up now.
class Previews : public QObject
{
public:
    Previews() { qApp->installEventFilter(this); }
    ~Previews() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QPointer<PreviewWindow> last;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *preview = qobject_cast<PreviewWindow *>(watched)) {
                ++shown;
                last = preview;
            }
        return false;
    }
};

} // namespace

// A fast typist on a busy desk types on through the program's questions
// without waiting for them: the keys typed ahead of a question answer it,
// and those typed after its answer land, in order, in the boxes the window
// then goes to, at 0 ms between keys. The keys go through the X server, as
// a keyboard's do, while processes spin beside the program. The class runs
// on a display with a window manager and on one without.
class TypingThroughQuestionsTest : public QObject, private DisplayDesk
{
    Q_OBJECT


private slots:
    void initTestCase() { connectKeyboardOnABusyDesk(Spinning); }

    void init()
    {
        QVERIFY(startProgram(Messages::OnScreen));
        typed_bills::setUpSettings(program->app().databases().program());
        logIn();
        if (QTest::currentTestFailed())
            return;
        typed_bills::setUpMasters(program->app().databases().main());
    }

    void cleanup() { endProgram(); }

    // Ten bills typed in one burst, each saved with Enter on PRINT PREVIEW
    // and "PRINT BILL" answered n, the next bill typed on at once; a
    // refused amount paid typed over in the same burst.
    void billsTypedInOneBurst_data()
    {
        QTest::addColumn<QString>("refusal"); // what is typed first as the amount paid
        QTest::addColumn<QString>("refused"); // the message that refuses it
        QTest::newRow("print bill answered n") << "" << "";
        QTest::newRow("a refused amount paid") << "abc" << "AMOUNT PAID IS NOT CORRECT";
    }
    void billsTypedInOneBurst()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, refused);
        FRMBILL *bill = openBilling();
        if (!bill)
            return;
        QuestionDesk desk(*keyboard);
        QString keys;
        QStringList expected;
        QStringList questions;
        for (int n = 0; n < BillsInARow; ++n) {
            keys += typed_bills::keysOf(typed_bills::nth(n), refusal) + "n";
            expected << typed_bills::storedAs(typed_bills::nth(n));
            if (!refused.isEmpty())
                questions << refused;
            questions << QStringLiteral("PRINT BILL");
        }
        QVERIFY(keyboard->type(keys));
        Database &db = program->app().databases().main();
        // Done: every bill stored, the window on the next bill's date, no question up.
        QTRY_VERIFY2(typed_bills::stored(db).size() == BillsInARow && focusName() == QStringLiteral("TXTRDT")
                         && !QuestionDesk::questionUp(),
                     qPrintable(QStringLiteral("stored:\n%1\nquestions: %2\nfocus on %3")
                                    .arg(typed_bills::stored(db).join('\n'), desk.shown.join(", "), focusName())));
        QCOMPARE(typed_bills::stored(db), expected);
        QCOMPARE(desk.shown, questions);
        QVERIFY(bill->isActiveWindow());
        QCOMPARE(busy->running(), Spinning);
    }

    // A bill saved with "PRINT BILL" answered y: its preview, a window of
    // its own, shows; Escape closes it and the next bill is typed on, in
    // the same burst or once the preview is up.
    void billPreviewClosedAndTheNextBillTypedOn_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("typed at once") << true;
        QTest::newRow("typed once the preview is up") << false;
    }
    void billPreviewClosedAndTheNextBillTypedOn()
    {
        QFETCH(bool, atOnce);
        FRMBILL *bill = openBilling();
        if (!bill)
            return;
        QuestionDesk desk(*keyboard);
        Previews previews;
        const QString first = typed_bills::keysOf(typed_bills::nth(0)) + "y";
        const QString then = "\x1b" + typed_bills::keysOf(typed_bills::nth(1)) + "n";
        if (atOnce) {
            QVERIFY(keyboard->type(first + then));
        } else {
            QVERIFY(keyboard->type(first));
            QTRY_VERIFY(previews.last && previews.last->isActiveWindow()
                        && keyboard->focusIn(previews.last->winId()));
            QVERIFY(keyboard->type(then));
        }
        Database &db = program->app().databases().main();
        QTRY_VERIFY2(typed_bills::stored(db).size() == 2 && focusName() == QStringLiteral("TXTRDT")
                         && !QuestionDesk::questionUp() && !previews.last,
                     qPrintable(QStringLiteral("stored:\n%1\nquestions: %2\nfocus on %3, previews %4")
                                    .arg(typed_bills::stored(db).join('\n'), desk.shown.join(", "), focusName())
                                    .arg(previews.shown)));
        QCOMPARE(typed_bills::stored(db),
                 (QStringList{typed_bills::storedAs(typed_bills::nth(0)), typed_bills::storedAs(typed_bills::nth(1))}));
        QCOMPARE(desk.shown, (QStringList{"PRINT BILL", "PRINT BILL"}));
        QCOMPARE(previews.shown, 1);
        QVERIFY(bill->isActiveWindow());
        QCOMPARE(busy->running(), Spinning);
    }

    // In the report window, a reference typed on the day list at full
    // speed that no bill of the day has: Enter hands nothing over, and the
    // person is told; the reference of a bill of the day typed on then, and
    // Enter twice, loads that bill and no other.
    void aReferenceOnNoLineOfTheDayListIsTold()
    {
        Database &main = program->app().databases().main();
        storeTodaysCbc(main);
        storeTodays(main, {"110", "RAVI KUMAR", "Mr. ", "52", "Yrs./M", "CBC,",
                           {{"CBC", "1", "300", "300", "101", " ", "Single", "1"}}, "300", "300", "0", QTime(9, 45)});
        FRMRP *report = reportWindowFromMainScreen();
        QVERIFY(report);
        const QString reference = report->TXTREF->text();
        QuestionDesk desk(*keyboard);
        desk.answerWith("\n");
        QVERIFY(keyboard->type("\n116\n"));
        const QString told =
            QStringLiteral("NO BILL HAS REF NO 116 OF %1.").arg(dates::toDisplay(QDate::currentDate()));
        QTRY_VERIFY2(desk.asked == QStringList{told} && !QuestionDesk::questionUp() && report->MF2->hasFocus(),
                     qPrintable(QStringLiteral("questions: %1, focus on %2").arg(desk.shown.join(", "), focusName())));
        QCOMPARE(report->TXTREF->text(), reference);
        QVERIFY(keyboard->type("110\n\n"));
        QTRY_VERIFY2(report->MF3->hasFocus() && report->txtname->text() == QStringLiteral("RAVI KUMAR"),
                     qPrintable(QStringLiteral("focus on %1, name %2").arg(focusName(), report->txtname->text())));
        QCOMPARE(report->TXTREF->text(), QStringLiteral("110"));
        QCOMPARE(desk.shown, QStringList{told});
        QCOMPARE(busy->running(), Spinning);
    }

    // In the report window, the first results of the day typed into the
    // report lines and, at once after them, F10 p (PRINT), Space (the one
    // test chosen), Tab (to OK) and Enter: the report printed.
    void printChoiceTypedAtOnce()
    {
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        Database &main = program->app().databases().main();
        storeTodaysCbc(main);
        FRMRP *report = reportWindowFromMainScreen();
        QVERIFY(report);
        QuestionDesk desk(*keyboard);
        // The day's bills, the first, its reference: the report lines take the keys.
        QVERIFY(keyboard->type("\n\n\n"));
        QTRY_VERIFY(report->MF3->hasFocus());
        report->resultGrid().editor().setCurrentCell(3, 3); // the haemoglobin's value
        QVERIFY(keyboard->type("13.5\n7400\n{F10}p \t\n"));
        QTRY_VERIFY2(main.scalar("SELECT RPT_REM FROM SALES WHERE BILL_NO = 1").toString().contains("PRINTED")
                         && !report->Frame1->isVisible(),
                     qPrintable(QStringLiteral("questions: %1").arg(desk.shown.join(", "))));
        // The results as typed, saved with the report.
        for (const auto &[line, typed] : {std::pair{"HAEMOGLOBIN", "13.5"}, std::pair{"TOTAL COUNT", "7,400"}})
            QCOMPARE(main.scalar("SELECT TEST_V FROM PER_DT WHERE BILL_NO = 1 AND DESCRIPTION = ?", {line})
                         .toString()
                         .trimmed(),
                     QString::fromLatin1(typed));
        QCOMPARE(desk.shown, QStringList());
        QCOMPARE(focusName(), QStringLiteral("TXTRDT"));
        QCOMPARE(busy->running(), Spinning);
    }

private:
    // The report window opened by the main screen's button, active, its
    // date box on today taking the keys; null when it is not.
    FRMRP *reportWindowFromMainScreen()
    {
        FRMI *screen = shown<FRMI>("FRMI");
        if (!screen)
            return nullptr;
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        FRMRP *report = nullptr;
        if (!QTest::qWaitFor([&] { return (report = shown<FRMRP>("FRMRP")); })
            || !QTest::qWaitFor([&] { return report->TXTRDT->hasFocus() && report->isActiveWindow(); }))
            return nullptr;
        return report;
    }
};

PATHLAB_DISPLAY_TEST(TypingThroughQuestionsTest)
#include "typing_through_questions_test.moc"

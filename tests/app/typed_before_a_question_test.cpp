#include "app/frmi.h"
#include "billing/window/frmbill.h"
#include "common/dates.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "question_desk.h"
#include "reports/general/frmgn.h"
#include "reports/results/frmrp.h"
#include "reports/results/frmrp_d.h"
#include "report_window_drivers.h"
#include "road_steps.h"
#include "support/captured_log.h"
#include "support/test_registry.h"
#include "test_definitions.h"
#include "x_screen.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Long enough for a person to read a question before answering it.
constexpr int ReadingMs = 50;

const QDate Today = QDate::currentDate();

// What the log says of keys typed before a question the typing could not foresee.
const QString Dropped = QStringLiteral("keys typed before a question the typing could not foresee were dropped");

// What typing can reach in `window`: each box's and text block's text, with
// whether it shows, and each grid cell's, by name.
QStringList reachable(const QWidget *window)
{
    QStringList texts;
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        texts << box->objectName() + (box->isVisible() ? "=" : " (hidden)=") + box->text();
    for (const QPlainTextEdit *block : window->findChildren<QPlainTextEdit *>())
        texts << block->objectName() + "=" + block->toPlainText();
    for (const QTableWidget *grid : window->findChildren<QTableWidget *>())
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                if (const QTableWidgetItem *cell = grid->item(row, column))
                    texts << QStringLiteral("%1[%2,%3]=%4").arg(grid->objectName()).arg(row).arg(column).arg(cell->text());
    return texts;
}

// A window on a bill of reference 401 with what the person typed to it not
// saved, its reference box selected to be typed over; the bill of
// reference 402 is another patient's.
struct Asking
{
    QWidget *window = nullptr;
    QLineEdit *reference = nullptr;
    QLineEdit *name = nullptr;
    QString question;       // asked before the window shows 402's bill
    QString ownName;        // 401's patient, shown while the window stays
    QString otherName;      // 402's
    QString typedOver;      // what was typed and stays on the window either way
    std::function<QString()> typed; // where the window holds it
    bool keptOnYes = false;         // what was typed stays when 402's bill is shown
};

} // namespace

// A question the person's typing cannot have foreseen takes only the keys
// typed once it shows. In the general report window with G BILL 401's
// finding typed and not saved, in the laboratory report window with L BILL
// 401's haemoglobin typed and not saved, and in the bill edit window with
// ASHA's bill corrected and not saved, the person types another bill's reference and
// Enter and types on at once; the window asks before it shows that bill.
// The keys typed on before the question showed answer nothing, whatever
// they are, and once it is answered they reach nothing either: no box, cell
// or button takes them, the display's bell rings and the log says they were
// dropped. The question is answered by the key the person types once it is
// up. In the histopathology window a save that asks whose bill the report
// goes under keeps the report on the window, though Enter for NEXT was typed
// on after SAVE. The keys go through the X server, as a keyboard's do.
class TypedBeforeAQuestionTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    std::unique_ptr<XScreen> screen;

    // In `window`, made active: 401 typed over its reference box and Enter,
    // the bill of `ownName` shown.
    template <typename Window>
    static void showBill401(Window *window, const QString &ownName)
    {
        QTRY_VERIFY(window->isActiveWindow());
        window->TXTREF->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(window->TXTREF->hasFocus());
        typeOver(window->TXTREF, "401");
        QTest::keyClick(window->TXTREF, Qt::Key_Return);
        QTRY_COMPARE(window->txtname->text(), ownName);
    }

    // The general report window on today's G BILL 401, a finding typed.
    Asking generalReport()
    {
        Database &main = program->app().databases().main();
        defineFnac(main);
        storeOneTestBill(main, "1", "401", Today, "G BILL 401", "FNAC", "201");
        storeOneTestBill(main, "2", "402", Today, "G BILL 402", "FNAC", "201");
        Asking asking{nullptr,
                      nullptr,
                      nullptr,
                      QStringLiteral("THE REPORT TYPED FOR G BILL 401 IS NOT SAVED. REF NO 402 OF %1 IS THE BILL OF G "
                                     "BILL 402. SHOW THAT BILL WITH THE REPORT TYPED ?")
                          .arg(dates::toDisplay(Today)),
                      "G BILL 401",
                      "G BILL 402",
                      "ENLARGED NODES",
                      {}};
        [&] {
            auto *chooser = qobject_cast<FRMRP_D *>(program->app().windows().show("FRMRP_D"));
            QVERIFY(chooser);
            const auto entries = chooser->List1->findItems("F-FNAC", Qt::MatchExactly);
            QCOMPARE(entries.size(), 1);
            chooser->List1->setFocus(Qt::OtherFocusReason);
            chooser->List1->setCurrentItem(entries.first());
            QTest::keyClick(chooser->List1, Qt::Key_Return);
            FRMGN *report = nullptr;
            QTRY_VERIFY((report = shown<FRMGN>("FRMGN")));
            showBill401(report, asking.ownName);
            report_window_drivers::typeIntoCell(*report, 1, 1, asking.typedOver, true);
            // The finding as PRINT takes it, from its cell's box where that is open.
            asking = {report,
                      report->TXTREF,
                      report->txtname,
                      asking.question,
                      asking.ownName,
                      asking.otherName,
                      asking.typedOver,
                      [report] {
                          report->lineGrid().takeOpenCell();
                          return report->resultGrid().text(1, 1);
                      },
                      true};
        }();
        return asking;
    }

    // The laboratory report window on today's L BILL 401, its haemoglobin typed.
    Asking laboratoryReport()
    {
        Database &main = program->app().databases().main();
        defineTest(main, "CBC", "101", "HAEMATOLOGY", {{"HAEMOGLOBIN", "", "12-16", "g/dl"}});
        storeOneTestBill(main, "1", "401", Today, "L BILL 401", "CBC", "101");
        storeOneTestBill(main, "2", "402", Today, "L BILL 402", "CBC", "101");
        Asking asking{nullptr,
                      nullptr,
                      nullptr,
                      QStringLiteral("THE RESULTS ON SCREEN ARE NOT SAVED. LOAD ANOTHER BILL AND LEAVE THEM ?"),
                      "L BILL 401",
                      "L BILL 402",
                      "13.5",
                      {}};
        [&] {
            FRMI *screen = shown<FRMI>("FRMI");
            QVERIFY(screen);
            QTest::mouseClick(screen->Command2, Qt::LeftButton);
            FRMRP *report = nullptr;
            QTRY_VERIFY((report = shown<FRMRP>("FRMRP")));
            showBill401(report, asking.ownName);
            report_window_drivers::typeIntoCell(*report, 3, 3, asking.typedOver, false);
            QTRY_COMPARE(report->resultGrid().text(3, 3), asking.typedOver);
            asking = {report, report->TXTREF, report->txtname, asking.question, asking.ownName, asking.otherName,
                      asking.typedOver, [report] { return report->resultGrid().text(3, 3); }};
        }();
        return asking;
    }

    // The bill edit window on today's bill of ASHA RAO, her age corrected.
    Asking billEdit()
    {
        Database &main = program->app().databases().main();
        storeTodaysBill(main, "ADMIN", "401", "ASHA RAO", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "300");
        storeTodaysBill(main, "ADMIN", "402", "BINA DAS", "Dr. ROY", {{"ESR", "100", "IN SIDE"}}, "100");
        program->app().settings().D_EDFM = 1; // the window edits bills, not only cancels them
        Asking asking{nullptr,
                      nullptr,
                      nullptr,
                      QStringLiteral("THE CHANGES TYPED TO THE BILL ON THE SCREEN ARE NOT SAVED. LOAD THE BILL AND "
                                     "LEAVE THEM ?"),
                      "ASHA RAO",
                      "BINA DAS",
                      "61",
                      {}};
        [&] {
            auto *bill = qobject_cast<FRMBILL *>(program->app().windows().show("FRMBILLed"));
            QVERIFY(bill);
            showBill401(bill, asking.ownName);
            bill->txtage->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(bill->txtage->hasFocus());
            typeOver(bill->txtage, asking.typedOver);
            asking = {bill, bill->TXTREF, bill->txtname, asking.question, asking.ownName, asking.otherName,
                      asking.typedOver, [bill] { return bill->txtage->text().trimmed(); }};
        }();
        return asking;
    }

private slots:
    void initTestCase()
    {
        if (connectKeyboard())
            screen = std::make_unique<XScreen>(*keyboard);
    }

    void init() { startWithQuestionsOnScreen(); }

    void cleanup() { endProgram(); }

    void answeredOnlyByAKeyTypedOnceItShows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("ahead");  // typed on at once after Enter
        QTest::addColumn<QString>("answer"); // typed once the question is up
        for (const char *window : {"general report", "laboratory report", "bill edit"}) {
            QTest::addRow("%s, y typed ahead, answered n", window) << window << "y" << "n";
            QTest::addRow("%s, n typed ahead, answered y", window) << window << "n" << "y";
            QTest::addRow("%s, a word starting with Y typed ahead, answered n", window)
                << window << "YELLOWISH FLUID" << "n";
        }
    }
    void answeredOnlyByAKeyTypedOnceItShows()
    {
        QFETCH(QString, window);
        QFETCH(QString, ahead);
        QFETCH(QString, answer);
        const Asking asking = window == "general report"      ? generalReport()
                              : window == "laboratory report" ? laboratoryReport()
                                                              : billEdit();
        if (QTest::currentTestFailed())
            return;
        // The reference box clicked: its text selected, to be typed over.
        asking.reference->setFocus(Qt::MouseFocusReason);
        asking.reference->selectAll();
        QTRY_VERIFY(asking.reference->hasFocus() && keyboard->focusIn(asking.window->window()->winId()));
        const QStringList before = reachable(asking.window);
        const int bells = screen->bellsRung();
        CapturedLog log;
        QuestionDesk desk(*keyboard);
        desk.answerWith(answer, QString(), 0, ReadingMs);
        QVERIFY(keyboard->type("402\n" + ahead));
        QTRY_VERIFY(!desk.asked.isEmpty() && !QuestionDesk::questionUp());
        QCOMPARE(desk.shown, QStringList{asking.question});
        QCOMPARE(desk.asked, QStringList{asking.question});
        QVERIFY2(desk.leftUp.isEmpty(), qPrintable("left unanswered: " + desk.leftUp.join(", ")));
        // The keys typed ahead are gone: nothing took them.
        QTRY_VERIFY(log.text().contains(Dropped));
        QTRY_VERIFY(screen->bellsRung() > bells);
        const bool yes = answer == "y";
        QTRY_COMPARE(asking.name->text().trimmed(), yes ? asking.otherName : asking.ownName);
        QCOMPARE(asking.reference->text().trimmed(), yes ? QStringLiteral("402") : QStringLiteral("401"));
        if (!yes) // the window stays as it was, the reference 401 again
            QCOMPARE(reachable(asking.window), before);
        if (asking.keptOnYes || !yes)
            QCOMPARE(asking.typed(), asking.typedOver);
        QVERIFY(asking.window->isActiveWindow());
    }

    // The histopathology window on H BILL 401, the patient's name typed
    // over with another's and a finding typed: SAVE, and at once Enter for
    // NEXT after it. The save asks whether the report of the name typed goes
    // under 401's bill; the Enter typed before the question reaches nothing,
    // and the report stays on the window, saved under the bill with Yes and
    // not with No.
    void aSaveThatAsksKeepsTheReportOnTheWindow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("answered y") << "y";
        QTest::newRow("answered n") << "n";
    }
    void aSaveThatAsksKeepsTheReportOnTheWindow()
    {
        QFETCH(QString, answer);
        Database &main = program->app().databases().main();
        defineTest(main, "HISTOPATH", "40", "HISTOPATH REPORT", {{"SITE", "", "", ""}, {"END", "", "", ""}});
        main.exec("UPDATE TNMK SET AKEY = 'H', RPT_TYPE = 'Descriptive' WHERE TEST_NAME = 'HISTOPATH'");
        storeOneTestBill(main, "1", "401", Today, "H BILL 401", "HISTOPATH", "40");
        auto *chooser = qobject_cast<FRMRP_D *>(program->app().windows().show("FRMRP_D"));
        QVERIFY(chooser);
        const auto entries = chooser->List1->findItems("H-HISTOPATH", Qt::MatchExactly);
        QCOMPARE(entries.size(), 1);
        chooser->List1->setFocus(Qt::OtherFocusReason);
        chooser->List1->setCurrentItem(entries.first());
        QTest::keyClick(chooser->List1, Qt::Key_Return);
        FRMHIST *report = nullptr;
        QTRY_VERIFY((report = shown<FRMHIST>("FRMHIST")) && report->isActiveWindow());
        report_window_drivers::typeReferenceAndDay(*report, 401, Today);
        QCOMPARE(report->txtname->text(), QStringLiteral("H BILL 401"));
        typeOver(report->txtname, "RAVI KUMAR");
        for (const auto &[box, text] : {std::pair<QWidget *, QString>{report->TXTSPECI, "BREAST"},
                                        std::pair<QWidget *, QString>{report->Block3, "ENLARGED NODES"}}) {
            box->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClicks(box, text);
        }
        report->Command2->setFocus(Qt::TabFocusReason); // SAVE
        QTRY_VERIFY(report->Command2->hasFocus() && keyboard->focusIn(report->winId()));
        const int bells = screen->bellsRung();
        CapturedLog log;
        QuestionDesk desk(*keyboard);
        desk.answerWith(answer, QString(), 0, ReadingMs);
        QVERIFY(keyboard->type("\n\n"));
        QTRY_VERIFY(!desk.asked.isEmpty() && !QuestionDesk::questionUp());
        const QString question = QStringLiteral("REF NO 401 OF %1 IS THE BILL OF H BILL 401. SAVE THIS REPORT OF "
                                                "RAVI KUMAR UNDER IT ?")
                                     .arg(dates::toDisplay(Today));
        QCOMPARE(desk.shown, QStringList{question});
        QVERIFY2(desk.leftUp.isEmpty(), qPrintable("left unanswered: " + desk.leftUp.join(", ")));
        QTRY_VERIFY(log.text().contains(Dropped));
        QTRY_VERIFY(screen->bellsRung() > bells);
        QTRY_VERIFY(report->Command3->hasFocus()); // NEXT, where SAVE goes on to
        QCOMPARE(report->Block3->toPlainText(), QStringLiteral("ENLARGED NODES"));
        QCOMPARE(report->txtname->text(), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO = 1").toInt() > 0, answer == "y");
        QVERIFY(report->isActiveWindow());
    }
};

PATHLAB_DISPLAY_TEST(TypedBeforeAQuestionTest)
#include "typed_before_a_question_test.moc"

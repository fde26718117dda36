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
#include "support/test_registry.h"
#include "test_definitions.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Long enough for a person to read a question before answering it.
constexpr int ReadingMs = 50;

const QDate Today = QDate::currentDate();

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
// they are; the question is answered by the key the person types once it is
// up. The keys go through the X server, as a keyboard's do.
class TypedBeforeAQuestionTest : public QObject, private DisplayDesk
{
    Q_OBJECT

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
            asking = {report, report->TXTREF, report->txtname, asking.question, asking.ownName, asking.otherName,
                      asking.typedOver, [report] { return report->resultGrid().text(1, 1); }, true};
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
    void initTestCase() { connectKeyboard(); }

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
        QuestionDesk desk(*keyboard);
        desk.answerWith(answer, QString(), 0, ReadingMs);
        QVERIFY(keyboard->type("402\n" + ahead));
        QTRY_VERIFY(!desk.asked.isEmpty() && !QuestionDesk::questionUp());
        QCOMPARE(desk.shown, QStringList{asking.question});
        QCOMPARE(desk.asked, QStringList{asking.question});
        QVERIFY2(desk.leftUp.isEmpty(), qPrintable("left unanswered: " + desk.leftUp.join(", ")));
        const bool yes = answer == "y";
        QTRY_COMPARE(asking.name->text().trimmed(), yes ? asking.otherName : asking.ownName);
        QCOMPARE(asking.reference->text().trimmed(), yes ? QStringLiteral("402") : QStringLiteral("401"));
        if (asking.keptOnYes || !yes)
            QCOMPARE(asking.typed(), asking.typedOver);
        QVERIFY(asking.window->isActiveWindow());
    }
};

PATHLAB_DISPLAY_TEST(TypedBeforeAQuestionTest)
#include "typed_before_a_question_test.moc"

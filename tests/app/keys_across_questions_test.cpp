#include "billing/dues/frmduecol.h"
#include "billing/window/frmbill.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "question_desk.h"
#include "road_steps.h"
#include "support/test_registry.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>

// Keys typed fast around a question or a message on a desk's display land
// where the person meant them. The question is put up by a key and drawn in
// the window; the keys typed ahead of it answer it, and those typed after
// the answer go to the box the window then sends the focus to, in the order
// typed; a box sent the focus for new typing (the next bill's date, a
// refused figure) takes what is typed in place of its text. The messages
// are the real ones, and the keys go through the X server, as a keyboard's
// do, while processes spin beside the program as on a busy desk.
class KeysAcrossQuestionsTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    static constexpr int Spinning = 4;

    // The dues window opened from the utilities on today's bill 1, which has
    // 600 of its 1,000 due; the focus on the amount paid.
    FRMDUECOL *openDues()
    {
        storeTodaysBill(program->app().databases().main(), "ADMIN", "1", "ASHA RAO", "Dr. ROY",
                        {{"CBC", "300", "IN SIDE"}, {"ESR", "700", "IN SIDE"}}, "400");
        auto *dues = qobject_cast<FRMDUECOL *>(openFromUtilities("  DUES COLLECTION", "FRMDUECOL"));
        [&] {
            QVERIFY(dues);
            dues->TXTREF->setFocus(Qt::OtherFocusReason);
            typeAndEnter(dues->TXTREF, "1");
            QTRY_VERIFY(dues->TXTRDT1->hasFocus());
            QCOMPARE(dues->txtname->text(), QStringLiteral("ASHA RAO"));
            typeAndEnter(dues->TXTRDT1, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
            QTRY_VERIFY(dues->txtpay->hasFocus());
        }();
        return dues;
    }

    // The window brought to where the keys that put the question are typed;
    // the box those after the answer go to.
    QLineEdit *prepare(const QString &step)
    {
        if (step == "dues paid") {
            FRMDUECOL *dues = openDues();
            return dues ? dues->txtpay : nullptr;
        }
        FRMBILL *bill = openBilling();
        if (!bill)
            return nullptr;
        if (step == "print") {
            fillCbcAndEsr(*bill);  // the focus on PRINT PREVIEW
            return bill->TXTRDT; // the next bill's date
        }
        QLineEdit *box = step == "quit" ? bill->txtname : step == "charge" ? bill->TXTCOL_CH : bill->txtpay;
        box->setFocus(Qt::OtherFocusReason);
        [&] { QTRY_VERIFY(box->hasFocus()); }();
        if (step == "quit")
            QTest::keyClicks(box, "AB");
        return box;
    }

private slots:
    void initTestCase() { connectKeyboardOnABusyDesk(Spinning); }

    void init() { startWithQuestionsOnScreen(); }

    void cleanup() { endProgram(); }

    void typedAroundAQuestion_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("asking");   // the keys that put the question
        QTest::addColumn<QString>("question"); // its text
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");    // typed on after the answer
        QTest::addColumn<QString>("timing");
        QTest::addColumn<int>("pauseMs");      // between the answer and what follows
        QTest::addColumn<QString>("shown");    // in the box the keys after the answer go to

        const struct
        {
            const char *name, *step, *asking, *question, *answer, *after, *shown;
        } steps[] = {
            // The next bill starts in its date box: the typed date replaces today's.
            {"print bill", "print", "\n", "PRINT BILL", "n", "05032024", "05/03/2024"},
            // Leaving is refused: the typing goes on in the box.
            {"quit", "quit", "\x1b", "DO WANT TO QUIT ", "n", "XY", "ABXY"},
            // A refused figure is typed over.
            {"collection charge refused", "charge", "abc\n", "COLLECTION CHARGE IS NOT CORRECT", "\n", "7", "7"},
            {"amount paid refused", "paid", "abc\n", "AMOUNT PAID IS NOT CORRECT", "\n", "1,000", "1,000"},
            {"dues amount paid refused", "dues paid", "abc\n", "AMOUNT PAID IS NOT CORRECT", "\n", "150", "150"},
        };
        // At once: every key, the answer's too, typed before the question
        // shows. After the answer: the answer typed once the question is
        // up, what follows in the same burst or a moment later. Once back:
        // what follows typed once the window has the focus again.
        const struct
        {
            const char *name;
            int pauseMs;
        } timings[] = {{"at once", 0}, {"after the answer", 0}, {"after the answer", 10}, {"after the answer", 30},
                       {"once back", 0}};
        for (const auto &s : steps)
            for (const auto &t : timings)
                QTest::addRow("%s, %s %d ms", s.name, t.name, t.pauseMs)
                    << s.step << s.asking << s.question << s.answer << s.after << t.name << t.pauseMs << s.shown;
    }
    void typedAroundAQuestion()
    {
        QFETCH(QString, step);
        QFETCH(QString, asking);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        QFETCH(QString, timing);
        QFETCH(int, pauseMs);
        QFETCH(QString, shown);

        QLineEdit *box = prepare(step);
        if (!box || QTest::currentTestFailed())
            return;
        QWidget *window = box->window();
        QuestionDesk desk(*keyboard);
        if (timing == "at once") {
            QVERIFY(keyboard->type(asking + answer + after));
        } else {
            desk.answerWith(answer, timing == "once back" ? QString() : after, pauseMs);
            QVERIFY(keyboard->type(asking));
        }
        if (timing == "once back") {
            // Back as the person sees it: the display's focus, too, is on the window.
            QTRY_VERIFY(!desk.asked.isEmpty() && box->hasFocus() && window->isActiveWindow()
                        && keyboard->focusIn(window->winId()));
            QVERIFY(keyboard->type(after));
        }
        QTRY_COMPARE(box->text(), shown);
        QCOMPARE(focusName(), box->objectName());
        QVERIFY(window->isActiveWindow());
        QVERIFY2(desk.leftUp.isEmpty(), qPrintable("left unanswered: " + desk.leftUp.join(", ")));
        QCOMPARE(desk.shown, QStringList{question});
        if (timing != "at once")
            QCOMPARE(desk.asked, QStringList{question});
        QCOMPARE(busy->running(), Spinning);
    }
};

PATHLAB_DISPLAY_TEST(KeysAcrossQuestionsTest)
#include "keys_across_questions_test.moc"

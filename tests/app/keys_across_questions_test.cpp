#include "app/frmi.h"
#include "app/frmut.h"
#include "billing/dues/frmduecol.h"
#include "billing/window/frmbill.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "road_steps.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The questions and messages on screen, answered as a person at the desk
// answers them: the keys given go through the display once a question is
// the active window, and what the person types on after the answer follows
// after a pause. A question left up with no keys to answer it is closed
// after the bound that ends a hanging test, and named.
class QuestionDesk : public QObject
{
public:
    explicit QuestionDesk(XKeyboard &keyboard) : m_keyboard(keyboard)
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &QuestionDesk::look);
        m_poll.start();
    }

    // The keys typed once the next question is active: its answer, and
    // `after` typed `pauseMs` after it.
    void answerWith(const QString &answer, const QString &after = QString(), int pauseMs = 0)
    {
        m_answer = answer;
        m_after = after;
        m_pauseMs = pauseMs;
    }

    QStringList asked;  // the questions answered with keys, in order
    QStringList leftUp; // the questions closed unanswered

private:
    void look()
    {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question || !question->isVisible()) {
            m_up.invalidate();
            return;
        }
        if (!m_up.isValid())
            m_up.start();
        if (!m_answer.isEmpty() && question->isActiveWindow()) {
            asked << question->text();
            const QString answer = std::exchange(m_answer, QString());
            const QString after = std::exchange(m_after, QString());
            if (m_pauseMs > 0) {
                m_keyboard.type(answer);
                m_keyboard.type(after, m_pauseMs);
            } else {
                m_keyboard.type(answer + after);
            }
            m_up.invalidate();
            return;
        }
        if (m_up.hasExpired(generous_waits::Milliseconds)) {
            leftUp << question->text();
            question->reject();
        }
    }

    XKeyboard &m_keyboard;
    QTimer m_poll;
    QElapsedTimer m_up;
    QString m_answer;
    QString m_after;
    int m_pauseMs = 0;
};

} // namespace

// Keys typed fast around a question or a message on a desk's display land
// where the person meant them. The question is put up by a key, and the
// window manager makes it active only a moment later; once it is answered
// the window it returns to is active again only a moment after that. The
// keys typed in those moments go to the question and then to the window,
// in the order typed; a box the window sends the focus to for new typing
// (the next bill's date, a refused figure) takes what is typed in place of
// its text. The messages are the real boxes, and the keys go through the X
// server, as a keyboard's do.
class KeysAcrossQuestionsTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    // The billing window opened from the main screen, active, its date box
    // taking the keys.
    FRMBILL *openBilling()
    {
        FRMI *screen = shown<FRMI>("FRMI");
        FRMBILL *bill = nullptr;
        [&] {
            QVERIFY(screen);
            QTest::mouseClick(screen->Command1, Qt::LeftButton);
            QTRY_VERIFY((bill = shown<FRMBILL>("FRMBILL")));
            QTRY_VERIFY(bill->isActiveWindow() && bill->TXTRDT->hasFocus());
        }();
        return bill;
    }

    // The dues window opened from the utilities on today's bill 1, which has
    // 600 of its 1,000 due; the focus on the amount paid.
    FRMDUECOL *openDues()
    {
        storeTodaysBill(program->app().databases().main(), "ADMIN", "1", "ASHA RAO", "Dr. ROY",
                        {{"CBC", "300", "IN SIDE"}, {"ESR", "700", "IN SIDE"}}, "400");
        FRMI *screen = shown<FRMI>("FRMI");
        FRMDUECOL *dues = nullptr;
        [&] {
            QVERIFY(screen);
            QTest::mouseClick(screen->CMDUT, Qt::LeftButton);
            FRMUT *menu = nullptr;
            QTRY_VERIFY((menu = shown<FRMUT>("FRMUT")));
            const auto found = menu->List1->findItems("  DUES COLLECTION", Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            menu->List1->setCurrentItem(found.first());
            QTest::keyClick(menu->List1, Qt::Key_Return);
            QTRY_VERIFY((dues = shown<FRMDUECOL>("FRMDUECOL")));
            QTRY_VERIFY(dues->isActiveWindow());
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
    void initTestCase() { connectKeyboard(); }

    void init()
    {
        QVERIFY(startProgram(Messages::OnScreen));
        logIn();
        if (QTest::currentTestFailed())
            return;
        priceCbcAndEsr(program->app().databases().main());
    }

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
        // active, what follows a moment later, in one burst or after a
        // pause shorter than the window manager takes to activate the window
        // again. Once back: what follows typed once the window is active.
        // Keys sent in the very instant the answer is taken can still be
        // dropped by a busy display while its focus passes between the two
        // windows, so the pauses start at 30 ms.
        const struct
        {
            const char *name;
            int pauseMs;
        } timings[] = {{"at once", 0}, {"after the answer", 30}, {"after the answer", 60}, {"once back", 0}};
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
        if (timing != "at once")
            QCOMPARE(desk.asked, QStringList{question});
    }
};

PATHLAB_DISPLAY_TEST(KeysAcrossQuestionsTest)
#include "keys_across_questions_test.moc"

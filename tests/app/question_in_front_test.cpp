#include "app/frmmain.h"
#include "billing/window/frmbill.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "question_desk.h"
#include "road_steps.h"
#include "support/generous_waits.h"
#include "support/test_registry.h"
#include "ui/form_base.h"
#include "ui/question_panel.h"
#include "x_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

// A question stays in front of the program's other windows while it is up.
// The person clicks the main screen beside the window asking (the window
// manager raises the main screen over it and gives it the focus), or the
// program itself raises and activates the main screen or shows another
// window, and the answering key is typed at once: the window asking is
// brought back in front with the display's focus, and the question is
// answered only while it is in front; a key typed at the other window
// answers nothing. The stacking and
// the focus are read from the X server, and the clicks and keys go through
// it, as a mouse's and a keyboard's do. The class runs on a display with a
// window manager and on one without.
class QuestionInFrontTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    std::unique_ptr<XScreen> screen;

    // The X windows of the program's other windows on the screen.
    static QList<unsigned long> othersThan(const QWidget *window)
    {
        QList<unsigned long> others;
        const auto all = QApplication::topLevelWidgets();
        for (QWidget *widget : all) {
            const Qt::WindowType type = widget->windowType();
            if (widget != window && widget->isVisible() && (type == Qt::Window || type == Qt::Dialog))
                others << widget->winId();
        }
        return others;
    }

    // In front of the program's other windows, with the display's focus.
    bool inFrontWithTheFocus(QWidget *window) const
    {
        return screen->inFront(window->winId(), othersThan(window)) && keyboard->focusIn(window->winId());
    }

    // A point of the main frame that `window` does not cover; null when there is none.
    QPoint mainFrameBeside(const QWidget *window) const
    {
        const QRect frame = program->frame()->geometry().adjusted(40, 40, -40, -40);
        const QRect over = window->frameGeometry();
        for (const QPoint at : {frame.bottomRight(), frame.bottomLeft(), frame.topRight(),
                                QPoint(frame.center().x(), frame.bottom()), QPoint(frame.right(), frame.center().y())})
            if (!over.contains(at))
                return at;
        return {};
    }

    // The window brought to where the keys that put the question are typed.
    QWidget *prepare(const QString &window)
    {
        if (window == "bill delete") {
            FormBase *del = openFromUtilities("B-BILL DELETE", "FRMBILLD");
            [&] {
                QVERIFY(del);
                auto *reference = del->findChild<QLineEdit *>("TXTREF");
                QVERIFY(reference);
                QTRY_VERIFY(reference->hasFocus());
            }();
            return QTest::currentTestFailed() ? nullptr : del;
        }
        FRMBILL *bill = openBilling();
        if (bill && window == "billing print")
            fillCbcAndEsr(*bill); // the focus on PRINT PREVIEW
        return bill;
    }

private slots:
    void initTestCase()
    {
        if (connectKeyboard())
            screen = std::make_unique<XScreen>(*keyboard);
    }

    void init() { startWithQuestionsOnScreen(); }

    void cleanup() { endProgram(); }

    void answeredOnlyInFront_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("asking");   // the keys that put the question
        QTest::addColumn<QString>("question"); // its text
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("way"); // how another window comes over it

        const struct
        {
            const char *window, *asking, *question, *answer;
        } questions[] = {
            {"bill delete", "99\n", "REF NO NOT FOUND", "\n"},
            {"billing print", "\n", "PRINT BILL", "n"},
            {"billing quit", "\x1b", "DO WANT TO QUIT ", "n"},
        };
        for (const auto &q : questions)
            for (const char *way : {"main screen clicked", "main screen raised by the program", "window shown by the program"})
                QTest::addRow("%s, %s", q.window, way) << q.window << q.asking << q.question << q.answer << way;
    }
    void answeredOnlyInFront()
    {
        QFETCH(QString, window);
        QFETCH(QString, asking);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, way);

        QWidget *asker = prepare(window);
        if (!asker || QTest::currentTestFailed())
            return;
        QTRY_VERIFY(keyboard->focusIn(asker->winId()));
        QuestionDesk desk(*keyboard);
        // The question waits for its answer inside the key's work: what the
        // person does meanwhile is done a step at a time from there.
        Facing facing;
        facing.way = way;
        facing.answer = answer;
        const DroppedKeys dropped;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, this, [&] {
            if (!face(facing))
                look.stop();
        });
        look.start();
        QVERIFY(keyboard->type(asking));
        QTRY_VERIFY(facing.step == Facing::Step::Done || !facing.failure.isEmpty());
        QVERIFY2(facing.failure.isEmpty(), qPrintable(facing.failure));
        QTRY_VERIFY(!QuestionDesk::questionUp());
        QCOMPARE(facing.window, asker);
        QCOMPARE(facing.answers, 1);
        QVERIFY2(facing.answeredInFront,
                 "the question was answered while another window of the program was in front of it");
        QCOMPARE(desk.shown, QStringList{question});
        QVERIFY2(desk.leftUp.isEmpty(), "the question was left unanswered");
        QVERIFY(asker->isVisible()); // none of the answers closes the window
        if (window == "billing print") {
            // Answered No: the bill is saved and the window cleared for the next.
            auto *bill = qobject_cast<FRMBILL *>(asker);
            QTRY_VERIFY(bill->txtname->text().isEmpty());
            QCOMPARE(program->app().databases().main().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
        }
    }

    // The main screen takes the display's focus and the window asking takes
    // it back, and the answer is typed there; the program reads all three at
    // once (as when the window manager acts late on a request to activate the
    // main screen, just before the program brings the window asking back):
    // the key was typed with the window in front, so it answers.
    void answeredOnceTheFocusIsBack()
    {
        QWidget *asker = prepare("billing quit");
        if (!asker || QTest::currentTestFailed())
            return;
        QTRY_VERIFY(keyboard->focusIn(asker->winId()));
        QuestionDesk desk(*keyboard);
        const DroppedKeys dropped;
        int answers = 0;
        bool typed = false;
        QWidget *firstButton = nullptr; // the question's button with the focus before a Tab
        int looksSinceTheTab = 0;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, this, [&] {
            QuestionPanel *up = QuestionPanel::current();
            if (!up || !up->isVisible() || !inFrontWithTheFocus(asker))
                return;
            // The person moves between the buttons first and looks a
            // moment: the work of the keys before is all done by then, so
            // nothing holds the answer back.
            if (!firstButton) {
                firstButton = up->keyTarget();
                QVERIFY(keyboard->type("\t"));
                return;
            }
            if (up->keyTarget() == firstButton || ++looksSinceTheTab < 4)
                return;
            look.stop();
            connect(up, &QuestionPanel::answered, this, [&] { ++answers; });
            // Nothing of the program runs from here until the key is typed.
            screen->giveFocus(program->frame()->winId());
            screen->giveFocus(asker->winId());
            typed = keyboard->type("n");
        });
        look.start();
        QVERIFY(keyboard->type("\x1b"));
        QTRY_VERIFY(typed);
        QTRY_VERIFY(!QuestionDesk::questionUp());
        QCOMPARE(desk.shown, QStringList{"DO WANT TO QUIT "});
        QVERIFY2(desk.leftUp.isEmpty(), "the key typed with the window back in front was dropped");
        QCOMPARE(answers, 1);
        QCOMPARE(DroppedKeys::count, 0);
        QVERIFY(asker->isVisible());
    }

private:
    struct Facing
    {
        QString way, answer;
        enum class Step { Asking, Typed, TypedAgain, Done } step = Step::Asking;
        QElapsedTimer typed; // since the first answer was typed
        QPointer<QuestionPanel> up;
        QWidget *window = nullptr;      // the window asking, once the question is up
        std::unique_ptr<QWidget> shown; // a window the program showed over it
        int answers = 0;
        bool answeredInFront = false; // at the answer: in front of the program's other windows
        QString failure;
    };

    // Counts the keys the program drops while they live, as its log tells
    // of them.
    struct DroppedKeys
    {
        static inline int count = 0;
        static inline QtMessageHandler before = nullptr;

        DroppedKeys()
        {
            count = 0;
            before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (text.contains(QLatin1String("was dropped")))
                    ++count;
                before(type, context, text);
            });
        }
        ~DroppedKeys() { qInstallMessageHandler(before); }
    };

    // What the person does while the question is up, a step at a time;
    // false once there is nothing more to do.
    // - Asking: once the question is up in front with the focus, another
    //   window comes over the window asking and the answer is typed at once;
    //   the program handles nothing between, so that the key reaches the
    //   display before the program could bring the window back.
    // - Typed: once the window is back in front with the focus, the answer is
    //   typed there, if the first key was dropped. A window not brought back
    //   within the bound that ends a hanging test fails the test; the test
    //   then brings it back itself, so that the question is answered and the
    //   failure told.
    bool face(Facing &facing)
    {
        if (facing.answers > 0) {
            facing.step = Facing::Step::Done;
            return false;
        }
        switch (facing.step) {
        case Facing::Step::Asking:
            facing.up = QuestionPanel::current();
            if (!facing.up || !facing.up->isVisible() || !inFrontWithTheFocus(facing.up->window()))
                return true;
            facing.window = facing.up->window();
            connect(facing.up, &QuestionPanel::answered, this, [this, &facing] {
                ++facing.answers;
                facing.answeredInFront = screen->inFront(facing.window->winId(), othersThan(facing.window));
            });
            if (!comeOver(facing) || !keyboard->type(facing.answer)) {
                facing.failure += QStringLiteral(": nothing came over the window asking");
                return false;
            }
            facing.step = Facing::Step::Typed;
            facing.typed.start();
            return true;
        case Facing::Step::Typed:
            // The first key went nowhere (the program says so), and the
            // window is back.
            if (DroppedKeys::count == 0 || !inFrontWithTheFocus(facing.window)) {
                if (facing.failure.isEmpty() && facing.typed.hasExpired(generous_waits::Milliseconds)) {
                    facing.failure = QStringLiteral("the window asking was not brought back in front with the focus");
                    facing.window->raise();
                    facing.window->activateWindow();
                }
                return true;
            }
            if (!facing.up || !keyboard->type(facing.answer)) {
                facing.failure = QStringLiteral("the question went without an answer");
                return false;
            }
            facing.step = Facing::Step::TypedAgain;
            return true;
        default:
            return true;
        }
    }

    // Another window comes over the window asking, as the way says; the
    // program handles nothing meanwhile. Without a window manager a click
    // moves nothing until the program takes it (the window asking stays in
    // front, with the focus); a window shown comes in front, and takes the
    // focus once the program has seen it shown.
    bool comeOver(Facing &facing)
    {
        QWidget *over = program->frame();
        if (facing.way == "main screen clicked") {
            const QPoint beside = mainFrameBeside(facing.window);
            if (beside.isNull()) {
                facing.failure = QStringLiteral("the window asking covers the whole main frame");
                return false;
            }
            screen->click(beside);
            if (!screen->windowManaged())
                return true;
        } else if (facing.way == "main screen raised by the program") {
            over->raise();
            over->activateWindow();
        } else {
            facing.shown = std::make_unique<QWidget>();
            facing.shown->setWindowTitle(QStringLiteral("SHOWN"));
            facing.shown->resize(program->frame()->size());
            facing.shown->show();
            over = facing.shown.get();
        }
        const WId overId = over->winId();
        const QList<unsigned long> asking{facing.window->winId()};
        const bool came = XScreen::awaitWithoutEvents(
            [&] { return keyboard->focusIn(overId) || screen->inFront(overId, asking); });
        if (!came)
            facing.failure = facing.way;
        return came;
    }
};

PATHLAB_DISPLAY_TEST(QuestionInFrontTest)
#include "question_in_front_test.moc"

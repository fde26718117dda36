#include "support/captured_log.h"
#include "support/display_keys.h"
#include "support/test_registry.h"
#include "ui/date_box.h"
#include "ui/key_pacing.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/question_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// Presses keys on whatever holds the focus at each, as the display sends
// them: characters, and {Enter}, {Esc}, {Space}, {Tab}, {Down}, {Right}.
void press(const QString &keys)
{
    static const QHash<QString, Qt::Key> named{{"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
                                               {"Space", Qt::Key_Space},  {"Tab", Qt::Key_Tab},
                                               {"Down", Qt::Key_Down},    {"Right", Qt::Key_Right}};
    static const QRegularExpression token(QStringLiteral("\\{(\\w+)\\}|."));
    for (const QRegularExpressionMatch &m : token.globalMatch(keys)) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "no control has the focus");
        if (m.captured(1).isEmpty())
            QTest::keyClicks(target, m.captured(0));
        else
            QTest::keyClick(target, named.value(m.captured(1)));
    }
}

// Runs `step` once the next question is up, from the event loop the
// question waits in.
void whenAsked(std::function<void(QuestionPanel *)> step)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        QuestionPanel *question = QuestionPanel::current();
        if (!question || !question->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        step(question);
    });
    poll->start();
}

// A window of the desk, active, a box in it holding the focus; a button,
// a spin box and a shortcut that count what reaches them.
struct Desk
{
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("SAVE"), &window);
    QSpinBox *spin = new QSpinBox(&window);
    QShortcut *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), &window);
    int clicks = 0;
    int shortcuts = 0;

    Desk()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(button);
        layout->addWidget(spin);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcuts; });
        window.resize(500, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
};

// A window that counts the requests to close it that reach it.
struct ClosingCounted : QWidget
{
    int closings = 0;
    void closeEvent(QCloseEvent *event) override
    {
        ++closings;
        event->ignore();
    }
};

QString buttonText(const QAbstractButton *button)
{
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

// The default button of the question up now.
QString presetOf(QuestionPanel *question)
{
    for (QPushButton *button : question->findChildren<QPushButton *>())
        if (button->isDefault())
            return buttonText(button);
    return QString();
}

} // namespace

// The questions and messages on screen. With a window of the program
// active, a question is drawn inside it and answered by the keys of a
// message box; the window keeps the focus of the display, and the focus
// comes back to its box after the answer. Nothing else of the program takes
// input meanwhile. With no window active, a question is a window of its own.
class MessageServiceTest : public QObject
{
    Q_OBJECT

    DialogMessageService m_dialogs;
    MessageService &m_messages = m_dialogs;

private slots:
    void answeredByItsKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("preset"); // the default button shown
        QTest::addColumn<int>("answer");     // 1 Yes, 0 No; the entry chosen, -1 none; 0 for a message

        QTest::newRow("Enter, the default Yes") << "ask" << "{Enter}" << "Yes" << 1;
        QTest::newRow("y") << "ask" << "y" << "Yes" << 1;
        QTest::newRow("n") << "ask" << "n" << "Yes" << 0;
        QTest::newRow("N") << "ask" << "N" << "Yes" << 0;
        QTest::newRow("Escape") << "ask" << "{Esc}" << "Yes" << 0;
        QTest::newRow("Space on the default") << "ask" << "{Space}" << "Yes" << 1;
        QTest::newRow("Tab to No, Enter") << "ask" << "{Tab}{Enter}" << "Yes" << 0;
        QTest::newRow("arrow to No, Space") << "ask" << "{Right}{Space}" << "Yes" << 0;
        QTest::newRow("other keys do nothing") << "ask" << "7a{Down}{Down}{Enter}" << "Yes" << 1;
        QTest::newRow("Enter, the default No") << "askDefaultNo" << "{Enter}" << "No" << 0;
        QTest::newRow("y where Yes deletes") << "askDefaultNo" << "y" << "No" << 1;
        QTest::newRow("Tab to Yes, Enter") << "askDefaultNo" << "{Tab}{Enter}" << "No" << 1;
        QTest::newRow("a message, Enter") << "inform" << "{Enter}" << "OK" << 0;
        QTest::newRow("a message, Escape") << "inform" << "{Esc}" << "OK" << 0;
        QTest::newRow("a message, Space") << "inform" << "{Space}" << "OK" << 0;
        QTest::newRow("a choice, Enter on the first") << "choose" << "{Enter}" << "OK" << 0;
        QTest::newRow("a choice, down twice") << "choose" << "{Down}{Down}{Enter}" << "OK" << 2;
        QTest::newRow("a choice by its letter") << "choose" << "b{Enter}" << "OK" << 1;
        QTest::newRow("a choice cancelled") << "choose" << "{Down}{Esc}" << "OK" << -1;
    }
    void answeredByItsKeys()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keys);
        QFETCH(QString, preset);
        QFETCH(int, answer);
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        QString shown, presetShown;
        QWidget *asked = nullptr;
        whenAsked([&](QuestionPanel *question) {
            shown = question->text();
            presetShown = presetOf(question);
            asked = question->window();
            press(keys);
        });
        int given = 0;
        if (kind == "ask")
            given = m_messages.ask(QStringLiteral("PRINT BILL"));
        else if (kind == "askDefaultNo")
            given = m_messages.askDefaultNo(QStringLiteral("DELETE BILL"));
        else if (kind == "choose")
            given = m_messages.choose(QStringLiteral("CHOOSE THE BILL"), {"ASHA RAO", "BINA DAS", "CHITRA SEN"});
        else
            m_messages.inform(QStringLiteral("AMOUNT PAID IS NOT CORRECT"));
        QCOMPARE(given, answer);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(presetShown, preset);
        // Drawn in the window asked over, which stayed active and has the focus back on its box.
        QCOMPARE(asked, &desk.window);
        QVERIFY(!QuestionPanel::current());
        QVERIFY(desk.window.findChildren<QuestionPanel *>().isEmpty());
        QCOMPARE(QApplication::activeWindow(), &desk.window);
        QCOMPARE(QApplication::focusWidget(), desk.box);
        QCOMPARE(desk.box->text(), QString());
    }

    // A window of the main frame: the question covers the whole frame, and
    // the window's box takes the focus back, its window still the frame's
    // active one.
    void overAWindowOfTheMainFrame()
    {
        QMainWindow frame;
        auto *area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        auto *inside = new QWidget;
        auto *box = new QLineEdit(inside);
        new QVBoxLayout(inside);
        inside->layout()->addWidget(box);
        QMdiSubWindow *sub = area->addSubWindow(inside);
        frame.resize(700, 500);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        sub->show();
        area->setActiveSubWindow(sub);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QRect covered;
        QWidget *under = nullptr;
        whenAsked([&](QuestionPanel *question) {
            covered = question->geometry();
            under = question->parentWidget();
            press("n");
        });
        QVERIFY(!m_messages.ask(QStringLiteral("DO WANT TO QUIT ")));
        QCOMPARE(under, &frame);
        QCOMPARE(covered, frame.rect());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(area->activeSubWindow(), sub);
        QCOMPARE(QApplication::activeWindow(), &frame);
    }

    // While a question is up, a click, the wheel, a shortcut or the close
    // box do nothing, in its window or another; a key sent to another
    // window of the program goes to the question.
    void nothingElseTakesInput()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        ClosingCounted other;
        auto *otherBox = new QLineEdit(&other);
        other.show();
        // The desk's window holds the display's focus, the other's showing
        // gone by: what is sent to the other window comes from the desk's.
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        desk.window.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), desk.window.windowHandle());
        QWheelEvent wheel(QPointF(5, 5), desk.spin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        whenAsked([&](QuestionPanel *) {
            QTest::mouseClick(desk.button, Qt::LeftButton);
            QApplication::sendEvent(desk.spin, &wheel);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QApplication::instance()->notify(&other, &close);
            QTest::keyClick(otherBox, Qt::Key_N);
        });
        QVERIFY(!m_messages.ask(QStringLiteral("PRINT BILL")));
        QCOMPARE(desk.clicks, 0);
        QCOMPARE(desk.spin->value(), 0);
        QCOMPARE(desk.shortcuts, 0);
        QCOMPARE(other.closings, 0);
        QCOMPARE(otherBox->text(), QString());
        // Once answered, the windows take input again.
        QTest::mouseClick(desk.button, Qt::LeftButton);
        QCOMPARE(desk.clicks, 1);
        QApplication::sendEvent(desk.spin, &wheel);
        QCOMPARE(desk.spin->value(), 1);
        QTest::keyClick(desk.box, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desk.shortcuts, 1);
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(&other, &close);
        QCOMPARE(other.closings, 1);
    }

    // A question asked while another is up takes the input until it is
    // answered; the first then takes it again.
    void questionsStack()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        bool inner = true;
        QStringList order;
        whenAsked([&](QuestionPanel *outer) {
            whenAsked([&](QuestionPanel *question) {
                order << question->text();
                press("n");
                QCOMPARE(QuestionPanel::current(), outer);
                order << outer->text();
                press("y");
            });
            inner = m_messages.ask(QStringLiteral("PRINT Requisition Slip"));
        });
        QVERIFY(m_messages.ask(QStringLiteral("PRINT BILL")));
        QVERIFY(!inner);
        QCOMPARE(order, (QStringList{"PRINT Requisition Slip", "PRINT BILL"}));
        QCOMPARE(QApplication::focusWidget(), desk.box);
    }

    // A window put away under its question: nobody could answer it, so it
    // takes the answer of Escape.
    void aWindowPutAwayAnswersAsEscape()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        whenAsked([&](QuestionPanel *) { desk.window.hide(); });
        QVERIFY(!m_messages.ask(QStringLiteral("PRINT BILL")));
        QVERIFY(!QuestionPanel::current());
    }

    // A date box sent the focus for new typing (the next bill's date) still
    // takes it so once a message drawn over its window is answered, though
    // the box wrote its date out in full as the message took the focus: the
    // date typed next replaces it.
    void newTypingOutlastsAMessage()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        auto *date = new MaskedDateBox(&desk.window);
        date->show();
        date->setText(QStringLiteral("050324"));
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        selectForNewTyping(date);
        whenAsked([](QuestionPanel *) { press("{Enter}"); });
        m_messages.inform(QStringLiteral("PRINT BILL"));
        QCOMPARE(date->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(QApplication::focusWidget(), date);
        press("07032024");
        QCOMPARE(date->text(), QStringLiteral("07/03/2024"));
    }

    // Keys typed as a window opens wait until it is active, then go on in
    // turn; a key among them that puts a question leaves the keys after it
    // to the question, and the key typed at the window once the question is
    // up answers it: nothing waits on while the question does.
    void keysForAnOpeningWindowGoOnIntoAQuestionOneOfThemPuts()
    {
        const auto pacing = std::make_unique<KeyPacing>();
        Desk from; // where the keys are typed, the window opening over it not yet active
        QVERIFY(QTest::qWaitForWindowActive(&from.window));
        QWidget opened;
        auto *box = new QLineEdit(&opened);
        (new QVBoxLayout(&opened))->addWidget(box);
        opened.resize(500, 400);
        box->setFocus();
        int enters = 0; // Enter in the box, the first of which puts the question
        bool told = false;
        connect(box, &QLineEdit::returnPressed, this, [&] {
            if (++enters > 1)
                return;
            m_messages.inform(QStringLiteral("AMOUNT PAID IS NOT CORRECT"));
            told = true;
        });
        bool leftUp = false;
        whenAsked([&](QuestionPanel *question) {
            display_keys::type(opened.windowHandle(), "\n");
            // A question Enter does not answer ends only this way.
            QTimer::singleShot(generous_waits::Milliseconds, question, [&leftUp, question] {
                leftUp = true;
                QTest::keyClick(question->keyTarget(), Qt::Key_Escape);
            });
        });
        opened.show();
        display_keys::type(from.window.windowHandle(), "7\n5");
        QTRY_VERIFY(told);
        QVERIFY2(!leftUp, "the question was left unanswered");
        QCOMPARE(enters, 1);
        QCOMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(from.box->text(), QString());
    }

    // A question the person's typing cannot have foreseen takes only the
    // keys typed once it shows: those typed on at once after the key that
    // asked answer nothing, and once it is answered they go nowhere either,
    // the log says so.
    void anUnforeseenQuestionTakesOnlyKeysTypedOnceItShows_data()
    {
        QTest::addColumn<QString>("ahead");  // typed on at once after Enter
        QTest::addColumn<QString>("answer"); // typed once the question is up
        QTest::newRow("y ahead, n after") << "y" << "n";
        QTest::newRow("n ahead, y after") << "n" << "y";
        QTest::newRow("a word starting with Y ahead, n after") << "yes" << "n";
        QTest::newRow("Enter ahead, y after") << "\n" << "y";
    }
    void anUnforeseenQuestionTakesOnlyKeysTypedOnceItShows()
    {
        QFETCH(QString, ahead);
        QFETCH(QString, answer);
        const auto pacing = std::make_unique<KeyPacing>();
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        CapturedLog log;
        QStringList answers;
        connect(desk.box, &QLineEdit::returnPressed, this, [&] {
            if (answers.isEmpty())
                answers << (m_messages.askUnforeseen(QStringLiteral("SHOW THAT BILL WITH THE REPORT TYPED ?"))
                                ? QStringLiteral("yes")
                                : QStringLiteral("no"));
        });
        whenAsked([&](QuestionPanel *) { display_keys::type(desk.window.windowHandle(), answer); });
        display_keys::type(desk.window.windowHandle(), "1\n" + ahead);
        QTRY_COMPARE(answers, QStringList{answer == "y" ? "yes" : "no"});
        QTRY_VERIFY(log.text().contains(
            QStringLiteral("keys typed before a question the typing could not foresee were dropped")));
        QCOMPARE(desk.box->text(), QStringLiteral("1"));
        QVERIFY(!QuestionPanel::current());
    }

    // With no window active (at the start, before the login shows) the
    // question is a window of its own; Enter pressed at once gives its
    // default answer, which is No where Yes would destroy something.
    void withNoWindowAQuestionOfItsOwn_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<bool>("answer");
        QTest::newRow("an ordinary question") << false << true;
        QTest::newRow("a question whose Yes deletes") << true << false;
    }
    void withNoWindowAQuestionOfItsOwn()
    {
        QFETCH(bool, defaultNo);
        QFETCH(bool, answer);
        QVERIFY(!QApplication::activeWindow());
        QString defaultButton;
        // Enter on the box as soon as it is up; the timer stops once it is gone.
        QTimer enter;
        enter.setInterval(20);
        connect(&enter, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            defaultButton = buttonText(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
        });
        enter.start();
        const bool yes = defaultNo ? m_messages.askDefaultNo(QStringLiteral("DELETE BILL"))
                                   : m_messages.ask(QStringLiteral("PRINT BILL"));
        enter.stop();
        QCOMPARE(yes, answer);
        QCOMPARE(defaultButton, answer ? QStringLiteral("Yes") : QStringLiteral("No"));
    }

    // The keys typed after the answer to a question of its own window, still
    // sent to that window as it goes, reach the window shown next once it has
    // the focus; the question's window goes once the focus moved on.
    void keysTypedAfterTheAnswerInAWindowOfItsOwnGoToTheNextWindow()
    {
        const auto pacing = std::make_unique<KeyPacing>();
        QVERIFY(!QApplication::activeWindow());
        QWidget next; // shown by the code that asked, once it is answered
        auto *box = new QLineEdit(&next);
        (new QVBoxLayout(&next))->addWidget(box);
        box->setFocus();
        QPointer<QMessageBox> question;
        QTimer enter;
        enter.setInterval(20);
        connect(&enter, &QTimer::timeout, this, [&] {
            auto *up = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!up || !up->isVisible())
                return;
            enter.stop();
            question = up;
            display_keys::type(up->windowHandle(), "\n42");
        });
        enter.start();
        const bool yes = m_messages.ask(QStringLiteral("PRINT BILL"));
        next.show();
        QVERIFY(yes);
        QTRY_COMPARE(box->text(), QStringLiteral("42"));
        QVERIFY(next.isActiveWindow());
        QTRY_VERIFY(!question);
    }
};

PATHLAB_TEST(MessageServiceTest)
#include "message_service_test.moc"

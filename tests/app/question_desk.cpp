/*
 * Watches questions by two routes: an event filter on the application records each one as it is
 * shown, and a short timer looks for the current one and answers it. The filter is needed because
 * a question answered at once may be gone before the timer looks.
 */
#include "question_desk.h"

#include "ui/question_panel.h"
#include "x_keyboard.h"

#include <QApplication>
#include <QTest>

QuestionDesk::QuestionDesk(XKeyboard &keyboard, int boundMs) : m_keyboard(keyboard), m_boundMs(boundMs)
{
    qApp->installEventFilter(this);
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &QuestionDesk::look);
    m_poll.start();
}

QuestionDesk::~QuestionDesk()
{
    qApp->removeEventFilter(this);
}

void QuestionDesk::answerWith(const QString &answer, const QString &after, int pauseMs, int readingMs)
{
    m_answer = answer;
    m_after = after;
    m_pauseMs = pauseMs;
    m_readingMs = readingMs;
}

bool QuestionDesk::questionUp()
{
    return QuestionPanel::current() != nullptr;
}

bool QuestionDesk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        if (auto *question = qobject_cast<QuestionPanel *>(watched))
            shown << question->text();
    return false;
}

void QuestionDesk::look()
{
    QuestionPanel *question = QuestionPanel::current();
    if (!question || !question->isVisible()) {
        // With no question up the clock is stopped; it starts again when a different question is
        // seen.
        m_up.invalidate();
        return;
    }
    if (question != m_seen) {
        m_seen = question;
        m_up.start();
    }
    if (!m_answer.isEmpty()) {
        asked << question->text();
        // Taking the keys out empties the stored answer, so the next look, 5 ms later, does not
        // type them a second time.
        const QString answer = std::exchange(m_answer, QString());
        const QString after = std::exchange(m_after, QString());
        // With a pause the two parts are typed separately, each with its own delay; without one
        // they go as a single run of keys after the reading time.
        if (m_pauseMs > 0) {
            m_keyboard.type(answer, m_readingMs);
            m_keyboard.type(after, m_pauseMs);
        } else {
            m_keyboard.type(answer + after, m_readingMs);
        }
        return;
    }
    if (m_up.hasExpired(m_boundMs)) {
        leftUp << question->text();
        QTest::keyClick(question->keyTarget(), Qt::Key_Escape);
    }
}

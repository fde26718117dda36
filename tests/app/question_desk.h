#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QuestionPanel;
class XKeyboard;

// The questions and messages on screen, answered as a person at the desk
// answers them: the keys given go through the display once a question is
// up, and what the person types on after the answer follows after a pause.
// Every question shown is recorded, those answered at once by keys typed
// ahead too. A question left up with no keys to answer it is answered with
// Escape after `boundMs` (the bound that ends a hanging test unless it
// says), and named.
class QuestionDesk : public QObject
{
public:
    explicit QuestionDesk(XKeyboard &keyboard, int boundMs = generous_waits::Milliseconds);
    ~QuestionDesk() override;

    // The keys typed once the next question is up: its answer, typed
    // `readingMs` after the question showed, as the person reads it first,
    // and `after` typed `pauseMs` after the answer.
    void answerWith(const QString &answer, const QString &after = QString(), int pauseMs = 0, int readingMs = 0);

    // Whether a question is up now.
    static bool questionUp();

    QStringList shown;  // every question shown, in order
    QStringList asked;  // the questions answered with answerWith's keys, in order
    QStringList leftUp; // the questions closed unanswered

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void look();

    XKeyboard &m_keyboard;
    int m_boundMs;
    QTimer m_poll;
    QElapsedTimer m_up;
    QPointer<QuestionPanel> m_seen;
    QString m_answer;
    QString m_after;
    int m_pauseMs = 0;
    int m_readingMs = 0;
};

#pragma once
#include "ui/message_service.h"

#include <QQueue>
#include <QStringList>

// Answers message boxes for tests: records every text shown and answers
// questions from a queue the test fills (No when the queue is empty).
class ScriptedMessages : public MessageService
{
public:
    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;

    void answer(bool yes) { m_answers.enqueue(yes); }
    QStringList shown;     // messages, in order
    QStringList questions; // questions, in order

private:
    QQueue<bool> m_answers;
};

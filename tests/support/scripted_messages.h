#pragma once
#include "ui/message_service.h"

#include <QQueue>
#include <QStringList>

// Answers message boxes for tests: records every text shown and answers
// questions from a queue the test fills (No when the queue is empty). A PDF
// is saved under the next of `pdfPaths` (cancelled when none is left).
class ScriptedMessages : public MessageService
{
public:
    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;
    QString choosePdfPath(const QString &suggestedPath) override;

    void answer(bool yes) { m_answers.enqueue(yes); }
    QStringList shown;     // messages, in order
    QStringList questions; // questions, in order
    QStringList pdfPaths;  // answers to the PDF path question, in order
    QStringList pdfOffers; // the paths proposed, in order

private:
    QQueue<bool> m_answers;
};

#pragma once
#include "ui/message_service.h"

#include <QQueue>
#include <QStringList>
#include <functional>

// Answers message boxes for tests: records every text shown and answers
// questions from a queue the test fills (No when the queue is empty). A PDF
// is saved under the next of `pdfPaths` (cancelled when none is left), and a
// choice answered from `choices`.
class ScriptedMessages : public MessageService
{
public:
    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title = QString(), Default preset = Default::Yes) override;
    bool askUnforeseen(const QString &text) override;
    QString choosePdfPath(const QString &suggestedPath) override;
    int choose(const QString &text, const QStringList &options) override;
    void note(const QString &text) override;

    void answer(bool yes) { m_answers.enqueue(yes); }
    QStringList shown;     // messages, in order
    QStringList questions; // questions, in order
    QStringList questionsDefaultNo; // the questions whose Enter alone answers No, in order
    QStringList questionsAnsweredOnceShown; // those only keys typed once they show answer, in order
    QStringList pdfPaths;  // answers to the PDF path question, in order
    QStringList pdfOffers; // the paths proposed, in order
    QList<int> choices;    // answers to choices, in order (-1, cancelled, when none is left)
    QList<QStringList> offered; // the options of each choice, in order
    QStringList notes;     // notices that ask nothing, in order
    // What another desk does while the next question is up, before it is
    // answered; run once.
    std::function<void()> meanwhile;

private:
    QQueue<bool> m_answers;
};

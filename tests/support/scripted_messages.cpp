/*
 * Plays the user's part without showing a box: texts go into lists, and questions, choices and PDF
 * paths are answered from what the test supplied, falling back to No, -1 or an empty path.
 */
#include "support/scripted_messages.h"

#include <utility>

void ScriptedMessages::inform(const QString &text, const QString &)
{
    shown << text;
}

namespace {

void runOnce(std::function<void()> &meanwhile)
{
    // Cleared before it runs, so a question asked from inside it does not start it again, and it
    // may set a successor.
    if (const std::function<void()> run = std::exchange(meanwhile, nullptr))
        run();
}

} // namespace

bool ScriptedMessages::ask(const QString &text, const QString &, Default preset)
{
    questions << text;
    runOnce(meanwhile);
    if (preset == Default::No)
        questionsDefaultNo << text;
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

bool ScriptedMessages::askUnforeseen(const QString &text)
{
    questionsAnsweredOnceShown << text;
    return MessageService::askUnforeseen(text);
}

QString ScriptedMessages::choosePdfPath(const QString &suggestedPath)
{
    pdfOffers << suggestedPath;
    return pdfPaths.isEmpty() ? QString() : pdfPaths.takeFirst();
}

void ScriptedMessages::note(const QString &text)
{
    notes << text;
    MessageService::note(text);
}

int ScriptedMessages::choose(const QString &text, const QStringList &options)
{
    questions << text;
    offered << options;
    return choices.isEmpty() ? -1 : choices.takeFirst();
}

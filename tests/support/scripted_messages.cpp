#include "support/scripted_messages.h"

void ScriptedMessages::inform(const QString &text, const QString &)
{
    shown << text;
}

bool ScriptedMessages::ask(const QString &text, const QString &, Default preset)
{
    questions << text;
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

/*
 * Starts a new desk on a data folder, collects the lines it reports as messages, and reduces the
 * first of them to a known phrase, from which the expected moment of the data follows.
 */
#include "told_at_start.h"

#include "support/test_desk.h"

#include <QDir>

namespace told_at_start {

QStringList messages(const QString &folder)
{
    QStringList shown;
    for (const QString &line : TestDesk().send(QStringLiteral("start ") + folder))
        if (line.startsWith(QLatin1String("message ")))
            shown << line.mid(8);
    return shown;
}

QString kind(const QStringList &messages)
{
    if (messages.isEmpty())
        return QStringLiteral("nothing told");
    const QString first = messages.first();
    // The first phrase found decides. A message with none of them comes back whole, so a failed
    // comparison shows its text.
    for (const char *kind : {"FINISHED", "PUT BACK", "BEFORE IT CHANGED ANY DATA", "NEITHER FINISHED NOR UNDONE"})
        if (first.contains(QLatin1String(kind)))
            return QLatin1String(kind);
    return first;
}

QString momentAfter(const QString &kind)
{
    if (kind == QLatin1String("FINISHED"))
        return QStringLiteral("backup");
    if (kind == QLatin1String("PUT BACK") || kind == QLatin1String("BEFORE IT CHANGED ANY DATA"))
        return QStringLiteral("later");
    return QString();
}

QStringList leftOver(const QString &folder)
{
    // Files named .replaced-* are not listed, since a finished restore keeps them.
    return QDir(folder).entryList({"*.restoring*", "*.restore-journal*"}, QDir::Files);
}

} // namespace told_at_start

#pragma once
#include "data/database.h"
#include "data/log.h"

#include <QFileInfo>

// A backup or restore that cannot go on: logged with its detail, thrown with
// the message the person sees.
[[noreturn]] inline void backupFailure(const QString &message, const QString &detail)
{
    qCWarning(lcDb).noquote() << message << detail;
    throw DbError(message, detail);
}

// A backup file that could not be written: the person is told the folder it
// was to go into, the log the file and the detail.
[[noreturn]] inline void backupNotWritten(const QString &file, const QString &detail)
{
    backupFailure(QStringLiteral("THE BACKUP COULD NOT BE WRITTEN IN THE FOLDER %1")
                      .arg(QFileInfo(file).absolutePath()),
                  file + QStringLiteral(": ") + detail);
}

#pragma once
#include "data/database.h"
#include "data/log.h"

// A backup or restore that cannot go on: logged with its detail, thrown with
// the message the person sees.
[[noreturn]] inline void backupFailure(const QString &message, const QString &detail)
{
    qCWarning(lcDb).noquote() << message << detail;
    throw DbError(message, detail);
}

#pragma once
#include "data/database.h"
#include "ui/message_service.h"

#include <QString>

// Runs a unit of work; a database failure stops it (its transaction rolls
// back as it unwinds) and is shown to the user, once per action: a failure
// already shown in this action is not shown again. True when it completed.
template <typename Work>
bool guarded(MessageService &messages, Work &&work)
{
    try {
        work();
        return true;
    } catch (const DbError &error) {
        if (!error.repeated())
            messages.failure(error.message(), error.detail());
        return false;
    }
}

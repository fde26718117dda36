#pragma once
#include <QString>
#include <optional>

// A restore that was cut short (the program killed, the power gone), found
// by its journal at the next start and settled before any database opens:
// finished from the checked copies it left, or, when it cannot be, the data
// in use before it put back from the copies kept aside.
namespace restore_recovery {

// What the person is told.
struct Told
{
    QString message;
    QString detail;         // for the log
    bool failure = false;   // neither finished nor undone: the journal stays for the next start
};

// Settles the restore the journal in the data folder `folder` records, if
// any; nothing when there is none.
std::optional<Told> settleInterrupted(const QString &folder);

} // namespace restore_recovery

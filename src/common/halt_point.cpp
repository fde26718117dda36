/*
 * Compares each step's name with two environment variables, read once per process, and signals the
 * process on a match.
 */
#include "common/halt_point.h"

#include <QByteArray>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace halt_point {

void reached(const char *step)
{
    static const QByteArray killAt = qgetenv("PATHLAB_KILL_AT");
    static const QByteArray stopAt = qgetenv("PATHLAB_STOP_AT");
    static std::atomic<bool> halted = false;
    if (killAt == step)
        ::kill(::getpid(), SIGKILL);
    // The exchange lets one call alone stop it.
    if (stopAt == step && !halted.exchange(true))
        ::kill(::getpid(), SIGSTOP);
}

} // namespace halt_point

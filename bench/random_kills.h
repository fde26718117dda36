#pragma once
#include <QString>
#include <functional>
#include <map>

// A desk killed at random moments of one piece of work, many times over,
// each time followed by a look at what it left.
namespace random_kills {

// What one round left: its name, to be counted, and what is wrong, if anything.
struct Outcome
{
    QString name;
    QString fault;
};

struct Counts
{
    std::map<QString, int> outcomes;
    QString fault; // the first round's fault, if any: the rounds stop there
    int rounds = 0;
    double spanMilliseconds = 0; // how long the work takes uninterrupted
};

// Times `command` (a test_desk command) once uninterrupted after `reset`,
// then `rounds` times: `reset`, a new desk started, `command` sent and the
// desk killed at a moment drawn at random from 0 to 1.2 times that span,
// then `look` at what it left.
Counts run(int rounds, const std::function<void()> &reset, const QString &command,
           const std::function<Outcome()> &look);

// The rounds the environment variable PATHLAB_KILL_ROUNDS asks for, else `fallback`.
int rounds(int fallback);

// "12 finished, 30 put back, ..." for the log.
QString shown(const Counts &counts);

} // namespace random_kills

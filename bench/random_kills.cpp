/*
 * Kills a TestDesk at random moments of one command and counts what the kills leave. run() first
 * times the command undisturbed, as that span bounds the random moments, then repeats reset,
 * start, kill and look until the rounds are done or a fault turns up. shown() words the counts.
 */
#include "random_kills.h"

#include "support/test_desk.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

namespace random_kills {

Counts run(int rounds, const std::function<void()> &reset, const QString &command,
           const std::function<Outcome()> &look)
{
    Counts counts;
    reset();
    {
        TestDesk desk;
        // Sent before the timer starts, to keep the desk's start out of the span.
        desk.send(QStringLiteral("ready"));
        QElapsedTimer timer;
        timer.start();
        const QStringList answer = desk.send(command, 120000);
        counts.spanMilliseconds = timer.nsecsElapsed() / 1e6;
        if (!answer.isEmpty()) {
            counts.fault = QStringLiteral("uninterrupted, %1 answered %2").arg(command, answer.join(QLatin1Char(' ')));
            return counts;
        }
    }
    // Milliseconds to microseconds with a fifth added: 50 ms gives 60000, so some kills can fall
    // after the work is done.
    const auto span = qint64(counts.spanMilliseconds * 1200);
    for (int round = 0; round < rounds; ++round) {
        reset();
        {
            // The inner block ends the desk before look() examines what is left.
            TestDesk desk;
            desk.send(QStringLiteral("ready"));
            desk.post(command);
            QThread::usleep(quint64(QRandomGenerator::global()->bounded(span + 1)));
            desk.kill();
        }
        const Outcome outcome = look();
        ++counts.rounds;
        ++counts.outcomes[outcome.name];
        if (!outcome.fault.isEmpty()) {
            counts.fault = QStringLiteral("round %1: %2").arg(round + 1).arg(outcome.fault);
            return counts;
        }
    }
    return counts;
}

int rounds(int fallback)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("PATHLAB_KILL_ROUNDS", &ok);
    return ok && asked > 0 ? asked : fallback;
}

QString shown(const Counts &counts)
{
    QStringList parts;
    for (const auto &[name, count] : counts.outcomes)
        parts << QStringLiteral("%1 %2").arg(count).arg(name);
    return QStringLiteral("%1 kills within %2 ms: %3")
        .arg(counts.rounds)
        .arg(counts.spanMilliseconds * 1.2, 0, 'f', 0)
        .arg(parts.join(QStringLiteral(", ")));
}

} // namespace random_kills

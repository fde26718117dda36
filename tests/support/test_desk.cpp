/*
 * Runs a helper program as a child process and talks to it in lines: commands go to its standard
 * input, answers come back on its standard output. Both constructors end in the same start, after
 * choosing an argument or an environment variable. For a process that is to stop midway, the order
 * is to post a command, wait for the stop, let it go on, then read the answer.
 */
#include "support/test_desk.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <csignal>

TestDesk::TestDesk(bool unprivileged)
{
    start(unprivileged ? QStringList{QStringLiteral("--unprivileged")} : QStringList{});
}

TestDesk::TestDesk(const HaltAt &halt)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(halt.how == HaltAt::How::Killed ? QStringLiteral("PATHLAB_KILL_AT")
                                                       : QStringLiteral("PATHLAB_STOP_AT"),
                       halt.step);
    // Set before start(), because a process takes its environment when it is launched.
    m_process.setProcessEnvironment(environment);
    start({});
}

void TestDesk::start(const QStringList &arguments)
{
    m_process.setProgram(QStringLiteral(PATHLAB_TEST_DESK));
    m_process.setArguments(arguments);
    m_process.start();
    m_process.waitForStarted();
}

TestDesk::~TestDesk()
{
    if (m_process.state() != QProcess::NotRunning) {
        goOn(); // a stopped desk reads no command
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000))
            kill();
    }
}

void TestDesk::post(const QString &command)
{
    m_process.write(command.toUtf8() + '\n');
    m_process.waitForBytesWritten();
}

QStringList TestDesk::send(const QString &command, int milliseconds)
{
    post(command);
    return answer(milliseconds);
}

QStringList TestDesk::answer(int milliseconds)
{
    QStringList lines;
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line == QLatin1String("ok"))
                return lines;
            lines << line;
            if (line.startsWith(QLatin1String("failed")))
                return lines;
        }
        // Looked at after the buffered lines are read, so an answer given just before the end
        // still counts.
        if (m_process.state() == QProcess::NotRunning)
            break;
        // The floor of 1 ms keeps out -1, which waitForReadyRead takes as no time limit.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    lines << QStringLiteral("failed: no answer");
    return lines;
}

void TestDesk::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString TestDesk::errors()
{
    return QString::fromUtf8(m_process.readAllStandardError());
}

bool TestDesk::waitUntilStopped()
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid()));
    // The state follows the name in brackets: "123 (test_desk) T ...".
    const auto state = [&] {
        if (!status.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray line = status.readAll();
        status.close();
        // The last bracket is taken since a name may hold one itself: in "123 (a) b) T" the state
        // is still two characters after it.
        const qsizetype after = line.lastIndexOf(')');
        return after >= 0 && after + 2 < line.size() ? line.at(after + 2) : '?';
    };
    const QDeadlineTimer deadline(240000);
    while (m_process.state() == QProcess::Running && !deadline.hasExpired()) {
        if (state() == 'T')
            return true;
        if (m_process.waitForReadyRead(20))
            return false; // it answered: it did not stop
    }
    return false;
}

void TestDesk::goOn()
{
    // A process that is not stopped simply runs on after SIGCONT, so the destructor can call this
    // without knowing the state.
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(pid()), SIGCONT);
}

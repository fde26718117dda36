#include "support/test_desk.h"

#include <QDeadlineTimer>

TestDesk::TestDesk(bool unprivileged)
{
    m_process.setProgram(QStringLiteral(PATHLAB_TEST_DESK));
    if (unprivileged)
        m_process.setArguments({QStringLiteral("--unprivileged")});
    m_process.start();
    m_process.waitForStarted();
}

TestDesk::~TestDesk()
{
    if (m_process.state() != QProcess::NotRunning) {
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
        if (m_process.state() == QProcess::NotRunning)
            break;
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

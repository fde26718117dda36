#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Another desk: the test_desk program, run beside the test (see
// tests/helpers/test_desk.cpp for its commands).
class TestDesk
{
public:
    // `unprivileged`: the desk gives up root's rights first.
    explicit TestDesk(bool unprivileged = false);
    ~TestDesk();

    // Sends one command; the lines it answered, up to and without the closing
    // "ok", or with the "failed ..." line last.
    QStringList send(const QString &command, int milliseconds = 30000);
    // Sends one command and returns at once, its answer left unread.
    void post(const QString &command);
    qint64 pid() const { return m_process.processId(); }
    // Ends the desk at once, as a power cut would.
    void kill();
    QString errors();

private:
    QProcess m_process;
};

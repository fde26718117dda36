#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Another desk: the test_desk program, run beside the test (see
// tests/helpers/test_desk.cpp for its commands).
class TestDesk
{
public:
    // A step of the desk's work where it halts (common/halt_point.h): killed
    // there, or stopped there until it is told to go on.
    struct HaltAt
    {
        enum class How { Killed, Stopped };
        How how;
        QString step;
    };

    // `unprivileged`: the desk gives up root's rights first.
    explicit TestDesk(bool unprivileged = false);
    explicit TestDesk(const HaltAt &halt);
    ~TestDesk();

    // Sends one command; the lines it answered, up to and without the closing
    // "ok", or with the "failed ..." line last ("failed: no answer" when the
    // desk ended, or hung beyond `milliseconds`, which only bounds a hang).
    QStringList send(const QString &command, int milliseconds = 240000);
    // Sends one command and returns at once, its answer left unread.
    void post(const QString &command);
    // The answer to the command posted last, as send() gives it.
    QStringList answer(int milliseconds = 240000);
    qint64 pid() const { return m_process.processId(); }
    // Ends the desk at once, as a power cut would.
    void kill();
    // Waits until a desk posted work has stopped at its step; whether it has
    // (false when it answered or ended instead, or did not stop within minutes).
    bool waitUntilStopped();
    // Lets a stopped desk go on.
    void goOn();
    QString errors();

private:
    void start(const QStringList &arguments);

    QProcess m_process;
};

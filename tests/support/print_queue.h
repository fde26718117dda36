#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PDF printer of its own on the run's private print server (the socket
// PATHLAB_TEST_CUPS names; scripts/test.sh starts the server and points
// CUPS_SERVER at it): added with lpadmin under a name no other queue has,
// writing each job as a PDF file into a temporary folder, removed when the
// object goes. Tests that print through the printer system skip when the run
// has no private server, so they never reach the machine's own printers.
class PrintQueue
{
public:
    // The private server's socket; empty when the run has none.
    static QString server();

    // `pageSize` ("A4", "Letter"): the queue's own paper; empty: the
    // printer description's (Letter).
    explicit PrintQueue(const QString &pageSize = QString());
    ~PrintQueue();
    PrintQueue(const PrintQueue &) = delete;
    PrintQueue &operator=(const PrintQueue &) = delete;

    // The printer description the queue is added with.
    static const QString &description();

    // Why the queue could not be added; empty when it was.
    const QString &failure() const { return m_failure; }
    const QString &name() const { return m_name; }

    // Makes the queue refuse new jobs, or take them again; false when the
    // server would not.
    bool setAcceptingJobs(bool accepting);

    // The server's ids of a queue's jobs, finished or not, in order.
    static QStringList jobsOn(const QString &queue);
    QStringList jobs() const { return jobsOn(m_name); }
    // Waits until the queue holds `count` jobs and none is left to print;
    // false when that did not come within the time.
    bool waitUntilPrinted(int count, int timeoutMs = 60000) const;
    // The PDF the last job wrote, moved aside under a name of its own so the
    // next job has to write a new one; empty when no job wrote one.
    QString takeOutput();

private:
    QTemporaryDir m_folder;
    QString m_name;
    QString m_failure;
    int m_taken = 0;
};

#pragma once
#include <QString>
#include <QThread>
#include <memory>

class RelayPasswords;
class RelayWorker;

// A relay in front of the PostgreSQL test server, on a port of its own: the
// bytes of every connection pass both ways, on a thread of the relay's own.
// On demand the next COMMIT that passes meets a fault: its answer is lost on
// the way back (the server has it), or the COMMIT itself (the server never
// gets it); either way the relay then cuts that connection, and may take no
// connection after it, as a server that went down.
class ServerRelay
{
public:
    enum class Fault {
        AnswerLost, // the COMMIT reaches the server, which answers; the answer is dropped
        CommitLost, // the COMMIT is dropped before the server gets it
    };

    // Relays to the server that `serverLocation` (a postgresql:// URL) names.
    explicit ServerRelay(const QString &serverLocation);
    ~ServerRelay();
    ServerRelay(const ServerRelay &) = delete;
    ServerRelay &operator=(const ServerRelay &) = delete;

    // `serverLocation` with the relay's host and port in place of the server's.
    QString location() const { return m_location; }

    // The next COMMIT meets `fault`; with `thenDown` the relay refuses every
    // connection from then on.
    void failNextCommit(Fault fault, bool thenDown = false);
    // Whether the fault asked for has met its COMMIT.
    bool faultMet() const;

private:
    QThread m_thread;
    RelayWorker *m_worker = nullptr;
    std::unique_ptr<RelayPasswords> m_passwords;
    QString m_location;
};

/*
 * Passes PostgreSQL connections through a local port and can break one at its COMMIT. The sockets
 * live with RelayWorker on a thread of their own, while the test calls ServerRelay from its
 * thread; a fault is armed and reported back through atomics. For each client the worker opens a
 * second socket to the server and copies bytes both ways until one side closes or the fault cuts
 * both. Meanwhile PGPASSFILE names a password file that covers the relay's port too.
 */
#include "support/server_relay.h"

#include "support/test_databases.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <memory>

namespace {

// A simple-query COMMIT as the client library sends it: the message type, its
// length (4 + 7), the statement and its closing zero.
const QByteArray CommitMessage("Q\0\0\0\x0b"
                               "COMMIT\0",
                               12);

} // namespace

// The password file the client library reads, with each entry of the server's
// port given again for the relay's: the relay is the server to the client.
// Restores the former file when it goes.
class RelayPasswords
{
public:
    RelayPasswords(quint16 serverPort, quint16 relayPort)
        : m_former(qgetenv("PGPASSFILE")),
          m_path(QDir(test_databases::scratchFolder()).filePath(QStringLiteral("pgpass-relay-%1").arg(relayPort)))
    {
        // Without PGPASSFILE the client library falls back to .pgpass in the home folder, so that
        // file is the one to copy.
        QFile former(QString::fromLocal8Bit(m_former.isEmpty() ? QDir::home().filePath(".pgpass").toLocal8Bit() : m_former));
        QByteArray lines;
        if (former.open(QIODevice::ReadOnly))
            lines = former.readAll();
        // Otherwise the last old entry and the first relayed one would run together in one line.
        if (!lines.isEmpty() && !lines.endsWith('\n'))
            lines += '\n';
        // The colons on both sides match the whole port field: ":5432:" is not found in an entry
        // for port 15432.
        const QByteArray serverPart = ':' + QByteArray::number(serverPort) + ':';
        QByteArray relayed;
        for (const QByteArray &line : lines.split('\n'))
            if (line.contains(serverPart))
                relayed += QByteArray(line).replace(serverPart, ':' + QByteArray::number(relayPort) + ':') + '\n';
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // On Unix the client library ignores a password file that group or others can access.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        file.write(lines + relayed);
        file.close();
        qputenv("PGPASSFILE", QFile::encodeName(m_path));
    }
    ~RelayPasswords()
    {
        if (m_former.isEmpty())
            qunsetenv("PGPASSFILE");
        else
            qputenv("PGPASSFILE", m_former);
        QFile::remove(m_path);
    }

private:
    QByteArray m_former;
    QString m_path;
};

// The relay's side that lives on its thread: the listening socket and every
// relayed connection, each a pair of sockets, are its children.
class RelayWorker : public QObject
{
public:
    RelayWorker(const QString &host, quint16 port) : m_host(host), m_port(port) {}

    // Has to run on the worker's thread, so that the listener and its sockets belong to that
    // thread. Returns 0 on failure; asking for port 0 lets the system pick a free one.
    quint16 listen()
    {
        m_listener = new QTcpServer(this);
        if (!m_listener->listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(m_listener, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_listener->nextPendingConnection())
                relay(client);
        });
        return m_listener->serverPort();
    }

    std::atomic<int> armed{0}; // a ServerRelay::Fault plus 1; 0 for none
    std::atomic<bool> thenDown{false};
    std::atomic<bool> met{false};

private:
    void relay(QTcpSocket *client)
    {
        // A child of the client socket, so deleting the client deletes both halves of the pair.
        auto *server = new QTcpSocket(client);
        server->connectToHost(m_host, m_port);
        if (!server->waitForConnected(5000)) {
            client->abort();
            client->deleteLater();
            return;
        }
        auto seen = std::make_shared<QByteArray>(); // the last bytes from the client, for a message cut in two
        auto answerLost = std::make_shared<bool>(false);
        const auto cut = [this, client, server] {
            // The listener closes before the client loses its connection, so an immediate
            // reconnect is already refused. Likewise `met` is set before the client can notice the
            // cut.
            if (thenDown)
                m_listener->close();
            met = true;
            server->abort();
            client->abort();
            client->deleteLater();
        };
        QObject::connect(client, &QTcpSocket::readyRead, client, [=, this] {
            const QByteArray bytes = client->readAll();
            // The 11 bytes kept are one short of the 12-byte message: a COMMIT split into 5 and 7
            // bytes is found, and one already seen whole is not found again.
            const QByteArray searched = *seen + bytes;
            *seen = searched.right(CommitMessage.size() - 1);
            const int fault = armed;
            if (fault != 0 && searched.contains(CommitMessage)) {
                // Disarmed at once, so later COMMITs pass.
                armed = 0;
                if (ServerRelay::Fault(fault - 1) == ServerRelay::Fault::CommitLost) {
                    cut();
                    return;
                }
                *answerLost = true;
            }
            server->write(bytes);
        });
        QObject::connect(server, &QTcpSocket::readyRead, client, [=] {
            const QByteArray bytes = server->readAll();
            // The COMMIT itself was passed on; the first bytes the server sends after it are
            // dropped and bring the cut.
            if (*answerLost) {
                cut();
                return;
            }
            client->write(bytes);
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, [client, server] {
            server->disconnectFromHost();
            client->deleteLater();
        });
        QObject::connect(server, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
    }

    QString m_host;
    quint16 m_port;
    QTcpServer *m_listener = nullptr;
};

ServerRelay::ServerRelay(const QString &serverLocation)
{
    QUrl url(serverLocation);
    const QString host = url.host().isEmpty() ? QStringLiteral("localhost") : url.host();
    const auto serverPort = quint16(url.port(5432));
    m_worker = new RelayWorker(host, serverPort);
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    quint16 port = 0;
    // Blocks until the worker has listened on its own thread, so `port` is set when it is read
    // below.
    QMetaObject::invokeMethod(m_worker, [&] { port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
    if (port == 0)
        qFatal("the relay could not listen");
    m_passwords = std::make_unique<RelayPasswords>(serverPort, port);
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    m_location = url.toString();
}

ServerRelay::~ServerRelay()
{
    // The thread must have ended before m_thread is destroyed; its finishing also deletes the
    // worker.
    m_thread.quit();
    m_thread.wait();
}

void ServerRelay::failNextCommit(Fault fault, bool thenDown)
{
    m_worker->met = false;
    m_worker->thenDown = thenDown;
    // Armed last, because the worker may act on it at once and needs the other two flags set.
    // AnswerLost is stored as 1, CommitLost as 2.
    m_worker->armed = int(fault) + 1;
}

bool ServerRelay::faultMet() const
{
    return m_worker->met;
}

/*
 * Serves HTTP on a local port: read() gathers each connection's bytes in m_received until the
 * header and the body announced by Content-Length are complete, records the request, and writes
 * the answer set for its path or else the general one. A connection carries one request and is
 * closed after the answer. Everything runs on signals, so the event loop must turn for a request
 * to be read.
 */
#include "support/fake_sms_gateway.h"

#include <QTcpSocket>

FakeSmsGateway::FakeSmsGateway()
{
    // Port 0 lets the system choose a free port, which address() reads back.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("the fake SMS gateway could not listen");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    });
}

QString FakeSmsGateway::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FakeSmsGateway::answer(int status, const QByteArray &reason, const QByteArray &body)
{
    m_answer = {status, reason, body, {}};
}

void FakeSmsGateway::answerAt(const QByteArray &path, int status, const QByteArray &reason, const QByteArray &body,
                              const QByteArray &location)
{
    m_answers.insert(path, {status, reason, body, location});
}

void FakeSmsGateway::read(QTcpSocket *socket)
{
    QByteArray &received = m_received[socket];
    received += socket->readAll();
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    // The header can arrive in pieces; what came so far stays in m_received for the next
    // readyRead.
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    request.requestLine = lines.value(0).trimmed();
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray header = lines[i].trimmed();
        request.headers << header;
        if (header.toLower().startsWith("content-length:"))
            length = header.mid(15).trimmed().toLongLong();
    }
    // The 4 covers the CR LF CR LF after the header: with the header ending at 100 and a length of
    // 20, 124 bytes are needed.
    if (received.size() < headerEnd + 4 + length)
        return;
    request.body = received.mid(headerEnd + 4, length);
    requests << request;
    // `received` refers into this hash and must not be used after the removal.
    m_received.remove(socket);
    if (m_silent)
        return;
    // The second word of "POST /next?a=1 HTTP/1.1" is the key, so a path given to answerAt() must
    // include its query.
    const Answer given = m_answers.value(request.requestLine.split(' ').value(1), m_answer);
    const QByteArray location = given.location.isEmpty() ? QByteArray() : "Location: " + given.location + "\r\n";
    socket->write("HTTP/1.1 " + QByteArray::number(given.status) + ' ' + given.reason + "\r\n" + location
                  + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(given.body.size())
                  + "\r\nConnection: close\r\n\r\n" + given.body);
    socket->disconnectFromHost();
}

#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

// A one-page HTTP server on 127.0.0.1 standing in for the SMS gateway:
// it records each request and answers with the status and body it was
// given, or never answers when told to stay silent.
class FakeSmsGateway : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray requestLine;
        QList<QByteArray> headers; // "Name: value"
        QByteArray body;
    };

    FakeSmsGateway();
    QString address() const; // http://127.0.0.1:<port>

    void answer(int status, const QByteArray &reason, const QByteArray &body);
    void staySilent() { m_silent = true; }

    QList<Request> requests;

private:
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_received;
    bool m_silent = false;
    int m_status = 200;
    QByteArray m_reason = "OK";
    QByteArray m_body;
};

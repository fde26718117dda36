#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 standing in for the SMS gateway: it
// records each request and answers with the status and body it was given
// (for one path, or for any other), or never answers when told to stay
// silent.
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
    // The answer to requests for `path` ("/next?a=1"), sending the client on
    // to `location` when one is given.
    void answerAt(const QByteArray &path, int status, const QByteArray &reason, const QByteArray &body,
                  const QByteArray &location = {});
    void staySilent() { m_silent = true; }

    QList<Request> requests;

private:
    void read(QTcpSocket *socket);

    struct Answer
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QByteArray location;
    };

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_received;
    bool m_silent = false;
    Answer m_answer;
    QHash<QByteArray, Answer> m_answers; // by path
};

#pragma once
#include "output/sms/sms_request.h"

#include <QObject>

class QNetworkAccessManager;

// Where the gateway is and who sends: from the settings (D_SMS_URL,
// D_SMS_KEY, DMSDR), never written into the program.
struct SmsGatewaySettings
{
    QString address;
    QString key;
    QString sender;
    int timeoutMs = 30000;
};

struct SmsResult
{
    enum class Status { Sent, NotConfigured, NoMobile, TimedOut, NetworkError, HttpError, EmptyAnswer, NotTaken };
    Status status = Status::NotConfigured;
    QString answer;  // the gateway's answer text
    QString failure; // why it was not sent, in words for the person

    bool sent() const { return status == Status::Sent; }
    // What every sender shows: " MESSAGE SEND SUCCESSFULLY" or "ERROR " and
    // the failure.
    QString messageText() const;
};

// Sends text messages through the gateway and waits for its answer (user
// input is held back meanwhile) up to the time-out. A message counts as sent
// only when the gateway answers with a success status and the identifier it
// gives a message it takes: one word of letters and digits that reports no
// failure ("3763646c3058373530393537"). Any other answer ("ERROR: Invalid
// authentication key") is a failure that shows what the gateway said. A
// redirect is followed only where it posts the form again (307, 308); any
// other is a failure that shows where it pointed and what the gateway said.
class SmsGateway
{
public:
    // `network` is used when given (it must outlive the gateway), else each
    // message goes through a network access of its own.
    explicit SmsGateway(SmsGatewaySettings settings, QNetworkAccessManager *network = nullptr);

    SmsResult sendToOne(const QString &number, const QString &message);
    SmsResult sendToMany(const QStringList &numbers, const QString &message);

private:
    SmsResult post(const QString &mobiles, const QString &message);

    SmsGatewaySettings m_settings;
    QNetworkAccessManager *m_network;
};

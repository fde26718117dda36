/*
 * Sends a text message as one HTTP POST and waits in a local event loop until the gateway answers
 * or the time-out ends the wait. sendToOne() and sendToMany() check the numbers and build the
 * mobiles field; post() checks the settings, sends, waits and turns the reply into an SmsResult.
 * Failures pass through refused(), which logs them.
 */
#include "output/sms_gateway.h"

#include "output/output_log.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QString SmsResult::messageText() const
{
    return sent() ? QStringLiteral(" MESSAGE SEND SUCCESSFULLY") : QStringLiteral("ERROR ") + failure;
}

// Members are initialised in the order the class declares them, so m_ownNetwork must be declared
// before m_network, which reads it.
SmsGateway::SmsGateway(SmsGatewaySettings settings, QNetworkAccessManager *network)
    : m_settings(std::move(settings)),
      m_ownNetwork(network ? nullptr : std::make_unique<QNetworkAccessManager>()),
      m_network(network ? network : m_ownNetwork.get())
{
}

// Defined here, where QNetworkAccessManager is a complete type, as deleting m_ownNetwork needs.
SmsGateway::~SmsGateway() = default;

static SmsResult refused(SmsResult::Status status, const QString &why)
{
    qCWarning(lcOutput).noquote() << "SMS not sent:" << why;
    return {status, QString(), why};
}

SmsResult SmsGateway::sendToOne(const QString &number, const QString &message)
{
    if (number.trimmed().isEmpty())
        return refused(SmsResult::Status::NoMobile, QStringLiteral("No mobile number is given."));
    return post(sms::mobilesField(number), message);
}

SmsResult SmsGateway::sendToMany(const QStringList &numbers, const QString &message)
{
    if (numbers.isEmpty())
        return refused(SmsResult::Status::NoMobile, QStringLiteral("No mobile number is chosen."));
    // All entries are checked before anything is sent: one blank among three numbers stops the
    // message for all three.
    for (const QString &number : numbers)
        if (number.trimmed().isEmpty())
            return refused(SmsResult::Status::NoMobile, QStringLiteral("A chosen entry has no mobile number."));
    return post(sms::mobilesField(numbers), message);
}

SmsResult SmsGateway::post(const QString &mobiles, const QString &message)
{
    const QUrl url = sms::requestUrl(m_settings.address);
    if (!url.isValid() || m_settings.key.trimmed().isEmpty())
        return refused(SmsResult::Status::NotConfigured,
                       QStringLiteral("The SMS gateway's address or key is not set in the configuration."));

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = sms::body({m_settings.key, mobiles, message, m_settings.sender});

    QNetworkReply *reply = m_network->post(request, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The default coarse timer may be 5 percent off, 1.5 seconds in 30.
    timer.setTimerType(Qt::PreciseTimer);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // Set before abort(), which makes the reply finish and so ends the loop; the flag tells
        // this from a network error.
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_settings.timeoutMs);
    // A reply already finished would not signal again, and the loop would run until the time-out.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    // The caller owns the reply of post(); from here each return hands it to deleteLater().
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
    if (timedOut)
        return refused(SmsResult::Status::TimedOut,
                       QStringLiteral("The SMS gateway did not answer within %1 seconds.").arg(m_settings.timeoutMs / 1000.0));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString answer = QString::fromUtf8(reply->readAll());
    // Tested before error(), as Qt reports a status such as 404 as a network error too, and the
    // gateway's answer would be lost.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        QString why = QStringLiteral("The SMS gateway answered with status %1").arg(status.toInt());
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        if (!reason.isEmpty())
            why += QLatin1Char(' ') + reason;
        SmsResult result = refused(SmsResult::Status::HttpError, why + QLatin1Char('.'));
        result.answer = answer;
        return result;
    }
    if (reply->error() != QNetworkReply::NoError)
        return refused(SmsResult::Status::NetworkError, reply->errorString());
    if (answer.trimmed().isEmpty())
        return refused(SmsResult::Status::EmptyAnswer, QStringLiteral("The SMS gateway gave an empty answer."));
    qCInfo(lcOutput).noquote() << "SMS sent to" << mobiles << "; gateway answered:" << answer;
    return {SmsResult::Status::Sent, answer, QString()};
}

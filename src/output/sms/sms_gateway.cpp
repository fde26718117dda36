#include "output/sms/sms_gateway.h"

#include "common/on_demand.h"
#include "output/sms/http_post.h"
#include "output/base/output_log.h"

#include <QRegularExpression>

#include <algorithm>

QString SmsResult::messageText() const
{
    return sent() ? QStringLiteral(" MESSAGE SEND SUCCESSFULLY") : QStringLiteral("ERROR ") + failure;
}

SmsGateway::SmsGateway(SmsGatewaySettings settings, QNetworkAccessManager *network)
    : m_settings(std::move(settings)), m_network(network)
{
}

// The numbers of a mobiles field as the log names them: how many, and each
// by its last two digits only, as a patient's number is not for the log.
static QString loggedRecipients(const QString &mobiles)
{
    QStringList ends;
    for (const QString &number : mobiles.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ends << QStringLiteral("*") + number.trimmed().right(2);
    return QStringLiteral("%1 number(s) ending %2").arg(ends.size()).arg(ends.join(QStringLiteral(", ")));
}

// Whether the gateway's answer says it took the message: the identifier it
// gives a message, one word of letters and digits, and no word of failure
// ("ERROR", "Invalid", "Failed"). A sentence, a page or a structure is not
// the identifier, whatever it says.
static bool reportsTheMessageTaken(const QString &answer)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9]+$"));
    static const QStringList failures{"error", "invalid", "fail", "denied", "refus", "reject", "unauthori",
                                      "forbidden", "block", "expire", "insufficient"};
    const QString word = answer.trimmed();
    const QString lower = word.toLower();
    return identifier.match(word).hasMatch()
           && std::none_of(failures.begin(), failures.end(), [&lower](const QString &failure) {
                  return lower.contains(failure);
              });
}

// The gateway's answer as a message box shows it: on one line, and cut short
// where it runs long (an error page); the log holds it whole.
// The gateway's answer as it may be shown and logged: a gateway that echoes
// the request would otherwise put the laboratory's key, the patient's
// message and whole mobile numbers on the screen and into the log.
static QString withoutRequest(QString answer, const sms::Fields &request)
{
    if (!request.authkey.trimmed().isEmpty())
        answer.replace(request.authkey.trimmed(), QStringLiteral("****"));
    if (!request.message.trimmed().isEmpty())
        answer.replace(request.message.trimmed(), QStringLiteral("<message>"));
    for (const QString &number : request.mobiles.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (number.trimmed().size() > 2)
            answer.replace(number.trimmed(), QStringLiteral("*") + number.trimmed().right(2));
    return answer;
}

static QString shownAnswer(const QString &answer)
{
    constexpr qsizetype Longest = 200;
    const QString line = answer.simplified();
    return line.size() > Longest ? line.left(Longest) + QStringLiteral("...") : line;
}

static SmsResult refused(SmsResult::Status status, const QString &why, const QString &answer = QString())
{
    qCWarning(lcOutput).noquote() << "SMS not sent:" << why;
    return {status, answer, why};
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

    QString failure;
    HttpPost *http = onDemand<HttpPost>("network", &failure);
    if (!http) {
        qCWarning(lcOutput).noquote() << failure;
        return refused(SmsResult::Status::NetworkError, QStringLiteral("The network part of the program is missing."));
    }
    const sms::Fields request{m_settings.key, mobiles, message, m_settings.sender};
    const QByteArray body = sms::body(request);
    const HttpAnswer reply = http->postForm(m_network, url, body, m_settings.timeoutMs);
    if (reply.timedOut)
        return refused(SmsResult::Status::TimedOut,
                       QStringLiteral("The SMS gateway did not answer within %1 seconds.").arg(m_settings.timeoutMs / 1000.0));
    const QVariant status = reply.status;
    const QString answer = reply.body;
    const QString told = withoutRequest(answer, request);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        QString why = QStringLiteral("The SMS gateway answered with status %1").arg(status.toInt());
        if (!reply.reason.isEmpty())
            why += QLatin1Char(' ') + reply.reason;
        if (status.toInt() < 300 || status.toInt() > 399)
            return refused(SmsResult::Status::HttpError, why + QLatin1Char('.'), answer);
        // A redirect not followed: the form went no further, whatever the
        // page it points to would answer.
        if (reply.redirectedTo.isValid())
            why += QStringLiteral(" (redirected to %1)").arg(withoutRequest(reply.redirectedTo.toString(), request));
        why += QStringLiteral(": the message was not sent.");
        if (!told.trimmed().isEmpty())
            why += QStringLiteral(" It answered: ") + shownAnswer(told);
        return refused(SmsResult::Status::HttpError, why, answer);
    }
    if (reply.networkFailed)
        return refused(SmsResult::Status::NetworkError, reply.failure);
    if (answer.trimmed().isEmpty())
        return refused(SmsResult::Status::EmptyAnswer, QStringLiteral("The SMS gateway gave an empty answer."), answer);
    if (!reportsTheMessageTaken(answer)) {
        qCWarning(lcOutput).noquote() << "SMS gateway's whole answer for" << loggedRecipients(mobiles) << ":" << told;
        return refused(SmsResult::Status::NotTaken,
                       QStringLiteral("The SMS gateway did not report the message as sent. It answered: ")
                           + shownAnswer(told),
                       answer);
    }
    qCInfo(lcOutput).noquote() << "SMS sent to" << loggedRecipients(mobiles) << "; gateway answered:" << told;
    return {SmsResult::Status::Sent, answer, QString()};
}

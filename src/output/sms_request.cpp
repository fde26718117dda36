/*
 * Turns text, phone numbers and a gateway address into the parts of an HTTP request for sending a
 * message; nothing is sent here. body runs each value through URLEncode and joins them into one
 * form-encoded line, while requestUrl works out where it goes.
 */
#include "output/sms_request.h"

namespace sms {

static bool keptAsIs(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

QString URLEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : text.toUtf8()) {
        // Unsigned, so that the shift below gives an index from 0 to 15 also for bytes above 127:
        // é is C3 A9 in UTF-8 and becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(c))
            out += QLatin1Char(c);
        else if (c == ' ')
            out += QLatin1Char('+');
        else
        {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0x0F]);
        }
    }
    return out;
}

QString mobilesField(const QString &number)
{
    return QStringLiteral("91") + number.trimmed();
}

QString mobilesField(const QStringList &numbers)
{
    QString out;
    for (const QString &number : numbers)
        out += mobilesField(number) + QLatin1Char(',');
    return out;
}

QByteArray body(const Fields &fields)
{
    // Values are encoded before they are joined, so an & inside a message becomes %26 and cannot
    // start a new field.
    const QString text = QStringLiteral("authkey=") + URLEncode(fields.authkey)
                         + QStringLiteral("&mobiles=") + URLEncode(fields.mobiles)
                         + QStringLiteral("&message=") + URLEncode(fields.message)
                         + QStringLiteral("&sender=") + URLEncode(fields.sender)
                         + QStringLiteral("&route=") + URLEncode(fields.route);
    return text.toLatin1(); // the encoding leaves only ASCII
}

QUrl requestUrl(const QString &gatewayAddress)
{
    QString address = gatewayAddress.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (address.isEmpty())
        return QUrl();
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    return QUrl(address + QStringLiteral("/api/sendhttp.php?"), QUrl::StrictMode);
}

} // namespace sms

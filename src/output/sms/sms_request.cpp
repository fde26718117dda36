#include "output/sms/sms_request.h"

namespace sms {

static bool keptAsIs(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

static void appendEscaped(QString &out, unsigned char byte)
{
    static const char hex[] = "0123456789ABCDEF";
    out += QLatin1Char('%');
    out += QLatin1Char(hex[byte >> 4]);
    out += QLatin1Char(hex[byte & 0x0F]);
}

QString URLEncode(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (keptAsIs(c))
            out += c;
        else if (c == u' ')
            out += QLatin1Char('+');
        else if (c.unicode() <= 0xFF)
            appendEscaped(out, static_cast<unsigned char>(c.unicode()));
        else
            for (const char byte : QString(c).toUtf8()) // beyond the code page: its UTF-8 bytes
                appendEscaped(out, static_cast<unsigned char>(byte));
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

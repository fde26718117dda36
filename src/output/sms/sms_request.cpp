/*
 * Builds the SMS gateway's POST request: the address to post to and a form-encoded body. body()
 * passes each field through URLEncode(), which picks one byte encoding for the whole text and then
 * escapes it byte by byte; the mobiles field is put together beforehand by mobilesField().
 */
#include "output/sms/sms_request.h"

#include <algorithm>

namespace sms {

static bool keptAsIs(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

static void appendEscaped(QString &out, unsigned char byte)
{
    static const char hex[] = "0123456789ABCDEF";
    out += QLatin1Char('%');
    out += QLatin1Char(hex[byte >> 4]);
    out += QLatin1Char(hex[byte & 0x0F]);
}

// The bytes a text goes as, in one encoding for the whole of it: the
// single-byte (Latin-1) codes where every character has one, else UTF-8.
static QByteArray bytesOf(const QString &text)
{
    // A QChar holds one UTF-16 unit; the halves of a surrogate pair lie above 0xFF, so such
    // characters lead to UTF-8.
    const bool singleByte = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    return singleByte ? text.toLatin1() : text.toUtf8();
}

QString URLEncode(const QString &text)
{
    QString out;
    for (const char character : bytesOf(text)) {
        // Where char is signed, 0xE9 would be negative and `byte >> 4` would index outside the hex
        // table.
        const auto byte = static_cast<unsigned char>(character);
        if (keptAsIs(byte))
            out += QLatin1Char(character);
        else if (byte == ' ')
            out += QLatin1Char('+');
        else
            appendEscaped(out, byte);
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
    // Only the values are encoded: an "&" in a message goes as "%26" and cannot start a new field.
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
    // Tested after the slashes are gone, so "/" alone counts as empty, and before a scheme is
    // added, which would hide that.
    if (address.isEmpty())
        return QUrl();
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    return QUrl(address + QStringLiteral("/api/sendhttp.php?"), QUrl::StrictMode);
}

} // namespace sms

#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The SMS gateway's request: a form-encoded POST to the gateway's path.
namespace sms {

// Form encoding: A-Z, a-z and 0-9 stay, a blank becomes "+", every other
// byte becomes "%" and two upper-case hex digits. A text goes in one
// encoding, so that the gateway reads all of it alike: the single-byte
// (Latin-1) code of each character where every character has one ("Café" as
// "Caf%E9"), else UTF-8 for the whole text ("Café ₹50" as "Caf%C3%A9+%E2%82%B950").
QString URLEncode(const QString &text);

// The `mobiles` field for one number: "91" and the number without the
// blanks around it.
QString mobilesField(const QString &number);
// For several numbers: "91", the number and a comma for each.
QString mobilesField(const QStringList &numbers);

struct Fields
{
    QString authkey;
    QString mobiles;
    QString message;
    QString sender;
    QString route = QStringLiteral("4");
};

// The body: authkey, mobiles, message, sender and route in that order,
// every value form-encoded.
QByteArray body(const Fields &fields);

// The gateway's address with the path "/api/sendhttp.php?"; plain HTTP when
// the address names no scheme. Invalid for an empty address.
QUrl requestUrl(const QString &gatewayAddress);

} // namespace sms

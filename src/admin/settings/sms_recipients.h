#pragma once
#include <QList>
#include <QString>

class Database;

// The mobile numbers found on saved bill lines, for a message to many.
namespace sms_recipients {

struct Recipient
{
    QString name;   // the patient's name on the first line found with the number
    QString number; // the number without blanks around it
};

// Every distinct number once, in the order of the numbers, the lowest
// included; lines without a number are passed over. Throws DbError.
QList<Recipient> all(Database &db);

} // namespace sms_recipients

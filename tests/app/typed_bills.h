#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class Database;

// Bills as a person types them into the billing window, keys only, with the
// medical date after the bill's date and F2 from the grid on to the sales
// person (D_LIC_MOD set), the doctor ROY in the master, CBC and ESR priced.
namespace typed_bills {

// The settings and masters the bills are typed against; the settings before
// the login, the masters after it.
void setUpSettings(Database &program);
void setUpMasters(Database &main);

struct Bill
{
    QDate date;
    QString reference, mobile, name, age, test, paid;
};

// The n-th bill of a day's run: a date, a reference none of which is the
// one proposed after the bill before, a mobile number, a name, an age, CBC
// or ESR, the amount paid.
Bill nth(int n);

// The keys of the bill from its date box to its save, which asks "PRINT
// BILL". With `refusal`, the amount paid is first typed as that, refused,
// the message answered with Enter, and the amount typed again.
QString keysOf(const Bill &bill, const QString &refusal = QString());

// The bill as it must be stored: its date, reference, mobile, name, age,
// age unit, doctor, test, amount paid and medical date (today's).
QString storedAs(const Bill &bill);

// The bills stored, in bill-number order, each as storedAs gives it.
QStringList stored(Database &main);

} // namespace typed_bills

#pragma once
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Database;

// Referring doctors and sales persons (DNMK) as the billing window takes them.
namespace doctor_lookup {

struct Doctor
{
    QString name;        // DR_NAME
    QString title;       // SN; empty when it has none
    bool titled = false; // SN holds a value, empty or not
    qint16 percent = 0;  // CPER to the nearest whole number (halves to even); 0 when it has none
    double cut = 0;      // CPER as stored; 0 when it has none

    // Title, one blank and name, as the doctor and sales person boxes show a doctor.
    QString text() const { return title + QLatin1Char(' ') + name; }
};

// Every doctor's name without its trailing blanks, in name order.
QStringList names(Database &db);

// The doctor of that name, the first row found.
std::optional<Doctor> named(Database &db, const QString &name);

// The doctor a box shows as title, blank and name (the title with or without
// its trailing blanks), the first row found.
std::optional<Doctor> shownAs(Database &db, const QString &text);

// The percent of the doctor of that name; 0 for a name no doctor has.
qint16 percentOf(Database &db, const QString &name);

// Who added a doctor and when.
struct Stamp
{
    QString user;
    QString userType;
    QTime time;
};

// The name a typed doctor's name is stored under: without trailing blanks.
QString storedName(const QString &typed);

// Title without trailing blanks, one blank and the name: how the doctor box
// shows a doctor just added.
QString addedDoctorText(const QString &title, const QString &typedName);

// Stores a new doctor under storedName(typedName) with the percent 0; false,
// storing nothing, when a doctor of that name exists already. The check and
// the insert are one writing transaction, so two desks cannot both add the
// same name.
bool addIfNew(Database &db, const QString &typedName, const QString &title, const Stamp &stamp);

} // namespace doctor_lookup

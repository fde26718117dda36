/*
 * Reads and adds doctors in the table DNMK for the pickers and the quick-add. Rows become Doctor
 * values in one place, doctorOf(), so each query for a whole doctor must select DR_NAME, SN and
 * CPER in that order. Adding looks the name up first, within the same transaction.
 */
#include "billing/pickers/doctor_lookup.h"

#include "common/blanks.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"

#include <QSqlRecord>
#include <QVariant>

namespace doctor_lookup {

namespace {

// A doctor from a row of DR_NAME, SN and CPER.
Doctor doctorOf(const QSqlRecord &row)
{
    Doctor doctor;
    doctor.name = row.value(0).toString();
    doctor.title = row.value(1).toString();
    doctor.titled = !row.value(1).isNull();
    doctor.cut = row.value(2).isNull() ? 0 : row.value(2).toDouble();
    // Halves go to the even neighbour: a CPER of 12.5 gives percent 12 and 13.5 gives 14, while
    // cut keeps the fraction.
    doctor.percent = qint16(numbers::roundHalfEven(doctor.cut));
    return doctor;
}

} // namespace

QStringList names(Database &db)
{
    QStringList all;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DR_NAME FROM DNMK ORDER BY DR_NAME")))
        all << blanks::withoutTrailing(row.value(0).toString());
    return all;
}

std::optional<Doctor> named(Database &db, const QString &name)
{
    const auto row = db.firstRow(QStringLiteral("SELECT DR_NAME, SN, CPER FROM DNMK WHERE DR_NAME = ?"), {name});
    if (!row)
        return std::nullopt;
    return doctorOf(*row);
}

std::optional<Doctor> shownAs(Database &db, const QString &text)
{
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DR_NAME, SN, CPER FROM DNMK ORDER BY DR_NAME"))) {
        const Doctor doctor = doctorOf(row);
        // A title stored as "Dr." plus one trailing blank shows two blanks before the name through
        // text(), but one through addedDoctorText(); a box may hold either form.
        if (doctor.text() == text || addedDoctorText(doctor.title, doctor.name) == text)
            return doctor;
    }
    return std::nullopt;
}

qint16 percentOf(Database &db, const QString &name)
{
    const auto doctor = named(db, name);
    return doctor ? doctor->percent : 0;
}

QString storedName(const QString &typed)
{
    return blanks::withoutTrailing(typed);
}

QString addedDoctorText(const QString &title, const QString &typedName)
{
    return blanks::withoutTrailing(title) + QLatin1Char(' ') + typedName;
}

bool addIfNew(Database &db, const QString &typedName, const QString &title, const Stamp &stamp)
{
    const QString name = storedName(typedName);
    // Opened before the lookup, so that check and insert belong together; the early return for a
    // known name leaves before anything is written.
    Transaction transaction(db, Transaction::Mode::Writing);
    if (named(db, name))
        return false;
    // The password column of a stamp never holds a password.
    rows::insert(db, QStringLiteral("DNMK"),
                 {name, title, stamp.user, QString(), stamp.userType,
                  stamp.time.toString(QStringLiteral("HH:mm:ss")), 0.0});
    transaction.commit();
    return true;
}

} // namespace doctor_lookup

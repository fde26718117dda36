#pragma once
#include "data/database.h"

#include <QString>

class QSqlError;

// The messages of a database that cannot be opened or used: each names the
// database (program, main, ...), its place without a password, what is wrong
// and what the person can do.
namespace open_failure {

enum class Kind {
    Missing,           // the file is not there
    Empty,             // an empty file, not a database
    Foreign,           // a file that is not a database of this program
    NewerVersion,      // made by a newer version of the program
    Locked,            // another program holds it locked
    NotWritable,       // the file or its folder cannot be written
    Unreachable,       // the server does not answer
    Refused,           // the server refused the user or the password
    NoSuchDatabase,    // the server has no database of that name
    PasswordInAddress, // the address carries a password
    Other
};

// The place of a database as it may be shown or logged: a server address
// without its password, a file path as it stands.
QString shownLocation(const QString &location);

// What a failed open of a database on `engine` means.
Kind classify(Engine engine, const QSqlError &error);

// The error to throw: `role` is the connection's role ("program", "main",
// "print", or any other for a database of no particular role); `driverText`
// is the driver's own words, for the log and for the kinds that need them.
DbError error(Kind kind, const QString &role, const QString &location, const QString &driverText = QString());

} // namespace open_failure

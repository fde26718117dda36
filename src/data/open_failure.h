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
    DiskFull,          // the disk that holds the file has no room left
    Unreachable,       // the server does not answer
    Refused,           // the server refused the user or the password
    NoSuchDatabase,    // the server has no database of that name
    PasswordInAddress, // the address carries a password
    Other
};

// The place of a database as it may be shown or logged: a server address
// without its password, a file path as it stands.
QString shownLocation(const QString &location);

// What a failed open of the database at `location` on `engine` means.
Kind classify(Engine engine, const QSqlError &error, const QString &location);

// Whether the writable disk that holds the folder of `location` (a file
// path), or the nearest folder above it that exists, has no room left.
bool diskFull(const QString &location);

// Why a file at `location` (a file path) could not be written: the disk that
// holds its folder is full, or else the program may not write there.
Kind unwritable(const QString &location);

// The error to throw: `role` is the connection's role ("program", "main",
// "print", or any other for a database of no particular role); `driverText`
// is the driver's own words, for the log and for the kinds that need them.
DbError error(Kind kind, const QString &role, const QString &location, const QString &driverText = QString());

} // namespace open_failure

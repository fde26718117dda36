#pragma once
#include <QString>
#include <optional>

class Database;

// The user table USM: user name, password hash, user type.
namespace users {

struct User
{
    QString name;
    QString type; // "ADM", "SADM", "SUADM" or four blanks
};

// The user of that name (compared without regard to case), if any.
std::optional<User> find(Database &db, const QString &name);

// True when `password` is the password of user `name`.
bool passwordMatches(Database &db, const QString &name, const QString &password);

// Adds a user with a hashed password. Throws DbError when the name is taken
// or the password cannot be hashed.
void create(Database &db, const QString &name, const QString &password, const QString &type);

} // namespace users

namespace users {

// The bill-number unlock password (RPT.DPASS): an empty stored value is
// matched by an empty typed text; any other is a hash.
bool unlockPasswordMatches(const QString &stored, const QString &typed);
// Whether somebody set the unlock password: it is neither empty nor the hash
// of an empty text.
bool unlockPasswordSet(const QString &stored);

} // namespace users

/*
 * Looks up and adds users in USM and checks passwords against their stored hashes. The unlock
 * password functions take the stored text from the caller and need no database.
 */
#include "data/users.h"

#include "common/password_hash.h"
#include "data/database.h"
#include "data/rows.h"

#include <QSqlRecord>

namespace users {

std::optional<User> find(Database &db, const QString &name)
{
    const auto row = db.firstRow(QStringLiteral("SELECT USER_NAME, P_TYPE FROM USM WHERE USER_NAME = ?"), {name});
    if (!row)
        return std::nullopt;
    return User{row->value(0).toString(), row->value(1).toString()};
}

bool passwordMatches(Database &db, const QString &name, const QString &password)
{
    const QVariant stored = db.scalar(QStringLiteral("SELECT PASS FROM USM WHERE USER_NAME = ?"), {name});
    // An unknown user and a Null password both come back as Null here, and neither matches.
    return !stored.isNull() && password_hash::verify(password, stored.toString());
}

void create(Database &db, const QString &name, const QString &password, const QString &type)
{
    if (find(db, name))
        throw DbError(QStringLiteral("The user %1 exists already.").arg(name), QStringLiteral("duplicate user"));
    const QString hashed = password_hash::hash(password);
    // An empty hash means hashing failed, so the user is refused before any row is written.
    if (hashed.isEmpty())
        throw DbError(QStringLiteral("The password could not be stored."), QStringLiteral("hashing failed"));
    rows::insert(db, QStringLiteral("USM"), {name, hashed, type});
}

} // namespace users

namespace users {

bool unlockPasswordMatches(const QString &stored, const QString &typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    return password_hash::verify(typed, stored);
}

bool unlockPasswordSet(const QString &stored)
{
    // Trying the empty text covers both unset forms at once: an empty stored value and the hash of
    // an empty text.
    return !unlockPasswordMatches(stored, QString());
}

} // namespace users

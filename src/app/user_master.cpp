/*
 * Checks an administrator and stores user changes, reporting each result as a message for the
 * window to show. check() returns the identity and the RPT footer; save() validates the boxes,
 * then looks up and writes within transactions. The name is compared again after users::find(), so
 * only a difference in letter case is accepted. USM and RPT may lie in different databases, which
 * is why both functions take two.
 */
#include "app/user_master.h"

#include "common/password_hash.h"
#include "data/database.h"
#include "data/users.h"

namespace user_master {

static const QString UserNotFound = QStringLiteral("USER NAME NOT FOUND");
static const QString WrongPassword = QStringLiteral("PASSWORD IS NOT CORRECT");
static const QString NameTaken = QStringLiteral("USER NAME ALREADY EXISTS");
static const QString NotMatching =
    QStringLiteral("CHANGE PASSWORD AND CONFIRMED PASSWORD NOT MATCHING PLEASE CORRECT IT");

// The user master finds a user by name in any letter case.
static bool sameName(const QString &stored, const QString &typed)
{
    return stored.compare(typed, Qt::CaseInsensitive) == 0;
}

// The first failing test decides the message. A DbError is not caught here and reaches the caller,
// unlike in save().
CheckOutcome check(Database &db, Database &mainDb, const QString &userName, const QString &password)
{
    const auto user = users::find(db, userName);
    if (!user || !sameName(user->name, userName))
        return {UserNotFound, std::nullopt, {}};
    if (!users::passwordMatches(db, user->name, password))
        return {WrongPassword, std::nullopt, {}};
    const Identity identity{user->name, user->type};
    // The identity is returned even on this refusal, so a caller must judge success by the empty
    // message and not by the identity.
    if (user->type != QLatin1String("SADM"))
        return {QStringLiteral("YOU ARE NOT AUTHORISED"), identity, {}};
    const QVariant footer = mainDb.scalar(QStringLiteral("SELECT RPTS_TY FROM RPT"));
    return {QString(), identity, footer.toString()};
}

// The order of the table decides which box is reported: with both new password boxes empty, the
// confirmation is named first. All five must be filled in either mode, so creating a user needs
// the checked user's name and password too.
static std::optional<SaveOutcome> emptyBox(const SaveRequest &r)
{
    using F = SaveOutcome::Field;
    const std::initializer_list<std::tuple<const QString &, QString, F>> boxes{
        {r.userName, QStringLiteral("USER NAME shound not be empty"), F::UserName},
        {r.password, QStringLiteral("PASSWORD is NOT mentioned"), F::Password},
        {r.newName, QStringLiteral("CHANGE USER NAME IS EMPTY"), F::NewName},
        {r.confirmation, QStringLiteral("CONFIRMED PASSWORD FIELD is empty"), F::Confirmation},
        {r.newPassword, QStringLiteral("CHANGE PASSWORD field is empty"), F::NewPassword},
    };
    for (const auto &[text, message, field] : boxes)
        if (text.isEmpty())
            return SaveOutcome{message, false, field};
    return std::nullopt;
}

SaveOutcome save(Database &db, Database &mainDb, const SaveRequest &r, const QString &adminType)
{
    using F = SaveOutcome::Field;
    if (auto refused = emptyBox(r))
        return *refused;
    if (r.newPassword != r.confirmation)
        return {NotMatching, false, F::NewPassword};
    try {
        // Each refusal below returns before the commits at the end of the block.
        Transaction tx(db);
        std::optional<Transaction> mainTx;
        // A second transaction is needed only when RPT will be written and lives in another
        // database; in the same one, tx already covers it.
        if (&mainDb != &db && r.mode == Mode::ChangePassword && adminType == QLatin1String("ADM"))
            mainTx.emplace(mainDb);
        const auto taken = users::find(db, r.newName);
        if (r.mode == Mode::CreateUser) {
            if (taken)
                return {NameTaken, false, F::NewName};
            users::create(db, r.newName, r.confirmation, QStringLiteral("    "));
        } else {
            const auto user = users::find(db, r.userName);
            if (!user || !sameName(user->name, r.userName))
                return {UserNotFound, false, F::UserName};
            if (!users::passwordMatches(db, user->name, r.password))
                return {WrongPassword, false, F::Password};
            // A find that hits the user's own row is no clash, so "Ram" may be renamed to "RAM".
            if (taken && taken->name.compare(user->name, Qt::CaseInsensitive) != 0)
                return {NameTaken, false, F::NewName};
            // Hashed once, because USM and RPT receive the same value. An empty hash is refused
            // before anything is written.
            const QString hashed = password_hash::hash(r.confirmation);
            if (hashed.isEmpty())
                return {QStringLiteral("ERROR") + QStringLiteral("the password could not be stored"), false, F::None};
            // The row is addressed by the stored name, as the typed one may differ in letter case.
            db.exec(QStringLiteral("UPDATE USM SET USER_NAME = ?, PASS = ? WHERE USER_NAME = ?"),
                    {r.newName, hashed, user->name});
            if (adminType == QLatin1String("ADM"))
                mainDb.exec(QStringLiteral("UPDATE RPT SET DPASS = ?, RPTS_TY = ?"), {hashed, r.footer});
        }
        // If this commit throws, the catch is reached with the change in USM still uncommitted.
        if (mainTx)
            mainTx->commit();
        tx.commit();
    } catch (const DbError &error) {
        return {QStringLiteral("ERROR") + error.message(), false, F::None};
    }
    return {QString(), true, F::None};
}

} // namespace user_master

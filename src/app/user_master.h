#pragma once
#include <QString>
#include <optional>

class Database;

// The user master's work on USM and RPT, apart from its window.
namespace user_master {

struct Identity
{
    QString user;
    QString type;
};

struct CheckOutcome
{
    QString message;                 // empty: the check passed
    std::optional<Identity> identity; // set once the password of that user matched
    QString footer;                   // RPT.RPTS_TY, read when the check passed
};

// The administrator check: the user must exist, the password must be that
// user's, and the user must be of type "SADM". The users are those of
// `userDb`, the program database that the login reads; RPT is the main
// database's (`mainDb`, which may be the same).
CheckOutcome check(Database &userDb, Database &mainDb, const QString &userName, const QString &password);

enum class Mode { CreateUser, ChangePassword };

struct SaveRequest
{
    Mode mode = Mode::ChangePassword;
    QString userName;   // the checked user
    QString password;   // that user's password
    QString newName;
    QString newPassword;
    QString confirmation;
    QString footer;     // RPTS_TY to write back
};

struct SaveOutcome
{
    QString message;   // what the person is told; empty when nothing needs saying
    bool saved = false;
    enum class Field { None, UserName, Password, NewName, Confirmation, NewPassword } focus = Field::None;
};

// The save: refuses empty boxes, a confirmation that differs from the new
// password, a name taken by another user, and a change for a user name and
// password that match no user; everything else is stored in one transaction.
// `adminType` is the administrator identity's type when saving.
// Users are stored in `userDb`, RPT in `mainDb`.
SaveOutcome save(Database &userDb, Database &mainDb, const SaveRequest &request, const QString &adminType);

} // namespace user_master

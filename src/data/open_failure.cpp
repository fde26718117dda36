/*
 * Turns a failed open into an error that a person can act on. classify() sorts the driver's error
 * into a Kind, asking the disk itself where SQLite's code leaves the cause unclear, and error()
 * builds a DbError from a Kind, with describe() writing the user's message and a shorter detail
 * for the log. Callers may also pass error() a Kind they found on their own. Locations put into
 * the texts go through shownLocation() or are cut down to a file name, folder or host.
 */
#include "data/open_failure.h"

#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>
#include <QUrlQuery>

namespace open_failure {

// A password can stand in two places of a server address, as a "password" query item or in the
// user part before the host, and both are removed. File paths return early, so they are never
// rewritten by QUrl.
QString shownLocation(const QString &location)
{
    if (!Database::isServerUrl(location))
        return location;
    QUrl url(location);
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString(QUrl::RemovePassword);
}

namespace {

// Less room than this left on a disk: a database there cannot go on (its
// journal and shared-memory files beside it alone take tens of KiB).
constexpr qint64 RoomNeeded = 1024 * 1024;

} // namespace

bool diskFull(const QString &location)
{
    QString folder = QFileInfo(location).absolutePath();
    // The folder itself may be missing, so the search climbs to one that exists: for
    // /data/lab/x.db with only /data present, the disk of /data is measured.
    while (!QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath();
    const QStorageInfo disk(folder);
    // A read-only disk does not count as full even with no bytes free, so unwritable() reports it
    // as NotWritable. Exactly 1048576 free bytes are still enough; one fewer is not.
    return disk.isValid() && disk.isReady() && !disk.isReadOnly() && disk.bytesAvailable() < RoomNeeded;
}

Kind unwritable(const QString &location)
{
    return diskFull(location) ? Kind::DiskFull : Kind::NotWritable;
}

Kind classify(Engine engine, const QSqlError &error, const QString &location)
{
    const QString text = error.text();
    if (engine == Engine::Sqlite) {
        // SQLite's extended codes carry the primary code in their low byte, so masking lets one
        // case cover a whole family: 266 (a failed read) becomes 10. Text that is not a number
        // becomes 0 and ends in Other.
        switch (error.nativeErrorCode().toInt() & 0xff) {
        case 5:  // busy
        case 6:  // locked
            return Kind::Locked;
        case 3:  // no permission
        case 8:  // read-only
        case 10: // input or output failed
        case 14: // cannot open
            // A write that found no room left shows as any of these too.
            return unwritable(location);
        case 13: // full: this disk's, or the temporary files' elsewhere
            // If this disk still has room, the full one is elsewhere, and DiskFull would send the
            // person to the wrong disk.
            return diskFull(location) ? Kind::DiskFull : Kind::Other;
        case 26: // not a database
            return Kind::Foreign;
        default:
            return Kind::Other;
        }
    }
    // Server errors are told apart by their text. "does not exist" is used for a missing role as
    // well as a missing database, so the noun beside it decides. This test runs first, so a text
    // that mentions both a role and a database counts as Refused.
    if (text.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("authentication"), Qt::CaseInsensitive)
        || (text.contains(QLatin1String("role"), Qt::CaseInsensitive)
            && text.contains(QLatin1String("does not exist"), Qt::CaseInsensitive)))
        return Kind::Refused;
    if (text.contains(QLatin1String("database"), Qt::CaseInsensitive)
        && text.contains(QLatin1String("does not exist"), Qt::CaseInsensitive))
        return Kind::NoSuchDatabase;
    // Whatever the tests above do not recognise is treated as a connection failure; the message
    // quotes the driver's text, so the actual cause still shows.
    return Kind::Unreachable;
}

namespace {

QString named(const QString &role)
{
    if (role == QLatin1String("program"))
        return QStringLiteral("The program database");
    if (role == QLatin1String("main"))
        return QStringLiteral("The main database");
    if (role == QLatin1String("print"))
        return QStringLiteral("The print database");
    // Any other role, such as "other", gets this neutral name, and fileRemedy() likewise falls
    // back to advice that names no setting.
    return QStringLiteral("The database");
}

// What to do about a file that is missing or is not a database of this program.
QString fileRemedy(const QString &role, const QString &location)
{
    // The bare file name is enough here, because describe() has already given the full place in
    // the same message.
    const QString file = QFileInfo(location).fileName();
    if (role == QLatin1String("program"))
        return QStringLiteral("Restore %1 from a backup, or move it out of the data folder so that the next start "
                              "makes a new one.").arg(file);
    if (role == QLatin1String("main"))
        return QStringLiteral("Restore it from a backup, or correct the setting D_DATA_FL in the configuration.");
    if (role == QLatin1String("print"))
        return QStringLiteral("Restore it from a backup, or correct the setting D_PRINT_FL in the configuration.");
    return QStringLiteral("Restore it from a backup, or choose another file.");
}

QString hostOf(const QString &location)
{
    const QUrl url(location);
    const QString host = url.host().isEmpty() ? QStringLiteral("localhost") : url.host();
    // QUrl gives port -1 when the address names none, and then the host stands alone; with a port
    // the result reads like "localhost:5433".
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(host).arg(url.port()) : host;
}

// Chooses the wording by kind. The multi-argument arg() fills all places in one pass, so a "%1"
// inside a path or driver text is not taken for a placeholder. `driverText` appears only for
// Unreachable, Refused and Other; for the rest it goes to the log detail alone.
QString describe(Kind kind, const QString &role, const QString &location, const QString &driverText)
{
    const QString what = named(role);
    const QString where = shownLocation(location);
    // Parsed for file paths too, but read only by the Refused and NoSuchDatabase cases, which
    // concern server addresses.
    const QUrl url(location);
    switch (kind) {
    case Kind::Missing:
        return QStringLiteral("%1 %2 does not exist. Check that its folder can be reached (a folder on another "
                              "computer may not be connected) and that the setting names it. %3")
            .arg(what, where, fileRemedy(role, location));
    case Kind::Empty:
        return QStringLiteral("%1 %2 is an empty file, not a database of this program; it was left as it is. %3")
            .arg(what, where, fileRemedy(role, location));
    case Kind::Foreign:
        return QStringLiteral("%1 %2 is not a database of this program; it was left as it is. %3")
            .arg(what, where, fileRemedy(role, location));
    case Kind::NewerVersion:
        return QStringLiteral("%1 %2 was made by a newer version of this program; it was left as it is. Use that "
                              "version, or restore a backup made by this one.")
            .arg(what, where);
    case Kind::Locked:
        return QStringLiteral("%1 %2 is locked by another program. Close the program that holds it (a database "
                              "tool, a backup), or wait until it has finished, then try again.")
            .arg(what, where);
    case Kind::NotWritable:
        return QStringLiteral("%1 %2 cannot be opened for writing. The program must be allowed to write the file "
                              "and its folder %3 (the database keeps its journal files beside it): give it that "
                              "right, then start again.")
            .arg(what, where, QFileInfo(location).absolutePath());
    case Kind::DiskFull:
        return QStringLiteral("%1 %2 cannot be written: the disk that holds its folder %3 is full. Nothing was "
                              "changed. Make room on that disk (move files that are not needed there to another "
                              "disk), then try again.")
            .arg(what, where, QFileInfo(location).absolutePath());
    case Kind::Unreachable:
        return QStringLiteral("%1 %2 cannot be reached: the server at %3 does not answer (%4). Check that the "
                              "server is running and that this computer reaches it, then try again.")
            .arg(what, where, hostOf(location), driverText.trimmed());
    case Kind::Refused:
        return QStringLiteral("%1 %2: the server at %3 refused the user %4 (%5). Put the user's password in the "
                              "file ~/.pgpass (a line host:port:database:user:password) or in the environment "
                              "variable PGPASSWORD, then start again.")
            .arg(what, where, hostOf(location), url.userName(), driverText.trimmed());
    case Kind::NoSuchDatabase:
        // The path of a server address is the database name after a slash, so mid(1) turns "/lab"
        // into "lab".
        return QStringLiteral("%1 %2: the server at %3 has no database %4. Create it on the server, or correct the "
                              "setting D_DATA_FL in the configuration.")
            .arg(what, where, hostOf(location), url.path().mid(1));
    // `where` has already lost the password, so this message can show the address without
    // repeating it.
    case Kind::PasswordInAddress:
        return QStringLiteral("%1 %2: the address carries a password, which the program neither uses nor keeps. "
                              "Take the password out of the address (setting D_DATA_FL) and put it in the file "
                              "~/.pgpass or in the environment variable PGPASSWORD.")
            .arg(what, where);
    case Kind::Other:
        break;
    }
    return QStringLiteral("%1 %2 cannot be opened: %3").arg(what, where, driverText.trimmed());
}

} // namespace

// Builds the error but does not throw it; that is left to the caller. The detail keeps the
// driver's text untrimmed, and is made even for kinds whose message leaves that text out.
DbError error(Kind kind, const QString &role, const QString &location, const QString &driverText)
{
    return DbError(describe(kind, role, location, driverText),
                   QStringLiteral("open %1 %2: %3").arg(role, shownLocation(location), driverText));
}

} // namespace open_failure

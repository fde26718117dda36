/*
 * Works out the data folder and the database locations inside it; it only builds paths and does
 * not check that they exist.
 */
#include "data/data_folder.h"

#include "data/database.h"

#include <QDir>
#include <QFileInfo>

namespace data_folder {

QString resolve(const QString &given)
{
    if (!given.isEmpty())
        return QDir(given).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable("PATHLAB_DATA");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return QDir(QStringLiteral("data")).absolutePath();
}

QString programDatabase(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("LABSTOR.db"));
}

QString locate(const QString &folder, const QString &location)
{
    const QString trimmed = location.trimmed();
    // An empty location stays empty: joined to the folder, it would name the folder itself.
    if (trimmed.isEmpty() || Database::isServerUrl(trimmed))
        return trimmed;
    if (QFileInfo(trimmed).isAbsolute())
        return QDir::cleanPath(trimmed);
    // With folder /srv/data, ../old/a.db becomes /srv/old/a.db.
    return QDir::cleanPath(QDir(folder).filePath(trimmed));
}

} // namespace data_folder

#include "data/data_folder.h"

#include "data/database.h"

#include <QDir>
#include <QFileInfo>

namespace data_folder {

QString resolve(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--data-dir") && i + 1 < arguments.size())
            return QDir(arguments.at(i + 1)).absolutePath();
        if (arg.startsWith(QLatin1String("--data-dir=")))
            return QDir(arg.mid(11)).absolutePath();
    }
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
    if (trimmed.isEmpty() || Database::isServerUrl(trimmed))
        return trimmed;
    if (QFileInfo(trimmed).isAbsolute())
        return QDir::cleanPath(trimmed);
    return QDir::cleanPath(QDir(folder).filePath(trimmed));
}

} // namespace data_folder

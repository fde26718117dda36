/*
 * Builds the paths of test data files from PATHLAB_FIXTURES, read anew at each call, and words the
 * message for a missing one.
 */
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>

namespace fixtures {

QString path(const QString &name)
{
    return QDir(qEnvironmentVariable("PATHLAB_FIXTURES")).filePath(name);
}

QString missing(const QString &name)
{
    const QString file = path(name);
    // A folder of that name counts as missing too.
    if (QFileInfo(file).isFile())
        return {};
    return QStringLiteral("the test data file %1 is missing: configure the build with -DPATHLAB_FIXTURES=DIR "
                          "naming the folder that holds %2")
        .arg(QDir::cleanPath(QFileInfo(file).absoluteFilePath()), name);
}

} // namespace fixtures

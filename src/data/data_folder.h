#pragma once
#include <QString>
#include <QStringList>

// Where the program's own database lives: --data-dir DIR, else the
// environment variable PATHLAB_DATA, else ./data.
namespace data_folder {

QString resolve(const QStringList &arguments);

// The program-folder database inside a data folder.
QString programDatabase(const QString &folder);

// A database location from the settings: a server URL as it stands, a
// relative file path taken inside the data folder.
QString locate(const QString &folder, const QString &location);

} // namespace data_folder

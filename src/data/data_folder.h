#pragma once
#include <QString>

// Where the program's own database lives: the folder given (--data-dir DIR),
// else the environment variable PATHLAB_DATA, else ./data.
namespace data_folder {

QString resolve(const QString &given);

// The program-folder database inside a data folder.
QString programDatabase(const QString &folder);

// A database location from the settings: a server URL as it stands, a
// relative file path taken inside the data folder.
QString locate(const QString &folder, const QString &location);

} // namespace data_folder

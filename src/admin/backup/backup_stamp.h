#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The stamp that marks every file of one backup alike, so that a restore
// tells a pair of files from two backups. A SQLite copy carries it in its
// header's user version; a server database's dump, which holds no number of
// ours, is stamped by its content. 0 marks a copy made before backups were
// stamped.
namespace backup_stamp {

// A stamp for a new backup: never 0, and unlike any other backup's but by a
// chance of one in two thousand million.
qint32 fresh();

// The statement that writes `stamp` into a SQLite copy, and the one that reads it.
QByteArray writingSql(qint32 stamp);
QString readingSql();

// The stamp of the dump at `path`, drawn from its content. Throws DbError
// when the file cannot be read.
qint32 ofDump(const QString &path);

} // namespace backup_stamp

#pragma once
#include <QByteArray>
#include <QString>

// Files and names that must stay as written after a kill or a power cut.
// Each function throws DbError naming the file when the system refuses.
namespace disk_sync {

// Where a file is written before it is put in place at `path`.
QString partOf(const QString &path);
// Removes what a write of `path` cut short left at partOf(path).
void discardUnfinished(const QString &path);

// Writes `data` as the whole file `path` in one step (a new file flushed, then
// renamed over the old one), on the disk when it returns.
void writeWhole(const QString &path, const QByteArray &data);

// Flushes the data of the file `path` onto the disk. The file must not be a
// database this process has open (closing it would drop the locks).
void flushFile(const QString &path);

// Flushes the names in `folder` (a file made, renamed or removed there).
void flushFolder(const QString &folder);

// Renames `from` to `to` (a file or a folder) in one step, replacing a file
// at `to`, and flushes the folder that now holds it.
void rename(const QString &from, const QString &to);

} // namespace disk_sync

#pragma once
#include <QString>
#include <QStringList>

// Where the files of one backup are written before they replace anything, so
// that a backup cut short leaves any earlier one as it was: a new folder
// beside the backup's own, renamed into place once every file is whole; or,
// when the backup's folder is there already, a part file beside each file,
// each renamed over its file once every one is whole.
class BackupStaging
{
public:
    // `files`: the backup's files, all in one folder, the program's first.
    // Throws DbError when their folder cannot be made.
    explicit BackupStaging(const QStringList &files);
    // What was not put in place is removed.
    ~BackupStaging();
    BackupStaging(const BackupStaging &) = delete;
    BackupStaging &operator=(const BackupStaging &) = delete;

    // Where `file` is written.
    QString writingPath(const QString &file) const;
    // Puts every file, written whole and flushed, in place (the program's
    // copy last), the names on the disk when it returns. Throws DbError.
    void putInPlace();

private:
    QStringList m_files;
    QString m_folder;    // the backup's folder
    QString m_newFolder; // the folder written in, renamed into place; empty when the files have part files
    bool m_placed = false;
};

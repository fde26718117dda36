#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class StagingClaim;

// Where the files of one backup are written before they replace anything, so
// that a backup cut short leaves any earlier one whole. The files are written
// in a folder of the backup's own (staging_claim.h), which no other backup
// writes in meanwhile:
// - when the backup's folder is not there, a new folder beside it, renamed
//   into place once every file is whole;
// - when it is there, a folder inside it named after the program's copy with
//   ".part". Once every file is whole a note says so; then the earlier files
//   are moved into that folder, the new ones moved out in their place (the
//   program's copy last), and the earlier ones removed. A backup cut short
//   after the note is finished by the next backup into the folder, or by a
//   restore from it (settleInterrupted); one cut short before it leaves the
//   earlier files where they were.
class BackupStaging
{
public:
    // `files`: the backup's files, all in one folder, the program's first.
    // `nextFolder`: for a new folder of the backup's own, the folder to take
    // instead when another backup has taken `folder`; none when the folder
    // keeps its name. Throws DbError when the files cannot be written there,
    // and with a message that says so when another backup is being written
    // into the same place.
    explicit BackupStaging(const QStringList &files,
                           const std::function<QString(const QString &folder)> &nextFolder = {});
    // What was not put in place is removed.
    ~BackupStaging();
    BackupStaging(const BackupStaging &) = delete;
    BackupStaging &operator=(const BackupStaging &) = delete;

    // Where the files are put: in the folder the backup took.
    QStringList files() const;
    // Where the backup's file number `index` (in the order given) is written.
    QString writingPath(int index) const;
    // Puts every file, written whole and flushed, in place (the program's
    // copy last), the names on the disk when it returns. Throws DbError.
    void putInPlace();

    // Finishes what a backup cut short left beside the program's copy
    // `programFile` once its files were whole; a backup still running there
    // is left alone. Throws DbError.
    static void settleInterrupted(const QString &programFile);

private:
    void claimNewFolder();
    void claimInFolder();
    void renameNewFolder();
    void replaceEarlierFiles();

    QStringList m_names;    // the files' names, the program's first
    QString m_folder;       // the backup's folder
    bool m_newFolder = false;
    std::function<QString(const QString &folder)> m_nextFolder;
    std::unique_ptr<StagingClaim> m_claim; // the folder written in
    bool m_placed = false;
};

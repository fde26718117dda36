#pragma once
#include "backup_fixture.h"

#include <QString>
#include <QTemporaryDir>

// A desk whose main database is a file of its own, backed up at one moment
// and gone on to a later one: at the backup its settings name the
// laboratory "AT THE BACKUP" and its main database holds bills 1 to Bills;
// later "LATER" and one bill more. Its connections are closed once it is
// made, and the files of the later moment kept, to start again from them.
struct TwoMoments : backup_fixture::SeparateMainDesk
{
    static constexpr int Bills = 20000;

    // The backup is written to the file `backupName` in the folder of backups.
    explicit TwoMoments(const QString &backupName = QStringLiteral("LABSTOR.db"));

    // Makes `dataFolder` hold the files of the later moment and nothing else.
    void putLaterFilesIn(const QString &dataFolder) const;
    // "backup", "later", or "mixed" with what each database holds: the
    // moment of the databases of the data folder `dataFolder`.
    static QString momentIn(const QString &dataFolder);

    QString folder;  // the desk's data folder
    QTemporaryDir backups;
    QString source;  // the backup's program file
    QString besideSource; // the backup's copy of the main database
    bool taken = false;

private:
    QTemporaryDir m_later;
};

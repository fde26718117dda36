#pragma once
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

// The drive and folder lists of the backup and restore windows: a drive
// chosen, or a folder opened (double-click or Enter), makes that folder the
// current one. Only names are listed: nothing is opened.
class FolderBrowser : public QObject
{
    Q_OBJECT
public:
    explicit FolderBrowser(QWidget *parent);

    QComboBox *Drive1; // the mounted drives' roots
    QListWidget *Dir1; // the current folder's sub-folders, ".." first

    QString folder() const { return m_folder; }
    // Makes `path` the current folder.
    void setFolder(const QString &path);
    // Lists the drives again and chooses the one holding `path`.
    void start(const QString &path);

signals:
    void folderChanged(const QString &folder);

private:
    void open(QListWidgetItem *item);

    QString m_folder;
};

class QGridLayout;
class QLineEdit;
struct Context;

// What the path box takes from a folder change: the folder itself (the
// backup window, whose backups go into it) or the program database's file
// name inside it (the restore window).
enum class PathFollows { Folder, ProgramFile };

// The path area both windows share: the caption, the path box `TXTPI`, the
// drive and the folder lists, the path box following every folder change as
// `follows` says. The rows below are the caller's.
QGridLayout *pathArea(QWidget *window, const QString &caption, PathFollows follows, QLineEdit *&path,
                      FolderBrowser *&folders);

// Where backups are proposed to be (database_backup::proposedLocation), from
// the saved backup location; a settings row that cannot be read is told.
QString proposedBackupLocation(Context &context);

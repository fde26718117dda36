/*
 * Keeps one current folder in step with a drive list, a sub-folder list and a path box. Choosing a
 * drive or opening a folder ends in setFolder, which refills the list and emits folderChanged; the
 * connection made in pathArea then rewrites the box. Starting the browser takes the same route, so
 * a caller that wants its own text in the box must set it afterwards.
 */
#include "admin/backup/folder_browser.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QStorageInfo>

FolderBrowser::FolderBrowser(QWidget *parent) : QObject(parent)
{
    Drive1 = new QComboBox(parent);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QListWidget(parent);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setProperty("noFocusPaint", true);
    // The activated signal comes from the user's choice only, so the setCurrentIndex in start does
    // not trigger a second folder change.
    connect(Drive1, &QComboBox::activated, this, [this](int index) { setFolder(Drive1->itemData(index).toString()); });
    connect(Dir1, &QListWidget::itemActivated, this, &FolderBrowser::open);
}

void FolderBrowser::start(const QString &path)
{
    Drive1->clear();
    QString holding;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        Drive1->addItem(volume.rootPath(), volume.rootPath());
        // The longest matching root wins: for /home/docs with / and /home mounted, /home is chosen
        // whatever the order of the volumes.
        if (path.startsWith(volume.rootPath()) && volume.rootPath().size() > holding.size())
            holding = volume.rootPath();
    }
    Drive1->setCurrentIndex(std::max(0, Drive1->findData(holding)));
    setFolder(path);
}

void FolderBrowser::setFolder(const QString &path)
{
    const QDir dir(path);
    // A missing folder changes nothing: the old folder and its list stay, and no signal is sent.
    if (!dir.exists())
        return;
    m_folder = dir.absolutePath();
    Dir1->clear();
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    emit folderChanged(m_folder);
}

void FolderBrowser::open(QListWidgetItem *item)
{
    // From /home/docs, the entry .. gives /home/docs/.. and is cleaned to /home. The text is read
    // before setFolder clears the list, which deletes the item.
    if (item)
        setFolder(QDir::cleanPath(QDir(m_folder).filePath(item->text())));
}

#include "admin/backup/database_backup.h"
#include "admin/settings/settings_store.h"
#include "data/database_roles.h"
#include "ui/context.h"
#include "ui/guarded.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QGridLayout *pathArea(QWidget *window, const QString &caption, PathFollows follows, QLineEdit *&path,
                      FolderBrowser *&folders)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 255));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    auto *label = new QLabel(caption, window);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    path = new QLineEdit(QStringLiteral("Text1"), window);
    path->setObjectName(QStringLiteral("TXTPI"));
    path->setMinimumWidth(320);
    folders = new FolderBrowser(window);
    // The lambda outlives this call, so it captures a copy of the pointer rather than the caller's
    // reference.
    QLineEdit *box = path;
    QObject::connect(folders, &FolderBrowser::folderChanged, box, [box, follows](const QString &folder) {
        box->setText(follows == PathFollows::Folder ? folder
                                                    : QDir(folder).filePath(database_backup::programFileName()));
    });
    auto *grid = new QGridLayout(window);
    grid->addWidget(label, 0, 0);
    grid->addWidget(path, 0, 1);
    grid->addWidget(folders->Drive1, 0, 2);
    grid->addWidget(folders->Dir1, 1, 1);
    return grid;
}

QString proposedBackupLocation(Context &context)
{
    std::optional<QSqlRecord> row;
    // When the read fails the row stays empty, and a location is still proposed, from an empty
    // saved value.
    guarded(context.messages, [&] { row = settings_store::row(context.databases); });
    const QString saved = row ? row->value(QStringLiteral("D_BKP_FL")).toString() : QString();
    return database_backup::proposedLocation(context.databases.dataFolder(), saved);
}

/*
 * Lets the user choose where a backup goes, start it, or store the location in the settings. On
 * loading, the proposed location fills the path box and the login type decides which controls are
 * enabled. A backup resolves the typed path to one target, asks before existing files are
 * replaced, and closes the window only after success. Database work runs inside guarded, whose
 * false result ends the step early.
 */
#include "admin/backup/frmbcp.h"

#include "admin/backup/database_backup.h"
#include "admin/backup/folder_browser.h"
#include "admin/settings/settings_store.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "output/print/file_dialogs.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

FRMBCP::FRMBCP(Context &context) : FormBase(context, QStringLiteral("FRMBCP"))
{
    setWindowTitle(QStringLiteral("DATA BACKUP SYSTEM"));
    // This call fills in TXTPI and folders, so it must come before the lines below that use them.
    QGridLayout *grid = pathArea(this, QStringLiteral("BACK UP TO"), PathFollows::Folder, TXTPI, folders);
    Command1 = new QPushButton(QStringLiteral("START  BACKUP"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("SAVE BACKUP LOCATION"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(Command1, 2, 1);
    grid->addWidget(Command2, 3, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{TXTPI, Command1, Command2})
        w->setProperty("noFocusPaint", true);
    setTabOrder(TXTPI, folders->Drive1);
    setTabOrder(folders->Drive1, folders->Dir1);
    setTabOrder(folders->Dir1, Command1);
    setTabOrder(Command1, Command2);
    installConventions();
    setPlacement({600, std::nullopt, 6000, 8000});
    connect(Command1, &QPushButton::clicked, this, &FRMBCP::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FRMBCP::Command2_Click);
}

// The box proposes where backups go (database_backup::proposedLocation).
void FRMBCP::load()
{
    // Starting the browser writes the documents folder into the box through folderChanged; the
    // proposed location must therefore be set after it, or it would be overwritten.
    folders->start(file_dialogs::documentsFolder());
    TXTPI->setText(proposedBackupLocation(context()));
    // Other logins can still press Command1, but cannot type a path, choose a drive or save the
    // location.
    const bool super = context().session.LOGIN_TYPE == QLatin1String("SUADM");
    for (QWidget *w : std::initializer_list<QWidget *>{TXTPI, folders->Drive1, Command2})
        w->setEnabled(super);
    paintBackground(Command1, FocusRed);
}

// Each backup into a folder is a new one named after its moment; a file
// named in the box that is already there is replaced only when the person
// says so.
void FRMBCP::Command1_Click()
{
    QString typed = TXTPI->text();
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    Context &c = context();
    // The target is worked out once, with one reading of the clock, so the files asked about below
    // are the same ones the backup is then given.
    const database_backup::Target target =
        database_backup::backupTarget(c.databases.dataFolder(), typed, QDateTime::currentDateTime());
    QStringList earlier;
    // If the list of files cannot be made, nothing is written, since the question about replacing
    // could not be asked properly.
    if (!guarded(c.messages, [&] {
            for (const QString &file : database_backup::backupFiles(c.databases, target.file))
                if (QFileInfo::exists(file))
                    earlier << file;
        }))
        return;
    const QString question = QStringLiteral("AN EARLIER BACKUP IS THERE: %1. REPLACE IT ?");
    if (!earlier.isEmpty() && !c.messages.askDefaultNo(question.arg(earlier.join(QStringLiteral(", ")))))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool taken = guarded(c.messages, [&] { database_backup::backup(c.databases, target); });
    // Reached after success and after a failure that guarded reports as false, so the wait cursor
    // does not stay on.
    QApplication::restoreOverrideCursor();
    if (!taken)
        return;
    c.messages.inform(QStringLiteral("DATA BACKUP TAKEN SUCCESSFULLY"));
    quitForm();
}

void FRMBCP::Command2_Click()
{
    // An empty box is stored as a single space; other text is stored without its outer spaces.
    const QString location = TXTPI->text().isEmpty() ? QStringLiteral(" ") : TXTPI->text().trimmed();
    if (guarded(context().messages,
                [&] { settings_store::save(context().databases, {{QStringLiteral("D_BKP_FL"), location}}); }))
        context().messages.inform(QStringLiteral("BACK LOCATION IS SAVED SUCCESSFULLY"));
}

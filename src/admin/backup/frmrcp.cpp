/*
 * Replaces the data in use with a chosen backup, then reloads the settings held in memory. On
 * loading, the newest backup is proposed and the controls are enabled by login type. The restore
 * first checks for other open windows, then resolves the path and asks, and only then touches the
 * data. A failure leaves the window open; success ends with a message that depends on whether a
 * server dump has to be restored separately.
 */
#include "admin/backup/frmrcp.h"

#include "admin/backup/database_backup.h"
#include "admin/backup/folder_browser.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

FRMRCP::FRMRCP(Context &context) : FormBase(context, QStringLiteral("FRMRCP"))
{
    setWindowTitle(QStringLiteral("DATA RESTORATION"));
    QGridLayout *grid = pathArea(this, QStringLiteral("RESTORE  FROM"), PathFollows::ProgramFile, TXTPI, folders);
    Command1 = new QPushButton(QStringLiteral("START  RESTORATION"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setProperty("noFocusPaint", true);
    TXTPI->setProperty("noFocusPaint", true);
    grid->addWidget(Command1, 2, 1);
    setTabOrder(Command1, folders->Drive1);
    setTabOrder(folders->Drive1, folders->Dir1);
    setTabOrder(folders->Dir1, TXTPI);
    installConventions();
    setPlacement({600, std::nullopt, 6000, 8000});
    connect(Command1, &QPushButton::clicked, this, &FRMRCP::Command1_Click);
}

// The box proposes the newest backup where backups go.
void FRMRCP::load()
{
    const QString newest =
        database_backup::newestBackup(context().databases.dataFolder(), proposedBackupLocation(context()));
    // The browser goes first because its folder change puts the program database's file name into
    // the box; the newest backup's own path then replaces it.
    folders->start(QFileInfo(newest).absolutePath());
    TXTPI->setText(newest);
    // Unlike in the backup window, the start button itself is disabled for other logins. The focus
    // then goes to the folder list, as a disabled button cannot take it.
    const bool super = context().session.LOGIN_TYPE == QLatin1String("SUADM");
    for (QWidget *w : std::initializer_list<QWidget *>{TXTPI, folders->Drive1, Command1})
        w->setEnabled(super);
    (super ? static_cast<QWidget *>(Command1) : folders->Dir1)->setFocus(Qt::OtherFocusReason);
}

bool FRMRCP::keyPressOn(QWidget *control, QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter count. Returning false leaves any other key or
    // control to the caller.
    if (control != Command1 || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    // Going through click() keeps the button's own rules: while it is disabled, the key starts
    // nothing.
    Command1->click();
    return true;
}

// The windows open beside this one that hold data they read (a bill, a
// report, a list): the data replaced under them, a later save there could
// act on another patient's bill. The main screen and the utilities list hold
// none.
QStringList FRMRCP::windowsHoldingData() const
{
    // Windows are matched by object name. A new window that holds no data must be added here, or
    // it will block the restore while it is shown.
    static const QStringList holdingNone{QStringLiteral("FRMI"), QStringLiteral("FRMUT")};
    QStringList captions;
    for (const FormBase *window : context().windows.shownWindows())
        if (window != this && !holdingNone.contains(window->objectName()))
            captions << window->windowTitle();
    return captions;
}

void FRMRCP::Command1_Click()
{
    MessageService &messages = context().messages;
    // Checked before the question, so nobody confirms a restore that is then refused.
    if (const QStringList open = windowsHoldingData(); !open.isEmpty()) {
        messages.inform(QStringLiteral("CLOSE THE OTHER WINDOWS FIRST: THE DATA IS NOT RESTORED WHILE A WINDOW HOLDS "
                                       "ANY OF IT. OPEN NOW: %1")
                            .arg(open.join(QStringLiteral(", "))));
        return;
    }
    QString typed = TXTPI->text();
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    // Resolved before the question, so the path shown to the user is the very one handed to
    // restore.
    const QString source = database_backup::backupFile(context().databases.dataFolder(), typed);
    if (!messages.askDefaultNo(QStringLiteral("RESTORE THE DATA FROM %1 ? THE DATA NOW IN USE IS REPLACED (A COPY OF "
                                              "IT IS KEPT BESIDE IT).")
                                   .arg(source)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    database_backup::Restored done;
    // Both steps share one guard, so false does not prove the data is unchanged: the restore may
    // have succeeded and the settings load failed, which the thrown text says.
    const bool restored = guarded(messages, [&] {
        done = database_backup::restore(context().databases, source);
        // The load returns its failure as a value; throwing it as DbError brings it to the same
        // guard as a failed restore.
        if (const auto failure =
                settings::load(context().databases.program(), context().settings, settings::CopiedBy::MainScreen))
            throw DbError(QStringLiteral("THE DATA IS RESTORED, BUT ITS SETTINGS COULD NOT BE READ: ") + *failure,
                          *failure);
    });
    QApplication::restoreOverrideCursor();
    if (!restored)
        return;
    // An empty dump name means nothing is left to do by hand. Otherwise only the program database
    // was replaced, and the message names the server database and the file to restore it from.
    if (done.serverDump.isEmpty())
        messages.inform(QStringLiteral("DATA RESTORED SUCCESSFULLY"));
    else
        messages.inform(QStringLiteral("THE PROGRAM DATABASE IS RESTORED. THE MAIN DATABASE ON THE SERVER (%1) IS NOT "
                                       "RESTORED HERE: RESTORE IT WITH pg_restore FROM THE FILE %2.")
                            .arg(done.serverDatabase, done.serverDump));
    quitForm();
}

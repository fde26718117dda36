/*
 * Sets up the sale register window and brings it to its starting state. The constructor creates
 * the controls, the grid editor and the pickers and joins the buttons to their handlers; load then
 * resets boxes, lists, grid and frames and shows only the buttons the settings allow. Pressing
 * Enter on the second date opens the party frame, and the registers take their dates through
 * range(). The boxes and the session's DATE_FROM and DATE_TO start out on the same day.
 */
#include "registers/sales/frmslr.h"

#include "common/blanks.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "registers/sales/party_pickers.h"
#include "registers/sales/slip_test_picker.h"
#include "registers/shared/register_controls.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>

namespace {

constexpr int GridLines = 5999;
constexpr int GridColumns = 9;

} // namespace

FRMSLR::FRMSLR(Context &context) : FormBase(context, QStringLiteral("FRMSLR"))
{
    // Comes first, because everything below uses the control pointers it sets.
    buildControls();
    installConventions();
    for (QListWidget *list : {List3, DLIST, List1})
        list->setProperty("noFocusPaint", true); // a list keeps the entry chosen in it
    GridCellEditor::Config config;
    config.lines = GridLines;
    config.columns = GridColumns;
    m_grid = new GridCellEditor(MF3, new QLineEdit(this), config);
    m_grid->setKeyGuard(register_controls::gridMoveKey);
    m_grid->setKeyAction(Qt::Key_F10, [this] { focusByPerson(Command2); });
    m_grid->setColumnWidths({600, 1000, 1500, 3000, 600, 3000, 600, 1500, 1500});
    // The pickers are given the whole window, so they can be created only once its controls exist.
    new PartyPickers(*this);
    new SlipTestPicker(*this);
    setTabOrders();
    setPlacement({1, 1, 12000, 16000});

    // Only the first date has a plain next control; Enter on the second is handled in keyPressOn,
    // which also opens Frame1.
    setEnterNext(TXTDT1, txtdt2);
    setQuitButton(Command2, QuitAnswers::Click);
    setHome([this] { this->context().windows.show(QStringLiteral("FRMUT")); });
    connect(Command5, &QPushButton::clicked, this, &FRMSLR::Command5_Click);
    connect(CMD_BL_IT, &QPushButton::clicked, this, &FRMSLR::CMD_BL_IT_Click);
    connect(Command6, &QPushButton::clicked, this, &FRMSLR::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &FRMSLR::ITCAL);
    connect(Command9, &QPushButton::clicked, this, &FRMSLR::ITCAL_D);
    // Previews nothing itself: it opens the frame where the test is chosen, which ITCAL_D then
    // reads from TEXT2.
    connect(Command10, &QPushButton::clicked, this, [this] {
        Frame2->show();
        focusByPerson(TEXT2);
    });
    connect(Command4, &QPushButton::clicked, this, &FRMSLR::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &FRMSLR::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FRMSLR::Command3_Click);
    connect(Command11, &QPushButton::clicked, this, &FRMSLR::Command11_Click);
    connect(Command7, &QPushButton::clicked, this, &FRMSLR::Command7_Click);
    connect(List3, &QListWidget::itemClicked, this, &FRMSLR::takeUser);
}

void FRMSLR::load()
{
    Context &c = context();
    const QString today = dates::toDisplay(QDate::currentDate());
    TXTDT1->setText(today);
    txtdt2->setText(today);
    // The session holds the dates in another form than the boxes show, hence the second conversion
    // of the same day.
    c.session.DATE_FROM = c.session.DATE_TO = register_range::handedOn(QDate::currentDate());
    for (QLineEdit *box : {TXTUSER, TXTINV, TXT_SALES_PER, TEXT2}) {
        // The blocker lasts for one pass of the loop, so clearing sends no change signal that
        // could start a picker.
        const QSignalBlocker quiet(box); // the pickers' boxes start empty, whatever their buffers hold
        box->clear();
    }

    m_grid->clearLines();
    // SLRCAL may have grown the grid for a long register; this brings it back to its normal size.
    m_grid->setLineCount(GridLines);
    m_grid->setHeadings({QStringLiteral("Ref No."), QStringLiteral("Date"), QStringLiteral("Patient Name"),
                         QStringLiteral("SL."), QStringLiteral("Description"), QStringLiteral("Qty"),
                         QStringLiteral("Rate"), QStringLiteral("Amount"), QString()});
    m_grid->numberLines();
    m_grid->startOver();

    fillLists();
    Frame1->hide();
    Frame2->hide();
    DLIST->hide();
    showButtonsBySettings();
    // A sheet is made for the parties picked here.
    party = PartyTyping{};
    TXTDT1->setFocus(Qt::OtherFocusReason);
}

void FRMSLR::fillLists()
{
    Context &c = context();
    DLIST->clear();
    List1->clear();
    List3->clear();
    // Added outside the guard, so the blank entry and SELF stand first, and are there even when
    // the database cannot be read.
    DLIST->addItems({QString(), QStringLiteral("SELF")});
    // One guard covers all three reads: a failure in one leaves the lists after it empty and those
    // before it filled.
    guarded(c.messages, [&] {
        Database &db = c.databases.main();
        // Trailing blanks are cut from these names only; tests and users are listed as stored.
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DR_NAME FROM DNMK ORDER BY DR_NAME")))
            DLIST->addItem(blanks::withoutTrailing(row.value(0).toString()));
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT TEST_NAME FROM BNMK ORDER BY TEST_NAME")))
            List1->addItem(row.value(0).toString());
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT USER_NAME FROM USM ORDER BY USER_NAME")))
            List3->addItem(row.value(0).toString());
    });
}

void FRMSLR::showButtonsBySettings()
{
    const Settings &s = context().settings;
    CMD_BL_IT->setVisible(s.D_IT_BL >= 1);
    Command6->setVisible(s.D_SLREG_DR >= 1);
    Command8->setVisible(s.D_SLREG_OD_SU >= 1);
    Command9->setVisible(s.D_SLREG_OD_D >= 1);
    Command10->setVisible(s.D_SLREG_OD_IT >= 1);
    // The three purchase buttons stand or fall together by a single setting.
    for (QPushButton *purchase : {Command1, Command3, Command11})
        purchase->setVisible(s.D_PP_SHOW >= 1);
    // Hidden whatever the settings say; its handler is still connected and checks the login type
    // for itself.
    Command4->hide();
}

bool FRMSLR::keyPressOn(QWidget *control, QKeyEvent *event)
{
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are tested.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == txtdt2 && enter) {
        Frame1->show();
        focusByPerson(TXTINV);
        // True marks the key as dealt with; other keys and controls fall through to the false
        // below.
        return true;
    }
    // Gives the keyboard the same effect as a click on the list, which is connected to takeUser in
    // the constructor.
    if (control == List3 && enter) {
        takeUser();
        return true;
    }
    return false;
}

void FRMSLR::takeUser()
{
    const QList<QListWidgetItem *> chosen = List3->selectedItems();
    // With nothing selected the user box is emptied, so an earlier name does not linger.
    TXTUSER->setText(chosen.isEmpty() ? QString() : chosen.first()->text());
}

std::optional<register_range::Range> FRMSLR::range()
{
    return register_range::take(context(), TXTDT1, txtdt2);
}

/*
 * Shows the main menu and sends each button to its window. Buttons that replace this screen go
 * through closeAndOpen(), which tests the login type where one is demanded, closes the screen and
 * then shows the target; REPORT and SEARCH open theirs without closing it. load() resets the
 * screen, rereads the settings from the program database and gives the focus back to the button
 * last used. The two paper options write straight to the shared settings.
 */
#include "app/frmi.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QKeyEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FRMI::FRMI(Context &context) : FormBase(context, QStringLiteral("FRMI"))
{
    setWindowTitle(QStringLiteral("Form1"));
    Command1 = pictureButton(QStringLiteral("Command1"), QStringLiteral("BILL"));
    Command2 = pictureButton(QStringLiteral("Command2"), QStringLiteral("REPORT"));
    Command3 = pictureButton(QStringLiteral("Command3"), QStringLiteral("DOCTOR DETAILS"));
    Command5 = pictureButton(QStringLiteral("Command5"), QStringLiteral("ADD TEST"));
    Command6 = pictureButton(QStringLiteral("Command6"), QStringLiteral("SEARCH"));
    Command7 = pictureButton(QStringLiteral("Command7"), QStringLiteral("BULK SMS"));
    CMDUT = pictureButton(QStringLiteral("CMDUT"), QStringLiteral("UTILITY"));
    Command4 = pictureButton(QStringLiteral("Command4"), QStringLiteral("QUIT"));

    Frame1 = new QGroupBox(QStringLiteral("Report Type"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("On Printed Paper"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("On Plain Paper"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto *paper = new QVBoxLayout(Frame1);
    paper->addWidget(Option1);
    paper->addWidget(Option2);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);

    auto *grid = new QGridLayout(this);
    const QList<QPushButton *> pictures = buttons();
    for (int i = 0; i < pictures.size(); ++i) {
        // Four to a row, in the order buttons() lists them: BULK SMS has index 5 and lands in row
        // 1, column 1.
        grid->addWidget(pictures[i], i / 4, i % 4);
        // QUIT is not remembered, as it opens no window to come back from. The pressed signal
        // comes before clicked, so the button is recorded before its handler closes the screen.
        if (pictures[i] != Command4)
            connect(pictures[i], &QPushButton::pressed, this, [this, button = pictures[i]] { m_lastPressed = button; });
    }
    m_lastPressed = Command1;
    grid->addWidget(Frame1, 2, 0, 1, 2);
    grid->addWidget(Image2, 3, 0, 1, 4);

    installConventions();
    setPlacement({1, 100, 10000, 20000});

    connect(Command1, &QPushButton::clicked, this, [this] { closeAndOpen(QStringLiteral("FRMBILL")); });
    connect(Command2, &QPushButton::clicked, this, &FRMI::report);
    connect(Command3, &QPushButton::clicked, this, [this] { closeAndOpen(QStringLiteral("FRMDRE")); });
    connect(Command5, &QPushButton::clicked, this, [this] { closeAndOpen(QStringLiteral("FRMTADD")); });
    connect(Command6, &QPushButton::clicked, this, [this] { this->context().windows.show(QStringLiteral("FRMRPL")); });
    connect(Command7, &QPushButton::clicked, this, [this] { closeAndOpen(QStringLiteral("FRMSMS"), QStringLiteral("SADM")); });
    // The accepted types are one string split at blanks; having one of the three is enough.
    connect(CMDUT, &QPushButton::clicked, this,
            [this] { closeAndOpen(QStringLiteral("FRMUT"), QStringLiteral("ADM SADM SUADM")); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        quitForm();
        emit quitProgram();
    });
    // Unlike toggled, clicked is not sent by setChecked(), so the preset in load() leaves D_RPT_TY
    // alone.
    connect(Option1, &QRadioButton::clicked, this, [this] { this->context().settings.D_RPT_TY = 1; });
    connect(Option2, &QRadioButton::clicked, this, [this] { this->context().settings.D_RPT_TY = 0; });
}

QList<QPushButton *> FRMI::buttons() const
{
    return {Command1, Command2, Command3, Command5, Command6, Command7, CMDUT, Command4};
}

bool FRMI::keyPressOn(QWidget *control, QKeyEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(control);
    if (!button || !buttons().contains(button) || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    if (button != Command4)
        m_lastPressed = button;
    button->click();
    return true;
}

QPushButton *FRMI::pictureButton(const QString &name, const QString &words)
{
    auto *button = new QPushButton(words, this);
    button->setObjectName(name);
    button->setMinimumSize(180, 110);
    QFont font = button->font();
    font.setPointSize(14);
    font.setBold(true);
    button->setFont(font);
    return button;
}

void FRMI::load()
{
    Option1->setChecked(true);
    Frame1->hide();
    showPicture();
    // Comes before the focus is chosen, because it may hide REPORT and a hidden button cannot take
    // the focus; BILL takes it then.
    loadSettings();
    // The focus goes back to the button that opened the window that closed.
    QPushButton *back = m_lastPressed && !m_lastPressed->isHidden() ? m_lastPressed : Command1;
    back->setFocus(Qt::OtherFocusReason);
}

void FRMI::loadSettings()
{
    Settings &settings = context().settings;
    // Failures arrive in two ways, as a returned text or as a thrown DbError; both end up here so
    // that one message covers them.
    std::optional<QString> failure;
    try {
        failure = settings::load(context().databases.program(), settings, settings::CopiedBy::MainScreen);
    } catch (const DbError &error) {
        failure = error.message();
    }
    if (failure) {
        context().messages.failure(QStringLiteral("THE SETTINGS COULD NOT BE READ: %1").arg(*failure), *failure);
        return; // the copies keep their previous values, the REPORT button its visibility
    }
    Command2->setVisible(settings.D_RPT_BTN >= 1);
}

void FRMI::showPicture()
{
    const QDir folder(context().databases.dataFolder());
    // The first file that loads wins, so the png is preferred to the jpg. A missing or unreadable
    // file gives a null pixmap, and the next name is tried.
    for (const char *name : {"main_screen.png", "main_screen.jpg"}) {
        const QPixmap picture(folder.filePath(QLatin1String(name)));
        if (!picture.isNull()) {
            // Fitted into 760 by 320 without distortion: a picture of 1520 by 320 becomes 760 by
            // 160.
            Image2->setPixmap(picture.scaled(760, 320, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            Image2->show();
            return;
        }
    }
    // Removes a picture shown by an earlier load when neither file can be read now.
    Image2->clear();
    Image2->hide();
}

bool FRMI::authorised(const QStringList &types)
{
    // Whole types are compared in exact letter case, so ADM does not match SADM.
    if (types.contains(context().session.LOGIN_TYPE))
        return true;
    context().messages.inform(QStringLiteral("YOU ARE NOT AUTHORISED"));
    return false;
}

void FRMI::closeAndOpen(const QString &window, const QString &requiredTypes)
{
    // Tested before closing, so that a refused person still has the main screen; an empty string
    // asks for no rights.
    if (!requiredTypes.isEmpty() && !authorised(requiredTypes.split(QLatin1Char(' '))))
        return;
    quitForm();
    context().windows.show(window);
}

void FRMI::report()
{
    // The question is put only when D_RPT_SINGLE is 1 or more; otherwise && stops before ask() and
    // FRMRP opens.
    const bool descriptive =
        context().settings.D_RPT_SINGLE >= 1 && context().messages.ask(QStringLiteral("DESCRIPTIVE REPORT"));
    context().windows.show(descriptive ? QStringLiteral("FRMRP_D") : QStringLiteral("FRMRP"));
}

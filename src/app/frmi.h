#pragma once
#include "ui/form_base.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The main screen: the picture buttons that open the working windows. Each
// load copies the settings row into the settings copies.
class FRMI : public FormBase
{
    Q_OBJECT
public:
    explicit FRMI(Context &context);

    QPushButton *Command1; // BILL
    QPushButton *Command2; // REPORT
    QPushButton *Command3; // DOCTOR DETAILS
    QPushButton *Command5; // ADD TEST
    QPushButton *Command6; // SEARCH
    QPushButton *Command7; // BULK SMS
    QPushButton *CMDUT;    // UTILITY
    QPushButton *Command4; // QUIT
    QGroupBox *Frame1;     // "Report Type"
    QRadioButton *Option1; // "On Printed Paper"
    QRadioButton *Option2; // "On Plain Paper"
    QLabel *Image2;        // the laboratory's picture: main_screen.png or .jpg of the data folder

signals:
    void quitProgram();

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    QPushButton *pictureButton(const QString &name, const QString &words);
    // Closes the main screen and shows `window`, after the rights test.
    void closeAndOpen(const QString &window, const QString &requiredTypes = QString());
    bool authorised(const QStringList &types);
    void report();
    QList<QPushButton *> buttons() const;
    void showPicture();
    // Copies the settings row into the settings copies; the REPORT button
    // shows as they say.
    void loadSettings();

    // The button that opened the last window: it has the focus when the
    // screen comes back.
    QPushButton *m_lastPressed = nullptr;
};

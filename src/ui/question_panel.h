#pragma once
#include <QDialogButtonBox>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QWidget>

class QComboBox;
class QEventLoop;
class QLabel;

// A question or message drawn inside the window it is asked over: a panel
// that covers the whole top-level window (for a window of the main frame,
// the main frame) with the text, the buttons and the default button of a
// message box. The window keeps the display's focus throughout, so no key
// falls between two windows: the program routes the keys to the panel
// while it is up, and to what comes after the question once it is answered.
// The answering keys are a message box's: a button's letter (y, n) answers
// the moment it is pressed, as Enter (the focused button, else the default
// one), Space (the focused button) and Escape (the escape button) do; Tab
// and the arrows move between the buttons. A choice offers a list, the
// first entry proposed, with OK and Cancel; its letters go to the list.
class QuestionPanel : public QWidget
{
    Q_OBJECT
public:
    using Button = QDialogButtonBox::StandardButton;

    struct Question
    {
        QString title;
        QString text;
        QStyle::StandardPixmap icon = QStyle::SP_CustomBase; // SP_CustomBase: none
        QDialogButtonBox::StandardButtons buttons;
        Button preset = QDialogButtonBox::NoButton; // what Enter answers
        Button escape = QDialogButtonBox::NoButton; // what Escape answers
        QStringList options;                        // a choice's entries
        // Answered only by what the person does once it shows: the keys
        // typed before go nowhere (KeyPacing::FreshQuestion).
        bool fresh = false;
    };

    QuestionPanel(QWidget *window, const Question &question);
    ~QuestionPanel() override;

    // Shows the panel over its window and waits for the answer: the button
    // pressed; the escape button's when the window goes before an answer.
    // Once answered, the focus is back on the control of the window that
    // held it, and the panel is gone from the screen.
    Button exec();

    QString text() const;
    // The entry chosen in a choice.
    int chosen() const;

    // The panel that takes the program's input now; null when no question is up.
    static QuestionPanel *current();
    // Whether `widget` is a panel's or one of its controls (a choice's list
    // that drops down included).
    static bool holds(const QWidget *widget);
    // Where a key meant for the panel goes: its control with the focus.
    QWidget *keyTarget() const;

signals:
    // Sent as the answer is taken, before anything after the answering key
    // is processed.
    void answered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool answerKey(QWidget *control, const QKeyEvent *event);
    void moveFocus(bool forward);
    void answer(Button button);
    void giveFocusBack();
    QList<QWidget *> controls() const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focusBefore; // the window's control that held the focus
    QPointer<QWidget> m_focus;       // the panel's control that holds it
    QDialogButtonBox *m_buttons = nullptr;
    QComboBox *m_choice = nullptr;
    QLabel *m_text = nullptr;
    Button m_escape = QDialogButtonBox::NoButton;
    bool m_fresh = false;
    QPointer<QAbstractButton> m_default;
    Button m_answer = QDialogButtonBox::NoButton;
    QEventLoop *m_loop = nullptr;
};

#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class MessageService;
class QKeyEvent;
class QLineEdit;
class QWidget;

// A box where a date is typed short: Enter reads the typed text as a day,
// or a day and month, completed from today, or a whole date
// (dates::completeDayMonthYear), writes it into the target date box as
// dd/mm/yyyy, hides the box, shows the target and moves on to the next
// field. A text that is no date is refused with "DATE IS NOT CORRECT", a date
// outside the years dates:: takes with the year refusal naming the target
// (date_box::nameOf); the focus stays in the box with the text kept.
class QuickDateBox : public QObject
{
    Q_OBJECT
public:
    QuickDateBox(QLineEdit *quick, QLineEdit *target, QWidget *next, MessageService &messages);

    // The box the next Enter fills and the field that then takes the focus.
    void setTarget(QLineEdit *target, QWidget *next);

    // Lays the box over `dateBox`, which is hidden meanwhile, holding `typed`
    // with the caret after it, and gives it the focus; the next Enter fills
    // `dateBox` and moves the focus to `next`.
    void openOver(QLineEdit *dateBox, QWidget *next, const QString &typed);

    // A key that opens the box from a date box: a printable character, no shortcut.
    static bool opensOn(const QKeyEvent &event);

    // Leaving the box without Enter drops what was typed: the box hides and
    // the date box shows again with its old date.
    void dropOnLeave() { m_dropOnLeave = true; }

signals:
    // A date was written into the target box, and the focus moved on.
    void entered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();

    QLineEdit *m_quick;
    QPointer<QLineEdit> m_target;
    QPointer<QWidget> m_next;
    MessageService &m_messages;
    bool m_dropOnLeave = false;
};

#pragma once
#include <QDate>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class MessageService;
class QKeyEvent;
class QLineEdit;
class QWidget;

// A box where a date is typed short: Enter reads the typed text as a day,
// or a day and month, or a whole date, completed from today, writes it into
// the target date box as dd/mm/yyyy, hides the box, shows the target and
// moves on to the next field. A text that is no date is refused with
// "DATE IS NOT CORRECT", the focus staying in the box with the text kept.
class QuickDateBox : public QObject
{
    Q_OBJECT
public:
    // How a typed text is read: the text and today give the date, or nothing.
    using Reader = std::function<std::optional<QDate>(const QString &typed, const QDate &today)>;

    // `reader` nothing: read() below.
    QuickDateBox(QLineEdit *quick, QLineEdit *target, QWidget *next, MessageService &messages, Reader reader = {});

    // The date a typed text stands for, by position: characters 1-2 the day,
    // 4-5 the month (today's when the text is not longer than 2), 7-10 the
    // year (today's when the text is not longer than 6); characters 3 and 6
    // separate and are never looked at. A two-digit year is completed as
    // dates:: completes it. Nothing when a part is no number or the parts
    // make no calendar date.
    static std::optional<QDate> read(const QString &typed, const QDate &today);

    // The date a typed text stands for by its length: the day is the number
    // characters 1-2 begin with; the month is today's up to 2 characters, else
    // the number that character 3 of 3, characters 3-4 of 4, characters 4-5 of 5
    // or more begin with; the year is today's up to 6 characters, else the
    // number characters 7-10 begin with (a two-digit year completed as dates::
    // completes it, 0 as 2000). A part without digits reads 0. Nothing when the
    // parts make no calendar date: "1204" is 12 April, "5/04/2024" and
    // "15-5-2024" are dates, "12/3" is none.
    static std::optional<QDate> readByLength(const QString &typed, const QDate &today);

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
    Reader m_reader;
    bool m_dropOnLeave = false;
};

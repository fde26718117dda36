#pragma once
#include <QDate>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class MessageService;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();

    QLineEdit *m_quick;
    QPointer<QLineEdit> m_target;
    QPointer<QWidget> m_next;
    MessageService &m_messages;
    Reader m_reader;
};

/*
 * Turns the text of a date box into a date or a refusal, and steers typing in the masked box.
 * `read` makes the decision; `dateIn` returns its date silently, while `take` also tells the
 * person the refusal. The masked box edits its text before handing a key on to QLineEdit, and
 * rewrites it on losing the focus.
 */
#include "ui/date_box.h"

#include "common/dates.h"
#include "ui/message_service.h"

#include <QKeyEvent>

namespace date_box {

namespace {

// A dynamic property, so a plain QLineEdit can carry a name as well as a MaskedDateBox.
const char *const NameProperty = "dateBoxName";

} // namespace

void setName(QWidget *box, const QString &name)
{
    box->setProperty(NameProperty, name);
}

QString nameOf(const QWidget *box)
{
    const QString name = box ? box->property(NameProperty).toString() : QString();
    return name.isEmpty() ? QStringLiteral("DATE") : name;
}

Reading read(const QLineEdit *box, const QString &unreadable)
{
    const QDate today = QDate::currentDate();
    const std::optional<QDate> date = dates::parseDayMonthYear(box->displayText());
    if (!date)
        return {std::nullopt, false, unreadable};
    if (!dates::inTakenYears(*date, today))
        return {std::nullopt, true, dates::yearRefusal(nameOf(box), *date, today)};
    return {date, false, QString()};
}

std::optional<QDate> dateIn(const QLineEdit *box)
{
    return read(box).date;
}

std::optional<QDate> take(MessageService &messages, const QLineEdit *box, const QString &unreadable)
{
    const Reading reading = read(box, unreadable);
    if (!reading.date)
        messages.inform(reading.refusal);
    return reading.date;
}

} // namespace date_box

namespace {

// Where the mask puts the separators after the day and after the month, and the year.
constexpr int DayEnd = 2;
constexpr int MonthEnd = 5;
constexpr int YearStart = 6;
constexpr int YearDigits = 4;

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.';
}

} // namespace

MaskedDateBox::MaskedDateBox(QWidget *parent) : QLineEdit(parent)
{
    // Each 0 takes an optional digit and the part after the semicolon makes blanks spaces, so a
    // half-filled date can stand in the box.
    setInputMask(QStringLiteral("00/00/0000; "));
}

void MaskedDateBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plain || typed.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    QString shown = displayText();
    if (isSeparator(typed.at(0))) {
        // After a digit of the day or the month: on to the next part.
        const int partEnd = (at == 1 || at == DayEnd) ? DayEnd : (at == 4 || at == MonthEnd) ? MonthEnd : -1;
        // With no digit before the cursor in the day or month, or in the year, QLineEdit deals
        // with the separator.
        if (partEnd < 0) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // With "52/03/2024" and the cursor at 1, '/' blanks position 1, giving "5 /03/2024", and
        // the cursor goes to 3.
        shown.replace(at, partEnd - at, QString(partEnd - at, u' '));
        setText(shown);
        setCursorPosition(partEnd + 1);
        return;
    }
    // Only the year's first digit blanks it: 2 then 5 over 2024 leaves "25", not "2524".
    if (typed.at(0).isDigit() && (at == MonthEnd || at == YearStart)) {
        shown.replace(YearStart, YearDigits, QString(YearDigits, u' '));
        setText(shown);
        // setText puts the cursor at the end, so it must be set back before the digit goes in.
        setCursorPosition(YearStart);
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedDateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A date in a year the box refuses is rewritten too; text that is no date stays as typed.
    if (const std::optional<QDate> date = dates::parseDayMonthYear(displayText()); date && text() != dates::toDisplay(*date))
        setText(dates::toDisplay(*date));
}

#pragma once
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <optional>

class MessageService;

// Every box where a date is typed: its text read as dates::parseDayMonthYear
// reads a typed date, taken only in the years dates:: takes, and refused in
// the box's own name when its year lies outside them.
namespace date_box {

// The message for a text that is no date.
inline const QString NotCorrect = QStringLiteral("DATE IS NOT CORRECT");

// The name the messages about a box's date give it: "BILL DATE".
void setName(QWidget *box, const QString &name);
QString nameOf(const QWidget *box);

// What a date box holds.
struct Reading
{
    std::optional<QDate> date; // a date the box takes
    bool farYear = false;      // a date whose year lies outside those taken
    QString refusal;           // without a date: `unreadable`, or the year refusal naming the box
};
Reading read(const QLineEdit *box, const QString &unreadable = NotCorrect);

// The date a box holds, when it is one the box takes.
std::optional<QDate> dateIn(const QLineEdit *box);

// The date a box holds; else the person is told why it is refused, and nothing.
std::optional<QDate> take(MessageService &messages, const QLineEdit *box, const QString &unreadable = NotCorrect);

} // namespace date_box

// A date box masked "##/##/####" with a blank prompt, typed day first, which
// reads as the person typed it over the date it showed: a separator ('/',
// '-' or '.') typed in the day or month ends that part, blanking the rest of
// it; the first digit typed in the year starts the year afresh, so no digit
// of the year shown before stays behind a two-digit year; and leaving the box
// writes a date it holds as dd/mm/yyyy.
class MaskedDateBox : public QLineEdit
{
public:
    explicit MaskedDateBox(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

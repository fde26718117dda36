#pragma once
#include "common/numbers.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class MessageService;
class QLineEdit;

// The refusal of a money or quantity box or grid cell, naming it:
// "AMOUNT PAID IS NOT CORRECT".
QString amountRefusal(const QString &name);

// What a box takes: amounts from `lowest` to `highest`.
struct AmountRange
{
    double lowest = 0.0;
    double highest = numbers::AmountLimit;
};

// A window's money and quantity boxes, each read one way
// (numbers::boxAmount): digits, grouped in thousands, the Indian way or not
// at all, within the box's range; nothing typed is 0. A box holding anything
// else is refused when the person leaves it (Enter, Tab, a click elsewhere):
// the person is told, naming the box, the focus stays in it, what is typed
// next replaces the refused text, and the window's own handling of that
// Enter or that leaving does not run, so nothing is worked out, shown or
// stored from it.
//
// Create it after the window's FormBase::installConventions(), so that its
// handling of the boxes comes before the window's.
class AmountBoxes : public QObject
{
public:
    AmountBoxes(MessageService &messages, QObject *parent);

    // Reads `box` by this rule; `name` is the box's in the refusal.
    void watch(QLineEdit *box, const QString &name, AmountRange range = {});

    // A further rule of a watched box, on the amount it holds: the message
    // that refuses that amount, or nothing when the box takes it. The box is
    // refused as for a text that is no amount, with that message.
    using Rule = std::function<std::optional<QString>(double amount)>;
    void addRule(QLineEdit *box, Rule rule);

    // Before a save or print: whether every watched box the person can use
    // holds what it takes; else the first that does not is refused.
    bool allTaken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box
    {
        QPointer<QLineEdit> box;
        QString name;
        AmountRange range;
        QList<Rule> rules;
    };

    const Box *boxOf(const QObject *watched) const;
    // The message refusing what the box holds; nothing when it takes it.
    static std::optional<QString> refusalOf(const Box &box);
    // The focus back in the box; the person told `message` now, or once the
    // focus has settled when the box was being left.
    void refuse(const Box &box, const QString &message, bool whenSettled);

    MessageService &m_messages;
    QList<Box> m_boxes;
    QPointer<QLineEdit> m_untold; // refused on leaving; the person is told once the focus has settled
    bool m_refocusing = false;    // the focus going back to a refused box
};

/*
 * Moves the focus among a report window's patient boxes by keyboard. The constructor puts one
 * event filter on the boxes; each key press then passes through eventFilter() to key(), which
 * hands the reference and date boxes to their own handlers and looks the other boxes up in a table
 * of moves. Returning true swallows the key, while false lets the box still receive it. Overtyping
 * relies on this: it works on the box first, and the same key is then delivered for normal typing.
 * Callbacks in the rules take the place of the built-in moves where a window sets them.
 */
#include "reports/descriptive/report_header.h"

#include "data/session.h"
#include "ui/form_base.h"
#include "ui/overtype.h"
#include "ui/quick_date_box.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// The window is the QObject parent, so the header is destroyed with it. Boxes and rules are
// copied, so changing the caller's structs afterwards has no effect here.
ReportHeader::ReportHeader(FormBase &window, const Boxes &boxes, const Rules &rules)
    : QObject(&window), m_window(window), m_boxes(boxes), m_rules(rules),
      m_quickDate(new QuickDateBox(boxes.quickDate, boxes.date, boxes.name, window.context().messages))
{
    boxes.quickDate->setProperty("noFocusPaint", true); // keeps its own colour
    // Calling an empty std::function throws, so the signal is connected only when the window gave
    // a callback.
    if (rules.dateTaken)
        connect(m_quickDate, &QuickDateBox::entered, this, rules.dateTaken);
    // The quick-date box is left out, so its keys do not come through this filter. A window
    // without an age box passes null, which is skipped.
    for (QLineEdit *box : {boxes.reference, boxes.date, boxes.name, boxes.age, boxes.specimen, boxes.investigation,
                           boxes.doctor})
        if (box)
            box->installEventFilter(this);
    if (rules.typedLimit > 0)
        for (QLineEdit *limited : {boxes.investigation, boxes.doctor})
            limited->setMaxLength(rules.typedLimit);
    if (!rules.keepsCarriers)
        return;
    // textChanged fires for setText() as well as for typing, so boxes filled by the program also
    // update the session.
    Session &s = window.context().session;
    connect(boxes.reference, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_REF_NO = text; });
    connect(boxes.name, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_NAME = text; });
    if (boxes.age)
        connect(boxes.age, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_AGE = text; });
}

bool ReportHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The casts below hold because the filter is installed on line edits only and other event
    // types stop here.
    if (event->type() != QEvent::KeyPress)
        return false;
    return key(static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event));
}

bool ReportHeader::key(QLineEdit *box, QKeyEvent *event)
{
    const Boxes &b = m_boxes;
    const bool enter = isEnter(event);
    const int key = event->key();
    if (box == b.reference)
        return referenceKey(event);
    if (box == b.date)
        return dateKey(event);
    // Does not end the handling: an ordinary character finds no target below, so false is returned
    // and the box types it.
    if (overtypes(box) && !enter)
        overtype::replaceNextCharacter(box, event, m_window.context().session.OVERTYPE);
    struct Move
    {
        QLineEdit *from;
        QWidget *enter, *up, *down;
        bool caretFirst;
    };
    // Without an age box, Enter in the name goes straight to the specimen, and the row for the age
    // box, its `from` being null, is skipped. Down from the name goes to the specimen in either
    // case.
    const Move moves[] = {
        {b.name, b.age ? b.age : b.specimen, b.date, b.specimen, false},
        {b.age, b.specimen, m_rules.ageUpToName ? b.name : nullptr, nullptr, false},
        {b.specimen, b.investigation, b.name, b.investigation, m_rules.caretToStart},
        {b.investigation, b.doctor, b.specimen, b.doctor, false},
        {b.doctor, nullptr, b.investigation, nullptr, false},
    };
    for (const Move &move : moves) {
        if (!move.from || move.from != box)
            continue;
        if (enter && box == b.investigation && m_rules.investigationEntered) {
            m_rules.investigationEntered();
            return true;
        }
        if (enter && box == b.age && m_rules.ageEntered) {
            m_rules.ageEntered();
            return true;
        }
        // Enter in the doctor box, like any key other than Enter, Up and Down, has no target and
        // is left to the box.
        QWidget *target = enter ? move.enter : key == Qt::Key_Up ? move.up : key == Qt::Key_Down ? move.down : nullptr;
        if (!target)
            return false;
        moveTo(target, enter && move.caretFirst);
        return true;
    }
    return false;
}

// Escape leaves the window without a question; Enter and Down go on to
// the date box (Enter where the window says, when it says otherwise) while
// a reference is there where one is needed.
bool ReportHeader::referenceKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        m_window.quitForm();
        return true;
    }
    // Comes before the check for a missing reference, so a window with this callback decides for
    // itself on Enter; Down still makes the check.
    if (isEnter(event) && m_rules.referenceEntered) {
        m_rules.referenceEntered();
        return true;
    }
    if (isEnter(event) || key == Qt::Key_Down) {
        if (!referenceMissing())
            moveTo(m_boxes.date);
        return true;
    }
    if (overtypes(m_boxes.reference))
        overtype::replaceNextCharacter(m_boxes.reference, event, m_window.context().session.OVERTYPE);
    return false;
}

// Each box has one bit in the rule. With overtype 5 (1 + 4) the name and reference boxes overtype,
// while for the investigation box 5 & 2 is 0. Boxes not listed, such as the specimen, give false.
bool ReportHeader::overtypes(const QLineEdit *box) const
{
    const Boxes &b = m_boxes;
    const std::pair<const QLineEdit *, int> boxes[] = {{b.name, Rules::OvertypeName},
                                                       {b.investigation, Rules::OvertypeInvestigation},
                                                       {b.reference, Rules::OvertypeReference},
                                                       {b.age, Rules::OvertypeAge}};
    for (const auto &[overtyped, flag] : boxes)
        if (box && box == overtyped)
            return (m_rules.overtype & flag) != 0;
    return false;
}

// Enter checks the date, Up and Down move, F7 deletes the date, and any
// character starts the quick date in the date box's place.
bool ReportHeader::dateKey(QKeyEvent *event)
{
    const int key = event->key();
    if (isEnter(event)) {
        if (m_rules.dateEntered)
            m_rules.dateEntered();
        else if (!dateMissing())
            moveTo(m_boxes.name, m_rules.caretToStart);
        // Runs after the branch above, so a focus change made by this callback is not undone by
        // the move to the name box.
        if (m_rules.dateTaken)
            m_rules.dateTaken();
        return true;
    }
    if (key == Qt::Key_Escape && m_rules.dateEscaped) {
        m_rules.dateEscaped();
        return true;
    }
    // Unlike Enter, the arrows leave the date box without checking whether a date is needed.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        moveTo(key == Qt::Key_Up ? m_boxes.reference : m_boxes.name);
        return true;
    }
    // FRMHIST::load() fills in today's date only while SESSION_START is -1, so 0 makes it leave
    // the date empty.
    if (key == Qt::Key_F7) {
        m_window.context().session.SESSION_START = 0;
        m_boxes.date->clear();
        return true;
    }
    if (!m_rules.quickDate)
        return false;
    // Plain Backspace opens the quick date empty, since its event text would be a control
    // character.
    const bool erasing = key == Qt::Key_Backspace && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!erasing && !QuickDateBox::opensOn(*event))
        return false;
    // A new date starts from what is typed now; the date shown is not carried over.
    m_quickDate->openOver(m_boxes.date, m_boxes.name, erasing ? QString() : event->text());
    return true;
}

QString ReportHeader::ruleSubject() const
{
    if (m_rules.subject == Rules::Subject::Specimen)
        return m_boxes.specimen->text();
    return m_rules.testName ? m_rules.testName() : QString();
}

// The comparison is exact, including case, and a reference made of blanks counts as present.
bool ReportHeader::referenceMissing() const
{
    return ruleSubject() == m_rules.referenceWord && m_boxes.reference->text().isEmpty();
}

// The reports whose received date is needed; "HISTROPATH" is the spelling
// the report kinds carry.
bool ReportHeader::dateMissing() const
{
    const QString subject = ruleSubject();
    return (subject == QLatin1String("HISTROPATH") || subject == QLatin1String("CULTURE"))
           && m_boxes.date->text().isEmpty();
}

void ReportHeader::moveTo(QWidget *box, bool caretFirst)
{
    m_window.focusByPerson(box);
    // After the focus, which selects a box's whole text when moved to by key.
    if (auto *line = qobject_cast<QLineEdit *>(box); line && caretFirst && line->isVisible())
        line->setCursorPosition(0);
}

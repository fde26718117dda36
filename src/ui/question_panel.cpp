/*
 * Draws a question over a window and holds its caller in a nested event loop until it is answered.
 * Keys reach the panel's controls directly or through question_modality, and the event filter
 * turns them into an answer or a focus move before the control sees them. Clicks, answering keys
 * and the program hiding the window all end in answer(), which records the button, gives up the
 * input, restores the focus and quits the loop. The panel takes the program's input only from
 * exec() on; once built it is still hidden.
 */
#include "ui/question_panel.h"

#include "ui/key_pacing.h"
#include "ui/question_modality.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// The window under the question shows dimmed through the panel.
constexpr QColor Dimmed{0, 0, 0, 70};
// Room kept between the question's box and the window's edges.
constexpr int Margin = 12;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QuestionPanel::QuestionPanel(QWidget *window, const Question &question) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("questionPanel"));
    // Tab and clicks give the focus to the controls in the box, not to the panel around them.
    setFocusPolicy(Qt::NoFocus);
    hide();

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("questionBox"));
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    box->setLineWidth(2);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Window);
    auto *inside = new QVBoxLayout(box);
    if (!question.title.isEmpty()) {
        auto *title = new QLabel(question.title, box);
        title->setObjectName(QStringLiteral("questionTitle"));
        // Plain text, so that angle brackets in a title or message show as typed instead of being
        // read as markup.
        title->setTextFormat(Qt::PlainText);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        inside->addWidget(title);
    }
    auto *message = new QHBoxLayout;
    if (question.icon != QStyle::SP_CustomBase) {
        auto *icon = new QLabel(box);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(question.icon, nullptr, this).pixmap(side, side));
        icon->setAlignment(Qt::AlignTop);
        message->addWidget(icon);
    }
    m_text = new QLabel(question.text, box);
    m_text->setObjectName(QStringLiteral("questionText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow column; this keeps about 32 characters to the
    // line.
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    message->addWidget(m_text, 1);
    inside->addLayout(message);
    if (!question.options.isEmpty()) {
        m_choice = new QComboBox(box);
        m_choice->setObjectName(QStringLiteral("questionChoice"));
        m_choice->addItems(question.options);
        m_choice->setCurrentIndex(0);
        inside->addWidget(m_choice);
    }
    m_buttons = new QDialogButtonBox(question.buttons, box);
    m_buttons->setObjectName(QStringLiteral("questionButtons"));
    inside->addWidget(m_buttons);
    // Null when `preset` is not among the buttons; Enter pressed in the choice then answers
    // nothing.
    m_default = m_buttons->button(question.preset);
    if (auto *preset = qobject_cast<QPushButton *>(m_default.data()))
        preset->setDefault(true);
    m_escape = question.escape;
    m_fresh = question.fresh;
    connect(m_buttons, &QDialogButtonBox::clicked, this,
            [this](QAbstractButton *button) { answer(m_buttons->standardButton(button)); });

    // The box stands in the middle cell of a three by three grid. Only the outer rows and columns
    // stretch, so they share the spare room and the box stays centred.
    auto *place = new QGridLayout(this);
    place->setContentsMargins(Margin, Margin, Margin, Margin);
    place->addWidget(box, 1, 1);
    place->setRowStretch(0, 1);
    place->setRowStretch(2, 1);
    place->setColumnStretch(0, 1);
    place->setColumnStretch(2, 1);

    // The filter sees a control's keys before the control does, and its FocusIn, from which
    // m_focus is kept.
    for (QWidget *control : controls())
        control->installEventFilter(this);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

QuestionPanel::~QuestionPanel()
{
    // Does no harm after answer(), which has already taken the panel off the stack. When the panel
    // is destroyed unanswered, quitting the loop lets exec() return the escape button.
    question_modality::end(this);
    if (m_loop)
        m_loop->quit();
}

QuestionPanel::Button QuestionPanel::exec()
{
    // Read before a control of the panel takes the focus, or there would be nothing to go back to.
    m_focusBefore = m_window->focusWidget();
    question_modality::begin(this);
    show();
    raise();
    // The choice comes first, then the default button, then the leftmost button.
    QWidget *first = m_choice ? static_cast<QWidget *>(m_choice) : m_default ? m_default.data() : controls().value(0);
    if (first)
        first->setFocus(Qt::ActiveWindowFocusReason);
    // Declared outside the `if` so that it lasts until exec() returns.
    std::optional<KeyPacing::FreshQuestion> fresh;
    if (m_fresh) {
        repaint(); // on the display before the moment it showed is taken
        fresh.emplace(this);
    }
    // Copied to the stack because the panel may be destroyed while the loop runs, and its members
    // can't be read after that.
    const Button escape = m_escape;
    const QPointer<QuestionPanel> self(this);
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return escape; // its window went
    m_loop = nullptr;
    return m_answer;
}

QString QuestionPanel::text() const
{
    return m_text->text();
}

int QuestionPanel::chosen() const
{
    return m_choice ? m_choice->currentIndex() : -1;
}

QuestionPanel *QuestionPanel::current()
{
    return question_modality::current();
}

bool QuestionPanel::holds(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QuestionPanel *>(widget))
            return true;
    return false;
}

QWidget *QuestionPanel::keyTarget() const
{
    // The focused widget counts only if it stands in this panel. Otherwise the key goes to the
    // panel's control that last had the focus, or to the panel itself, which swallows it.
    QWidget *focused = QApplication::focusWidget();
    for (QWidget *widget = focused; widget; widget = widget->parentWidget())
        if (widget == this)
            return focused;
    return m_focus ? m_focus.data() : const_cast<QuestionPanel *>(this);
}

QList<QWidget *> QuestionPanel::controls() const
{
    // The choice stays at index 0, as the sort starts after it. The buttons' x() values can be
    // compared because they share the button box as parent.
    QList<QWidget *> all;
    if (m_choice)
        all << m_choice;
    const auto buttons = m_buttons->buttons();
    for (QAbstractButton *button : buttons)
        all << button;
    // In the order they stand, left to right.
    std::stable_sort(all.begin() + (m_choice ? 1 : 0), all.end(),
                     [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    return all;
}

bool QuestionPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The window is watched for its size and for being hidden by the program. A hide that comes
    // from the window system, such as minimising, leaves the question open.
    if (watched == m_window) {
        if (event->type() == QEvent::Resize)
            setGeometry(m_window->rect());
        // A window put away under its question takes the question's escape
        // answer: nobody could answer it any more.
        if (event->type() == QEvent::Hide && !event->spontaneous() && isVisible() && !m_window->isVisible())
            answer(m_escape);
        return false;
    }
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return false;
    if (event->type() == QEvent::FocusIn)
        m_focus = control;
    if (event->type() != QEvent::KeyPress)
        return false;
    if (answerKey(control, static_cast<QKeyEvent *>(event)))
        return true;
    // The list of a choice takes its own keys (letters, arrows); a button
    // takes no other key.
    return control != m_choice;
}

// Returns true when the key is dealt with, even if nothing happens. On false the filter lets the
// choice have the key but drops it for a button.
bool QuestionPanel::answerKey(QWidget *control, const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    auto *button = qobject_cast<QAbstractButton *>(control);
    if (key == Qt::Key_Escape) {
        // Without an escape button Escape is swallowed and the question stays.
        if (m_escape != QDialogButtonBox::NoButton)
            answer(m_escape);
        return true;
    }
    if (isEnter(key)) {
        // A focused button wins over the default one; from the choice, the default one answers.
        QAbstractButton *pressed = button ? button : m_default.data();
        if (pressed)
            answer(m_buttons->standardButton(pressed));
        return true;
    }
    // Stands before the letters so that Ctrl+Y does not answer Yes. Alt is let through, so Alt+Y
    // answers as Y does.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Shift+Tab can arrive as Backtab or as Tab with Shift held.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
        moveFocus(false);
        return true;
    }
    if (key == Qt::Key_Tab) {
        moveFocus(true);
        return true;
    }
    if (button && key == Qt::Key_Space) {
        answer(m_buttons->standardButton(button));
        return true;
    }
    if (button && (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)) {
        moveFocus(key == Qt::Key_Right || key == Qt::Key_Down);
        return true;
    }
    if (m_choice)
        return false; // a choice's letters choose in its list
    // A button's letter answers (y for Yes, n for No).
    const auto buttons = m_buttons->buttons();
    for (QAbstractButton *candidate : buttons) {
        const QKeySequence shortcut = candidate->shortcut();
        // A button's shortcut is Alt with its marked letter; key() leaves the Alt out, so the
        // letter alone matches.
        if (!shortcut.isEmpty() && shortcut[0].key() == key) {
            answer(m_buttons->standardButton(candidate));
            return true;
        }
    }
    return false;
}

void QuestionPanel::moveFocus(bool forward)
{
    const QList<QWidget *> all = controls();
    if (all.isEmpty())
        return;
    const qsizetype at = all.indexOf(keyTarget());
    const qsizetype count = all.size();
    // Wraps at both ends. Going back adds count - 1 instead of subtracting 1, which keeps the sum
    // from going negative: from 0 of 3 controls, (0 + 2) % 3 is 2, the last. When the target is
    // not in the list, the first control is taken.
    const qsizetype next = at < 0 ? 0 : (at + (forward ? 1 : count - 1)) % count;
    all.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void QuestionPanel::answer(Button button)
{
    // The first answer stands: m_answer is never reset, so a panel serves for one question.
    if (!isVisible() || m_answer != QDialogButtonBox::NoButton || button == QDialogButtonBox::NoButton)
        return;
    m_answer = button;
    // The input is given up before answered() is sent and the focus moves, so that keys from here
    // on are no longer sent to this panel.
    question_modality::end(this);
    emit answered();
    // Done before hide(), because Qt moves the focus elsewhere itself when a focused widget is
    // hidden.
    giveFocusBack();
    hide();
    if (m_loop)
        m_loop->quit();
}

// Within the window, as it was before the question: no window changes, so
// the display's focus stays where it is.
void QuestionPanel::giveFocusBack()
{
    QWidget *back = m_focusBefore;
    if (back && back->isVisible() && back->isEnabled() && back->window() == window()) {
        back->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    // With no control to return to, the focus is taken off the panel's control, which is about to
    // be hidden.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void QuestionPanel::paintEvent(QPaintEvent *)
{
    // Only the surroundings are dimmed: the box is a child that fills its own background.
    QPainter(this).fillRect(rect(), Dimmed);
}

void QuestionPanel::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // no key goes past the question to the window under it
}

void QuestionPanel::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void QuestionPanel::mousePressEvent(QMouseEvent *event)
{
    // An ignored press would be passed on to the window under the panel.
    event->accept();
}

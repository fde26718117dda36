/*
 * Searches a list while the person types in a line edit. Keys are caught before the edit sees them
 * and gathered in a buffer, and type() selects the first entry that matches it. A match is
 * remembered as the accepted text and row; otherwise refuse() goes back to those or keeps the
 * text, as the options say. showBuffer() copies the buffer into the box and sets the session's
 * TA_LEN, so changes to the buffer are followed by a call to it.
 */
#include "ui/type_ahead_picker.h"

#include "data/session.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

static qint16 lengthWithoutTrailingBlanks(const QString &text)
{
    // Blanks inside the text count: "A B" followed by two blanks gives 3.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return qint16(n);
}

static TypeAheadPicker::Options optionsSearchingFrom(int firstSearched)
{
    TypeAheadPicker::Options options;
    options.firstSearched = firstSearched;
    return options;
}

TypeAheadPicker::TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, int firstSearched)
    : TypeAheadPicker(box, list, session, optionsSearchingFrom(firstSearched))
{
}

TypeAheadPicker::TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, const Options &options)
    : QObject(box), m_box(box), m_list(list), m_session(session), m_options(options),
      m_buffer(options.buffer ? *options.buffer : m_own.text),
      m_accepted(options.accepted ? *options.accepted : m_own.accepted),
      m_lastMatch(options.lastMatch ? *options.lastMatch : m_own.lastMatch)
{
    box->installEventFilter(this);
    // Text put in the box from elsewhere is then replaced by the buffer at once, while the picker
    // is active.
    if (options.showsBufferOnChange)
        connect(box, &QLineEdit::textChanged, this, [this] { showBuffer(); });
}

bool TypeAheadPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || !isActive())
        return false;
    if (event->type() == QEvent::FocusIn && m_options.showsBufferOnFocus) {
        showBuffer();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_list->setVisible(true);
        return false; // the owning window decides what Enter does
    case Qt::Key_Backspace:
        m_list->setVisible(true);
        backspace();
        return true;
    case Qt::Key_Down:
        if (!m_options.handlesDown)
            return false;
        // The row is selected before the list takes the focus, so the arrows go on from there.
        select(m_options.downEntry ? m_options.downEntry() : m_lastMatch);
        if (m_list->isVisible())
            m_list->setFocus(Qt::TabFocusReason);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false; // function keys, Escape and shortcuts belong to the window
    m_list->setVisible(true);
    const bool matched = type(text, m_options.match);
    if (m_options.listTakesFocus && (matched || !m_options.refusedStaysInBox))
        m_list->setFocus(Qt::TabFocusReason);
    return true;
}

bool TypeAheadPicker::matches(const QString &entry, const QString &wanted, Options::Match match) const
{
    // `wanted` must already be in lower case, as type() passes it; only the entry is converted
    // here.
    if (match == Options::Match::Anywhere)
        return !entry.isEmpty() && entry.toLower().contains(wanted);
    return entry.size() >= wanted.size() && entry.left(wanted.size()).toLower() == wanted;
}

bool TypeAheadPicker::type(const QString &character, Options::Match match)
{
    Session &s = m_session;
    // Each key starts a new search instead of lengthening the last one.
    if (m_options.oneCharacter && lengthWithoutTrailingBlanks(m_buffer) > 0)
        m_buffer.clear();
    // A character that no longer fits changes neither the buffer nor the selection, and refuse()
    // is not called.
    if (m_buffer.size() + character.size() > m_box->maxLength())
        return false;
    m_buffer += character;
    s.TA_LEN = lengthWithoutTrailingBlanks(m_buffer);
    // Trailing blanks are not searched for. A buffer of blanks alone gives an empty text, which
    // every entry starts with.
    const QString wanted = m_buffer.left(s.TA_LEN).toLower();
    for (int i = m_options.firstSearched; i < m_list->count(); ++i) {
        // The selection moves along with the search, so the list signals each row passed. If
        // nothing matches it ends on the last row, and refuse() has to move it.
        m_list->setCurrentRow(i);
        if (matches(m_list->item(i)->text(), wanted, match)) {
            m_accepted = m_buffer.left(s.TA_LEN);
            m_lastMatch = qint16(i);
            showBuffer();
            return true;
        }
    }
    refuse(character);
    return false;
}

// No entry holds the buffer: the character is dropped, or kept with the first entry selected.
void TypeAheadPicker::refuse(const QString &character)
{
    if (m_options.refusal == Options::Refusal::Keep) {
        select(0);
        showBuffer();
        return;
    }
    select(m_lastMatch);
    if (m_options.refusal == Options::Refusal::DropLastCharacter) {
        // The refused character is already in the buffer: "SMX" has 3 characters and is cut back
        // to "SM".
        const qsizetype n = m_buffer.trimmed().size();
        if (n > 0) {
            m_buffer = m_buffer.left(n - 1);
            m_accepted = m_buffer;
        } else {
            m_buffer = m_accepted;
        }
    } else {
        m_buffer = m_accepted;
    }
    showBuffer();
    // Shows the refused character after the caret without keeping it: buffer "SM" and refused "X"
    // show "SMX" with the caret before the X. With showsBufferOnChange the setText() would call
    // showBuffer(), which would wipe the character at once.
    if (!m_options.showsBufferOnChange && m_options.showsRefusedCharacter) {
        m_box->setText(m_buffer + character);
        m_box->setCursorPosition(int(m_buffer.size()));
    }
}

void TypeAheadPicker::backspace()
{
    const qsizetype n = m_buffer.trimmed().size();
    m_buffer = n > 0 ? m_buffer.left(n - 1) : QString();
    // The shortened text counts as accepted without a search, so the selected row stays until the
    // next character.
    m_accepted = m_buffer;
    showBuffer();
}

void TypeAheadPicker::showBuffer()
{
    // setText() below can come back here through textChanged; m_showing stops that second call.
    if (m_showing || !isActive())
        return;
    m_showing = true;
    if (m_box->text() != m_buffer)
        m_box->setText(m_buffer);
    m_session.TA_LEN = lengthWithoutTrailingBlanks(m_buffer);
    m_box->setCursorPosition(m_session.TA_LEN);
    m_showing = false;
}

void TypeAheadPicker::startOver()
{
    m_buffer.clear();
    m_accepted.clear();
    // Only the remembered row is reset; the list's selection stays as it is.
    m_lastMatch = 0;
    showBuffer();
}

// A position outside the list leaves the selection as it is.
void TypeAheadPicker::select(int index)
{
    if (index >= 0 && index < m_list->count())
        m_list->setCurrentRow(index);
}

#include "ui/type_ahead_picker.h"

#include "data/session.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

static qint16 lengthWithoutTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return qint16(n);
}

TypeAheadPicker::TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, int firstSearched)
    : TypeAheadPicker(box, list, session, Options{firstSearched})
{
}

TypeAheadPicker::TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, const Options &options)
    : QObject(box), m_box(box), m_list(list), m_session(session), m_options(options),
      m_buffer(options.buffer ? *options.buffer : session.PICK_TEXT),
      m_accepted(options.accepted ? *options.accepted : session.PICK_PREFIX)
{
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { showBuffer(); });
}

bool TypeAheadPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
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
        selectLastMatch();
        m_list->setFocus(Qt::TabFocusReason);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false; // function keys, Escape and shortcuts belong to the window
    m_list->setVisible(true);
    typeCharacter(text);
    return true;
}

void TypeAheadPicker::typeCharacter(const QString &character)
{
    Session &s = m_session;
    m_buffer += character;
    s.TA_LEN = lengthWithoutTrailingBlanks(m_buffer);
    const QString wanted = m_buffer.left(s.TA_LEN).toLower();
    for (int i = m_options.firstSearched; i < m_list->count(); ++i) {
        m_list->setCurrentRow(i);
        const QString entry = m_list->item(i)->text();
        if (entry.size() >= s.TA_LEN && entry.left(s.TA_LEN).toLower() == wanted) {
            m_accepted = m_buffer.left(s.TA_LEN);
            s.TA_INDEX = qint16(i);
            showBuffer();
            return;
        }
    }
    refuse();
}

// No entry begins with the buffer: the character is dropped.
void TypeAheadPicker::refuse()
{
    selectLastMatch();
    if (m_options.refusal == Options::Refusal::DropLastCharacter) {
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
}

void TypeAheadPicker::backspace()
{
    const qsizetype n = m_buffer.trimmed().size();
    m_buffer = n > 0 ? m_buffer.left(n - 1) : QString();
    m_accepted = m_buffer;
    showBuffer();
}

void TypeAheadPicker::showBuffer()
{
    if (m_showing)
        return;
    m_showing = true;
    if (m_box->text() != m_buffer)
        m_box->setText(m_buffer);
    m_session.TA_LEN = lengthWithoutTrailingBlanks(m_buffer);
    m_box->setCursorPosition(m_session.TA_LEN);
    m_showing = false;
}

void TypeAheadPicker::selectLastMatch()
{
    if (m_session.TA_INDEX >= 0 && m_session.TA_INDEX < m_list->count())
        m_list->setCurrentRow(m_session.TA_INDEX);
}

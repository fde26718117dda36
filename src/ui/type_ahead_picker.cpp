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
    : QObject(box), m_box(box), m_list(list), m_session(session), m_firstSearched(firstSearched)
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
    s.PICK_TEXT += character;
    s.TA_LEN = lengthWithoutTrailingBlanks(s.PICK_TEXT);
    const QString wanted = s.PICK_TEXT.left(s.TA_LEN).toLower();
    for (int i = m_firstSearched; i < m_list->count(); ++i) {
        m_list->setCurrentRow(i);
        const QString entry = m_list->item(i)->text();
        if (entry.size() >= s.TA_LEN && entry.left(s.TA_LEN).toLower() == wanted) {
            s.PICK_PREFIX = s.PICK_TEXT.left(s.TA_LEN);
            s.TA_INDEX = qint16(i);
            showBuffer();
            return;
        }
    }
    // No entry begins so: back to the last accepted search text.
    selectLastMatch();
    s.PICK_TEXT = s.PICK_PREFIX;
    showBuffer();
}

void TypeAheadPicker::backspace()
{
    Session &s = m_session;
    const qsizetype n = s.PICK_TEXT.trimmed().size();
    s.PICK_TEXT = n > 0 ? s.PICK_TEXT.left(n - 1) : QString();
    s.PICK_PREFIX = s.PICK_TEXT;
    showBuffer();
}

void TypeAheadPicker::showBuffer()
{
    if (m_showing)
        return;
    m_showing = true;
    if (m_box->text() != m_session.PICK_TEXT)
        m_box->setText(m_session.PICK_TEXT);
    m_session.TA_LEN = lengthWithoutTrailingBlanks(m_session.PICK_TEXT);
    m_box->setCursorPosition(m_session.TA_LEN);
    m_showing = false;
}

void TypeAheadPicker::selectLastMatch()
{
    if (m_session.TA_INDEX >= 0 && m_session.TA_INDEX < m_list->count())
        m_list->setCurrentRow(m_session.TA_INDEX);
}

/*
 * Shows ten note lines in boxes and passes the person's changes to the window that opened it.
 * openFor() stores the opener, its lines and its two callbacks, then load() fills the boxes.
 * m_shown holds the current lines, and m_showing separates filling from typing.
 */
#include "testdefs/frmnt.h"

#include "ui/twips.h"
#include <QKeyEvent>
#include <QLineEdit>

FRMNT::FRMNT(Context &context) : FormBase(context, QStringLiteral("FRMNT"))
{
    setWindowTitle(QStringLiteral("NOTES"));
    paintWindowBack(this, QColor(128, 128, 255));
    QFont font = this->font();
    font.setPointSize(12);
    for (size_t k = 1; k <= 10; ++k) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("TXTNT%1").arg(k));
        box->setFont(font);
        placeTwips(box, 360, 360 + 480 * int(k - 1), 7575, 495);
        // m_shown follows a box even while fill() sets it; only the call to the opener is held
        // back then.
        connect(box, &QLineEdit::textChanged, this, [this, k](const QString &text) {
            m_shown[k] = text;
            if (!m_showing)
                handOver();
        });
        TXTNT[k] = box;
    }
    installConventions();
    for (size_t k = 1; k < 10; ++k)
        setEnterNext(TXTNT[k], TXTNT[k + 1]);
    setPlacement({4000, 6000, 7000, 9000});
}

void FRMNT::openFor(QObject *opener, const Lines &lines, std::function<void(const Lines &)> changed,
                    std::function<void()> backToOpener)
{
    m_opener = opener;
    m_shown = lines;
    m_changed = std::move(changed);
    m_backToOpener = std::move(backToOpener);
    open();
}

void FRMNT::showAgain(const QObject *opener, const Lines &lines)
{
    // Without the comparison, a window that opened the notes earlier could replace the lines of
    // the one that opened them last.
    if (m_opener && m_opener == opener)
        fill(lines);
}

void FRMNT::load()
{
    fill(m_shown);
}

void FRMNT::fill(const Lines &lines)
{
    // setText() emits textChanged, which would otherwise hand half-filled lines back to the
    // opener.
    m_showing = true;
    for (size_t k = 1; k <= 10; ++k)
        TXTNT[k]->setText(lines[k]);
    m_showing = false;
    m_shown = lines;
}

// Only to the window that opened the notes, while it is there.
void FRMNT::handOver()
{
    if (m_opener && m_changed)
        m_changed(m_shown);
}

bool FRMNT::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control != TXTNT[10] || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    // The notes are closed first, so that the opener can take the focus in its callback.
    quitForm();
    if (m_opener && m_backToOpener)
        m_backToOpener();
    return true;
}

#include "testdefs/frmnt.h"

#include "data/session.h"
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
        connect(box, &QLineEdit::textChanged, this,
                [this, k](const QString &text) { this->context().session.NOTE_LINE[k] = text; });
        TXTNT[k] = box;
    }
    installConventions();
    for (size_t k = 1; k < 10; ++k)
        setEnterNext(TXTNT[k], TXTNT[k + 1]);
    setPlacement({4000, 6000, 7000, 9000});
}

void FRMNT::openFrom(std::function<void()> backToOpener)
{
    m_backToOpener = std::move(backToOpener);
    open();
}

void FRMNT::load()
{
    const auto lines = context().session.NOTE_LINE;
    for (size_t k = 1; k <= 10; ++k)
        TXTNT[k]->setText(lines[k]);
}

bool FRMNT::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control != TXTNT[10] || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    context().session.NOTE_LINE[10] = TXTNT[10]->text();
    quitForm();
    if (m_backToOpener)
        m_backToOpener();
    return true;
}

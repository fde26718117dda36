/*
 * Joins a line edit and a list so that the list's current row drives the line. A mouse pick, an
 * arrow key in the list and an arrow key caught in the line all end as a change of the current
 * row, which runs chosen(). While m_filling is set that path is cut, so clearing or filling the
 * list announces nothing.
 */
#include "masters/forms/simple_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

SimpleComboBox::SimpleComboBox(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    for (QWidget *part : std::initializer_list<QWidget *>{m_edit, m_list})
        part->setProperty("noFocusPaint", true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            chosen(row);
    });
}

void SimpleComboBox::clear()
{
    m_filling = true;
    m_list->clear();
    m_edit->clear();
    m_filling = false;
}

void SimpleComboBox::addItem(const QString &text)
{
    m_filling = true;
    m_list->addItem(text);
    m_filling = false;
}

int SimpleComboBox::count() const
{
    return m_list->count();
}

// `row` must lie between 0 and count() - 1, since item() gives null outside that range.
QString SimpleComboBox::itemText(int row) const
{
    return m_list->item(row)->text();
}

void SimpleComboBox::chosen(int row)
{
    m_edit->setText(m_list->item(row)->text());
    emit clicked();
}

bool SimpleComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress || m_list->count() == 0)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const int step = key == Qt::Key_Down ? 1 : -1;
    // Without a current row currentRow() is -1: Down gives 0, and Up gives -2, which is raised to
    // 0.
    const int row = qBound(0, m_list->currentRow() + step, m_list->count() - 1);
    if (row != m_list->currentRow())
        m_list->setCurrentRow(row);
    // The arrow is used up even at either end of the list, so the line never acts on it.
    return true;
}

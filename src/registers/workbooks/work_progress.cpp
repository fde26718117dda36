#include "registers/workbooks/work_progress.h"

#include <QCoreApplication>

WorkProgress::WorkProgress(QWidget *window, const QString &label) : m_dialog(label, QString(), 0, 0, window)
{
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setCancelButton(nullptr);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoClose(false);
    m_dialog.setValue(0);
    m_sinceEvents.start();
}

void WorkProgress::advance()
{
    // Letting the events run shows the dialog once its moment has passed and keeps it painted.
    if (m_sinceEvents.elapsed() < 100)
        return;
    m_sinceEvents.start();
    QCoreApplication::processEvents();
}

void WorkProgress::finishing(const QString &label)
{
    m_dialog.setLabelText(label);
    m_dialog.setValue(0);
}

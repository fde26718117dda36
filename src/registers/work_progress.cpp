#include "registers/work_progress.h"

WorkProgress::WorkProgress(QWidget *window, const QString &label) : m_dialog(label, QString(), 0, 100, window)
{
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setCancelButton(nullptr);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoClose(false);
    m_dialog.setValue(0);
}

void WorkProgress::advance(qint64 done, qint64 total)
{
    // The dialog is told only when the percentage moves: telling it lets the window's events run.
    const int percent = total > 0 ? int(qBound<qint64>(qint64(0), done * 100 / total, qint64(100))) : 0;
    if (percent != m_shown) {
        m_shown = percent;
        m_dialog.setValue(percent);
    }
}

void WorkProgress::finishing(const QString &label)
{
    m_dialog.setLabelText(label);
    m_dialog.setRange(0, 0);
    m_dialog.setValue(0);
}

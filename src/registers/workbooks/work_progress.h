#pragma once
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

// A progress dialog over a window while a register is read and written; it
// shows itself only when the work lasts more than a moment, and keeps the
// window from taking input meanwhile. The steps are not counted beforehand
// (that would take a reading of its own): the bar shows work going on.
class WorkProgress
{
public:
    WorkProgress(QWidget *window, const QString &label);

    // One more step done: the window's events run, every tenth of a second at most.
    void advance();
    // The last part, writing the file.
    void finishing(const QString &label);

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceEvents;
};

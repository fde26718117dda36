#pragma once
#include <QProgressDialog>
#include <QString>

// A progress dialog over a window while a register is read and written; it
// shows itself only when the work lasts more than a moment, and keeps the
// window from taking input meanwhile.
class WorkProgress
{
public:
    WorkProgress(QWidget *window, const QString &label);

    // `done` of `total` steps done.
    void advance(qint64 done, qint64 total);
    // The last part, whose steps are not counted (writing the file).
    void finishing(const QString &label);

private:
    QProgressDialog m_dialog;
    int m_shown = 0; // the percentage the dialog shows
};

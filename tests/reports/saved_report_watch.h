#pragma once
#include "reports/saved/report_work_save.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;

// A closing grid line ("END" unless told).
report_work_save::GridLine endLine(const QString &text = QStringLiteral("END"));

// Another desk that, on a connection and a thread of its own, keeps counting
// the saved result rows of reference 7 until stopped, and keeps every count
// that is not `whole` (or the failure it met).
class SavedReportWatch
{
public:
    SavedReportWatch(const QString &location, int whole);
    ~SavedReportWatch();

    int reads() const { return m_reads; }
    // Stops the desk; what it saw that was not the whole report.
    QStringList stop();

private:
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_reads = 0;
    QStringList m_seen;
    std::unique_ptr<QThread> m_thread;
};

/*
 * Counts stored rows over and over on a second thread while a test saves, and gathers each count
 * that differs from the expected one, or the error that ended the counting.
 */
#include "saved_report_watch.h"

#include "data/database.h"

#include <QThread>

report_work_save::GridLine endLine(const QString &text)
{
    report_work_save::GridLine line;
    line[1] = text;
    return line;
}

SavedReportWatch::SavedReportWatch(const QString &location, int whole)
{
    m_thread.reset(QThread::create([this, location, whole] {
        try {
            Database other(location, QStringLiteral("main"));
            while (!m_stop) {
                const int count = other.scalar(QStringLiteral("SELECT COUNT(*) FROM PER_DT WHERE REF_NO = 7")).toInt();
                if (count != whole)
                    m_seen << QString::number(count);
                ++m_reads;
            }
        } catch (const DbError &error) {
            m_seen << error.detail();
            // Lets a caller looping until enough reads are done finish after a failure too.
            m_reads = 1 << 20; // nothing more will be read
        }
    }));
    m_thread->start();
}

SavedReportWatch::~SavedReportWatch()
{
    stop();
}

QStringList SavedReportWatch::stop()
{
    m_stop = true;
    // The list has no lock, so it is read only once the thread has ended.
    m_thread->wait();
    return m_seen;
}

/*
 * Starts shell loops that never end by themselves and kills them in the destructor; only processes
 * that did start are kept, so running() may be below the count asked for.
 */
#include "support/busy_processes.h"

BusyProcesses::BusyProcesses(int count)
{
    for (int i = 0; i < count; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        if (process->waitForStarted())
            m_spinning.push_back(std::move(process));
    }
}

BusyProcesses::~BusyProcesses()
{
    for (const auto &process : m_spinning) {
        process->kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        process->waitForFinished();
    }
}

int BusyProcesses::running() const
{
    int count = 0;
    for (const auto &process : m_spinning)
        count += process->state() == QProcess::Running ? 1 : 0;
    return count;
}

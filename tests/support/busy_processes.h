#pragma once
#include <QProcess>
#include <memory>
#include <vector>

// Processes that keep the processors busy beside a test, as a desk's print
// run or backup does: each spins until the object goes.
class BusyProcesses
{
public:
    explicit BusyProcesses(int count);
    ~BusyProcesses();
    BusyProcesses(const BusyProcesses &) = delete;
    BusyProcesses &operator=(const BusyProcesses &) = delete;

    // How many are spinning now.
    int running() const;

private:
    std::vector<std::unique_ptr<QProcess>> m_spinning;
};

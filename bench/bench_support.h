#pragma once
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <map>
#include <string>

class QTemporaryDir;

// What the benchmarks share: the PostgreSQL server they may run on, a
// database of their own, and the times they report.

// The server named by PATHLAB_TEST_PG; empty when none is.
QString serverUrl();
// "sqlite", and "postgres" when a server is named.
QStringList engines();

// A database of its own for one run on one engine ("sqlite" or "postgres"),
// dropped afterwards.
class Scratch
{
public:
    Scratch(const QString &engine, const QTemporaryDir &folder);
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    QString location;

private:
    QString m_name;
};

// Keeps each benchmark's median real time per iteration over its repetitions, in microseconds.
class Recorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    std::map<std::string, double> times;
};

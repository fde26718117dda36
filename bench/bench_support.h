#pragma once
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// Side-by-side timing. Each round runs every kind for a batch of iterations,
// the kinds in an order that turns by one from round to round, so that what
// else the machine does meanwhile falls on all of them alike and a figure is
// compared with the others of its own round.
struct Kind
{
    std::string name;
    std::function<void()> once; // one iteration
};

// Microseconds per iteration of each kind in each round, times[kind][round];
// a first round, run to warm up, is left out.
std::vector<std::vector<double>> interleavedRounds(const std::vector<Kind> &kinds, int rounds, int batch);

// The middle of a set of figures and how far they spread.
struct Spread
{
    double median = 0;
    double lowQuartile = 0, highQuartile = 0;
    double lowest = 0, highest = 0;
};
Spread spreadOf(std::vector<double> values);
// Figure by figure, a[i] / b[i].
std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b);
// "1.04 (quartiles 1.01-1.07, all 0.95-1.20)"
std::string shown(const Spread &spread);

// A setting of the benchmarks: the whole number in the environment variable `name`, else `fallback`.
int setting(const char *name, int fallback);

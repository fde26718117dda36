#include "bench_support.h"

#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cstdio>

QString serverUrl()
{
    return qEnvironmentVariable("PATHLAB_TEST_PG");
}

QStringList engines()
{
    QStringList all{QStringLiteral("sqlite")};
    if (!serverUrl().isEmpty())
        all << QStringLiteral("postgres");
    return all;
}

Scratch::Scratch(const QString &engine, const QTemporaryDir &folder)
{
    if (engine == QLatin1String("postgres")) {
        m_name = QStringLiteral("pathlab_bench_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        Database(serverUrl(), QStringLiteral("bench-admin")).exec(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        QUrl url(serverUrl());
        url.setPath(QLatin1Char('/') + m_name);
        location = url.toString();
    } else {
        location = QDir(folder.path()).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".db");
    }
}

Scratch::~Scratch()
{
    if (m_name.isEmpty())
        QFile::remove(location);
    else
        Database(serverUrl(), QStringLiteral("bench-admin")).exec(QStringLiteral("DROP DATABASE %1").arg(m_name));
}

static double microseconds(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1e-3;
    case benchmark::kMicrosecond: return 1.0;
    case benchmark::kMillisecond: return 1e3;
    case benchmark::kSecond: return 1e6;
    }
    return 1.0;
}

void Recorder::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs)
        if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            times[run.run_name.function_name] = run.GetAdjustedRealTime() * microseconds(run.time_unit);
}

std::vector<std::vector<double>> interleavedRounds(const std::vector<Kind> &kinds, int rounds, int batch)
{
    using Clock = std::chrono::steady_clock;
    const size_t count = kinds.size();
    std::vector<std::vector<double>> times(count);
    for (int round = -1; round < rounds; ++round) {
        for (size_t step = 0; step < count; ++step) {
            const size_t k = (size_t(round + 1) + step) % count;
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < batch; ++i)
                kinds[k].once();
            const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
            if (round >= 0)
                times[k].push_back(spent.count() / batch);
        }
        if (round >= 0 && (round + 1) % 10 == 0)
            std::fprintf(stderr, "  %d of %d rounds\n", round + 1, rounds);
    }
    return times;
}

// The value at `fraction` of the way through sorted `values`, between neighbours.
static double quantile(const std::vector<double> &sorted, double fraction)
{
    const double at = fraction * double(sorted.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.median = quantile(values, 0.5);
    spread.lowQuartile = quantile(values, 0.25);
    spread.highQuartile = quantile(values, 0.75);
    spread.lowest = values.front();
    spread.highest = values.back();
    return spread;
}

std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> result;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        result.push_back(a[i] / b[i]);
    return result;
}

std::string shown(const Spread &spread)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.3f (quartiles %.3f-%.3f, all %.3f-%.3f)", spread.median, spread.lowQuartile,
                  spread.highQuartile, spread.lowest, spread.highest);
    return text;
}

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

#include "bench_support.h"

#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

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

// Start-up and memory of the program beside a bare Qt Widgets window, in
// rotating rounds: the time from starting the process to its first painted
// window (the login), the shared objects mapped by then, and the memory
// (resident set) once the billing window is open against the bare window's.
// A small library preloaded into both (startup_probe.cpp) tells the moment
// and the figures. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; PATHLAB_BENCH_ROUNDS sets the rounds (20).
#include "bench_support.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

const QString Password = QStringLiteral("startup-bench-1");

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Figures
{
    std::vector<double> startMs, sharedObjects, residentKb;
};

// Runs `program` with the probe preloaded; `login` lets the probe log in and open the billing window.
void measure(const QString &program, const QStringList &arguments, bool login, Figures &into)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STARTUP_PROBE));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PATHLAB_ADMIN_PASSWORD"), Password);
    if (login) {
        environment.insert(QStringLiteral("STARTUP_PROBE_USER"), QStringLiteral("ADMIN"));
        environment.insert(QStringLiteral("STARTUP_PROBE_PASSWORD"), Password);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 did not run through: %2")
                                     .arg(program, QString::fromLocal8Bit(process.readAllStandardOutput()))
                                     .toStdString());
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "painted") {
            into.startMs.push_back(double(words.value(1).toLongLong() - started) / 1e6);
            into.sharedObjects.push_back(words.value(2).toDouble());
        } else if (words.value(0) == "rss") {
            into.residentKb.push_back(words.value(1).toDouble());
        }
    }
}

void tell(const char *what, const Figures &program, const Figures &bare)
{
    // The warm-up round is the first of each.
    auto rounds = [](std::vector<double> values) { return std::vector<double>(values.begin() + 1, values.end()); };
    std::printf("%s\n", what);
    std::printf("  start to painted login: %s\n",
                shown(spreadOf(ratios(rounds(program.startMs), rounds(bare.startMs)))).c_str());
    std::printf("    program ms: %s\n    bare ms: %s\n", shown(spreadOf(rounds(program.startMs))).c_str(),
                shown(spreadOf(rounds(bare.startMs))).c_str());
    std::printf("  shared objects at the first paint: program %.0f, bare %.0f\n", spreadOf(program.sharedObjects).median,
                spreadOf(bare.sharedObjects).median);
    std::printf("  memory, billing window open: %s\n",
                shown(spreadOf(ratios(rounds(program.residentKb), rounds(bare.residentKb)))).c_str());
    std::printf("    program MB: %.1f, bare MB: %.1f\n", spreadOf(program.residentKb).median / 1024,
                spreadOf(bare.residentKb).median / 1024);
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QStringList arguments{QStringLiteral("--data-dir"), folder.path()};
    // The first start makes the data folder and its users.
    Figures setUp;
    measure(QStringLiteral(PATHLAB_PROGRAM), arguments, false, setUp);

    Figures program, bare;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 20);
    interleavedRounds({{"program", [&] { measure(QStringLiteral(PATHLAB_PROGRAM), arguments, true, program); }},
                       {"bare", [&] { measure(QStringLiteral(BARE_WINDOW), {}, false, bare); }}},
                      rounds, 1);
    tell("pathlab beside a bare Qt Widgets window", program, bare);
    return 0;
}

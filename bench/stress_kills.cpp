// Kills a desk at random moments of its work, many times over, and counts
// what each kill left: a backup over an earlier one, and a restore of a
// program and a main database. Each kill must leave one moment whole. The
// tests kill a desk once at each named step of that work; this program is
// run by hand for the many-round figures (PATHLAB_KILL_ROUNDS rounds of
// each, 60 unless it says). It prints the counts, and ends with 1 on the
// first kill that left anything else.
#include "random_kills.h"
#include "support/test_desk.h"
#include "told_at_start.h"
#include "two_moments.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Copies the files `names` of `from` over those of the same names in `to`.
void copyOver(const QString &from, const QString &to, const QStringList &names)
{
    for (const QString &name : names) {
        QFile::remove(QDir(to).filePath(name));
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
    }
}

// A desk backing up over an earlier backup, killed at random: a restore from
// the place then gives the earlier backup or the new one, whole.
random_kills::Counts backupOverAnEarlierOne(int rounds)
{
    TwoMoments desk(QStringLiteral("MONDAY.db"));
    if (!desk.taken)
        return {{}, QStringLiteral("the earlier backup was not taken"), 0, 0};
    QTemporaryDir earlier, check;
    const QStringList names{"MONDAY.db", "MAIN.db"};
    copyOver(desk.backups.path(), earlier.path(), names);
    const auto reset = [&] {
        QDir(desk.source + QStringLiteral(".part")).removeRecursively();
        copyOver(earlier.path(), desk.backups.path(), names);
    };
    const auto look = [&] {
        desk.putLaterFilesIn(check.path());
        const QStringList answer = TestDesk().send(QStringLiteral("restore %1 %2").arg(check.path(), desk.source));
        if (!answer.isEmpty())
            return random_kills::Outcome{QStringLiteral("refused"), QStringLiteral("refused: ") + answer.join(" | ")};
        const QString moment = TwoMoments::momentIn(check.path());
        random_kills::Outcome outcome{moment == QLatin1String("backup") ? QStringLiteral("the earlier backup whole")
                                                                         : QStringLiteral("the new backup whole"),
                                      QString()};
        if (moment != QLatin1String("backup") && moment != QLatin1String("later"))
            outcome.fault = QStringLiteral("restored a pair from two moments: ") + moment;
        return outcome;
    };
    return random_kills::run(rounds, reset, QStringLiteral("backup %1 %2").arg(desk.folder, desk.source), look);
}

// A desk restoring its program and main databases, killed at random: the
// next start finds the two databases of one moment, and when it changed
// anything it says what.
random_kills::Counts restore(int rounds)
{
    TwoMoments desk;
    if (!desk.taken)
        return {{}, QStringLiteral("the backup was not taken"), 0, 0};
    const auto look = [&] {
        const QStringList told = told_at_start::messages(desk.folder);
        const QString kind = told_at_start::kind(told);
        const QString moment = TwoMoments::momentIn(desk.folder);
        random_kills::Outcome outcome{kind + QStringLiteral(", ") + moment, QString()};
        const QString expected = told_at_start::momentAfter(kind);
        const QStringList left = told_at_start::leftOver(desk.folder);
        if (moment != QLatin1String("backup") && moment != QLatin1String("later"))
            outcome.fault = QStringLiteral("a pair from two moments: %1; told: %2").arg(moment, told.join(" | "));
        else if (!expected.isEmpty() && moment != expected)
            outcome.fault = QStringLiteral("told %1 but the data is at the %2 moment").arg(kind, moment);
        else if (!left.isEmpty())
            outcome.fault = QStringLiteral("left over: ") + left.join(QStringLiteral(", "));
        return outcome;
    };
    return random_kills::run(
        rounds, [&] { desk.putLaterFilesIn(desk.folder); },
        QStringLiteral("restore %1 %2").arg(desk.folder, desk.source), look);
}

bool shown(const char *work, const random_kills::Counts &counts)
{
    std::printf("%s: %s\n", work, qPrintable(random_kills::shown(counts)));
    if (!counts.fault.isEmpty())
        std::printf("%s: FAULT %s\n", work, qPrintable(counts.fault));
    std::fflush(stdout);
    return counts.fault.isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = random_kills::rounds(60);
    const bool backupWhole = shown("a backup over an earlier one", backupOverAnEarlierOne(rounds));
    const bool restoreWhole = shown("a restore of two databases", restore(rounds));
    return backupWhole && restoreWhole ? 0 : 1;
}

// A two-database restore cut short: the next start finishes it or puts the
// data back, and says which; it never opens a pair from two moments unsaid.
#include "admin/backup/data_replacement.h"
#include "admin/backup/restore_journal.h"
#include "admin/backup/restore_recovery.h"
#include "data/data_folder.h"
#include "random_kills.h"
#include "support/test_desk.h"
#include "support/test_registry.h"
#include "two_moments.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <map>

namespace {

// The files a restore left that no finished restore leaves.
QStringList leftOver(const QString &folder)
{
    return QDir(folder).entryList({"*.restoring*", "*.restore-journal*"}, QDir::Files);
}

// What the person was told at a start, by its kind.
QString toldKind(const QStringList &told)
{
    if (told.isEmpty())
        return QStringLiteral("nothing told");
    const QString first = told.first();
    for (const char *kind : {"FINISHED", "PUT BACK", "BEFORE IT CHANGED ANY DATA", "NEITHER FINISHED NOR UNDONE"})
        if (first.contains(QLatin1String(kind)))
            return QLatin1String(kind);
    return first;
}

// The moment each told kind leaves the data at.
QString momentAfter(const QString &kind)
{
    if (kind == QLatin1String("FINISHED"))
        return QStringLiteral("backup");
    if (kind == QLatin1String("PUT BACK") || kind == QLatin1String("BEFORE IT CHANGED ANY DATA"))
        return QStringLiteral("later");
    return QString(); // nothing told: the restore had not begun, or had ended
}

} // namespace

class InterruptedRestoreTest : public QObject
{
    Q_OBJECT

private slots:
    // A desk restoring its program and main databases is killed at random
    // moments; each time, the next start finds the two databases of one
    // moment, and when it changed anything it says what.
    void aRestoreKilledAtRandomIsSettledAtTheNextStart()
    {
        TwoMoments desk;
        QVERIFY(desk.taken);
        const QString command = QStringLiteral("restore %1 %2").arg(desk.folder, desk.source);
        const random_kills::Counts counts = random_kills::run(
            random_kills::rounds(60), [&] { desk.putLaterFilesIn(desk.folder); }, command, [&] {
                QStringList told;
                {
                    TestDesk next;
                    for (const QString &line : next.send(QStringLiteral("start ") + desk.folder))
                        if (line.startsWith(QLatin1String("message ")))
                            told << line.mid(8);
                }
                const QString kind = toldKind(told);
                const QString moment = TwoMoments::momentIn(desk.folder);
                random_kills::Outcome outcome{kind + QStringLiteral(", ") + moment, QString()};
                const QString expected = momentAfter(kind);
                if (moment != QLatin1String("backup") && moment != QLatin1String("later"))
                    outcome.fault = QStringLiteral("a pair from two moments: %1; told: %2").arg(moment, told.join(" | "));
                else if (!expected.isEmpty() && moment != expected)
                    outcome.fault = QStringLiteral("told %1 but the data is at the %2 moment").arg(kind, moment);
                else if (!leftOver(desk.folder).isEmpty())
                    outcome.fault = QStringLiteral("left over: ") + leftOver(desk.folder).join(QStringLiteral(", "));
                return outcome;
            });
        qInfo().noquote() << random_kills::shown(counts);
        QVERIFY2(counts.fault.isEmpty(), qPrintable(counts.fault));
    }

    // A journal found at the start, as a kill leaves it at each step of a
    // restore: the copies made but nothing changed; the program database
    // committed, or both; a copy or the kept data gone since.
    void anInterruptedRestoreIsSettled_data()
    {
        QTest::addColumn<QString>("phase");      // "preparing", "committing" or "done"
        QTest::addColumn<QString>("committed");  // "none", "program" or "both"
        QTest::addColumn<QStringList>("gone");   // files of the main database gone since: "copy", "kept"
        QTest::addColumn<QString>("told");       // what the message begins with
        QTest::addColumn<QString>("moment");     // of the data afterwards
        QTest::addColumn<bool>("journalStays");
        const QString finished = "THE RESTORE FROM %1 WAS INTERRUPTED; IT IS NOW FINISHED";
        const QString putBack = "THE RESTORE FROM %1 WAS INTERRUPTED AND COULD NOT BE FINISHED";
        QTest::newRow("copies being made") << "preparing" << "none" << QStringList{}
                                           << "THE RESTORE FROM %1 WAS INTERRUPTED BEFORE IT CHANGED ANY DATA"
                                           << "later" << false;
        QTest::newRow("killed before the first commit") << "committing" << "none" << QStringList{} << finished
                                                        << "backup" << false;
        QTest::newRow("killed between the commits") << "committing" << "program" << QStringList{} << finished
                                                    << "backup" << false;
        QTest::newRow("killed before the journal went") << "committing" << "both" << QStringList{} << finished
                                                        << "backup" << false;
        QTest::newRow("killed while the copies went") << "done" << "both" << QStringList{"copy"} << finished
                                                      << "backup" << false;
        QTest::newRow("a copy gone: put back") << "committing" << "program" << QStringList{"copy"} << putBack
                                               << "later" << false;
        QTest::newRow("a copy and the kept data gone") << "committing" << "program" << QStringList{"copy", "kept"}
                                                       << "A RESTORE WAS INTERRUPTED AND COULD BE NEITHER"
                                                       << "mixed (AT THE BACKUP, 20001 bills)" << true;
    }
    void anInterruptedRestoreIsSettled()
    {
        QFETCH(QString, phase);
        QFETCH(QString, committed);
        QFETCH(QStringList, gone);
        QFETCH(QString, told);
        QFETCH(QString, moment);
        QFETCH(bool, journalStays);
        TwoMoments desk;
        QVERIFY(desk.taken);
        const std::map<QString, restore_journal::Phase> phases{{"preparing", restore_journal::Phase::Preparing},
                                                               {"committing", restore_journal::Phase::Committing},
                                                               {"done", restore_journal::Phase::Done}};
        restore_journal::Journal journal{desk.source, phases.at(phase), {}};
        for (const auto &[role, offered] : {std::pair{QStringLiteral("program"), desk.source},
                                           std::pair{QStringLiteral("main"), desk.besideSource}}) {
            const QString live = role == "program" ? data_folder::programDatabase(desk.folder)
                                                   : QDir(desk.folder).filePath("MAIN.db");
            const restore_journal::Entry entry{role, live, live + ".restoring", live + ".replaced-20240301-101500"};
            QVERIFY(QFile::copy(offered, entry.restoring));
            QVERIFY(QFile::copy(live, entry.kept));
            if (committed == "both" || (committed == "program" && role == "program")) {
                Database db(live, role);
                data_replacement::replaceWith(db, offered);
            }
            if (role == "main" && gone.contains("copy"))
                QVERIFY(QFile::remove(entry.restoring));
            if (role == "main" && gone.contains("kept"))
                QVERIFY(QFile::remove(entry.kept));
            journal.entries.push_back(entry);
        }
        const QString journalPath = restore_journal::pathIn(desk.folder);
        restore_journal::write(journalPath, journal);

        const auto settled = restore_recovery::settleInterrupted(desk.folder);
        QVERIFY(settled.has_value());
        const QString expected = told.contains("%1") ? told.arg(desk.source) : told;
        QVERIFY2(settled->message.startsWith(expected), qPrintable(settled->message));
        QCOMPARE(settled->failure, journalStays);
        QCOMPARE(TwoMoments::momentIn(desk.folder), moment);
        QCOMPARE(QFile::exists(journalPath), journalStays);
        if (!journalStays)
            QCOMPARE(QDir(desk.folder).entryList({"*.restoring*"}, QDir::Files), QStringList{});
        // The data the restore replaced stays while it is the only copy of it.
        QCOMPARE(QDir(desk.folder).entryList({"*.replaced-*"}, QDir::Files).size(),
                 moment == "backup" ? 2 : (journalStays ? 1 : 0));
        QVERIFY(!restore_recovery::settleInterrupted(desk.folder) || journalStays);
    }
};

PATHLAB_TEST(InterruptedRestoreTest)
#include "interrupted_restore_test.moc"

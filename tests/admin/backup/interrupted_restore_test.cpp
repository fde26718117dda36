// A two-database restore cut short: the next start finishes it or puts the
// data back, and says which; it never opens a pair from two moments unsaid.
#include "admin/backup/data_replacement.h"
#include "admin/backup/restore_journal.h"
#include "admin/backup/restore_recovery.h"
#include "data/data_folder.h"
#include "support/test_desk.h"
#include "support/test_registry.h"
#include "told_at_start.h"
#include "two_moments.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <map>


class InterruptedRestoreTest : public QObject
{
    Q_OBJECT

private slots:
    // A desk restoring its program and main databases is killed at each step
    // of the restore: while its copies are made, before its journal says it
    // commits, before the first commit, between the commits, after them, and
    // once the journal says it is done. The next start finds the two
    // databases of one moment, says what it did, and leaves nothing of the
    // restore behind.
    void aKilledRestoreIsSettledAtTheNextStart_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("told"); // the kind of what the next start says
        QTest::newRow("a copy made") << "restore made a copy" << "BEFORE IT CHANGED ANY DATA";
        QTest::newRow("ready to commit") << "restore ready to commit" << "BEFORE IT CHANGED ANY DATA";
        QTest::newRow("before the first commit") << "restore recorded its commit" << "FINISHED";
        QTest::newRow("between the commits") << "restore committed a database" << "FINISHED";
        QTest::newRow("after the commits") << "restore committed every database" << "FINISHED";
        QTest::newRow("recorded done") << "restore recorded it is done" << "FINISHED";
    }
    void aKilledRestoreIsSettledAtTheNextStart()
    {
        QFETCH(QString, step);
        QFETCH(QString, told);
        TwoMoments desk;
        QVERIFY(desk.taken);
        desk.putLaterFilesIn(desk.folder);
        {
            TestDesk killed({TestDesk::HaltAt::How::Killed, step});
            QCOMPARE(killed.send(QStringLiteral("restore %1 %2").arg(desk.folder, desk.source)),
                     QStringList{"failed: no answer"});
        }
        QCOMPARE(told_at_start::kind(told_at_start::messages(desk.folder)), told);
        const QString moment = told_at_start::momentAfter(told);
        QCOMPARE(TwoMoments::momentIn(desk.folder), moment);
        QCOMPARE(told_at_start::leftOver(desk.folder), QStringList{});
        QCOMPARE(QDir(desk.folder).entryList({"*.replaced-*"}, QDir::Files).size(), moment == "backup" ? 2 : 0);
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

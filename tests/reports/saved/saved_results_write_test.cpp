#include "reports/saved/saved_results_write.h"
#include "reports/saved/saved_results.h"
#include "data/database.h"
#include "data/schema.h"
#include "reports/saved_report_watch.h"
#include "support/lost_commit.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

using saved_results_write::GridLine;

namespace {

saved_results_write::Report report()
{
    saved_results_write::Report r;
    r.reference = 7;
    r.billNumber = 15;
    r.day = QDate(2026, 3, 5);
    r.name = "ASHA D'SOUZA";
    r.title = "Mrs.";
    r.ageSex = "Yrs./F";
    r.reportingDate = "06/03/2026";
    r.testName = "ESR";
    r.user = "ADMIN";
    r.userType = "ADM";
    r.time = "10:00:00";
    for (size_t k = 1; k <= 10; ++k)
        r.notes[k] = k == 1 ? QStringLiteral("FASTING SAMPLE'S RESULT") : QString();
    return r;
}

GridLine line(const QString &description, const QString &value, const QString &kind, const QString &lineCode,
              const QString &mark = {})
{
    GridLine l;
    l[1] = description;
    l[2] = "AUTO";
    l[3] = value;
    l[4] = "13-17";
    l[5] = " ";
    l[6] = "g/dl";
    l[7] = kind;
    l[8] = "101";
    l[9] = "5";
    l[10] = lineCode;
    l[11] = "Single";
    l[13] = mark;
    return l;
}

QStringList savedRows(Database &db)
{
    QStringList out;
    for (const QSqlRecord &r : db.rows("SELECT DESCRIPTION, TEST_V, GRID_ROW, T_CODE, D_BL_YN, REC_DT, REF_NO, BILL_NO "
                                       "FROM PER_DT ORDER BY GRID_ROW, T_CODE"))
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                        r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString());
    return out;
}

} // namespace

// savep: the report's results and notes stored for its reference and bill.
class SavedResultsWriteTest : public QObject
{
    Q_OBJECT

private slots:
    // A sub-heading (line code 5) over a result line (line code 6) with a
    // value: two rows, the sub-heading with its description, a blank value,
    // its own grid row and the result's line code less one.
    void aSubHeadingIsStoredBeforeItsFirstResult_data() { PATHLAB_ENGINE_ROWS() }
    void aSubHeadingIsStoredBeforeItsFirstResult()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QList<GridLine> lines{line("DIFFERENTIAL", "", "Y", "5"), line("POLY'S", "60", "N", "6", "1"),
                                    line("LYMPH", "", "N", "7"), line("EOS", "4", "3", "8"), line("MONO", "5", " ", ""),
                                    endLine(" end ")};
        const auto built = saved_results_write::build(report(), lines);
        QVERIFY(saved_results_write::replace(*db, report(), built, {}).stored);
        QCOMPARE(savedRows(*db), QStringList({"DIFFERENTIAL| |1|5|1|2026-03-05|7|15", "POLY'S|60|2|6|1|2026-03-05|7|15",
                                              "MONO|5|5|0|0|2026-03-05|7|15"}));
        QCOMPARE(db->scalar("SELECT DNT1 FROM DNOTE_PER WHERE BILL_NO = 15").toString(),
                 QStringLiteral("FASTING SAMPLE'S RESULT"));
        QCOMPARE(db->scalar("SELECT DNT2 FROM DNOTE_PER WHERE BILL_NO = 15").toString(), QStringLiteral(" "));
        QCOMPARE(db->scalar("SELECT DREF FROM DNOTE_PER WHERE BILL_NO = 15").toString(), QStringLiteral("7"));
        const QSqlRecord first = *db->firstRow("SELECT P_NAME, PAD, s_name, USER_NAME, USER_PASS, DMETHOD, S_TYPE, "
                                               "age, speci FROM PER_DT WHERE GRID_ROW = 2");
        QCOMPARE(first.value(0).toString(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(first.value(1).toString(), QStringLiteral("ESR"));
        QCOMPARE(first.value(2).toString(), QStringLiteral("Mrs."));
        QCOMPARE(first.value(3).toString(), QStringLiteral("ADMIN"));
        QCOMPARE(first.value(4).toString(), QString());
        QCOMPARE(first.value(5).toString(), QStringLiteral("AUTO"));
        QCOMPARE(first.value(6).toString(), QStringLiteral("N"));
        QCOMPARE(first.value(7).toString(), QStringLiteral(" ")); // a blank age is stored as one blank
        QCOMPARE(first.value(8).toString(), QStringLiteral(" "));
    }

    // A sub-heading none of whose result lines has a value is not stored;
    // one left pending by an earlier save is not carried into the next.
    void nothingIsPendingAtTheStartOfASave()
    {
        const QList<GridLine> pendingAtTheEnd{line("A", "1", "N", "1"), line("DIFF", "", "Y", "2")};
        const auto first = saved_results_write::build(report(), pendingAtTheEnd);
        QCOMPARE(first.rows.size(), 1);
        QVERIFY(!first.notes); // no closing line: no notes row
        const auto second = saved_results_write::build(report(), {line("B", "2", "N", "3"), endLine()});
        QCOMPARE(second.rows.size(), 1);
        QCOMPARE(second.rows.at(0).at(6).toString(), QStringLiteral("B"));
    }

    // Saving twice leaves one set of rows and one notes row; rows of another
    // bill under the same reference stay. A save replaces only the report it
    // expects: one saved meanwhile by another desk is left and its version told.
    void aSecondSaveReplacesTheFirst_data() { PATHLAB_ENGINE_ROWS() }
    void aSecondSaveReplacesTheFirst()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        saved_results_write::Report other = report();
        other.billNumber = 99;
        saved_results_write::replace(*db, other, saved_results_write::build(other, {line("X", "1", "N", "1"), endLine()}), {});
        const auto built = saved_results_write::build(report(), {line("HB", "14", "N", "1"), line("RBC", "4", "N", "2"), endLine()});
        const saved_versions::Outcome first = saved_results_write::replace(*db, report(), built, {});
        QVERIFY(first.stored);
        QCOMPARE(first.version, saved_results_write::storedVersion(*db, 15));
        const saved_versions::Outcome second = saved_results_write::replace(*db, report(), built, first.version);
        QVERIFY(second.stored);
        QCOMPARE(second.version, saved_results_write::storedVersion(*db, 15));
        // On a server rows written again are another transaction's, even with the same values.
        if (db->engine() == Engine::Postgres)
            QVERIFY(second.version != first.version);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PER_DT WHERE BILL_NO = 15").toInt(), 2);

        const auto changed = saved_results_write::build(report(), {line("HB", "9", "N", "1"), endLine()});
        for (const saved_versions::Version &stale : {saved_versions::Version(), saved_results_write::storedVersion(*db, 99)}) {
            const saved_versions::Outcome refused = saved_results_write::replace(*db, report(), changed, stale);
            QVERIFY(!refused.stored);
            QCOMPARE(refused.version, second.version);
        }
        QCOMPARE(db->scalar("SELECT TEST_V FROM PER_DT WHERE BILL_NO = 15 AND GRID_ROW = 1").toString(), QStringLiteral("14"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DNOTE_PER WHERE BILL_NO = 15").toInt(), 1);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PER_DT WHERE BILL_NO = 99").toInt(), 1);
    }

    // The version a save gives back is the one the two-desk check and the
    // report window's load then read:
    // whatever the texts (Null, empty, blanks, quotes, backslashes, control
    // characters, other scripts, as long as a field holds) and numbers, with
    // or without a notes row, and empty when nothing was stored.
    void theVersionGivenBackIsTheOneStored_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qlonglong>("reference");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("closed");
        const QString longest(Database::TextLimit, QLatin1Char('W'));
        const QString longestOfThreeBytes(Database::TextLimit, QChar(0x0905)); // three bytes a letter in UTF-8
        struct Case
        {
            const char *what;
            QString name;
            qlonglong reference;
            QStringList values;
            bool closed;
        };
        const QList<Case> cases{
            {"texts as typed", "ASHA D'SOUZA", 7, {"14", "4.5"}, true},
            {"a name never typed (Null)", QString(), 7, {"14"}, true},
            {"an empty name and blank values", "", 7, {"  ", "0"}, true},
            {"other scripts", QStringLiteral("अनिता दास \U0001D538"), 7, {QStringLiteral("১২")}, true},
            {"quotes, backslashes and control characters", QStringLiteral("A\"B'C\\D\tE\x01 F\nG"), 7,
             {QStringLiteral("\\"), QStringLiteral("\"1\"")}, true},
            {"texts as long as a field holds", longest, 7, {longest}, true},
            {"long texts of another script", longestOfThreeBytes, 7, {longestOfThreeBytes}, true},
            {"large numbers", "RAVI", 9'000'000'000'123LL, {"-3"}, true},
            {"no notes row", "RAVI", 7, {"14"}, false},
            {"notes alone", "RAVI", 7, {""}, true},
            {"nothing to store", "RAVI", 7, {""}, false},
        };
        for (const QString &engine : test_databases::engines())
            for (const Case &c : cases)
                QTest::newRow(qPrintable(engine + ": " + c.what))
                    << engine << c.name << c.reference << c.values << c.closed;
    }
    void theVersionGivenBackIsTheOneStored()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(qlonglong, reference);
        QFETCH(QStringList, values);
        QFETCH(bool, closed);
        auto db = test_databases::freshWithSchema(engine);
        saved_results_write::Report r = report();
        r.name = name;
        r.reference = reference;
        r.notes[2] = name;
        QList<GridLine> lines;
        for (const QString &value : values)
            lines << line(name.isNull() ? QStringLiteral("HB") : name, value, "N", QString::number(lines.size() + 1));
        if (closed)
            lines << endLine();
        const saved_versions::Outcome saved = saved_results_write::replace(*db, r, saved_results_write::build(r, lines), {});
        QVERIFY(saved.stored);
        QCOMPARE(saved.version, saved_results_write::storedVersion(*db, r.billNumber));
        saved_results::Reading reading(db->engine(), r.billNumber, {"101"}, {"101"}, "101");
        reading.run(*db);
        QCOMPARE(reading.result().version, saved.version);
    }

    // Another desk's change to any one value of a stored report, a Null
    // made an empty text, or a text moved over into the next column, gives
    // the report another version, alike as the two-desk check and the report
    // window read it: each case's two statements leave versions apart.
    void anyChangeOfAStoredValueIsAnotherVersion_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QList<std::pair<QString, QString>> changes;
        for (const char *table : {"PER_DT", "DNOTE_PER"})
            for (const schema::Column &column : schema::find(QLatin1String(table))->columns) {
                // The bill number finds the report's rows: changed, they are another bill's.
                if (column.name == QLatin1String("BILL_NO"))
                    continue;
                const QString changed = column.type == schema::Type::Integer
                                            ? QStringLiteral("COALESCE(%1, 0) + 1")
                                            : QStringLiteral("COALESCE(%1, '') || 'x'");
                const QString name = schema::columnSql(column.name);
                changes.append({QString(), QStringLiteral("UPDATE %1 SET %2 = %3")
                                               .arg(QLatin1String(table), name, changed.arg(name))});
            }
        using Change = std::pair<QString, QString>;
        changes << Change{QString(), "UPDATE PER_DT SET USER_PASS = '' WHERE USER_PASS IS NULL"}
                << Change{"UPDATE PER_DT SET P_NAME = 'AT', speci = 'B'", "UPDATE PER_DT SET P_NAME = 'A', speci = 'TB'"}
                << Change{"UPDATE DNOTE_PER SET DNT1 = 'AT', DNT2 = 'B'", "UPDATE DNOTE_PER SET DNT1 = 'A', DNT2 = 'TB'"};
        for (const QString &engine : test_databases::engines())
            for (const auto &[before, after] : changes)
                QTest::newRow(qPrintable(engine + ": " + after)) << engine << before << after;
    }
    void anyChangeOfAStoredValueIsAnotherVersion()
    {
        QFETCH(QString, engine);
        QFETCH(QString, before);
        QFETCH(QString, after);
        auto db = test_databases::freshWithSchema(engine);
        const saved_results_write::Report r = report();
        const QList<GridLine> lines{line("HB", "14", "N", "1"), line("ESR", "25", "N", "2"), endLine()};
        QVERIFY(saved_results_write::replace(*db, r, saved_results_write::build(r, lines), {}).stored);
        // The version as the two-desk check reads it, and as the window's load does.
        const auto versionsNow = [&] {
            saved_results::Reading reading(db->engine(), r.billNumber, {"101"}, {"101"}, "101");
            reading.run(*db);
            return std::pair{saved_results_write::storedVersion(*db, r.billNumber),
                             reading.result().version};
        };
        if (!before.isEmpty())
            db->exec(before);
        const auto [first, firstLoaded] = versionsNow();
        db->exec(after);
        const auto [second, secondLoaded] = versionsNow();
        QCOMPARE(firstLoaded, first);
        QCOMPARE(secondLoaded, second);
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
    }

    // A save that fails part-way leaves the earlier save as it was.
    void aFailedSaveChangesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveChangesNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const auto built = saved_results_write::build(report(), {line("HB", "14", "N", "1"), endLine()});
        const saved_versions::Version saved = saved_results_write::replace(*db, report(), built, {}).version;
        db->exec("DROP TABLE DNOTE_PER");
        const auto changed = saved_results_write::build(report(), {line("HB", "15", "N", "1"), endLine()});
        QVERIFY_THROWS_EXCEPTION(DbError, saved_results_write::replace(*db, report(), changed, saved));
        QCOMPARE(db->scalar("SELECT TEST_V FROM PER_DT WHERE BILL_NO = 15").toString(), QStringLiteral("14"));
    }

    // Another desk reading the report while it is saved again and again sees
    // the whole report every time, never a half-saved one.
    void anotherDeskNeverSeesAHalfSavedReport_data() { PATHLAB_ENGINE_ROWS() }
    void anotherDeskNeverSeesAHalfSavedReport()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QList<GridLine> lines;
        for (int n = 1; n <= 40; ++n)
            lines << line(QStringLiteral("LINE %1").arg(n), QString::number(n), "N", QString::number(n));
        lines << endLine();
        const auto built = saved_results_write::build(report(), lines);
        saved_versions::Version saved = saved_results_write::replace(*db, report(), built, {}).version;

        SavedReportWatch watch(db->location(), 40);
        for (int save = 0; save < 30 || watch.reads() < 30; ++save) {
            const saved_versions::Outcome again = saved_results_write::replace(*db, report(), built, saved);
            QVERIFY(again.stored);
            saved = again.version;
        }
        QCOMPARE(watch.stop(), QStringList());
    }

    // A save whose commit loses its way to or from the server stores the
    // report once and the desk is told what became of it; the report saved
    // before stays when nothing is stored.
    void aLostCommitIsLookedUp_data()
    {
        QTest::addColumn<int>("lost");
        for (int lost = 0; lost < lost_commit::cases().size(); ++lost)
            QTest::newRow(lost_commit::cases().at(lost).name) << lost;
    }
    void aLostCommitIsLookedUp()
    {
        if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_PG"))
            QSKIP("no PostgreSQL server");
        QFETCH(int, lost);
        const auto first = saved_results_write::build(report(), {line("HB", "14", "N", "1"), endLine()});
        const auto changed = saved_results_write::build(report(), {line("HB", "9", "N", "1"), line("RBC", "4", "N", "2"), endLine()});
        lost_commit::check(
            lost_commit::cases().at(lost),
            [&](Database &db) { QVERIFY(saved_results_write::replace(db, report(), first, {}).stored); },
            [&](Database &db) {
                const saved_versions::Version expected = saved_results_write::storedVersion(db, 15);
                QVERIFY(saved_results_write::replace(db, report(), changed, expected).stored);
            },
            savedRows);
    }
};

PATHLAB_TEST(SavedResultsWriteTest)
#include "saved_results_write_test.moc"

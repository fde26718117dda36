#include "reports/saved/saved_versions.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// The rows of a small table: each a key that groups rows into a report and two
// text columns that may be Null.
struct Row
{
    int report;
    QVariant first;
    QVariant second;
};

const QVariant Null = QVariant(QMetaType::fromType<QString>());

void store(Database &db, const QList<Row> &rows)
{
    db.exec("CREATE TABLE KEPT (REPORT INTEGER, A VARCHAR(20), B VARCHAR(20))");
    for (const Row &row : rows)
        db.run("INSERT INTO KEPT (REPORT, A, B) VALUES (?, ?, ?)", {row.report, row.first, row.second});
}

saved_versions::Version versionOf(Database &db, int report)
{
    return saved_versions::of(db, "SELECT A, B FROM KEPT WHERE REPORT = ?", {report});
}

} // namespace

class SavedVersionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Report 1 against report 2 of the same table: equal exactly when they
    // hold the same rows, whatever order the rows are read in.
    void versionsAreEqualOnlyForTheSameRows_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<bool>("equal");
        const QList<std::pair<const char *, std::pair<QList<Row>, bool>>> cases{
            {"same rows in another order",
             {{{1, "HB", "14"}, {1, "RBC", "4"}, {2, "RBC", "4"}, {2, "HB", "14"}}, true}},
            {"a value changed", {{{1, "HB", "14"}, {2, "HB", "15"}}, false}},
            {"a Null against an empty text", {{{1, "HB", Null}, {2, "HB", ""}}, false}},
            {"a text moved to the next column", {{{1, "AB", "C"}, {2, "A", "BC"}}, false}},
            {"a row more", {{{1, "HB", "14"}, {2, "HB", "14"}, {2, "HB", "14"}}, false}},
            {"one row against two that join into it", {{{1, "AB", "CD"}, {2, "AB", Null}, {2, "CD", Null}}, false}},
        };
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, rowsAndEqual] : cases)
                QTest::newRow(qPrintable(engine + ": " + name)) << engine << rowsAndEqual.first << rowsAndEqual.second;
    }
    void versionsAreEqualOnlyForTheSameRows()
    {
        QFETCH(QString, engine);
        QFETCH(QList<Row>, rows);
        QFETCH(bool, equal);
        auto db = test_databases::freshWithSchema(engine);
        store(*db, rows);
        const saved_versions::Version first = versionOf(*db, 1);
        const saved_versions::Version second = versionOf(*db, 2);
        QVERIFY(!first.isEmpty());
        QVERIFY(!second.isEmpty());
        QCOMPARE(first == second, equal);
        QCOMPARE(versionOf(*db, 1), first); // read again, the same
    }

    // Nothing stored gives the empty version, which any save may replace;
    // versions of two tables put one after the other stay apart from one
    // table's rows alone.
    void anEmptyReportAndVersionsSideBySide_data() { PATHLAB_ENGINE_ROWS() }
    void anEmptyReportAndVersionsSideBySide()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        store(*db, {{1, "HB", "14"}});
        QVERIFY(versionOf(*db, 3).isEmpty());
        QVERIFY(saved_versions::mayReplace(versionOf(*db, 3), versionOf(*db, 1)));
        QVERIFY(!saved_versions::mayReplace(versionOf(*db, 1), {}));
        const saved_versions::Version whole =
            saved_versions::of(*db, "SELECT REPORT, A, B FROM KEPT WHERE REPORT = ?", {1});
        const saved_versions::Version split = saved_versions::of(*db, "SELECT REPORT FROM KEPT WHERE REPORT = ?", {1})
                                              + saved_versions::of(*db, "SELECT A, B FROM KEPT WHERE REPORT = ?", {1});
        QVERIFY(whole != split);
    }
};

PATHLAB_TEST(SavedVersionsTest)
#include "saved_versions_test.moc"

#include "data/database.h"
#include "data/sqlite_order.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>
#include <algorithm>

// Rows put in order in memory come in the order SQLite's ORDER BY gives them.
class SqliteOrderTest : public QObject
{
    Q_OBJECT
private slots:
    // Each column's values as SQL literals, stored in this order; ties go by
    // rowid, so a value compared wrongly as equal to one stored before it
    // shows. V has a whole-number column's affinity, W none.
    void theStatementsOrder_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        const QStringList mixed{"'b'", "3",    "NULL", "x'00ff'", "-5",    "'B'",   "2.5",  "''",  "'10'",
                                "x'01'", "'a'", "3.0", "NULL",    "x'ff'", "1e300", "-0.5", "'é'", "'\uFFFD'",
                                "'\U0001F600'"};
        QTest::newRow("whole-number column") << "V" << mixed;
        QTest::newRow("column without affinity")
            << "W" << (mixed + QStringList{"9007199254740993", "9007199254740992.0", "-9007199254740993",
                                           "-9007199254740992.0", "9223372036854775807", "9.3e18"});
    }
    void theStatementsOrder()
    {
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        db->exec("CREATE TABLE ORDERED (V INTEGER, W)");
        for (const QString &value : values)
            db->exec(QStringLiteral("INSERT INTO ORDERED (%1) VALUES (%2)").arg(column, value));
        QList<qint64> byStatement;
        for (const QSqlRecord &row : db->rows(QStringLiteral("SELECT rowid FROM ORDERED ORDER BY %1, rowid").arg(column)))
            byStatement << row.value(0).toLongLong();
        QList<std::pair<QVariant, qint64>> stored;
        for (const QSqlRecord &row : db->rows(QStringLiteral("SELECT %1, rowid FROM ORDERED").arg(column)))
            stored.append({row.value(0), row.value(1).toLongLong()});
        std::sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) {
            const int order = sqlite_order::compare(a.first, b.first);
            return order != 0 ? order < 0 : a.second < b.second;
        });
        QList<qint64> inMemory;
        for (const auto &[value, rowid] : stored)
            inMemory << rowid;
        QCOMPARE(inMemory, byStatement);
    }
};

PATHLAB_TEST(SqliteOrderTest)
#include "sqlite_order_test.moc"

/*
 * Reads a small Jet database through JetTableReader and compares table names, column order, value
 * types and contents with what the fixture holds. The tests make their own reader, take a Table
 * from read() and pick cells out of it with value(); rowWhere() finds a row by its content where
 * the row number would say nothing. Data-driven tests get their cases from the slot of the same
 * name ending in _data. Readers and tables are not shared between tests, but the process
 * environment is, so the charset test puts back what it changes. Bad input has to end in a
 * DbError.
 */
#include "data/database.h"
#include "data/jet_table_reader.h"
#include "support/fixtures.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The old-data reader on the fixture file: values as stored, Nulls kept
// apart from empty texts, numbers as numbers, clear failures.
class JetTableReaderTest : public QObject
{
    Q_OBJECT

    static QString fixture()
    {
        return fixtures::path(QStringLiteral("OLABSTOR.mdb"));
    }

    // The row of `table` whose `keyColumn` holds `key` and whose second key, if any, matches.
    static int rowWhere(const JetTableReader::Table &table, const QString &keyColumn, const QString &key,
                        const QString &otherColumn = {}, const QString &other = {})
    {
        // The first match wins, so a key that occurs in several rows needs the second column to
        // tell them apart. An empty otherColumn switches that second condition off. No match gives
        // -1, because 0 is a valid row.
        for (int r = 0; r < table.rows.size(); ++r)
            if (table.value(r, keyColumn).toString() == key
                && (otherColumn.isEmpty() || table.value(r, otherColumn).toString() == other))
                return r;
        return -1;
    }

private slots:
    void listsTheUserTables()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        JetTableReader reader(fixture());
        QStringList names = reader.tableNames();
        // Sorted here, so the comparison does not depend on the order in which the reader lists
        // the tables.
        names.sort();
        QCOMPARE(names, (QStringList{"BNMK", "TSDT"}));
        QVERIFY(JetTableReader::looksLikeJetFile(fixture()));
    }

    void readsColumnsAndRowsInStoredOrder()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        JetTableReader reader(fixture());
        // Asked for in lower case on purpose, as is test_name below: table and column names have
        // to match whatever their case, while the columns keep the stored spelling TEST_NAME.
        const JetTableReader::Table bnmk = reader.read("bnmk");
        QCOMPARE(bnmk.columns.size(), 20);
        QCOMPARE(bnmk.columns.first(), QStringLiteral("TEST_NAME"));
        QCOMPARE(bnmk.columns.last(), QStringLiteral("TEST_PLACE"));
        QStringList names;
        for (int r = 0; r < bnmk.rows.size(); ++r)
            names << bnmk.value(r, "test_name").toString();
        QCOMPARE(names, (QStringList{"LIPID PROFILE", "BLOOD SUGAR FASTING", "COMPLETE BLOOD COUNT",
                                     "SERUM CREATININE", "LIVER FUNCTION TEST"}));
        const JetTableReader::Table tsdt = reader.read("TSDT");
        QCOMPARE(tsdt.columns.size(), 25);
        QCOMPARE(tsdt.rows.size(), 34);
        // Positions count from 0, so this is the twentieth of the 25 columns; a column dropped or
        // moved before it would show here.
        QCOMPARE(tsdt.columns.at(19), QStringLiteral("DMETHOD"));
    }

    void valuesComeBackAsStored_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        // Built from its code point, so the expected text does not depend on how the compiler
        // reads this source file.
        const QString micro = QString(QChar(0x00B5));
        QTest::newRow("micro sign, compressed text") << "BNMK" << "TEST_NAME" << "COMPLETE BLOOD COUNT" << "DSHORT_DES"
                                                     << QVariant(QString("Hb, TLC, DLC, platelets (per " + micro + "l)"));
        QTest::newRow("micro sign, two-byte text") << "TSDT" << "DESCRIPTION" << "TOTAL RBC COUNT" << "TEST_V"
                                                   << QVariant(QString("million/" + micro + "l"));
        QTest::newRow("apostrophe, compressed text") << "BNMK" << "TEST_NAME" << "SERUM CREATININE" << "DSHORT_DES"
                                                     << QVariant(QString("Creatinine, Jaffe's kinetic"));
        QTest::newRow("apostrophe, two-byte text") << "TSDT" << "DESCRIPTION" << "S. CREATININE" << "DMETHOD"
                                                   << QVariant(QString("Jaffe's kinetic"));
        QTest::newRow("double with a fraction") << "BNMK" << "TEST_NAME" << "COMPLETE BLOOD COUNT" << "PRICE_CGS"
                                                << QVariant(127.5);
        QTest::newRow("whole double") << "BNMK" << "TEST_NAME" << "LIPID PROFILE" << "PRICE" << QVariant(350.0);
        // The type is part of the expectation: a plain int 10 would fail the typeId() comparison
        // against a 64-bit value.
        QTest::newRow("long") << "BNMK" << "TEST_NAME" << "LIVER FUNCTION TEST" << "DLINE" << QVariant(qint64(10));
        QTest::newRow("empty, not Null") << "TSDT" << "DESCRIPTION" << "CHOL/HDL RATIO" << "TEST_V"
                                         << QVariant(QString(""));
        QTest::newRow("empty password") << "BNMK" << "TEST_NAME" << "LIPID PROFILE" << "USER_PASS"
                                        << QVariant(QString(""));
        // As a number this would come back as 2 and lose its leading zero.
        QTest::newRow("text of digits stays text") << "BNMK" << "TEST_NAME" << "COMPLETE BLOOD COUNT" << "GS_CODE"
                                                   << QVariant(QString("02"));
    }
    void valuesComeBackAsStored()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        JetTableReader reader(fixture());
        const JetTableReader::Table rows = reader.read(table);
        const int row = rowWhere(rows, keyColumn, key);
        QVERIFY(row >= 0);
        const QVariant value = rows.value(row, column);
        QVERIFY(!value.isNull());
        // Types are compared before values because QVariant treats numbers of different types as
        // equal: an integer 350 would pass for the double 350.0 in the next check alone.
        QCOMPARE(value.typeId(), expected.typeId());
        QCOMPARE(value, expected);
    }

    void nullsAreKeptApartFromEmptyTexts()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        JetTableReader reader(fixture());
        const JetTableReader::Table tsdt = reader.read("TSDT");
        // Counts over the whole table, so a Null lost or invented anywhere changes the sum. Two
        // opposite mistakes could cancel out, which is why single rows are looked at below.
        int nulls = 0;
        for (const QVariantList &row : tsdt.rows)
            for (const QVariant &value : row)
                nulls += value.isNull() ? 1 : 0;
        QCOMPARE(nulls, 25);
        // The second key picks the END row whose TS_CODE reads 104; rowWhere() compares as text,
        // so the key is given as text too.
        const int end = rowWhere(tsdt, "DESCRIPTION", "END", "TS_CODE", "104");
        QVERIFY(end >= 0);
        for (const char *column : {"TEST_V", "NORMAL_R", "F_TYPE", "S_TYPE", "DMETHOD"})
            QVERIFY2(tsdt.value(end, column).isNull(), column);
        // The same row still gives a real value here, so the Nulls above belong to their columns
        // and not to a row that could not be read.
        QCOMPARE(tsdt.value(end, "T_TYPE").toString(), QStringLiteral("E"));
        const int differential = rowWhere(tsdt, "DESCRIPTION", "DIFFERENTIAL COUNT");
        for (const char *column : {"TEST_V", "NORMAL_R", "F_TYPE", "DMETHOD"}) {
            QVERIFY2(!tsdt.value(differential, column).isNull(), column);
            // A null QString equals an empty one, so this line only shows that there is no text;
            // the isNull() check before it is what tells empty from Null.
            QCOMPARE(tsdt.value(differential, column).toString(), QString());
        }
    }

    // libmdb converts text into the character set its environment names;
    // what comes out of the reader is the same text either way.
    void textIsRightWhateverCharsetLibmdbUses()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing; the restoring step below relies on that difference.
        const QByteArray before = qgetenv("MDBICONV");
        qputenv("MDBICONV", "ISO-8859-1");
        // Kept outside the block so that the comparisons can wait until the environment is
        // restored. A failing QCOMPARE returns at once and would otherwise leave MDBICONV changed
        // for later tests.
        QString shortName;
        QString unit;
        {
            JetTableReader reader(fixture());
            const JetTableReader::Table bnmk = reader.read("BNMK");
            shortName = bnmk.value(rowWhere(bnmk, "TEST_NAME", "COMPLETE BLOOD COUNT"), "DSHORT_DES").toString();
            const JetTableReader::Table tsdt = reader.read("TSDT");
            unit = tsdt.value(rowWhere(tsdt, "DESCRIPTION", "PLATELET COUNT"), "TEST_V").toString();
        }
        if (before.isNull())
            qunsetenv("MDBICONV");
        else
            qputenv("MDBICONV", before);
        QCOMPARE(shortName, QString("Hb, TLC, DLC, platelets (per \u00B5l)"));
        QCOMPARE(unit, QString("lakhs/\u00B5l"));
    }

    void failuresSayWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << QByteArray() << "TSDT" << "does not exist";
        // The length is given because the content has a zero byte inside; without it the array
        // would stop after 15 characters. 15 + 1 + 9 bytes and the literal's closing zero make 26.
        QTest::newRow("not a Jet file") << QByteArray("SQLite format 3\0 and more", 26) << "TSDT"
                                        << "not a readable Jet database";
        QTest::newRow("no such table") << QByteArray("fixture") << "NOPE" << "has no table NOPE";
    }
    void failuresSayWhatIsWrong()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        // Only the row that reads the real file asks for the fixture; the other two make do with
        // the temporary folder.
        if (content == "fixture")
            PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        QTemporaryDir folder;
        // Both choices end in the same file name, so the check for OLABSTOR.mdb in the message
        // holds for every row.
        const QString path = content == "fixture" ? fixture() : folder.filePath("OLABSTOR.mdb");
        if (!content.isEmpty() && content != "fixture") {
            // The file object ends with this block, which closes it and puts the content on disk
            // before the reader opens the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            // Opening and reading share the try block, so the failure may come from either step.
            JetTableReader reader(path);
            reader.read(table);
            QFAIL("no failure");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
            QVERIFY(error.message().contains("OLABSTOR.mdb"));
        }
    }
};

PATHLAB_TEST(JetTableReaderTest)
#include "jet_table_reader_test.moc"

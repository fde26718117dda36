/*
 * Checks how a row of RPTSS becomes the fields of a Settings object, first through the column
 * table and single conversions, then through whole loads on a database. Most database cases build
 * a fresh schema with the default row, alter single columns with setColumn and load into a
 * Settings of their own, so no case depends on another. load and loadStartUp return a message on
 * failure and nothing on success, which is why a good load is checked with a negated call. A slot
 * ending in _data supplies the rows for the test of the same name.
 */
#include "data/database.h"
#include "data/default_rows.h"
#include "data/settings.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

Q_DECLARE_METATYPE(settings::Kind)

// The settings load: every copy from the first row of RPTSS, the rules for
// Null, rounding and ranges, and all-or-nothing on a bad row.
class SettingsTest : public QObject
{
    Q_OBJECT

    static std::unique_ptr<Database> withDefaultRow(const QString &engine)
    {
        // The schema comes first, since the row needs its table. The file name passed to insert is
        // the one later expected in D_DATA_FL.
        auto db = test_databases::freshWithSchema(engine);
        default_rows::insert(*db, QStringLiteral("LABSTOR.db"));
        return db;
    }

    static void setColumn(Database &db, const QString &column, const QVariant &value)
    {
        // A column name cannot be a bound parameter, so it goes into the statement text, while the
        // value is bound and may hold quotes. Without a WHERE clause this changes every row in the
        // table.
        db.exec(QStringLiteral("UPDATE RPTSS SET %1 = ?").arg(column), {value});
    }

private slots:
    void columnsCoverTheWholeRow()
    {
        int copied = 0, rowOnly = 0;
        for (const auto &c : settings::columns()) {
            // An entry whose member is std::monostate names no Settings field, so it counts as
            // rowOnly; start-up entries are skipped.
            if (c.copiedBy == settings::CopiedBy::MainScreen)
                std::holds_alternative<std::monostate>(c.member) ? ++rowOnly : ++copied;
        }
        // With the 3 below, the main screen has 134 columns. Adding or removing one means changing
        // these counts.
        QCOMPARE(copied, 131);
        QCOMPARE(rowOnly, 3);
        QCOMPARE(QString::fromLatin1(settings::columns().front().name), QStringLiteral("DTPM"));
    }

    void convert_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<settings::Kind>("kind");
        QTest::addColumn<QVariant>("expected"); // invalid: refused
        using K = settings::Kind;
        // Two halves are needed to pin the rule: rounding half up would turn 2.5 into 3, and
        // cutting off the fraction would turn 3.5 into 3.
        QTest::newRow("half to even down") << QVariant(2.5) << K::Int16 << QVariant(qint64(2));
        QTest::newRow("half to even up") << QVariant(3.5) << K::Int16 << QVariant(qint64(4));
        QTest::newRow("number text") << QVariant("12") << K::Int16 << QVariant(qint64(12));
        QTest::newRow("text that is no number") << QVariant("abc") << K::Int16 << QVariant();
        QTest::newRow("Integer top") << QVariant(32767) << K::Int16 << QVariant(qint64(32767));
        QTest::newRow("Integer overflow") << QVariant(32768) << K::Int16 << QVariant();
        QTest::newRow("Integer underflow") << QVariant(-32769) << K::Int16 << QVariant();
        QTest::newRow("Long takes 32768") << QVariant(32768) << K::Int32 << QVariant(qint64(32768));
        // The shift is done in qint64 and gives 2147483648, one more than a 32-bit signed integer
        // holds.
        QTest::newRow("Long overflow") << QVariant(qint64(1) << 31) << K::Int32 << QVariant();
        QTest::newRow("Single") << QVariant(14.8) << K::Single << QVariant(14.8f);
        // Blanks around a number are ignored here, but text keeps them, as the last row shows.
        QTest::newRow("Single from text") << QVariant(" 2.5 ") << K::Single << QVariant(2.5f);
        QTest::newRow("number to text") << QVariant(12.5) << K::Text << QVariant("12.5");
        QTest::newRow("whole number to text") << QVariant(qint64(7)) << K::Text << QVariant("7");
        QTest::newRow("text as it is") << QVariant(" A ") << K::Text << QVariant(" A ");
    }
    void convert()
    {
        QFETCH(QVariant, stored);
        QFETCH(settings::Kind, kind);
        QFETCH(QVariant, expected);
        const auto converted = settings::convert(stored, kind);
        QCOMPARE(converted.has_value(), expected.isValid());
        // Comparing as text leaves the variant's own type out of the check: a 2 held as int or as
        // qint64 passes alike.
        if (converted)
            QCOMPARE(converted->toString(), expected.toString());
    }

    void loadsEveryCopyFromTheFirstRow_data() { PATHLAB_ENGINE_ROWS() }
    void loadsEveryCopyFromTheFirstRow()
    {
        QFETCH(QString, engine);
        auto db = withDefaultRow(engine);
        // These updates must run before the second row goes in, or they would change that row too
        // and it could no longer be told from the first.
        setColumn(*db, "D_COMP_NAME", "SHREE LAB's");
        // 40000 is above the 16-bit limit of 32767, so this field has to be wider than DTPM.
        setColumn(*db, "D_LEFT_CHW", 40000);
        setColumn(*db, "D_HB_CNVF", 14.6);
        setColumn(*db, "DTPM", -5);
        // A second row is ignored.
        db->exec("INSERT INTO RPTSS (DTPM, D_COMP_NAME) VALUES (99, 'SECOND')");

        Settings s;
        QVERIFY(!settings::load(*db, s, settings::CopiedBy::MainScreen));
        QCOMPARE(s.D_COMP_NAME, QStringLiteral("SHREE LAB's"));
        QCOMPARE(s.D_LEFT_CHW, 40000);
        QCOMPARE(s.D_HB_CNVF, 14.6f);
        QCOMPARE(s.DTPM, qint16(-5));
        // This and the next two values were not set above; they come from the default row.
        QCOMPARE(s.D_FT_SZ, qint16(10));
        QCOMPARE(s.D_DATA_FL, QStringLiteral("LABSTOR.db"));
        QCOMPARE(s.D_PRINT_MOD, QStringLiteral("D"));
        // Start-up copies are not the main screen's.
        QCOMPARE(s.DTCU, qint16(0));
    }

    void nullRules_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        for (const QString &e : test_databases::engines()) {
            QTest::addRow("%s D_DIS_PER", qPrintable(e)) << e << "D_DIS_PER" << "0";
            QTest::addRow("%s D_FRM_CL_SHOW", qPrintable(e)) << e << "D_FRM_CL_SHOW" << "0";
            QTest::addRow("%s D_FT_ST1", qPrintable(e)) << e << "D_FT_ST1" << " ";
            QTest::addRow("%s D_FT_ST2", qPrintable(e)) << e << "D_FT_ST2" << " ";
            QTest::addRow("%s D_FT_ST3", qPrintable(e)) << e << "D_FT_ST3" << " ";
        }
    }
    void nullRules()
    {
        QFETCH(QString, engine);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        auto db = withDefaultRow(engine);
        setColumn(*db, "D_DIS_PER", 5);
        db->exec(QStringLiteral("UPDATE RPTSS SET %1 = NULL").arg(column));
        Settings s;
        // For a Null D_DIS_PER the result must be 0, so neither the 5 stored earlier nor this 9
        // left in the object can pass for it.
        s.D_DIS_PER = 9;
        QVERIFY(!settings::load(*db, s, settings::CopiedBy::MainScreen));
        // A column added to nullRules_data needs an entry here as well, since the expected value
        // is looked up by column name.
        const QHash<QString, QString> got{{"D_DIS_PER", QString::number(s.D_DIS_PER)},
                                          {"D_FRM_CL_SHOW", s.D_FRM_CL_SHOW},
                                          {"D_FT_ST1", s.D_FT_ST1},
                                          {"D_FT_ST2", s.D_FT_ST2},
                                          {"D_FT_ST3", s.D_FT_ST3}};
        QCOMPARE(got.value(column), expected);
    }

    void aBadRowChangesNoCopy_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        for (const QString &e : test_databases::engines()) {
            QTest::addRow("%s DTPM out of range", qPrintable(e)) << e << "DTPM" << QVariant(32768);
            // An invalid QVariant makes the test store NULL. Unlike the columns in nullRules, this
            // one has no substitute value, so the load must fail.
            QTest::addRow("%s Null D_FT_SZ", qPrintable(e)) << e << "D_FT_SZ" << QVariant();
            QTest::addRow("%s Null last column", qPrintable(e)) << e << "D_CROM_FL" << QVariant();
        }
    }
    void aBadRowChangesNoCopy()
    {
        QFETCH(QString, engine);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        auto db = withDefaultRow(engine);
        Settings s;
        QVERIFY(!settings::load(*db, s, settings::CopiedBy::MainScreen));
        // Taken after a good load, so the later comparison is with real values and not with a
        // fresh object's.
        const Settings before = s;

        // Both new values are valid in themselves. A load that assigned fields before meeting the
        // bad column would leave 77 or CHANGED behind.
        setColumn(*db, "DBDL", 77);
        setColumn(*db, "D_COMP_NAME", "CHANGED");
        if (value.isValid())
            setColumn(*db, column, value);
        else
            db->exec(QStringLiteral("UPDATE RPTSS SET %1 = NULL").arg(column));

        const auto failure = settings::load(*db, s, settings::CopiedBy::MainScreen);
        // Must stay ahead of the next check, which dereferences the message; QVERIFY leaves the
        // test when it fails.
        QVERIFY(failure);
        QVERIFY2(failure->contains(column), qPrintable(*failure));
        QCOMPARE(s.DBDL, before.DBDL);
        QCOMPARE(s.D_COMP_NAME, before.D_COMP_NAME);
    }

    void anEmptyTableIsNoFailure_data() { PATHLAB_ENGINE_ROWS() }
    void anEmptyTableIsNoFailure()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Settings s;
        // A value set beforehand shows that loading from an empty table leaves fields alone
        // instead of resetting them.
        s.D_RPT_BTN = 3;
        QVERIFY(!settings::load(*db, s, settings::CopiedBy::MainScreen));
        QVERIFY(!settings::loadStartUp(*db, s));
        QCOMPARE(s.D_RPT_BTN, qint16(3));
        QCOMPARE(s.D_MK_MD, QString());
    }

    void startUpCopiesItsThree_data() { PATHLAB_ENGINE_ROWS() }
    void startUpCopiesItsThree()
    {
        QFETCH(QString, engine);
        auto db = withDefaultRow(engine);
        setColumn(*db, "DTCU", 3);
        setColumn(*db, "D_MK_MD", "RESELLER");
        // The Null rule for this column holds in the start-up load too, giving "0".
        db->exec("UPDATE RPTSS SET D_FRM_CL_SHOW = NULL");
        Settings s;
        QVERIFY(!settings::loadStartUp(*db, s));
        QCOMPARE(s.DTCU, qint16(3));
        QCOMPARE(s.D_MK_MD, QStringLiteral("RESELLER"));
        QCOMPARE(s.D_FRM_CL_SHOW, QStringLiteral("0"));
        QCOMPARE(s.D_FT_SZ, qint16(0)); // left to the main screen's load
    }

    void aMissingTableIsReported()
    {
        // Opened without creating the schema, so RPTSS does not exist. Unlike an empty table this
        // is a failure, and it comes back as a message rather than an exception.
        Database db(test_databases::freshLocation("sqlite"), "test", true);
        Settings s;
        const auto failure = settings::load(db, s, settings::CopiedBy::MainScreen);
        QVERIFY(failure);
        QVERIFY(failure->contains("RPTSS", Qt::CaseInsensitive));
    }
};

PATHLAB_TEST(SettingsTest)
#include "settings_test.moc"

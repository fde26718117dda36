/*
 * Checks how a header and the lines of the result grid become rows of the work table TEMP_DT. Most
 * tests stay in memory: build makes the rows and the test reads single fields by index. The last
 * two go on to a database, where write stores what build made and applyGroups then fills in print
 * names and orders, so the calls must keep that order. The helpers give the tests a common header
 * and common line defaults, and a test changes only the fields its rule depends on.
 */
#include "reports/saved/report_work_save.h"
#include "reports/saved/report_work_tables.h"
#include "data/rows.h"
#include "reports/saved_report_watch.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

using report_work_save::GridLine;

namespace {

// These are positions in a built row, not cells of a grid line, and the two differ: the value is
// cell 3 in the grid but index 2 in the row. The group code of cell 9 arrives twice, at 14 and 35.
constexpr int Description = 1, Value = 2, NormalValue = 4, Unit = 5, Serial = 3, Method = 11, Reference = 13,
              GroupCode = 14, Mark = 15, Kind = 16, GroupOrder = 35; // row indexes

// The blanks around the name and before the laboratory's name are input for build to trim, and the
// apostrophe shows whether a name reaches the database unchanged.
report_work_save::Header header()
{
    report_work_save::Header h;
    h.specimen = "SERUM";
    h.title = "Mrs.";
    h.name = " ASHA D'SOUZA ";
    h.age = "45";
    h.ageUnit = "Yrs./F";
    h.reference = "25";
    h.collectionDate = "05/03/2026";
    h.reportingDate = "06/03/2026";
    h.letterHead = {"  CITY LAB", "MAIN ROAD", "", "", "", ""};
    return h;
}

// A grid line: description, method, value, normal value, list key, unit,
// kind, test code, group code, line code, test type, line count, mark.
GridLine line(const QString &description, const QString &value, const QString &kind, const QString &unit = {},
              const QString &mark = {}, const QString &group = QStringLiteral("5"))
{
    GridLine l;
    l[1] = description;
    l[2] = "AUTO";
    l[3] = value;
    l[4] = "13-17";
    l[6] = unit;
    l[7] = kind;
    l[8] = " 101 ";
    l[9] = group;
    l[10] = "1";
    l[13] = mark;
    return l;
}

QStringList column(const report_work_save::Built &built, int index)
{
    // One text per row in row order, so comparing a column also checks how many rows were built.
    QStringList out;
    for (const QVariantList &row : built.rows)
        out << row.at(index).toString();
    return out;
}

} // namespace

// SAVE: the result grid as rows of the report work table.
class ReportWorkSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void valueRule_data()
    {
        QTest::addColumn<int>("withUnit");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("value with its unit") << 1 << "12" << "12 mg/dl";
        // NIL is matched with its letter case, so nil further down counts as an ordinary value and
        // gets the unit.
        QTest::newRow("NIL stands alone") << 1 << "NIL" << "NIL";
        QTest::newRow("Not Present stands alone") << 1 << "Not Present" << "Not Present";
        QTest::newRow("nil in lower case takes the unit") << 1 << "nil" << "nil mg/dl";
        QTest::newRow("a dollar prints the unit") << 1 << "$" << " mg/dl";
        QTest::newRow("blanks only, with unit") << 1 << "   " << " mg/dl";
        QTest::newRow("unit off, trailing blanks go") << 0 << "12  " << "12";
        QTest::newRow("unit off, an apostrophe kept") << 0 << "5'" << "5'";
    }
    void valueRule()
    {
        QFETCH(int, withUnit);
        QFETCH(QString, value);
        QFETCH(QString, written);
        report_work_save::Header h = header();
        h.valueWithUnit = withUnit;
        const auto built = report_work_save::build(h, {line("GLUCOSE", value, " ", "mg/dl"), endLine()});
        QCOMPARE(column(built, Value), QStringList{written});
    }

    void descriptionsBeginningWithANumberAreIndented_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("written");
        // 10 is nothing but a number and stays as it is. 0.5 ML has text after its number like 1ST
        // HOUR, so it is the number below one that keeps it from being indented.
        QTest::newRow("1ST HOUR") << "1ST HOUR" << "    1ST HOUR";
        QTest::newRow("a plain number") << "10" << "10";
        QTest::newRow("below one") << "0.5 ML" << "0.5 ML";
        QTest::newRow("a word") << "HAEMOGLOBIN" << "HAEMOGLOBIN";
    }
    void descriptionsBeginningWithANumberAreIndented()
    {
        QFETCH(QString, description);
        QFETCH(QString, written);
        report_work_save::Header h = header();
        h.indent = 4;
        const auto built = report_work_save::build(h, {line(description, "7", "N"), endLine()});
        QCOMPARE(column(built, Description), QStringList{written});
    }

    // The card rule extends the rows' reference, never the box: a second save
    // of the same screen gives the same reference.
    void cardRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("reference");
        // The card is trimmed before it is joined with a slash, so a card of blanks counts as no
        // card and leaves 25 without a trailing slash.
        QTest::newRow("on, with a card") << 1 << " U7 " << "25/U7";
        QTest::newRow("on, blank card") << 1 << "  " << "25";
        QTest::newRow("off") << 0 << "U7" << "25";
    }
    void cardRule()
    {
        QFETCH(int, rule);
        QFETCH(QString, card);
        QFETCH(QString, reference);
        report_work_save::Header h = header();
        h.cardRule = rule;
        h.card = card;
        const QList<GridLine> lines{line("HB", "14", "N"), line("RBC", "4", "N"), endLine()};
        // The same header goes in twice. If the card were written back into it, the second round
        // would give 25/U7/U7.
        for (int save = 1; save <= 2; ++save) {
            const auto built = report_work_save::build(h, lines);
            QCOMPARE(built.reference, reference);
            QCOMPARE(column(built, Reference), QStringList({reference, reference}));
        }
    }

    // A sub-heading waits for the first result line with a value under it.
    void subHeadings_data()
    {
        QTest::addColumn<QList<GridLine>>("lines");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("Y then N with value") << QList<GridLine>{line("DIFFERENTIAL", "", "Y"), line("POLY", "60", "N"),
                                                                 line("LYMPH", "30", "N"), endLine()}
                                             << QStringList{"DIFFERENTIAL", "POLY", "LYMPH"};
        // A value alone does not release a waiting sub-heading: POLY has one, but its kind is
        // blank, so DIFFERENTIAL is not written.
        QTest::newRow("Y then only blank kinds") << QList<GridLine>{line("DIFFERENTIAL", "", "Y"), line("POLY", "60", " "),
                                                                     endLine()}
                                                 << QStringList{"POLY"};
        // POLY without a value is not written itself and does not use up the sub-heading, which
        // comes out right before LYMPH.
        QTest::newRow("N without value leaves it pending")
            << QList<GridLine>{line("DIFF", "", "Y"), line("POLY", "", "N"), line("LYMPH", "30", "N"), endLine()}
            << QStringList{"DIFF", "LYMPH"};
        QTest::newRow("a heading drops it")
            << QList<GridLine>{line("DIFF", "", "Y"), line("CBC", "", "SP"), line("LYMPH", "30", "N"), endLine()}
            << QStringList{"CBC", "LYMPH"};
        QTest::newRow("a kind with a number is skipped")
            << QList<GridLine>{line("A", "1", "3"), line("B", "2", "X"), endLine()} << QStringList{"B"};
        QTest::newRow("lines after the end line are not read")
            << QList<GridLine>{line("A", "1", "N"), endLine("end"), line("B", "2", "N")} << QStringList{"A"};
    }
    void subHeadings()
    {
        QFETCH(QList<GridLine>, lines);
        QFETCH(QStringList, descriptions);
        const auto built = report_work_save::build(header(), lines);
        QCOMPARE(column(built, Description), descriptions);
        QStringList serials;
        // Serials count written rows, not grid lines: DIFF, POLY without a value and LYMPH give
        // DIFF 1 and LYMPH 2, with no gap for POLY.
        for (int n = 1; n <= descriptions.size(); ++n)
            serials << QString::number(n);
        QCOMPARE(column(built, Serial), serials);
        QCOMPARE(column(built, 8), serials); // SL repeats the serial
    }

    // The sub-heading row carries the result line's method, codes and mark
    // but its own kind and no value, normal value or unit.
    void subHeadingRowValues()
    {
        report_work_save::Header h = header();
        h.valueWithUnit = 1;
        // DIFF has the default group 5 and POLY group 7, so 7 in the sub-heading's row proves that
        // its group comes from the result line that released it.
        const auto built =
            report_work_save::build(h, {line("DIFF", "", "Y"), line("POLY", "60", "N", "%", "1", "7"), endLine()});
        QCOMPARE(built.rows.size(), 2);
        const QVariantList &sub = built.rows.at(0);
        // With the unit switched on, a unit wrongly taken from POLY would show here as a percent
        // sign; the field holds one blank, not an empty text.
        QCOMPARE(sub.at(Value).toString(), QStringLiteral(" "));
        QCOMPARE(sub.at(NormalValue).toString(), QStringLiteral(" "));
        QCOMPARE(sub.at(Unit).toString(), QStringLiteral(" "));
        QCOMPARE(sub.at(Kind).toString(), QStringLiteral("Y"));
        QCOMPARE(sub.at(Method).toString(), QStringLiteral("AUTO"));
        QCOMPARE(sub.at(12).toString(), QStringLiteral("101"));
        QCOMPARE(sub.at(GroupCode).toLongLong(), 7);
        // The order starts as the group code and keeps that value until applyGroups finds an order
        // for the group in TMGP.
        QCOMPARE(sub.at(GroupOrder).toLongLong(), 7);
        QCOMPARE(built.rows.at(1).at(Value).toString(), QStringLiteral("60 %"));
        QCOMPARE(built.rows.at(1).at(NormalValue).toString(), QStringLiteral("13-17"));
        QCOMPARE(built.patientName, QStringLiteral("Mrs. ASHA D'SOUZA"));
        QCOMPARE(built.patientAge, QStringLiteral("45 Yrs./F"));
        QCOMPARE(sub.at(28).toString(), QStringLiteral("CITY LAB")); // the laboratory's name left-trimmed
    }

    // At the end line headings and sub-headings print in bold; without it
    // the marks stay as the grid had them.
    void theEndLineMarksHeadings()
    {
        // The lines cover both letter cases and near misses: sp and y count as SP and Y, while #
        // and Y* do not and keep 0.
        const QList<GridLine> lines{line("CBC", "", "SP"), line("cbc", "", "sp"), line("DIFF", "", "y"),
                                    line("POLY", "60", "N"), line("EXTRA", "", "#"), line("STAR", "", "Y*"),
                                    line("MONO", "5", "N")};
        QCOMPARE(column(report_work_save::build(header(), lines + QList<GridLine>{endLine()}), Mark),
                 QStringList({"1", "1", "1", "0", "0", "0", "0"}));
        QCOMPARE(column(report_work_save::build(header(), lines), Mark),
                 QStringList({"0", "0", "0", "0", "0", "0", "0"}));
    }

    void groupCodes_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<qint64>("code");
        // An empty cell or a number below zero becomes 0, so neither stops the save nor puts a
        // negative code into the row.
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
        QTest::newRow("a number") << "12" << qint64(12);
    }
    void groupCodes()
    {
        QFETCH(QString, cell);
        QFETCH(qint64, code);
        const auto built = report_work_save::build(header(), {line("HB", "14", "N", {}, {}, cell), endLine()});
        QCOMPARE(built.rows.at(0).at(GroupCode).toLongLong(), code);
    }

    // The rows land in the desk's own work table, replacing the last save's;
    // another connection to the same database has a table of its own.
    void theWorkTableBelongsToTheConnection_data() { PATHLAB_ENGINE_ROWS() }
    void theWorkTableBelongsToTheConnection()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QList<GridLine> lines{line("HB", "14", "N"), line("RBC", "4.5", "N"), endLine()};
        report_work_save::write(*db, report_work_save::build(header(), lines));
        // Saving twice must leave 2 rows, not 4, since the second write replaces what the first
        // one stored.
        report_work_save::write(*db, report_work_save::build(header(), lines));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TEMP_DT").toInt(), 2);
        QCOMPARE(db->scalar("SELECT TEST_V FROM TEMP_DT WHERE S_CODE = 2").toString(), QStringLiteral("4.5"));
        QCOMPARE(db->scalar("SELECT D_P_NAME FROM TEMP_DT WHERE S_CODE = 1").toString(),
                 QStringLiteral("Mrs. ASHA D'SOUZA"));

        Database other(db->location(), "main");
        // The second connection needs its own TEMP_DT set up before it can be queried; the 0 below
        // shows that it does not see the 2 rows of the first.
        report_work_tables::ensure(other);
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM TEMP_DT").toInt(), 0);
        report_work_save::write(other, report_work_save::build(header(), {line("ESR", "10", "N"), endLine()}));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TEMP_DT").toInt(), 2);
    }

    // GP_TR: the print name and order of the row's group; rows of a group
    // TMGP lacks keep a blank name and their group code as order.
    void groupPrintNamesAndOrder_data() { PATHLAB_ENGINE_ROWS() }
    void groupPrintNamesAndOrder()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "TMGP", {"HAEMA", 5, 3, "HAEMATOLOGY"});
        // A group listed without an order is treated like one that is not listed: the name NOTHING
        // is not used, and the row keeps a blank name and order 6.
        rows::insert(*db, "TMGP", {"NO ORDER", 6, QVariant(), "NOTHING"});
        rows::insert(*db, "TMGP", {"BIO", 8, 1, "BIOCHEMISTRY'S"});
        const auto built = report_work_save::build(
            header(), {line("HB", "14", "N", {}, {}, "5"), line("X", "1", "N", {}, {}, "6"),
                       line("Y", "2", "N", {}, {}, "9"), line("Z", "3", "N", {}, {}, "8"), endLine()});
        report_work_save::write(*db, built);
        // Works on the rows already in TEMP_DT, so it must follow write; before that there is
        // nothing to give a name to.
        report_work_save::applyGroups(*db);
        QStringList got;
        for (const QSqlRecord &r : db->rows("SELECT TEST_GROUP, TEST_GROUP_SL FROM TEMP_DT ORDER BY S_CODE"))
            got << r.value(0).toString() + "|" + r.value(1).toString();
        // Code 5 takes order 3 and code 8 order 1 from TMGP; code 9 is not there and keeps 9. The
        // rows are read by S_CODE, so they stand in the order of the grid lines and not in print
        // order.
        QCOMPARE(got, QStringList({"HAEMATOLOGY|3", " |6", " |9", "BIOCHEMISTRY'S|1"}));
    }
};

PATHLAB_TEST(ReportWorkSaveTest)
#include "report_work_save_test.moc"

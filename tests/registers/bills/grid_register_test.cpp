/*
 * Seeds four sale lines into a fresh database, fills the grid register for a date range and an
 * optional doctor, and compares the result with exact strings. `rowsOf` flattens each row to its
 * number and cells, so one comparison covers positions, texts and totals together. The expected
 * figures depend on the amounts, cuts and remarks in `seedLines`, so a change there must be
 * carried into the tests.
 */
#include "registers/register_fixture.h"

#include "data/database.h"
#include "registers/bills/grid_register.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March5(2024, 3, 5);

QStringList rowsOf(const QList<grid_register::Row> &rows)
{
    QStringList all;
    for (const grid_register::Row &row : rows) {
        QStringList cells;
        // Cell 0 is left out, and empty cells keep their bars, so a blank row 1 reads
        // `1:||||||||`.
        for (int c = 1; c <= 9; ++c)
            cells << row.cells[size_t(c)];
        all << QString::number(row.number) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
    }
    return all;
}

void seedLines(Database &db)
{
    addLine(db, {.bill = 2, .reference = "5", .sl = 1, .item = "CBC", .amount = 12.5, .rate = 12.5, .cut = 10});
    addLine(db, {.bill = 2, .reference = "5", .sl = 2, .item = "ESR", .amount = 13.5, .rate = 13.5, .cut = 10});
    addLine(db, {.bill = 3, .reference = "6", .item = "LFT", .amount = 100, .remark = "CANCELLED", .cut = 10});
    // The small-letter remark does not cancel: this line keeps its 50 and adds a cut of 10, while
    // bill 3 shows 0.
    addLine(db, {.bill = 4, .reference = "7", .item = "KFT", .amount = 50, .doctor = "Dr. SEN", .remark = "cancelled",
                 .qty = 2, .rate = 25, .cut = 20});
}

} // namespace

// The grid register's rows, on both engines.
class GridRegisterTest : public QObject
{
    Q_OBJECT
private slots:
    void everyDoctor_data() { PATHLAB_ENGINE_ROWS() }
    void everyDoctor()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedLines(*db);
        // Rates are shown whole, halves going to the even rupee: 12.5 gives 12, 13.5 gives 14.
        // Numbers skipped here, such as 2 and 7, have no row in the list.
        const QStringList expected{
            "1:||||||||", "3:5|05/03/2024|RAVI KUMAR|1|CBC|1|12|12.5| ", "4:5|05/03/2024|RAVI KUMAR|2|ESR|1|14|13.5| ",
            "5:6|05/03/2024|RAVI KUMAR|1|LFT|1|100|0|CANCELLED", "6:7|05/03/2024|RAVI KUMAR|1|KFT|2|25|50|cancelled",
            // Each line's cut at its own percent: 1.25 + 1.35 + 10. The total is made whole after every
            // line (12.5 gives 12, 25.5 gives 26), less the cut.
            "8:||||||Sub Total|76|", "9:||||||Cut %|12.6|", "12:||||||TOTAL|63.4|", "13:END||||||||"};
        QCOMPARE(rowsOf(grid_register::fill(*db, March5, March5, QString())), expected);
        // A second fill starts afresh.
        QCOMPARE(rowsOf(grid_register::fill(*db, March5, March5, QString())), expected);
    }

    void oneDoctor()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        seedLines(*db);
        // The blanks around the name stay in the heading but do not stop the lines from matching.
        const QStringList rows = rowsOf(grid_register::fill(*db, March5, March5, QStringLiteral(" Dr. ROY ")));
        QCOMPARE(rows.first(), QStringLiteral("1:|| Dr. ROY ||||||"));
        // The cancelled 100 adds nothing, so 26 less 2.6 leaves 23.4.
        QCOMPARE(rows.mid(4), (QStringList{"7:||||||Sub Total|26|", "8:||||||Cut %  10|2.6|",
                                           "11:||||||TOTAL|23.4|", "12:END||||||||"}));
    }

    void nothingInTheRange_data() { PATHLAB_ENGINE_ROWS() }
    void nothingInTheRange()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedLines(*db);
        QCOMPARE(rowsOf(grid_register::fill(*db, QDate(2024, 3, 6), QDate(2024, 3, 6), QString())),
                 (QStringList{"3:||||||TOTAL|0|", "4:END||||||||"}));
        // Blanks only still name a doctor: no doctor's name is empty.
        QCOMPARE(grid_register::fill(*db, March5, March5, QStringLiteral("  ")).size(), 2);
    }
};

PATHLAB_TEST(GridRegisterTest)
#include "grid_register_test.moc"

/*
 * Deletes rows from a bill grid held in memory and compares what is left. Each test builds a grid
 * of fixed height with its first rows filled, calls bill_lines::deleteLine, which changes the list
 * in place, and looks at the rows around the deleted one. deleteLine counts rows from 1 while the
 * list counts from 0, so row 3 is lines[2].
 */
#include "billing/bill/bill_lines.h"
#include "support/test_registry.h"

#include <QTest>

using bill_lines::Line;

namespace {

// Every cell first gets a text of its own, such as T4-7, so that a column left behind or mixed up
// in a move shows. The four cells set afterwards hold the name and figures that the tests compare.
Line lineNamed(const QString &name, const QString &qty = QStringLiteral("1"))
{
    Line line;
    for (int c = 1; c <= bill_lines::Columns; ++c)
        line[size_t(c)] = QStringLiteral("%1-%2").arg(name).arg(c);
    line[bill_lines::TestName] = name;
    line[bill_lines::Qty] = qty;
    line[bill_lines::Rate] = QStringLiteral("150.00");
    line[bill_lines::Amount] = QStringLiteral("150");
    return line;
}

// The grid keeps its full height: rows past `filled` are default lines, which is also what an
// emptied row must equal.
QList<Line> grid(int filled)
{
    QList<Line> lines;
    for (int row = 1; row <= bill_lines::Lines; ++row)
        lines << (row <= filled ? lineNamed(QStringLiteral("T%1").arg(row)) : Line{});
    return lines;
}

} // namespace

// Deleting a bill line: the lines below close the gap.
class BillLinesTest : public QObject
{
    Q_OBJECT
private slots:
    void theLinesBelowMoveUpWithAllTheirColumns()
    {
        QList<Line> lines = grid(5);
        // Copied before the delete, because the rows themselves are overwritten by it.
        const Line fourth = lines[3];
        const Line fifth = lines[4];
        bill_lines::deleteLine(lines, 3);
        QCOMPARE(lines[2][bill_lines::TestName], QStringLiteral("T4"));
        for (int c : {bill_lines::TsCode, bill_lines::DoctorPercent, bill_lines::ShortName, bill_lines::TestPlace})
            QCOMPARE(lines[2][size_t(c)], fourth[size_t(c)]);
        QCOMPARE(lines[3][bill_lines::TestPlace], fifth[bill_lines::TestPlace]);
        QCOMPARE(lines[2][bill_lines::Rate], QStringLiteral("150")); // moved as a number
        QVERIFY(lines[4] == Line{});
        QCOMPARE(lines[0][bill_lines::TestName], QStringLiteral("T1"));
    }

    void theLastLineIsEmptied()
    {
        QList<Line> lines = grid(5);
        bill_lines::deleteLine(lines, 5);
        QVERIFY(lines[4] == Line{});
        QCOMPARE(lines[3][bill_lines::TestName], QStringLiteral("T4"));
    }

    void anEmptyRowBelowTheLinesChangesNothing()
    {
        QList<Line> lines = grid(5);
        const QList<Line> before = lines;
        // Row 8 lies below the five filled ones, so there is nothing to remove or to close up.
        bill_lines::deleteLine(lines, 8);
        QVERIFY(lines == before);
    }

    void aFullGridEmptiesItsLastRow()
    {
        QList<Line> lines = grid(bill_lines::Lines);
        bill_lines::deleteLine(lines, 100);
        // T101 takes the place of T100 and T104 ends at index 102, which leaves index 103, the
        // last row, to be emptied.
        QCOMPARE(lines[99][bill_lines::TestName], QStringLiteral("T101"));
        QCOMPARE(lines[102][bill_lines::TestName], QStringLiteral("T104"));
        QVERIFY(lines[103] == Line{});
    }

    void numbersMoveInTheirShortestForm_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("moved");
        QTest::newRow("trailing zero") << "2.50" << "2.5";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("leading number") << "3 tubes" << "3";
    }
    void numbersMoveInTheirShortestForm()
    {
        QFETCH(QString, quantity);
        QList<Line> lines = grid(1);
        // The quantity is put in row 2 and row 1 is deleted, since a number changes its form only
        // by being moved: "2.50" arrives in row 1 as "2.5".
        lines[1] = lineNamed(QStringLiteral("MOVED"), quantity);
        bill_lines::deleteLine(lines, 1);
        QTEST(lines[0][bill_lines::Qty], "moved");
    }

    void linesAfterAGapStay()
    {
        QList<Line> lines = grid(3);
        // Index 5 is row 6, with rows 4 and 5 empty above it. Deleting row 2 brings T3 up and
        // stops at the gap, so row 6 neither moves to row 5 nor is lost.
        lines[5] = lineNamed(QStringLiteral("AFTER GAP"));
        bill_lines::deleteLine(lines, 2);
        QCOMPARE(lines[1][bill_lines::TestName], QStringLiteral("T3"));
        QVERIFY(lines[2] == Line{});
        QCOMPARE(lines[5][bill_lines::TestName], QStringLiteral("AFTER GAP"));
    }
};

PATHLAB_TEST(BillLinesTest)
#include "bill_lines_test.moc"

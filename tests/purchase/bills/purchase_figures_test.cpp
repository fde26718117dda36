/*
 * Feeds typed texts and paise amounts to purchase_lines and purchase_totals and compares the
 * results with figures worked by hand. QTest runs a slot whose name ends in _data first, then the
 * slot of the same name once for each row added there, so the cases live in the tables and the
 * checks below them. Gross totals go in as paise, while the GST, the net and the amount less
 * discount come out as whole rupees. No state passes from one case to the next.
 */
#include "common/numbers.h"
#include "purchase/bills/purchase_lines.h"
#include "purchase/bills/purchase_totals.h"
#include "support/test_registry.h"

#include <QTest>

using namespace purchase_lines;

// The bill's figures worked out without a window: line amounts, the grid
// total, the discount, GST and net amount, and the held order lines' totals.
class PurchaseFiguresTest : public QObject
{
    Q_OBJECT

    static Line amountLine(const QString &amount, const QString &unit = {})
    {
        // With a quantity of 1 the same text serves as both rate and amount. The unit stays empty
        // unless a test needs one.
        return Line{QStringLiteral("ITEM"), QStringLiteral("1"), amount, amount, unit};
    }

private slots:
    // GST is worked on the gross total, before the discount; each part is a whole number.
    void billFigures_data()
    {
        QTest::addColumn<qint64>("grossPaise");
        QTest::addColumn<QString>("discountBox");
        QTest::addColumn<QString>("gstBox");
        QTest::addColumn<QStringList>("captions"); // total, discount, GST, net
        // The percent text handed back for the box: an empty or unusable entry comes back as 0, a
        // usable one as it was typed.
        QTest::addColumn<QString>("discountBoxAfter");
        QTest::addColumn<qint64>("lessDiscount");
        // 10 % of 1000 is 100 and 18 % of the full 1000 is 180, so the net is 900 + 180 = 1080.
        // GST on the discounted 900 would be 162. The qint64 casts match the column type, which
        // QTest checks when a value is streamed in.
        QTest::newRow("1000, 10, 18") << qint64(100000) << "10" << "18"
                                      << QStringList{"1,000.00", "100.00", "180.00", "1,080.00"} << "10" << qint64(900);
        QTest::newRow("250, 1, 2: 247.5 gives 248") << qint64(25000) << "1" << "2"
                                                   << QStringList{"250.00", "2.50", "5.00", "253.00"} << "1" << qint64(248);
        QTest::newRow("125, empty, 2: a GST of 2.5 gives 2")
            << qint64(12500) << "" << "2" << QStringList{"125.00", ".00", "2.00", "127.00"} << "0" << qint64(125);
        // The discount caption keeps its paise, but the sum goes on in whole rupees: 1234.5 -
        // 61.725 = 1172.775 gives 1173, the GST of 148.14 gives 148, and the net is 1321. The
        // captions therefore need not add up to the paisa.
        QTest::newRow("1234.5, 5, 12: a discount of 61.725 shows 61.72")
            << qint64(123450) << "5" << "12" << QStringList{"1,234.50", "61.72", "148.00", "1,321.00"} << "5"
            << qint64(1173);
        // A zero amount is written .00, with no digit before the point, while the percent typed
        // stays in its box.
        QTest::newRow("empty grid") << qint64(0) << "10" << "18" << QStringList{".00", ".00", ".00", ".00"} << "10"
                                    << qint64(0);
        QTest::newRow("100 %: the net is the GST") << qint64(50000) << "100" << "18"
                                                   << QStringList{"500.00", "500.00", "90.00", "90.00"} << "100"
                                                   << qint64(0);
        // The percent has no upper limit: 150 % of 100 takes off 150 and leaves -50, which is
        // shown with its sign.
        QTest::newRow("above 100 %: a negative net") << qint64(10000) << "150" << "0"
                                                     << QStringList{"100.00", "150.00", ".00", "-50.00"} << "150"
                                                     << qint64(-50);
        // A text that is no amount (the boxes refuse it when they are left)
        // counts as nothing, never by the number it begins with.
        QTest::newRow("12abc counts as nothing") << qint64(100000) << "12abc" << "12abc"
                                                 << QStringList{"1,000.00", ".00", ".00", "1,000.00"} << "0"
                                                 << qint64(1000);
        // The percent the discount is worked with is the one the box shows
        // and the printed bill carries.
        QTest::newRow("1,000 is read whole, 1,0 not at all") << qint64(10000) << "1,000" << "1,0"
                                                             << QStringList{"100.00", "1,000.00", ".00", "-900.00"}
                                                             << "1,000" << qint64(-900);
        QTest::newRow("abc and a negative give 0") << qint64(100000) << "abc" << "-5"
                                                   << QStringList{"1,000.00", ".00", ".00", "1,000.00"} << "0"
                                                   << qint64(1000);
    }
    void billFigures()
    {
        QFETCH(qint64, grossPaise);
        QFETCH(QString, discountBox);
        QFETCH(QString, gstBox);
        QFETCH(QStringList, captions);
        QFETCH(QString, discountBoxAfter);
        QFETCH(qint64, lessDiscount);
        const purchase_totals::Figures f = purchase_totals::figures({grossPaise, discountBox, gstBox});
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the QCOMPARE macro.
        QCOMPARE((QStringList{f.totalCaption, f.discountCaption, f.gstCaption, f.netCaption}), captions);
        QCOMPARE(f.discountBox, discountBoxAfter);
        QCOMPARE(f.lessDiscount, lessDiscount);
        // The net is the sum of two parts already rounded, not a rounding of the exact sum. For
        // 125 at 2 % it is 125 + 2 = 127, where rounding 127.5 once would give 128.
        QCOMPARE(f.net, f.lessDiscount + f.gst);
    }

    // Every line with an amount above 0 counts; a line without one is passed over, not an end.
    // The GST percent of a bill stored without one gives back its stored GST amount.
    void gstPercentOfABillStoredWithoutIt_data()
    {
        QTest::addColumn<qint64>("grossPaise");
        QTest::addColumn<qint64>("gst");
        QTest::addColumn<double>("percent");
        QTest::newRow("no GST") << qint64(90000) << qint64(0) << 0.0;
        QTest::newRow("whole percent") << qint64(90000) << qint64(162) << 18.0;
        // 60 on 333 is 18.018 %, yet 18 is expected: 18 % of 333 is 59.94, which rounds back to
        // the stored 60.
        QTest::newRow("rounded amount") << qint64(33300) << qint64(60) << 18.0;
        QTest::newRow("one decimal") << qint64(100000) << qint64(125) << 12.5;
        // A gross of 0 has no percent to work out by division, so the answer is 0.
        QTest::newRow("nothing bought") << qint64(0) << qint64(0) << 0.0;
    }
    void gstPercentOfABillStoredWithoutIt()
    {
        QFETCH(qint64, grossPaise);
        QFETCH(qint64, gst);
        QFETCH(double, percent);
        const double found = purchase_totals::storedGstPercent(grossPaise, gst);
        QCOMPARE(found, percent);
        // The percent found goes back in as text, the way a box would hold it, with no discount,
        // and must give the stored amount again.
        const purchase_totals::Figures f =
            purchase_totals::figures({grossPaise, QStringLiteral("0"), numbers::numberText(found)});
        QCOMPARE(f.gst, gst);
    }

    void gridTotal_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<qint64>("paise");
        // The row after the last counted line, rows being numbered from 1. With amounts on rows 1
        // and 3 it is 4; with nothing counted it is 1.
        QTest::addColumn<int>("endRow");
        QTest::newRow("100, 0, 50") << QStringList{"100", "0", "50"} << qint64(15000) << 4;
        // Only 12.35 and 37 count, making 49.35. The last of them is on row 5, so the end row is
        // 6.
        QTest::newRow("a gap, a negative and a word") << QStringList{"12.35", "", "-3", "abc", "37"} << qint64(4935) << 6;
        QTest::newRow("empty grid") << QStringList{} << qint64(0) << 1;
        QTest::newRow("12abc counts as nothing") << QStringList{"12abc"} << qint64(0) << 1;
    }
    void gridTotal()
    {
        QFETCH(QStringList, amounts);
        QFETCH(qint64, paise);
        QFETCH(int, endRow);
        QList<Line> lines;
        for (const QString &amount : amounts)
            lines << amountLine(amount);
        // Blank lines fill the list up to the grid's full height, so the end row has to come from
        // the amounts and not from the length of the list.
        while (lines.size() < Lines)
            lines << Line{};
        const GridTotal total = purchase_lines::gridTotal(lines);
        QCOMPARE(total.paise, paise);
        QCOMPARE(total.endRow, endRow);
    }

    // With every row counted, the row after the last would be Lines + 1, which the grid does not
    // have, so the end row stops at Lines.
    void theLastCountedLineOfAFullGridEndsOnTheLastRow()
    {
        QList<Line> lines;
        for (int row = 1; row <= Lines; ++row)
            lines << amountLine("1");
        QCOMPARE(purchase_lines::gridTotal(lines).endRow, Lines);
        QCOMPARE(purchase_lines::gridTotal(lines).paise, qint64(Lines * 100));
    }

    // The lines whose unit is a number: each addition rounded to a whole number, a half to the even one.
    void linesWithANumberForAUnit()
    {
        // 0 + 12.5 gives 12, the even neighbour. The next line makes 12 + 13.5 = 25.5, which gives
        // 26, and the KG line adds nothing because its unit is no number.
        QList<Line> lines{amountLine("12.5", "2")};
        QCOMPARE(purchase_lines::gridTotal(lines).vaton, 12);
        lines << amountLine("13.5", "1") << amountLine("100", "KG");
        QCOMPARE(purchase_lines::gridTotal(lines).vaton, 26);
    }

    void lineAmounts_data()
    {
        QTest::addColumn<float>("qty");
        QTest::addColumn<float>("rate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        // 37.05 becomes 37 as a typed amount and keeps its paise as a picked one, without stray
        // digits from the float product. The f suffixes are needed because the columns are float
        // and a double would not match.
        QTest::newRow("3 x 12.35") << 3.0f << 12.35f << "37" << "37.05";
        QTest::newRow("2.5 x 3") << 2.5f << 3.0f << "8" << "7.5";
        QTest::newRow("1 x 12.35") << 1.0f << 12.35f << "12" << "12.35";
        QTest::newRow("no quantity") << 0.0f << 12.35f << "0" << "0";
        // A typed amount can round down to 0, and gridTotal would then pass the line over.
        QTest::newRow("1 x 0.333") << 1.0f << 0.333f << "0" << "0.333";
    }
    void lineAmounts()
    {
        QFETCH(float, qty);
        QFETCH(float, rate);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QCOMPARE(purchase_lines::typedAmount(qty, rate), typed);
        QCOMPARE(purchase_lines::pickedAmount(qty, rate), picked);
    }

    // The hidden TOTAL button's figures: the last GST percent on the lines with a number for a unit.
    void orderFigures_data()
    {
        QTest::addColumn<double>("gstPercent");
        QTest::addColumn<int>("vaton");
        QTest::addColumn<QString>("discountBox");
        QTest::addColumn<QStringList>("boxes"); // total, GST percent, net
        QTest::newRow("18 on 1000") << 18.0 << 1000 << "10" << QStringList{".00", "18", "180.00"};
        // 5 % of 50 is 2.5 and gives 2; the next row's 3.5 gives 4. Halves go to the even number
        // here too.
        QTest::newRow("2.5 gives 2") << 5.0 << 50 << "" << QStringList{".00", "5", "2.00"};
        QTest::newRow("3.5 gives 4") << 5.0 << 70 << "" << QStringList{".00", "5", "4.00"};
        QTest::newRow("before any figures") << 0.0 << 1000 << "abc" << QStringList{".00", "0", ".00"};
    }
    void orderFigures()
    {
        QFETCH(double, gstPercent);
        QFETCH(int, vaton);
        QFETCH(QString, discountBox);
        QFETCH(QStringList, boxes);
        // The total is 0 in each row, so no discount arises whatever the box holds, and the net is
        // the GST alone.
        const purchase_totals::OrderFigures f = purchase_totals::orderFigures({0, discountBox, gstPercent, vaton});
        QCOMPARE((QStringList{f.totalBox, f.gstBox, f.netBox}), boxes);
        QCOMPARE(f.discountPaise, qint64(0));
    }

    // With a total above 0 the discount is taken from it and kept to the paisa, while GST is still
    // worked on the separate figure: 12 % of 100 is 12. The net is shown as a whole number.
    void orderFiguresOfHeldLines()
    {
        const purchase_totals::OrderFigures f = purchase_totals::orderFigures({123450, "10", 12.0, 100});
        QCOMPARE(f.totalBox, QStringLiteral("1,234.50"));
        QCOMPARE(f.discountPaise, qint64(12345));
        QCOMPARE(f.netBox, QStringLiteral("1,123.00")); // 1234.5 + 12 - 123.45 = 1123.05
    }
};

PATHLAB_TEST(PurchaseFiguresTest)
#include "purchase_figures_test.moc"

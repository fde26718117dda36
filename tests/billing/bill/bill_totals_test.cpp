/*
 * Works through tables of cases to check how bill lines add up to a gross total, and how that
 * total becomes the net, due and refund texts of a window. Qt Test calls each _data slot first,
 * then runs the slot of the same name once per row; columns and checks are tied together only by
 * the column names. linesOf builds the grid that bill_totals::gross reads, while the later slots
 * hand a gross total straight to figures or deleteOrCancelFigures. Those two work differently:
 * only the first adds the collection charge, and only the first refuses a discount above the bill.
 * The slots share no state, so their order does not matter.
 */
#include "billing/bill/bill_totals.h"
#include "common/numbers.h"
#include "support/test_registry.h"

#include <QTest>

using bill_lines::Line;

namespace {

// Lines of amount, short name and test place; a line without a name ends the bill.
QList<Line> linesOf(const QList<QStringList> &rows)
{
    QList<Line> lines;
    for (const QStringList &row : rows) {
        Line line;
        // The cells of a row come in the order name, amount, short name, place. QStringList::value
        // gives an empty text past the end, so {"NO"} becomes a line with a name and nothing else.
        line[bill_lines::TestName] = row.value(0);
        line[bill_lines::Amount] = row.value(1);
        line[bill_lines::ShortName] = row.value(2);
        line[bill_lines::TestPlace] = row.value(3);
        lines << line;
    }
    // Padding lines have no name, so they are what ends a bill shorter than the grid: two rows
    // give an end row of 3. Rows beyond bill_lines::Lines would not be cut off.
    while (lines.size() < bill_lines::Lines)
        lines << Line{};
    return lines;
}

} // namespace

// The gross total of the grid and the figures worked out from it.
class BillTotalsTest : public QObject
{
    Q_OBJECT
private slots:
    void gross_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        // A streamed value must have exactly the type of its column, which is why the rows write
        // qint64(300) and 200.0f; a bare 300 would be an int and Qt Test would stop on it.
        QTest::addColumn<qint64>("total");
        // The sum of the outside lines keeps its decimals, unlike the total, which is whole.
        QTest::addColumn<double>("outside");
        QTest::addColumn<QString>("shortNames");
        // Counted from 1: the first line without a name, or 0 when the grid has none.
        QTest::addColumn<int>("endRow");
        // The amount of the last line that counted, before any rounding.
        QTest::addColumn<float>("lastAmount");
        // 100 + 200 = 300. A comma follows each short name, the last one included, and the first
        // padding line is row 3.
        QTest::newRow("two lines, then the empty line")
            << QList<QStringList>{{"CBC", "100", "CBC"}, {"LFT", "200", "LFT"}} << qint64(300) << 0.0
            << "CBC,LFT," << 3 << 200.0f;
        // The ESR line adds neither money nor its short name, yet it takes up row 2, so the LFT
        // line in row 3 still counts and the end row is 4.
        QTest::newRow("a zero amount is passed over, not an end")
            << QList<QStringList>{{"CBC", "100", "CBC"}, {"ESR", "0", "ESR"}, {"LFT", "200", "LFT"}} << qint64(300)
            << 0.0 << "CBC,LFT," << 4 << 200.0f;
        // The -40 does not lower the total: 100 + 50 = 150. The NO line has a name but no amount,
        // so it fills row 3 without ending the bill.
        QTest::newRow("a negative amount and a NO mark are passed over")
            << QList<QStringList>{{"CBC", "100", "CBC"}, {"ESR", "-40", "ESR"}, {"NO"}, {"LFT", "50", "LFT"}}
            << qint64(150) << 0.0 << "CBC,LFT," << 5 << 50.0f;
        // The name keeps the line from ending the bill, so the end row is 2 and not 1; without an
        // amount its short name is left out too.
        QTest::newRow("first line without an amount")
            << QList<QStringList>{{"CBC", "", "CBC"}} << qint64(0) << 0.0 << "" << 2 << 0.0f;
        // Each 100.50 goes to the even 100, giving 200; rounding only the finished sum would give
        // 201. The last amount still reads 100.5.
        QTest::newRow("every line rounded half to even")
            << QList<QStringList>{{"A", "100.50", "A"}, {"B", "100.50", "B"}} << qint64(200) << 0.0 << "A,B," << 3
            << 100.5f;
        QTest::newRow("one line of a half rounds to the even neighbour")
            << QList<QStringList>{{"A", "100.5", "A"}} << qint64(100) << 0.0 << "A," << 2 << 100.5f;
        // A grid amount counts by the number it begins with, so 12abc is 12 and 900 + 12 = 912. A
        // counted line with an empty short name still adds its comma, hence two commas.
        QTest::newRow("leading numbers") << QList<QStringList>{{"A", "900.00"}, {"B", "12abc"}} << qint64(912) << 0.0
                                         << ",," << 3 << 12.0f;
        // Blanks around the place are ignored but its capitals matter, so B is not outside: 100 +
        // 25.25 = 125.25. The total rounds on the way, 100 + 50 + 25 = 175, where the exact sum
        // 175.75 would have become 176.
        QTest::newRow("outside with blanks counts, other capitals do not")
            << QList<QStringList>{{"A", "100", "A", " OUTSIDE "}, {"B", "50.5", "B", "Outside"},
                                  {"C", "25.25", "C", "OUTSIDE"}}
            << qint64(175) << 125.25 << "A,B,C," << 4 << 25.25f;
        // The nameless line in row 2 stops the sum in spite of its 500, and B after it is not
        // reached.
        QTest::newRow("the name ends the bill, not the amount")
            << QList<QStringList>{{"A", "10"}, {"", "500"}, {"B", "20"}} << qint64(10) << 0.0 << "," << 2 << 10.0f;
        // The sum and the end row stop at different places. END in row 2 stops the sum at 10, so
        // neither its own 500 nor B counts, but the end row is still the first line without a
        // name, row 4.
        QTest::newRow("END ends the bill as it ends the stored lines")
            << QList<QStringList>{{"A", "10", "A"}, {"END", "500", "E"}, {"B", "20", "B"}} << qint64(10) << 0.0 << "A,"
            << 4 << 10.0f;
        // The end mark is matched without regard to blanks or capitals, unlike the outside mark,
        // which needs its capitals.
        QTest::newRow("end in small letters, with blanks")
            << QList<QStringList>{{"A", "10", "A"}, {" end ", "", ""}, {"B", "20", "B"}} << qint64(10) << 0.0 << "A,"
            << 4 << 10.0f;
    }
    void gross()
    {
        QFETCH(QList<QStringList>, rows);
        const bill_totals::Gross gross = bill_totals::gross(linesOf(rows));
        QTEST(gross.total, "total");
        QTEST(gross.outsideAmount, "outside");
        QTEST(gross.shortNames, "shortNames");
        QTEST(gross.endRow, "endRow");
        QTEST(gross.lastAmount, "lastAmount");
    }

    void aFullGridIsSummedToTheEnd()
    {
        QList<Line> lines;
        for (int row = 1; row <= bill_lines::Lines; ++row) {
            Line line;
            line[bill_lines::TestName] = QStringLiteral("T%1").arg(row);
            line[bill_lines::Amount] = QStringLiteral("2");
            lines << line;
        }
        const bill_totals::Gross gross = bill_totals::gross(lines);
        // 104 lines of 2 make 208, so this figure holds only while bill_lines::Lines is 104 and
        // must change with it.
        QCOMPARE(gross.total, qint64(208));
        // No line lacks a name, so there is no end row to report and 0 stands for that.
        QCOMPARE(gross.endRow, 0);
    }

    void figures_data()
    {
        QTest::addColumn<qint64>("gross");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<qint64>("received"); // receipts collected on the bill since
        QTest::addColumn<float>("discountAmount");
        QTest::addColumn<qint64>("net");
        // The texts the boxes hold afterwards: an empty, negative or unreadable entry comes back
        // as 0, while a usable one keeps its typing, commas included.
        QTest::addColumn<QStringList>("boxes");  // discount, collection, paid
        // An empty text means the label shows nothing. The due is in plain digits while nothing
        // has been paid or received, and in money form once something has.
        QTest::addColumn<QStringList>("labels"); // discount, net, collection, due, refund
        QTest::addColumn<QString>("caption");
        // 1000 - 100 = 900. With nothing paid the due reads 900, not 900.00. The DISCOUNT caption
        // goes with a discount in money; the percent rows have none.
        QTest::newRow("amount discount") << qint64(1000) << false << "100" << "0" << "0" << qint64(0) << 100.0f << qint64(900)
                                         << QStringList{"100", "0", "0"}
                                         << QStringList{"100.00", "900.00", "", "900", ""} << "DISCOUNT";
        // 10 percent of 1005 is 100.5, which leaves 904.5, and the net goes to the even 904. The
        // discount itself is not rounded.
        QTest::newRow("percent discount rounds the net half to even")
            << qint64(1005) << true << "10" << "0" << "0" << qint64(0) << 100.5f << qint64(904) << QStringList{"10", "0", "0"}
            << QStringList{"100.50", "904.00", "", "904", ""} << "";
        QTest::newRow("empty discount") << qint64(950) << false << "" << "0" << "0" << qint64(0) << 0.0f << qint64(950)
                                        << QStringList{"0", "0", "0"} << QStringList{"", "950.00", "", "950", ""} << "";
        QTest::newRow("letters only") << qint64(950) << true << "abc" << "" << "" << qint64(0) << 0.0f << qint64(950)
                                      << QStringList{"0", "0", "0"} << QStringList{"", "950.00", "", "950", ""} << "";
        // The box refuses such a text when it is left; whatever reads it meanwhile counts it as
        // nothing, never as the number it begins with.
        QTest::newRow("a discount not wholly a number") << qint64(950) << false << "12abc" << "0" << "0" << qint64(0) << 0.0f
                                                        << qint64(950) << QStringList{"0", "0", "0"}
                                                        << QStringList{"", "950.00", "", "950", ""} << "";
        // The commas are read as grouping, so 1500 - 1000 = 500. The box keeps them, but the label
        // is written without.
        QTest::newRow("a grouped discount") << qint64(1500) << false << "1,000" << "0" << "0" << qint64(0) << 1000.0f
                                            << qint64(500) << QStringList{"1,000", "0", "0"}
                                            << QStringList{"1000.00", "500.00", "", "500", ""} << "DISCOUNT";
        // The charge is added after the discount is taken off: 1000 - 100 + 50 = 950.
        QTest::newRow("collection charge") << qint64(1000) << false << "100" << "50" << "0" << qint64(0) << 100.0f << qint64(950)
                                           << QStringList{"100", "50", "0"}
                                           << QStringList{"100.00", "950.00", "50.00", "950", ""} << "DISCOUNT";
        // The charge counts in whole rupees, as the net and the amount paid:
        // the box, the label, the net and what is stored show one figure.
        QTest::newRow("a charge with paise counts whole, a half to even")
            << qint64(901) << false << "0" << "12.5" << "0" << qint64(0) << 0.0f << qint64(913)
            << QStringList{"0", "12", "0"} << QStringList{"", "913.00", "12.00", "913", ""} << "";
        QTest::newRow("a charge of 0.6 is 1") << qint64(900) << false << "0" << "0.6" << "0" << qint64(0) << 0.0f
                                              << qint64(901) << QStringList{"0", "1", "0"}
                                              << QStringList{"", "901.00", "1.00", "901", ""} << "";
        // The charge is rounded before it is added: 0.5 goes to 0 and the net stays 901. Adding
        // first would give 901.5, which rounds to 902.
        QTest::newRow("a charge of 0.5 is none") << qint64(901) << false << "0" << "0.5" << "0" << qint64(0) << 0.0f
                                                 << qint64(901) << QStringList{"0", "0", "0"}
                                                 << QStringList{"", "901.00", "", "901", ""} << "";
        QTest::newRow("a whole charge keeps its text") << qint64(900) << false << "0" << "1,000.00" << "0" << qint64(0)
                                                       << 0.0f << qint64(1900) << QStringList{"0", "1,000.00", "0"}
                                                       << QStringList{"", "1900.00", "1000.00", "1900", ""} << "";
        QTest::newRow("paid less than the net") << qint64(950) << false << "0" << "0" << "500" << qint64(0) << 0.0f << qint64(950)
                                                << QStringList{"0", "0", "500"}
                                                << QStringList{"", "950.00", "", "450.00", ""} << "";
        QTest::newRow("paid more than the net") << qint64(950) << false << "0" << "0" << "1000" << qint64(0) << 0.0f
                                                << qint64(950) << QStringList{"0", "0", "1000"}
                                                << QStringList{"", "950.00", "", "", "50.00"} << "";
        // The charge of -3 counts as none and its box turns to 0. Paid and net are equal, so due
        // and refund are both empty.
        QTest::newRow("paid the net") << qint64(950) << false << "0" << "-3" << "950" << qint64(0) << 0.0f << qint64(950)
                                      << QStringList{"0", "0", "950"} << QStringList{"", "950.00", "", "", ""} << "";
        // A net of nothing with nothing paid still shows a due of 0; it is the exact payment in
        // the row above that empties the label.
        QTest::newRow("a net of nothing") << qint64(0) << false << "0" << "0" << "0" << qint64(0) << 0.0f << qint64(0)
                                          << QStringList{"0", "0", "0"} << QStringList{"", ".00", "", "0", ""} << "";
        QTest::newRow("a percent of 100 is the whole bill")
            << qint64(300) << true << "100" << "0" << "" << qint64(0) << 300.0f << qint64(0)
            << QStringList{"100", "0", "0"} << QStringList{"300.00", ".00", "", "0", ""} << "";
        // The discount is measured against the gross alone, so 300 off 300 is allowed and the
        // charge of 50 remains as the net.
        QTest::newRow("an amount of the whole bill, the charge left to pay")
            << qint64(300) << false << "300" << "50" << "" << qint64(0) << 300.0f << qint64(50)
            << QStringList{"300", "50", "0"} << QStringList{"300.00", "50.00", "50.00", "50", ""} << "DISCOUNT";
        // Paid and received are taken off together: 1400 - 1000 - 300 = 100.
        QTest::newRow("receipts since the bill settle part of the due")
            << qint64(1400) << false << "0" << "0" << "1000" << qint64(300) << 0.0f << qint64(1400)
            << QStringList{"0", "0", "1000"} << QStringList{"", "1400.00", "", "100.00", ""} << "";
        // Receipts alone are enough to turn the due to money form: 1400 - 300 gives 1100.00,
        // though the paid box shows 0.
        QTest::newRow("receipts alone, nothing paid at the desk")
            << qint64(1400) << false << "0" << "0" << "" << qint64(300) << 0.0f << qint64(1400)
            << QStringList{"0", "0", "0"} << QStringList{"", "1400.00", "", "1100.00", ""} << "";
        // 900 - 800 - 300 is -200, shown as a refund of 200.00 with the due left empty.
        QTest::newRow("a bill lowered below what was collected is refunded")
            << qint64(900) << false << "0" << "0" << "800" << qint64(300) << 0.0f << qint64(900)
            << QStringList{"0", "0", "800"} << QStringList{"", "900.00", "", "", "200.00"} << "";
    }
    void figures()
    {
        QFETCH(qint64, gross);
        QFETCH(bool, percent);
        QFETCH(QString, discount);
        QFETCH(QString, collection);
        QFETCH(QString, paid);
        QFETCH(qint64, received);
        QFETCH(QString, caption);
        // The values fill the entry by position. Discount, collection charge and paid are all
        // strings, so swapping two of them would still compile.
        const bill_totals::Figures f = bill_totals::figures({gross, percent, discount, collection, paid, received});
        QTEST(f.discountAmount, "discountAmount");
        QTEST(f.net, "net");
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QTEST((QStringList{f.discountBox, f.collectionBox, f.paidBox}), "boxes");
        QTEST((QStringList{f.discountLabel, f.netLabel, f.collectionLabel, f.dueLabel, f.refundLabel}), "labels");
        // An unset caption and an empty one compare alike here, so a row with an empty caption
        // does not tell them apart.
        QCOMPARE(f.discountCaption.value_or(QString()), caption);
    }

    // A discount more than the bill, in percent or in money, works nothing
    // out: no net, due or refund below nothing; the boxes stay as typed and
    // the labels keep what they showed.
    void aDiscountMoreThanTheBillWorksNothingOut_data()
    {
        QTest::addColumn<qint64>("gross");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("overBill");
        QTest::newRow("150 percent of 300") << qint64(300) << true << "150" << true;
        QTest::newRow("200 percent of 100") << qint64(100) << true << "200" << true;
        // A percent is held against 100 whatever the gross, and money against the gross; being
        // equal to the limit is still allowed in both.
        QTest::newRow("a paisa of a percent above 100") << qint64(300) << true << "100.01" << true;
        QTest::newRow("100 percent") << qint64(300) << true << "100" << false;
        QTest::newRow("500 off 300") << qint64(300) << false << "500" << true;
        QTest::newRow("a paisa above the bill") << qint64(300) << false << "300.01" << true;
        QTest::newRow("the whole bill off") << qint64(300) << false << "300" << false;
        QTest::newRow("grouped, above the bill") << qint64(1500) << false << "1,600" << true;
        QTest::newRow("grouped the Indian way, within") << qint64(150000) << false << "1,00,000" << false;
        QTest::newRow("anything off a bill of nothing") << qint64(0) << false << "1" << true;
        // 50 is within 100 percent even when the gross is 0, while 1 in money is already more than
        // a bill of 0.
        QTest::newRow("a percent of a bill of nothing") << qint64(0) << true << "50" << false;
        QTest::newRow("150 in money is no percent") << qint64(300) << false << "150" << false;
    }
    void aDiscountMoreThanTheBillWorksNothingOut()
    {
        QFETCH(qint64, gross);
        QFETCH(bool, percent);
        QFETCH(QString, discount);
        QFETCH(bool, overBill);
        // The check takes the discount as a number already read from its text, so 1,600 arrives as
        // 1600 and is above 1500.
        QCOMPARE(bill_totals::discountOverBill(gross, percent, numbers::amountOf(discount)), overBill);
        bill_totals::Entry entry;
        entry.gross = gross;
        entry.percentDiscount = percent;
        entry.discount = discount;
        // A charge is set so that a refused discount can be seen to leave it out as well: the net
        // must be 0, not 40.
        entry.collectionCharge = QStringLiteral("40");
        entry.paid = QStringLiteral("");
        const bill_totals::Figures f = bill_totals::figures(entry);
        QCOMPARE(f.discountOverBill, overBill);
        // An allowed discount needs only a net and a due that are not negative; its exact figures
        // are checked in figures(). The checks below apply to a refused discount alone.
        if (!overBill) {
            QVERIFY(f.net >= 0);
            QVERIFY(numbers::amountOf(f.dueLabel) >= 0);
            return;
        }
        QCOMPARE(f.net, qint64(0));
        QCOMPARE(f.discountAmount, 0.0f);
        // The paid box stays empty here, where an accepted entry would have turned it to 0.
        QCOMPARE((QStringList{f.discountBox, f.collectionBox, f.paidBox}), (QStringList{discount, "40", ""}));
        QCOMPARE((QStringList{f.discountLabel, f.netLabel, f.collectionLabel, f.dueLabel, f.refundLabel}),
                 QStringList(5, QString()));
        // This flag tells the caller to leave due and refund as they stand; the empty labels alone
        // would look like a figure of nothing.
        QVERIFY(f.dueAndRefundKept);
    }

    // Nothing paid (-5 counts as nothing): the due is the whole net, in plain
    // digits, or as money where the window shows it so.
    // The delete and cancel windows' figures: the discount an amount, no
    // collection charge, a refund for what is paid above the net.
    void deleteOrCancelFigures_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<QStringList>("boxes");  // discount, paid
        QTest::addColumn<QStringList>("labels"); // discount, net, due, refund; "kept" when left as they were
        // 1000 - 100 = 900, and 950 paid leaves 50 to give back. The entry's charge of 50 is not
        // added, or the net would be 950 and the refund empty.
        QTest::newRow("refund") << "100" << "950" << qint64(0) << QStringList{"100", "950"}
                                << QStringList{"100.00", "900.00", "", "50.00"};
        QTest::newRow("due") << "100" << "500" << qint64(0) << QStringList{"100", "500"}
                             << QStringList{"100.00", "900.00", "400.00", ""};
        // A discount of 0 is written as .00 here, while figures() leaves that label empty.
        QTest::newRow("paid in full") << "0" << "1000" << qint64(0) << QStringList{"0", "1000"}
                                      << QStringList{".00", "1000.00", "", ""};
        // A discount above the bill is worked out here, not refused: 1000 - 1200 gives a net of
        // -200.00, and the whole 200 becomes a refund.
        QTest::newRow("more off than billed, nothing paid") << "1200" << "0" << qint64(0) << QStringList{"1200", "0"}
                                                            << QStringList{"1200.00", "-200.00", "", "200.00"};
        // The discount counts as 0, so the due is 1000 - 400 = 600, but the discount and net
        // labels come back empty.
        QTest::newRow("a negative discount") << "-5" << "400" << qint64(0) << QStringList{"0", "400"}
                                             << QStringList{"", "", "600.00", ""};
        // The net keeps its decimals, 1000 - 100.5 = 899.50, and the due is in money form although
        // nothing was paid; figures() differs on both.
        QTest::newRow("a discount with decimals") << "100.5" << "0" << qint64(0) << QStringList{"100.5", "0"}
                                                  << QStringList{"100.50", "899.50", "899.50", ""};
        // A payment below 0 turns its box to 0 and leaves due and refund untouched, whereas a
        // payment of 0 works them out. Discount and net are filled in either way.
        QTest::newRow("a negative payment") << "100" << "-20" << qint64(0) << QStringList{"100", "0"}
                                            << QStringList{"100.00", "900.00", "kept", "kept"};
        // Receipts count beside the payment: 900 - 200 - 300 = 400.
        QTest::newRow("receipts since the bill") << "100" << "200" << qint64(300) << QStringList{"100", "200"}
                                                 << QStringList{"100.00", "900.00", "400.00", ""};
    }
    void deleteOrCancelFigures()
    {
        QFETCH(QString, discount);
        QFETCH(QString, paid);
        QFETCH(qint64, received);
        bill_totals::Entry entry;
        entry.gross = 1000;
        entry.discount = discount;
        entry.collectionCharge = QStringLiteral("50");
        entry.paid = paid;
        entry.received = received;
        const bill_totals::Figures f = bill_totals::deleteOrCancelFigures(entry);
        QTEST((QStringList{f.discountBox, f.paidBox}), "boxes");
        const QString kept = QStringLiteral("kept");
        // Labels marked as kept are replaced by a word of their own, so a row can tell "left as it
        // was" from "set to empty".
        QTEST((QStringList{f.discountLabel, f.netLabel, f.dueAndRefundKept ? kept : f.dueLabel,
                           f.dueAndRefundKept ? kept : f.refundLabel}),
              "labels");
        QVERIFY(f.collectionLabel.isEmpty());
    }

    void anUnpaidDue_data()
    {
        QTest::addColumn<bool>("asMoney");
        QTest::addColumn<QString>("due");
        QTest::newRow("plain digits") << false << "1000";
        QTest::newRow("as money") << true << "1000.00";
    }
    void anUnpaidDue()
    {
        QFETCH(bool, asMoney);
        bill_totals::Entry entry;
        entry.gross = 1000;
        entry.discount = QStringLiteral("0");
        entry.paid = QStringLiteral("-5");
        // The flag changes only how the due is written when nothing is paid, 1000 or 1000.00, not
        // its amount.
        entry.unpaidDueAsMoney = asMoney;
        const bill_totals::Figures figures = bill_totals::figures(entry);
        QCOMPARE(figures.paidBox, QStringLiteral("0"));
        QTEST(figures.dueLabel, "due");
        QCOMPARE(figures.refundLabel, QString());
    }

    void money()
    {
        QCOMPARE(bill_totals::money(1500), QStringLiteral("1500.00"));
        // Money has two decimals, no zero before the point and no grouping commas, so a half is
        // .50 and nothing is .00.
        QCOMPARE(bill_totals::money(0.5), QStringLiteral(".50"));
        QCOMPARE(bill_totals::money(0), QStringLiteral(".00"));
        QCOMPARE(bill_totals::money(-20), QStringLiteral("-20.00"));
        QCOMPARE(bill_totals::money(1234567), QStringLiteral("1234567.00"));
    }

    void totalBoxText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "1500" << "1500.00";
        QTest::newRow("a half") << "20.5" << "20.50";
        QTest::newRow("nothing") << "0" << ".00";
        // Formatting a text that is already formatted changes nothing, so it may be done again
        // without harm.
        QTest::newRow("already formatted") << "300.00" << "300.00";
        QTest::newRow("grouped digits, whole") << "1,500" << "1500.00";
        // The text must be a number as a whole; it is not cut to its leading 12 as a grid amount
        // would be.
        QTest::newRow("letters stay") << "12a" << "12a";
        QTest::newRow("empty stays") << "" << "";
    }
    void totalBoxText()
    {
        QFETCH(QString, typed);
        QTEST(bill_totals::totalBoxText(typed), "shown");
    }
};

PATHLAB_TEST(BillTotalsTest)
#include "bill_totals_test.moc"

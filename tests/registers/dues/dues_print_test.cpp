#include "registers/register_fixture.h"

#include "billing/dues/dues_receipt.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "output/base/twips.h"
#include "registers/dues/dues_list.h"
#include "registers/dues/dues_list_layout.h"
#include "registers/dues/dues_print.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPageSize>
#include <QRegularExpression>
#include <QTest>

namespace {

using Grid = QList<QStringList>;

// The print rows of a grid given as rows of texts (column 1 first); cells beyond them are empty.
ReportRows printed(const Grid &grid, int lastRow = 20)
{
    return dues_print::rows(
        [&grid](int row, int column) { return grid.value(row - 1).value(column - 1); }, lastRow,
        dues_list::Columns);
}

Settings letterHead()
{
    Settings s = laboratory();
    s.D_COMP_AD1 = QStringLiteral("DIAGNOSTIC CENTRE");
    s.D_COMP_AD2 = QStringLiteral("12 PARK STREET, KOLKATA");
    s.D_COMP_AD3 = QStringLiteral("PHONE 033 2222 3333");
    return s;
}

RenderedReport rendered(ReportRows rows, const QString &title = QStringLiteral("DUES LIST FROM 05/03/2024 TO 05/03/2024"),
                        const Paper &paper = localePaper())
{
    dues_list_layout::registerLayout(layoutRegistry());
    std::unique_ptr<ReportLayout> layout = layoutRegistry().create(dues_list_layout::Name);
    layout->bind(std::move(rows));
    dues_print::dress(*layout, letterHead(), title);
    return render(*layout, paper);
}

// The words of a text, blanks left out.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// The detail texts of a page, line by line, each line's texts left to right joined by "|".
QStringList detailLines(const RenderedPage &page)
{
    QMap<int, QMap<int, QString>> lines;
    for (const PlacedItem &item : page.items)
        if (item.section == SectionKind::Detail && item.kind == ControlKind::Field && !item.text.isEmpty())
            lines[item.rect.top()][item.rect.left()] = item.text;
    QStringList all;
    for (const auto &line : lines)
        all << QStringList(line.values()).join(QLatin1Char('|'));
    return all;
}

// A print row as rowsOf shows it: the cells given, the other fields empty.
QString line(QStringList cells)
{
    while (cells.size() < dues_list::Columns)
        cells << QString();
    return cells.join(QLatin1Char('|'));
}

const PlacedItem *only(const RenderedPage &page, const char *name)
{
    const auto found = page.named(QString::fromLatin1(name));
    return found.size() == 1 ? found.front() : nullptr;
}

bool fits(const PlacedItem &item)
{
    return QFontMetrics(twips::sizedInTwips(item.font)).horizontalAdvance(item.text) <= item.rect.width();
}

} // namespace

// The printed dues list: the grid copied into print rows and laid out in RPTSLR.
class DuesPrintTest : public QObject
{
    Q_OBJECT
private slots:
    void gridToPrintRows_data()
    {
        QTest::addColumn<Grid>("grid");
        QTest::addColumn<QStringList>("expected");
        const QStringList bill{"7", "05/03/2024", "ASHA", "500", "0", "500", "450", "50", "200", "250", ""};
        const QString billLine = line(bill);
        const QString empty = line({});
        QTest::newRow("END in column 1 ends the copy with an empty line")
            << Grid{bill, {}, {"", "", "", "", "", "TOTAL", "", "", "200"}, {"END"}, bill}
            << QStringList{billLine, empty, line({"", "", "", "", "", "TOTAL", "", "", "200"}), empty};
        QTest::newRow("END in column 5 keeps columns 1 to 4 of its row")
            << Grid{bill, {"1", "2", "3", "4", "END", "6"}, bill} << QStringList{billLine, line({"1", "2", "3", "4"})};
        QTest::newRow("END in column 11 keeps the ten columns before it")
            << Grid{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "END"}, bill}
            << QStringList{line({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})};
        QTest::newRow("end in other letters is a text like any other")
            << Grid{{"end", "End"}, {"END"}} << QStringList{line({"end", "End"}), empty};
        QTest::newRow("without END the copy stops at the last row with a text")
            << Grid{bill, {}, {"", "x"}} << QStringList{billLine, empty, line({"", "x"})};
        QTest::newRow("an empty grid prints nothing") << Grid{} << QStringList{};
    }
    void gridToPrintRows()
    {
        QFETCH(Grid, grid);
        QFETCH(QStringList, expected);
        const ReportRows rows = printed(grid);
        QCOMPARE(rows.columns(), dues_list_layout::Fields);
        QCOMPARE(rowsOf(rows), expected);
    }

    // A day's list as the grid shows it, laid out: the letter-head, the title, the dues headings
    // and each grid column under its heading.
    void theDaysListLaidOut_data() { PATHLAB_ENGINE_ROWS() }
    void theDaysListLaidOut()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QDate march5(2024, 3, 5);
        addLine(*db, {.bill = 1, .reference = "11", .amount = 12500.5, .discount = 500, .payment = 2000,
                      .patient = "RAVI KUMAR"});
        addLine(*db, {.bill = 2, .reference = "12", .amount = 300, .payment = 100, .patient = "ASHA DAS"});
        QVERIFY(dues_receipt::record(*db, 2, 250, march5));
        const Grid grid = dues_list::list(*db, march5, march5);
        const RenderedReport report = rendered(printed(grid, 5999));
        QCOMPARE(report.pages.size(), size_t(1));
        const RenderedPage &page = report.pages.front();
        QCOMPARE(page.texts().mid(0, 7), (QStringList{"CITY LAB", "DIAGNOSTIC CENTRE", "12 PARK STREET, KOLKATA",
                                                      "PHONE 033 2222 3333", "", "LABORATORY INVESTIGATION REPORT",
                                                      "DUES LIST FROM 05/03/2024 TO 05/03/2024"}));
        const char *headingNames[] = {"Label4", "Label5",  "Label12", "Label6",  "Label8", "Label9",
                                      "Label10", "Label11", "Label13", "Label14", "Label15"};
        const char *boxNames[] = {"SL", "Text2", "Text7", "Text1", "Text3", "Text4", "Text5", "Text6", "Text8", "Text9", "Text10"};
        const QStringList headings = dues_list::headings();
        QCOMPARE(headings.size(), dues_list::Columns);
        for (int c = 0; c < dues_list::Columns; ++c) {
            const PlacedItem *heading = only(page, headingNames[c]);
            QVERIFY(heading);
            QCOMPARE(heading->text, headings.at(c));
            QVERIFY2(fits(*heading), headingNames[c]);
            // Every box of the column stands under its heading, aligned as it is.
            for (const PlacedItem *box : page.named(QString::fromLatin1(boxNames[c]))) {
                QCOMPARE(box->alignment, heading->alignment);
                // A heading word wider than its box takes the room beside it:
                // the aligned edges stay together.
                if (heading->alignment == Alignment::Right)
                    QVERIFY(std::abs(box->rect.right() - heading->rect.right()) <= 100);
                else
                    QVERIFY(std::abs(box->rect.left() - heading->rect.left()) <= 100);
                QVERIFY(box->rect.left() < heading->rect.right() && heading->rect.left() < box->rect.right());
                QVERIFY2(fits(*box), qPrintable(box->text));
                QVERIFY(box->rect.right() <= report.printArea.right());
            }
        }
        // The amounts stand right-aligned; reference, date and name left.
        QCOMPARE(only(page, "Label6")->alignment, Alignment::Right);
        QCOMPARE(only(page, "Label12")->alignment, Alignment::Left);
        // Paid at billing, collected since and both together print beside the
        // bill's figures, and the total lines carry their sums.
        QCOMPARE(detailLines(page),
                 (QStringList{"11|05/03/2024|RAVI KUMAR|12500.5|500|12000|2000|10000|2000",
                              "12|05/03/2024|ASHA DAS|300|0|300|300|0|100", "TOTAL|2100", "DUES COLLECTION",
                              "12|05/03/2024|ASHA DAS|0|200", "TOTAL|10000|200|2300"}));
        // The grid's two empty rows before each total, and the END row, print as empty lines.
        QCOMPARE(page.named("Text7").size(), size_t(grid.size()));
        QCOMPARE(page.named("Line2").size(), size_t(1));
    }

    // On every paper, A5 too where the list is drawn smaller in type raised
    // to the smallest readable: a date on one line, every heading and every
    // patient's name broken between words only, and a name's lines below the
    // amounts clear of them.
    void namesDatesAndHeadingsKeepTheirWords_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
        QTest::newRow("A5") << int(QPageSize::A5);
    }
    void namesDatesAndHeadingsKeepTheirWords()
    {
        QFETCH(int, paper);
        const Grid grid{
            {"1234", "05/03/2024", "Mrs. ANANTHALAKSHMI PADMANABHAN", "1500", "0", "1500", "500", "1000"},
            {"1235", "06/03/2024", "PATIENT NUMBER 2 GHOSH", "12500", "100", "12400", "12400", "0"},
            {"12345", "07/03/2024", "Mr. CHATTOPADHYAYA SUBRAMANIAM", "999999.99", "999999.99", "999999.99",
             "999999.99", "999999.99", "999999.99", "999999.99", "999999.99"},
            {"END"}};
        const RenderedReport report =
            rendered(printed(grid), QStringLiteral("DUES LIST FROM 01/03/2024 TO 31/03/2024"),
                     Paper::whole(QPageSize(QPageSize::PageSizeId(paper))));
        QCOMPARE(report.pages.size(), size_t(1));
        const RenderedPage &page = report.pages.front();
        if (paper == QPageSize::A5)
            QVERIFY(report.scale < 0.75);
        for (const PlacedItem &item : page.items) {
            if (item.lines.isEmpty() || (item.section != SectionKind::Detail && item.section != SectionKind::PageHeader))
                continue;
            QVERIFY2(wordsOf(item.lines.join(QLatin1Char(' '))) == wordsOf(item.text), qPrintable(item.lines.join('|')));
            QVERIFY(item.font.pointSizeF() >= 7);
        }
        for (const PlacedItem *date : page.named(QStringLiteral("Text2")))
            QVERIFY2(date->lines.size() <= 1, qPrintable(date->lines.join('|')));
        // A name's lines beside the amounts end the gap between columns and
        // a blank before the first amount.
        for (const PlacedItem *name : page.named(QStringLiteral("Text7"))) {
            const PlacedItem *amount = nullptr;
            for (const PlacedItem *first : page.named(QStringLiteral("Text1")))
                if (first->rect.top() == name->rect.top())
                    amount = first;
            if (!amount || amount->lines.isEmpty())
                continue;
            const QFontMetricsF metrics(twips::sizedInTwips(amount->font));
            const double figureLeft = amount->rect.right() - metrics.horizontalAdvance(amount->lines.front());
            const QFontMetricsF nameMetrics(twips::sizedInTwips(name->font));
            for (qsizetype k = 0; k < name->lines.size() && k * name->lineSpacing < amount->lineSpacing - 1; ++k)
                QVERIFY2(name->rect.left() + nameMetrics.horizontalAdvance(name->lines.at(k)) + 60
                                 + nameMetrics.horizontalAdvance(' ')
                             <= figureLeft + 1,
                         qPrintable(name->lines.at(k)));
        }
    }

    // A long list: the letter-head, title and headings on every page, the lines in grid order.
    void everyPageCarriesTheHeadings()
    {
        Grid grid;
        for (int n = 1; n <= 150; ++n)
            grid << QStringList{QString::number(n), "05/03/2024", QStringLiteral("PATIENT %1").arg(n), "100", "0",
                                "100", "0", "100"};
        grid << QStringList{"END"};
        const RenderedReport report = rendered(printed(grid, 5999), QStringLiteral("DUES LIST FROM 01/03/2024 TO 31/03/2024"));
        QVERIFY(report.pages.size() >= 2);
        QStringList lines;
        for (const RenderedPage &page : report.pages) {
            QCOMPARE(only(page, "lblHD")->text, QStringLiteral("DUES LIST FROM 01/03/2024 TO 31/03/2024"));
            QCOMPARE(only(page, "lblhd1")->text, QStringLiteral("CITY LAB"));
            QCOMPARE(only(page, "Label11")->text, QStringLiteral("Dues"));
            lines << detailLines(page);
        }
        QCOMPARE(lines.size(), 150);
        QCOMPARE(lines.first(), QStringLiteral("1|05/03/2024|PATIENT 1|100|0|100|0|100"));
        QCOMPARE(lines.last(), QStringLiteral("150|05/03/2024|PATIENT 150|100|0|100|0|100"));
        QCOMPARE(report.pages.back().named("Line2").size(), size_t(1));
    }
};

PATHLAB_TEST(DuesPrintTest)
#include "dues_print_test.moc"

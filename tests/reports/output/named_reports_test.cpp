/*
 * Checks the named reports from the choice of a name to the finished page. reportName turns a
 * Choice into a name, registerLayouts fills a LayoutRegistry that creates the layout of that name,
 * and the layout is bound to rows before render makes pages of it. Most rows are written by hand;
 * the page-break test instead takes them through the saved work tables with printRows, because it
 * needs the end-of-report row. Controls are then found on a page by name, and their text, font,
 * colour and position are compared.
 */
#include "reports/output/named_reports.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "output/layouts/report_layout.h"
#include "reports/saved/report_print_table.h"
#include "reports/saved/report_work_save.h"
#include "reports/saved/report_work_tables.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QPageSize>
#include <QSqlRecord>
#include <QTest>

namespace {

// The two dates must differ, or a page showing one in the other's place would still pass.
const QString Collected = QStringLiteral("05/03/2026");
const QString Reported = QStringLiteral("06/03/2026");

// The print work table as OK fills it: `lines` result lines of one test
// saved, then copied with the end-of-report row.
ReportRows printRows(Database &db, int lines)
{
    report_work_save::Header h;
    h.name = QStringLiteral("ASHA");
    h.reference = QStringLiteral("7");
    h.collectionDate = Collected;
    h.reportingDate = Reported;
    QList<report_work_save::GridLine> grid;
    for (int n = 1; n <= lines; ++n) {
        report_work_save::GridLine line;
        line[1] = QStringLiteral("LINE %1").arg(n);
        line[3] = QStringLiteral("1");
        line[7] = QStringLiteral("N");
        // The 101 is also the code handed to fill below, and 2 and 101 both recur in its choice
        // text, so these values must be changed together.
        line[8] = QStringLiteral("101");
        line[9] = QStringLiteral("2");
        grid << line;
    }
    // The lines have to be saved before fill runs, since fill copies what is in the work table and
    // then adds the end row.
    report_work_save::write(db, report_work_save::build(h, grid));
    // The end row repeats the reference and both dates of the saved lines, so that it belongs to
    // the same report and a page on which it stands can show the same dates.
    report_print_table::EndRow end;
    end.reference = h.reference;
    end.collectionDate = Collected;
    end.reportingDate = Reported;
    report_print_table::fill(db, {{QStringLiteral("CBC : 2 101"), QStringLiteral("101")}}, h.reference,
                             QStringLiteral("CBC "), &end);
    // Read back through the print-order query, so the layout gets the rows in the order of a real
    // print and not in the order of insertion.
    return ReportRows::fromRecords(db.rows(report_work_tables::selectInPrintOrder(QStringLiteral("TEMP_DT_PRINT"))));
}

// Text of the one box with this name on the page. With no box or several it gives a count such as
// "(2 boxes)", which equals no date, so a doubled box fails the comparison and the failure message
// tells how many there were.
QString onlyText(const RenderedPage &page, const char *name)
{
    const auto found = page.named(QString::fromLatin1(name));
    return found.size() == 1 ? found.front()->text : QStringLiteral("(%1 boxes)").arg(found.size());
}

} // namespace

// The named reports: which one a choice prints, and their margins.
class NamedReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void theChoiceNamesTheReport_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("background");
        QTest::addColumn<bool>("black");
        QTest::addColumn<bool>("descriptive");
        QTest::addColumn<QString>("name");
        // The background is switched on here as well, yet the method report is expected: the
        // method column takes precedence over the frame.
        QTest::newRow("header, method") << 0 << 1 << 1 << true << false << "REPORT15_M";
        // No report has both the method column and the descriptive result, so this choice names
        // none. The empty string stands for that in the table.
        QTest::newRow("header, method, descriptive: none") << 0 << 1 << 0 << true << true << "";
        QTest::newRow("header, black") << 0 << 0 << 0 << true << false << "REPORT15";
        QTest::newRow("header, black, descriptive") << 0 << 0 << 0 << true << true << "REPORT15_DES";
        QTest::newRow("header, colour") << 0 << 0 << 0 << false << false << "REPORT15_C";
        QTest::newRow("header, colour, descriptive") << 0 << 0 << 0 << false << true << "REPORT15_C_DES";
        QTest::newRow("header, background") << 0 << 0 << 1 << true << false << "REPORT15_BG";
        QTest::newRow("header, background, descriptive") << 0 << 0 << 1 << true << true << "REPORT15_BG_DES";
        QTest::newRow("header, background, colour") << 0 << 0 << 1 << false << false << "REPORT15_BG_C";
        QTest::newRow("header, background, colour, descriptive") << 0 << 0 << 1 << false << true << "REPORT15_BG_C_DES";
        QTest::newRow("stationery, method") << 1 << 1 << 0 << true << false << "REPORT6_M";
        QTest::newRow("stationery, method, descriptive: none") << 1 << 1 << 0 << true << true << "";
        QTest::newRow("stationery, colour has no variant") << 1 << 0 << 0 << false << false << "REPORT6";
        QTest::newRow("stationery, descriptive") << 1 << 0 << 0 << true << true << "REPORT6_DES";
        // Report type 2 counts as stationery just as 1 does. Black is off here too, and the name
        // still gets no colour suffix.
        QTest::newRow("stationery, background") << 2 << 0 << 1 << false << false << "REPORT6_BG";
        QTest::newRow("stationery, background, descriptive") << 1 << 0 << 1 << true << true << "REPORT6_BG_DES";
    }
    void theChoiceNamesTheReport()
    {
        QFETCH(int, reportType);
        QFETCH(int, method);
        QFETCH(int, background);
        QFETCH(bool, black);
        QFETCH(bool, descriptive);
        QFETCH(QString, name);
        // The fourth value, 1, is the descriptive setting. It and the descriptive flag must both
        // be on for a descriptive report, which is why the setting is cleared for the second half
        // of the test.
        named_reports::Choice choice{reportType, method, background, 1, descriptive, black};
        // value_or makes a missing name comparable with the empty string of the data row.
        QCOMPARE(named_reports::reportName(choice).value_or(QString()), name);
        // Without the descriptive setting, DESCRIPTIVE pressed picks the plain report.
        choice.descriptiveSetting = 0;
        // This holds for the rows that named no report as well: method with DESCRIPTIVE pressed
        // falls back to the plain method report once the setting is off.
        QVERIFY(named_reports::reportName(choice).has_value());
        QVERIFY(!named_reports::reportName(choice)->endsWith("_DES"));
        LayoutRegistry registry;
        named_reports::registerLayouts(registry);
        // Each name that can be chosen must also be registered, otherwise the choice would lead to
        // no layout.
        if (!name.isEmpty()) {
            const auto layout = registry.create(name);
            QVERIFY(layout);
            QCOMPARE(layout->name(), name);
        }
    }

    // The variants differ as their names say: the letter-head, the method
    // column, the descriptive result column, the colour of a marked result
    // and the frame.
    void theVariantsDifferAsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("REPORT15") << "REPORT15" << QStringList{"HD1", "n_v"} << QStringList{"DMETHOD", "FRAME"} << false;
        QTest::newRow("REPORT6") << "REPORT6" << QStringList{"n_v", "D_P_NAME"} << QStringList{"HD1", "DMETHOD"} << false;
        QTest::newRow("REPORT15_M") << "REPORT15_M" << QStringList{"HD1", "n_v", "DMETHOD"} << QStringList{} << false;
        // In the descriptive report the result column takes the place of the normal range, so n_v
        // must be gone and not merely empty.
        QTest::newRow("REPORT6_DES") << "REPORT6_DES" << QStringList{"TEST_V"} << QStringList{"n_v", "HD1"} << false;
        QTest::newRow("REPORT15_BG_C") << "REPORT15_BG_C" << QStringList{"HD1", "FRAME"} << QStringList{"DMETHOD"} << true;
    }
    void theVariantsDifferAsNamed()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, coloured);
        LayoutRegistry registry;
        named_reports::registerLayouts(registry);
        auto layout = registry.create(name);
        QVERIFY(layout);
        // The values of each row below follow this column order. D_BL_YN comes last and is the
        // mark: 0 for 16, which lies in 13-17, and 1 for 7.5, which lies above 4-6.
        ReportRows rows(QStringList{"D_HD1", "D_P_NAME", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD", "D_BL_YN"});
        rows.append({"CITY LAB", "Mrs. ASHA", "HAEMOGLOBIN", "16 g/dl", "13-17", "AUTO", 0});
        rows.append({"CITY LAB", "Mrs. ASHA", "RBC", "7.5 mill/cumm", "4-6", "AUTO", 1});
        layout->bind(rows);
        const RenderedReport report = render(*layout);
        QCOMPARE(report.title, name);
        const RenderedPage &page = report.pages.front();
        for (const QString &control : present)
            QVERIFY2(!page.named(control).empty(), qPrintable(control));
        for (const QString &control : absent)
            QVERIFY2(page.named(control).empty(), qPrintable(control));
        QVERIFY(page.texts().contains("16 g/dl"));
        // Only the result marked out of range stands out: bold, and red in colour.
        const auto values = page.named("TEST_V");
        // The boxes come in row order, so index 0 is the unmarked haemoglobin and index 1 the
        // marked RBC.
        QCOMPARE(values[0]->colour, QColor(Qt::black));
        QVERIFY(!values[0]->font.bold());
        // Compares two truth values: a colour report must draw the marked result in something
        // other than black, and a black report must keep it black.
        QCOMPARE(values[1]->colour != QColor(Qt::black), coloured);
        QVERIFY(values[1]->font.bold());
    }

    // With the method column, on every paper, A5 too where the report is
    // drawn smaller in type raised to the smallest readable: a method word
    // of fourteen capitals stands whole, and each column's heading and text
    // stand apart from the next column's, left to right.
    void aMethodWordOfFourteenCapitalsStandsWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("paper");
        for (const char *name : {"REPORT15_M", "REPORT6_M"})
            for (const auto &[paper, id] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter},
                                            std::pair{"A5", QPageSize::A5}})
                QTest::addRow("%s, %s", name, paper) << QString::fromLatin1(name) << int(id);
    }
    void aMethodWordOfFourteenCapitalsStandsWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, paper);
        LayoutRegistry registry;
        named_reports::registerLayouts(registry);
        auto layout = registry.create(name);
        ReportRows rows(QStringList{"D_P_NAME", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD", "D_BL_YN"});
        // The range and method texts are long on purpose, so that both columns have to wrap and
        // crowd each other.
        rows.append({"Mrs. ASHA", "HAEMOGLOBIN A2", "3.5 %", "Men: up to 45 U/L Women: up to 34 U/L",
                     "CATION-EXCHANGE CHROMATOGRAPHY (HbA2)", 1});
        layout->bind(rows);
        // The paper travels through the data table as an int and is turned back into a page size
        // here.
        const RenderedPage page = render(*layout, Paper::whole(QPageSize(QPageSize::PageSizeId(paper)))).pages.front();
        // contains looks for a whole line equal to the word, so it fails if the word is broken and
        // also if a neighbouring word shares its line.
        QVERIFY2(page.named("DMETHOD").front()->lines.contains("CHROMATOGRAPHY"),
                 qPrintable(page.named("DMETHOD").front()->lines.join('|')));
        // Headings and texts are checked as separate sets, each listed from left to right. The
        // comparison is strict, so two boxes whose edges touch fail as well.
        for (const QStringList &columns : {QStringList{"LBL_DESCRIPTION", "LBL_TEST_V", "LBL_N_V", "LBL_DMETHOD"},
                                           QStringList{"DESCRIPTION", "TEST_V", "n_v", "DMETHOD"}})
            for (qsizetype c = 1; c < columns.size(); ++c)
                QVERIFY2(page.named(columns[c - 1]).front()->rect.right() < page.named(columns[c]).front()->rect.left(),
                         qPrintable(columns[c]));
    }

    // Reports of 1 to 70 lines: every page shows the collection and the
    // reporting date each in its own place. No page holds the signatures
    // alone, nor begins with the end-of-report row: the test's last lines
    // go over with them.
    void everyPageShowsBothDatesInTheirPlaces_data() { PATHLAB_ENGINE_ROWS() }
    void everyPageShowsBothDatesInTheirPlaces()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        LayoutRegistry registry;
        named_reports::registerLayouts(registry);
        // The flags gather over all lengths and are checked after the loop. severalPages guards
        // the other two, which would prove nothing if each report fitted on one page.
        bool pageBegunByEndRow = false;
        bool pageOfSignaturesOnly = false;
        bool severalPages = false;
        // Growing by one line at a time moves the end of the report down the page and over its
        // edge, so the lengths at which only the last rows or the signatures would spill over are
        // met too.
        for (int lines = 1; lines <= 70; ++lines) {
            auto layout = registry.create(QStringLiteral("REPORT15"));
            layout->bind(printRows(*db, lines));
            const RenderedReport report = render(*layout);
            severalPages = severalPages || report.pages.size() > 1;
            for (size_t p = 0; p < report.pages.size(); ++p) {
                const RenderedPage &page = report.pages[p];
                const QString where = QStringLiteral("%1 lines, page %2").arg(lines).arg(p + 1);
                QVERIFY2(onlyText(page, "D_COL_DT") == Collected, qPrintable(where + ": " + onlyText(page, "D_COL_DT")));
                QVERIFY2(onlyText(page, "D_RPT_DT") == Reported, qPrintable(where + ": " + onlyText(page, "D_RPT_DT")));
                // The end-of-report text is printed in the result column, so the first TEST_V box
                // tells what a page begins with. A page without such a box has no result line at
                // all and holds only the signatures.
                const auto values = page.named(QStringLiteral("TEST_V"));
                if (values.empty())
                    pageOfSignaturesOnly = true;
                else if (values.front()->text == QLatin1String("------End of Report------"))
                    pageBegunByEndRow = true;
            }
        }
        QVERIFY(severalPages);
        QVERIFY(!pageBegunByEndRow);
        QVERIFY(!pageOfSignaturesOnly);
    }

    void margins_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QList<int>>("margins"); // top, left, right, bottom
        // Top 300, left 400 and bottom 500 come from the _WHD settings. No setting below holds
        // 1440, so the right margin must be the layout's own.
        QTest::newRow("with letter-head: right as designed") << 0 << QList<int>{300, 400, 1440, 500};
        QTest::newRow("stationery") << 1 << QList<int>{2000, 700, 600, 900};
    }
    void margins()
    {
        QFETCH(int, reportType);
        QFETCH(QList<int>, margins);
        // Both sets of margins are filled with different numbers, so a value taken from the wrong
        // set or put on the wrong side shows up.
        Settings s;
        s.D_RPT_TY = qint16(reportType);
        s.D_TOP_MRJ_WHD = 300;
        s.D_BOTT_MRJ_WHD = 500;
        s.D_LEFT_MRJ_WHD = 400;
        s.DTPM = 2000;
        s.DftM = 900;
        s.DlFM = 700;
        s.DrTM = 600;
        LayoutRegistry registry;
        named_reports::registerLayouts(registry);
        // REPORT15 serves for both rows: the report type in the settings decides which margins
        // apply, not the name of the layout.
        auto layout = registry.create("REPORT15");
        QVERIFY(named_reports::applyMargins(*layout, s));
        const Margins &m = layout->margins();
        QCOMPARE((QList<int>{m.top, m.left, m.right, m.bottom}), margins);
        // Both top margins are made negative, so the one in use is negative whichever report type
        // is being tested, and applyMargins must refuse it.
        s.DTPM = s.D_TOP_MRJ_WHD = -5;
        QVERIFY(!named_reports::applyMargins(*layout, s));
    }
};

PATHLAB_TEST(NamedReportsTest)
#include "named_reports_test.moc"

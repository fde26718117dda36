/*
 * Checks how work-table rows are completed for the page, without a database or a layout. Small
 * tables and note lines go into lab_report_rows::complete, which gives back the rows with the
 * comment block, end line and blank fill appended, together with a line count. That count is not
 * the number of rows: it leaves out two lines of the comment block and runs ten higher for the
 * lipid profile.
 */
#include "reports/output/lab_report_rows.h"
#include "support/test_registry.h"

#include <QTest>

using NoteLines = std::array<QString, 11>;
// Lets the note lines travel through addColumn and QFETCH. The alias is needed because the comma
// in the array type would split the macro's argument.
Q_DECLARE_METATYPE(NoteLines)

namespace {

// `count` work-table rows described "LINE 1", "LINE 2", ... with results.
ReportRows workRows(int count)
{
    ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v"});
    for (int n = 1; n <= count; ++n)
        rows.append({n, QStringLiteral("LINE %1").arg(n), QStringLiteral("%1.0").arg(n), QStringLiteral("0-9")});
    return rows;
}

// Notes keep their own numbers as indexes, 1 to 10; slot 0 is not used here, and slots not named
// stay null.
NoteLines notes(std::initializer_list<std::pair<int, const char *>> filled)
{
    NoteLines lines;
    for (const auto &[n, text] : filled)
        lines[size_t(n)] = QString::fromLatin1(text);
    return lines;
}

// The description and result of each appended row, "|" between them.
QStringList appended(const ReportRows &rows, int from)
{
    // Comments stand in DESCRIPTION and the end line in TEST_V, so a comment reads "text|", the
    // end line "|text" and a blank row "|".
    QStringList out;
    for (int row = from; row < rows.count(); ++row)
        out << rows.value(row, "DESCRIPTION").toString() + QLatin1Char('|') + rows.value(row, "TEST_V").toString();
    return out;
}

} // namespace

// The print work table's rows completed for the page: comments, the end
// line and the fill.
class LabReportRowsTest : public QObject
{
    Q_OBJECT
private slots:
    void fillRule_data()
    {
        QTest::addColumn<int>("workRows");
        QTest::addColumn<NoteLines>("noteLines");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("linesPerPage");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("printedRows");

        // The expected numbers follow one rule. The count starts at rows + filled notes + 3; if it
        // is below the lines per page, lines - count + 1 blank rows are added and the count ends
        // one above the page. For 12 rows and 30 lines: 15, then 16 blanks, then 31.
        const NoteLines none;
        QTest::newRow("12 rows to 30 lines") << 12 << none << "CBC" << 30 << 31 << 31;
        // For the lipid profile the count starts ten higher and the page is 21 lines, whatever the
        // setting: 5 + 3 + 10 = 18, so 21 - 18 + 1 = 4 blanks.
        QTest::newRow("lipid profile of 5 rows adds 4") << 5 << none << "LIPID PROFILE" << 30 << 22 << 5 + 3 + 4;
        QTest::newRow("lipid profile of 8 rows adds none") << 8 << none << "LIPID PROFILE" << 30 << 21 << 8 + 3;
        QTest::newRow("lipid profile of 3 rows adds 6") << 3 << none << "LIPID PROFILE" << 0 << 22 << 3 + 3 + 6;
        // 11 + 3 + 10 = 24 is already past 21, so nothing is added, even with 60 lines per page.
        QTest::newRow("lipid profile of 11 rows: count 24") << 11 << none << "LIPID PROFILE" << 60 << 24 << 11 + 3;
        // The name is matched exactly. With blanks around it or in lower case the ordinary rule
        // holds: 5 + 3 = 8, and 30 - 8 + 1 = 23 blanks.
        QTest::newRow("lipid profile with blanks fills to the page") << 5 << none << " LIPID PROFILE " << 30 << 31 << 31;
        QTest::newRow("lower-case lipid profile fills to the page") << 5 << none << "lipid profile" << 30 << 31 << 31;
        // Three notes print as 8 rows (blank, heading, three notes, blank, end line, blank) but
        // count as 3 + 3, hence 16 against 18 printed rows.
        QTest::newRow("notes 1 2 5 count 3, comment block 8 rows")
            << 10 << notes({{1, "A"}, {2, "B"}, {5, "C"}}) << "CBC" << 0 << 16 << 10 + 8;
        // Counted 5 + 2 + 3 = 10, so 11 blanks are added; with the 7 rows of the comment block
        // that makes the 18.
        QTest::newRow("5 rows, notes 1 and 3, 20 lines") << 5 << notes({{1, "A"}, {3, "C"}}) << "BIOCHEM" << 20 << 21
                                                         << 5 + 18;
        QTest::newRow("5 rows, notes 1 3 7: count 11, twenty fill rows to 31")
            << 5 << notes({{1, "A"}, {3, "C"}, {7, "G"}}) << "CBC" << 30 << 31 << 5 + 8 + 20;
        const NoteLines ten = notes({{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
                                     {8, "8"}, {9, "9"}, {10, "10"}});
        QTest::newRow("5 rows, ten notes: count 18") << 5 << ten << "CBC" << 0 << 18 << 5 + 15;
        // A blank first note drops the whole comment block, and the filled second note is not
        // counted either.
        QTest::newRow("first note blank, second set: rows + 3, no comments")
            << 5 << notes({{1, " "}, {2, "B"}}) << "CBC" << 0 << 8 << 5 + 3;
        QTest::newRow("lipid profile counted 4: eight fill rows to 22") << 1 << none << "LIPID PROFILE" << 30 << 22
                                                                        << 1 + 3 + 8;
        QTest::newRow("no lines per page: no fill") << 12 << none << "CBC" << 0 << 15 << 15;
        QTest::newRow("negative lines per page: no fill") << 12 << none << "CBC" << -5 << 15 << 15;
        QTest::newRow("count equal to the page: no fill") << 12 << none << "CBC" << 15 << 15 << 15;
        // The extra one in the fill shows here: 16 - 15 + 1 = 2 blanks, while a count equal to the
        // page adds none.
        QTest::newRow("count one below the page: two") << 12 << none << "CBC" << 16 << 17 << 17;
        // Without the cap this setting would add over 32000 blank rows to one report.
        QTest::newRow("the largest setting is capped") << 1 << none << "CBC" << 32767
                                                       << lab_report_rows::MostFilledLines + 1
                                                       << lab_report_rows::MostFilledLines + 1;
    }
    void fillRule()
    {
        QFETCH(int, workRows);
        QFETCH(NoteLines, noteLines);
        QFETCH(QString, testName);
        QFETCH(int, linesPerPage);
        QFETCH(int, lineCount);
        QFETCH(int, printedRows);

        // The leading :: reaches the helper function, which the fetched number of the same name
        // hides.
        const auto done = lab_report_rows::complete(::workRows(workRows), noteLines, testName, linesPerPage);
        QCOMPARE(done.lineCount, lineCount);
        QCOMPARE(done.rows.count(), printedRows);
        // Whatever is appended, the work rows stay first and in their order.
        for (int row = 0; row < workRows; ++row)
            QCOMPARE(done.rows.value(row, "DESCRIPTION").toString(), QStringLiteral("LINE %1").arg(row + 1));
    }

    void commentBlockAndEndLine_data()
    {
        QTest::addColumn<NoteLines>("noteLines");
        QTest::addColumn<QStringList>("rows");

        const QString end = lab_report_rows::EndOfReport;
        QTest::newRow("no notes") << NoteLines{} << QStringList{"|", "|" + end, "|"};
        QTest::newRow("first note blank, second filled")
            << notes({{1, "   "}, {2, "SEEN TWICE"}}) << QStringList{"|", "|" + end, "|"};
        // Note text is passed on as typed, blanks at both ends included, and the unused numbers
        // between notes leave no gap.
        QTest::newRow("notes 1 and 3, leading blanks kept")
            << notes({{1, "  FASTING SAMPLE"}, {3, "REPEAT IN 3 MONTHS "}})
            << QStringList{"|", "COMMENTS :-|", "  FASTING SAMPLE|", "REPEAT IN 3 MONTHS |", "|", "|" + end, "|"};
        QTest::newRow("notes 1, 3 and 7")
            << notes({{1, "FIRST"}, {3, "THIRD"}, {7, "SEVENTH"}})
            << QStringList{"|", "COMMENTS :-|", "FIRST|", "THIRD|", "SEVENTH|", "|", "|" + end, "|"};
        QTest::newRow("all ten") << notes({{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
                                           {8, "8"}, {9, "9"}, {10, "10"}})
                                 << QStringList{"|", "COMMENTS :-|", "1|", "2|", "3|", "4|", "5|", "6|", "7|", "8|",
                                                "9|", "10|", "|", "|" + end, "|"};
    }
    void commentBlockAndEndLine()
    {
        QFETCH(NoteLines, noteLines);
        QFETCH(QStringList, rows);
        // Zero lines per page means no fill, so everything after the two work rows is the block
        // under test.
        const auto done = lab_report_rows::complete(workRows(2), noteLines, "CBC", 0);
        QCOMPARE(appended(done.rows, 2), rows);
    }

    void fillRowsAreBlank()
    {
        // 1 + 3 = 4 lines are counted, so 10 - 4 + 1 = 7 blanks follow, the first at index 4.
        const auto done = lab_report_rows::complete(workRows(1), NoteLines{}, "CBC", 10);
        QCOMPARE(done.rows.count(), 1 + 3 + 7);
        for (int row = 4; row < done.rows.count(); ++row)
            for (const char *column : {"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD"})
                QVERIFY2(done.rows.value(row, column).isNull(), column);
    }
};

PATHLAB_TEST(LabReportRowsTest)
#include "lab_report_rows_test.moc"

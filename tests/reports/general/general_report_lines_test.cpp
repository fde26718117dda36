/*
 * Checks the general report's line functions with Qt Test, comparing exact texts. Grid lines built
 * in memory go through `GLCH`, which changes the list in place, and the value column is then read
 * back as one list. Line types, end markers and the age-unit and sex box are checked through plain
 * function calls. Each slot ending in `_data` fills the table for the slot of the same name, which
 * runs once per row and fetches columns by name, so the names must match.
 */
#include "reports/general/general_report_header.h"
#include "reports/general/general_report_lines.h"
#include "support/test_registry.h"

#include <QTest>

using general_report::GridLine;

namespace {

// Only cells 1, 2 and 6 are set; the others stay as `GridLine` constructs them.
GridLine line(const QString &description, const QString &value, const QString &code)
{
    GridLine l;
    l[1] = description;
    l[2] = value;
    l[6] = code;
    return l;
}

// Keeps the order of the lines, so one comparison shows both the changed values and those that had
// to stay.
QStringList values(const QList<GridLine> &lines)
{
    QStringList all;
    for (const GridLine &l : lines)
        all << l[2];
    return all;
}

} // namespace

// The general report's lines: the estimated average glucose, the line types
// they are stored with, the end marker; and the age-unit and sex box.
class GeneralReportLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void averageGlucoseOnTheGhaLine_data()
    {
        QTest::addColumn<QString>("hba1c");
        QTest::addColumn<QString>("average");
        QTest::newRow("7.5") << "7.5" << "159.38";
        QTest::newRow("9: the point stays") << "9" << "216.";
        QTest::newRow("4.0: divided by n + 1") << "4.0" << "54.4";
        QTest::newRow("12.9") << "12.9" << "342.35";
        QTest::newRow("13: beyond the table") << "13" << "";
        QTest::newRow("3.9: below it") << "3.9" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("words") << "HIGH" << "";
        // Text after the number doesn't block the average here, whereas a line type of "2 A" gives
        // 0.
        QTest::newRow("with a unit") << "6.2 %" << "119.57";
    }
    // The line with the previous patient's result is cleared, never kept.
    void averageGlucoseOnTheGhaLine()
    {
        QFETCH(QString, hba1c);
        QFETCH(QString, average);
        // The blanks in " GHP " check that the code is matched trimmed, and the NOTE line that
        // lines in between are passed over unchanged. The last line starts with an old average, so
        // rows expecting an empty text fail if it is left there.
        QList<GridLine> lines{line("HbA1c", hba1c, " GHP "), line("NOTE", "x", "2"),
                              line("ESTIMATED AVERAGE GLUCOSE", "159.38", "GHA")};
        general_report::GLCH(lines);
        QCOMPARE(values(lines), (QStringList{hba1c, "x", average}));
    }

    // Each "GHA" line takes the last "GHP" line above it in this run; one
    // above every "GHP" line is emptied; codes in small letters are none.
    void eachGhaLineTakesTheGhpLineAboveIt()
    {
        // The first EAG loses its "216.", the next takes 216. from 9, and the third takes 159.38
        // from 7.5, not from the earlier 9. The "gha" line keeps its "1".
        QList<GridLine> lines{line("EAG", "216.", "GHA"),        line("HbA1c", "9", "GHP"),
                              line("EAG", "", "GHA"),            line("HbA1c AGAIN", "7.5", "GHP"),
                              line("EAG", "", "GHA"),            line("EAG", "1", "gha")};
        general_report::GLCH(lines);
        QCOMPARE(values(lines), (QStringList{"", "9", "216.", "7.5", "159.38", "1"}));
    }

    void lineTypes_data()
    {
        QTest::addColumn<QString>("code");
        // The column type must match the row values exactly, hence the `f` suffixes; a double
        // would stop the test with an assertion.
        QTest::addColumn<float>("type");
        QTest::newRow("a number") << "2" << 2.0f;
        QTest::newRow("blanks around it") << " 3.5 " << 3.5f;
        QTest::newRow("GHP") << "GHP" << 0.0f;
        QTest::newRow("GHA") << "GHA" << 0.0f;
        QTest::newRow("empty") << "" << 0.0f;
        QTest::newRow("a number and words") << "2 A" << 0.0f;
    }
    void lineTypes()
    {
        QFETCH(QString, code);
        QFETCH(float, type);
        QCOMPARE(general_report::lineType(code), type);
    }

    void endLines_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("ends");
        QTest::newRow("END") << "END" << true;
        QTest::newRow("End") << "End" << true;
        QTest::newRow("end with blanks") << "  end " << true;
        // Together with "END", "End" and "end", this rules out a comparison that simply ignores
        // case.
        QTest::newRow("eNd") << "eNd" << false;
        // Rules out matching by prefix, which would take a real description for the end marker.
        QTest::newRow("ENDOMETRIUM") << "ENDOMETRIUM" << false;
    }
    void endLines()
    {
        QFETCH(QString, description);
        QFETCH(bool, ends);
        QCOMPARE(general_report::isEndLine(description), ends);
    }

    void ageUnitAndSex_data()
    {
        QTest::addColumn<QStringList>("steps"); // "title:..." or "unit:..."
        QTest::addColumn<QStringList>("texts");
        // The box starts empty and goes to "/F", "Yrs./F", then "Months/F": a new unit replaces
        // the old one before the slash.
        QTest::newRow("Mrs. , then two units")
            << QStringList{"title:Mrs. ", "unit:Yrs.", "unit:Months"} << QStringList{"/F", "Yrs./F", "Months/F"};
        // The trailing blank matters: "Master " leaves the box empty, so the unit then stands
        // without a slash, while "Master" gives "/M".
        QTest::newRow("Master  from the list gives nothing")
            << QStringList{"title:Master ", "unit:Yrs."} << QStringList{"", "Yrs."};
        QTest::newRow("Master typed gives /M") << QStringList{"unit:Days", "title:Master"} << QStringList{"Days", "Days/M"};
        QTest::newRow("a title changes only the sex")
            << QStringList{"title:Mr. ", "unit:Yrs.", "title:Miss "} << QStringList{"/M", "Yrs./M", "Yrs./F"};
        QTest::newRow("titles that give no sex")
            << QStringList{"title:Baby ", "title:Mohd. ", "title:Sister ", "title: "} << QStringList{"/F", "/F", "/F", "/F"};
        QTest::newRow("Md. ") << QStringList{"title:Md. "} << QStringList{"/M"};
    }
    void ageUnitAndSex()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, texts);
        QString box;
        // The box carries over from step to step, so each expected text depends on the steps
        // before it; `texts` needs an entry for every step.
        for (qsizetype k = 0; k < steps.size(); ++k) {
            // Takes all that follows the first colon, trailing blanks included, since the title
            // rows depend on them.
            const QString value = steps[k].section(QLatin1Char(':'), 1);
            box = steps[k].startsWith("title:") ? general_report::ageSexForTitle(box, value)
                                                : general_report::ageSexForUnit(box, value);
            QCOMPARE(box, texts[k]);
        }
    }

    // A bill's text keeps its unit under a title, and a unit its sex.
    void aBilledAgeUnitAndSex()
    {
        QCOMPARE(general_report::ageSexForTitle("Yrs./M", "Mrs. "), QStringLiteral("Yrs./F"));
        QCOMPARE(general_report::ageSexForUnit("Yrs./M", " Months "), QStringLiteral("Months/M"));
        // A box holding only a blank counts as having no sex, so no slash is added.
        QCOMPARE(general_report::ageSexForUnit(" ", "Days"), QStringLiteral("Days"));
    }
};

// The class with `Q_OBJECT` is defined in a .cpp file, so the moc output has to be included here,
// after the full definition it refers to.
PATHLAB_TEST(GeneralReportLinesTest)
#include "general_report_lines_test.moc"

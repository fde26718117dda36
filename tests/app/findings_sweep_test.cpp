#include "printed_pages.h"
#include "printouts.h"
#include "support/test_context.h"
#include "support/test_registry.h"

#include <QTest>

// The histopathology, general and blood-picture reports of findings under
// headings ("MARGINS AND ORIENTATION:-"), typed the ordinary way with blank
// lines between a heading and its paragraph and without, saved as their
// windows save them and read back, of every length from 3,000 characters to
// 8,000, laid out on one paper in memory and judged as the page checks
// judge a print: no sheet ends with a heading, or a heading and blank
// lines, its text gone to the next sheet; no word broken between letters
// where it stands whole, no line beginning with a hyphen of a broken word,
// and what holds for every printout. Tells, for a person reading the run,
// how many sheets begin with a heading gone over with its text. A finding
// with a typed rule and a signature line takes about the sheets of the same
// length in words.
class FindingsSweepTest : public QObject
{
    Q_OBJECT
public:
    explicit FindingsSweepTest(const QString &paper) : m_paper(paper) {}

private slots:
    void headingsGoOverWithTheirText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("blankLines");
        const std::pair<printouts::Findings, const char *> kinds[] = {
            {printouts::Findings::Histopathology, "histopathology"},
            {printouts::Findings::General, "general report"},
            {printouts::Findings::BloodPicture, "blood picture"}};
        for (const auto &[kind, name] : kinds)
            for (const int blankLines : {0, 1, 2})
                if (kind != printouts::Findings::BloodPicture || blankLines == 0)
                    QTest::addRow("%s, %d blank lines after a heading", name, blankLines) << int(kind) << blankLines;
    }
    void headingsGoOverWithTheirText()
    {
        QFETCH(int, kind);
        QFETCH(int, blankLines);
        TestContext fresh;
        QStringList faults;
        std::vector<printed_pages::TypeReading> readings;
        size_t breaks = 0, carried = 0;
        for (int length = 3000; length <= 8000; length += 250) {
            const printouts::Printout printout = printouts::findingsReport(
                fresh.main(), printouts::Findings(kind), length, blankLines, fresh.settings);
            const printed_pages::JudgedInMemory judged = printed_pages::judgeInMemory(m_paper, printout);
            faults << judged.faults;
            readings.push_back(judged.type);
            breaks += judged.sheets - 1;
            carried += judged.headingsCarried;
        }
        const QString what = m_paper + QStringLiteral(", ") + QString::fromLatin1(QTest::currentDataTag());
        printed_pages::tell(what, readings, faults);
        qInfo().noquote() << what
                          << QStringLiteral(": %1 sheet breaks, %2 of them with a heading gone over with its text")
                                 .arg(breaks)
                                 .arg(carried);
        QVERIFY2(breaks > 0, "no length took a second sheet");
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    // A finding that holds a typed rule and a signature line takes about the
    // sheets its length takes in words: the rule and the line break where
    // their lines are full, and are judged as every printout is.
    void aRuleAndASignatureLineTakeTheSheetsOfWords_data()
    {
        QTest::addColumn<int>("length");
        for (const int length : {1500, 2400, 3500, 4500, 6000})
            QTest::addRow("%d characters", length) << length;
    }
    void aRuleAndASignatureLineTakeTheSheetsOfWords()
    {
        QFETCH(int, length);
        TestContext fresh;
        const printed_pages::JudgedInMemory ruled =
            printed_pages::judgeInMemory(m_paper, printouts::ruledFindings(fresh.main(), length, true));
        const printed_pages::JudgedInMemory words =
            printed_pages::judgeInMemory(m_paper, printouts::ruledFindings(fresh.main(), length, false));
        const QString what = m_paper + QStringLiteral(", ") + QString::fromLatin1(QTest::currentDataTag());
        printed_pages::tell(what, {ruled.type}, ruled.faults);
        qInfo().noquote() << what
                          << QStringLiteral(": %1 sheets with a rule and a signature line, %2 in words")
                                 .arg(ruled.sheets)
                                 .arg(words.sheets);
        QVERIFY2(ruled.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(ruled.faults.size())));
        QVERIFY(ruled.sheets <= words.sheets + 1);
    }

private:
    const QString m_paper;
};

// One class a paper, so that the papers are judged side by side.
class FindingsSweepA4Test : public FindingsSweepTest
{
    Q_OBJECT
public:
    FindingsSweepA4Test() : FindingsSweepTest(QStringLiteral("A4")) {}
};

class FindingsSweepLetterTest : public FindingsSweepTest
{
    Q_OBJECT
public:
    FindingsSweepLetterTest() : FindingsSweepTest(QStringLiteral("Letter")) {}
};

class FindingsSweepA5Test : public FindingsSweepTest
{
    Q_OBJECT
public:
    FindingsSweepA5Test() : FindingsSweepTest(QStringLiteral("A5")) {}
};

PATHLAB_TEST(FindingsSweepA4Test)
PATHLAB_TEST(FindingsSweepLetterTest)
PATHLAB_TEST(FindingsSweepA5Test)
#include "findings_sweep_test.moc"

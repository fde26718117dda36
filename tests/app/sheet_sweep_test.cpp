#include "printed_pages.h"
#include "printouts.h"
#include "support/test_context.h"
#include "support/test_registry.h"

#include <QTest>

// The laboratory report of every kind, type size and method choice, of every
// length from one test to sixty, with test codes and without, with a comment
// of five lines and without, laid out on one paper in memory and judged as
// the page checks judge a print: no word broken that stands whole in the
// smallest readable type in the room free for it on the sheet, nor between
// letters where it breaks after its hyphen, no method word of up to
// fourteen letters broken on any paper, no texts of two columns closer
// than the gap between columns and a blank, no sheet ending with the
// comment's heading apart from its text, no sheet but the last left mostly
// blank where the next sheet's first line would have fit, no sheet after
// the first without a test, and what holds for every printout. The print
// through the print server of a few such lengths is PrintedPagesTest's.
class SheetSweepTest : public QObject
{
    Q_OBJECT
public:
    explicit SheetSweepTest(const QString &paper) : m_paper(paper) {}

private slots:
    void initTestCase()
    {
        TestContext fresh;
        m_settings = fresh.settings;
    }

    void everyLengthUsesItsSheetsAsAReaderExpects_data()
    {
        QTest::addColumn<int>("run");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("coded");
        QTest::addColumn<int>("commentLines");
        for (size_t run = 0; run < printouts::labRuns().size(); ++run)
            for (const char *kind : printouts::LabKinds)
                for (const bool coded : {true, false})
                    for (const int commentLines : {0, 5})
                        QTest::addRow("%s, %s, %s, %s", printouts::labRuns()[run].size, kind,
                                      coded ? "test codes" : "no test code",
                                      commentLines ? "a comment of five lines" : "no comment")
                            << int(run) << QString::fromLatin1(kind) << coded << commentLines;
    }
    void everyLengthUsesItsSheetsAsAReaderExpects()
    {
        QFETCH(int, run);
        QFETCH(QString, kind);
        QFETCH(bool, coded);
        QFETCH(int, commentLines);
        QStringList faults;
        std::vector<printed_pages::TypeReading> readings;
        bool longer = false;
        for (int count = 1; count <= MostTests; ++count) {
            const printouts::Printout printout = printouts::laboratoryReport(
                printouts::labRuns()[size_t(run)], qPrintable(kind), count, coded, m_settings, commentLines);
            const printed_pages::JudgedInMemory judged = printed_pages::judgeInMemory(m_paper, printout);
            faults << judged.faults
                   << printed_pages::wordFaults(printout.name, judged.type, QStringLiteral("Text4"), MethodLetters);
            readings.push_back(judged.type);
            longer = longer || judged.sheets > 1;
        }
        printed_pages::tell(m_paper + QStringLiteral(", ") + QString::fromLatin1(QTest::currentDataTag()), readings,
                            faults);
        QVERIFY2(longer, "no length took a second sheet");
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

private:
    static constexpr int MostTests = 60;
    // A method word this long, or shorter, prints whole in the method column.
    static constexpr qsizetype MethodLetters = 14;
    const QString m_paper;
    Settings m_settings;
};

// One class a paper, so that the papers are judged side by side.
class SheetSweepA4Test : public SheetSweepTest
{
    Q_OBJECT
public:
    SheetSweepA4Test() : SheetSweepTest(QStringLiteral("A4")) {}
};

class SheetSweepLetterTest : public SheetSweepTest
{
    Q_OBJECT
public:
    SheetSweepLetterTest() : SheetSweepTest(QStringLiteral("Letter")) {}
};

class SheetSweepA5Test : public SheetSweepTest
{
    Q_OBJECT
public:
    SheetSweepA5Test() : SheetSweepTest(QStringLiteral("A5")) {}
};

PATHLAB_TEST(SheetSweepA4Test)
PATHLAB_TEST(SheetSweepLetterTest)
PATHLAB_TEST(SheetSweepA5Test)
#include "sheet_sweep_test.moc"

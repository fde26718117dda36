#include "printed_pages.h"
#include "printouts.h"
#include "reports/results/frmrp.h"
#include "report_window_steps.h"
#include "road_steps.h"
#include "support/print_queue.h"
#include "support/test_context.h"
#include "support/test_registry.h"
#include "test_definitions.h"
#include "testdefs/frmnt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Patient = QStringLiteral("PRIYA RAMAKRISHNAN");

// The comment the pathologist types in the notes window, line by line.
const QStringList Comment{"C1: the sample was received haemolysed", "C2: values of potassium may read high",
                          "C3: kindly correlate clinically", "C4: a repeat sample after fasting is advised",
                          "C5: for confirmation of these results"};

// The test `name` of `lines` report lines, each a test of its own: names,
// methods wider than the method column on A5 (one with a hyphen), a long
// result word, ranges of one line and of two.
void defineLongTest(Database &db, const QString &name, const QString &code, int lines)
{
    const char *names[] = {"HAEMOGLOBIN", "HBsAg", "PROSTATE SPECIFIC ANTIGEN", "BLOOD GLUCOSE (FASTING)",
                           "TOTAL LEUCOCYTE COUNT", "S. CREATININE"};
    const char *methods[] = {"GLUCOSE OXIDASE-PEROXIDASE", "IMMUNOCHROMATOGRAPHY", "CHEMILUMINESCENCE",
                             "FLOWCYTOMETRIC", "PHOTOMETRY", "CALCULATED", "HIGH-PERFORMANCE LIQUID CHROMATOGRAPHY",
                             "ORTHO-CRESOLPHTHALEIN COMPLEXONE", "IMMUNOASSAY"};
    test_definition_save::Header header;
    header.name = name;
    header.code = code;
    header.printValue = name;
    QList<QMap<int, QString>> cells;
    for (int n = 1; n <= lines; ++n)
        cells << QMap<int, QString>{
            {report_lines::Description, QStringLiteral("T%1 %2").arg(n, 2, 10, QLatin1Char('0')).arg(names[n % 6])},
            {report_lines::Method, QString::fromLatin1(methods[n % std::size(methods)])},
            {report_lines::Value, n % 6 == 1 ? QStringLiteral("NON-REACTIVE") : QStringLiteral("%1.5").arg(n)},
            {report_lines::NormalValue, n % 2 ? QStringLiteral("70-110")
                                              : QStringLiteral("Men: up to 45 U/L Women: up to 34 U/L")},
            {report_lines::Unit, QStringLiteral("mg/dl")}};
    storeTest(db, header, cells);
}

// In the report window: NOTES, the comment typed line by line, Enter down
// to the tenth box, which closes the notes window.
void typeTheComment(TestContext &t, FRMRP *report)
{
    QVERIFY(activated(report->window()));
    QTest::mouseClick(report->CMDNT, Qt::LeftButton);
    auto *notes = qobject_cast<FRMNT *>(t.windows.existing(QStringLiteral("FRMNT")));
    QVERIFY(notes);
    QVERIFY(activated(notes->window()));
    QTRY_VERIFY(notes->TXTNT[1]->hasFocus());
    for (size_t k = 1; k <= 10; ++k) {
        QTRY_VERIFY(notes->TXTNT[k]->hasFocus());
        if (k <= size_t(Comment.size()))
            QTest::keyClicks(notes->TXTNT[k], Comment[qsizetype(k) - 1]);
        QTest::keyClick(notes->TXTNT[k], Qt::Key_Return);
    }
    QTRY_VERIFY(!notes->isVisible());
}

} // namespace

// The laboratory report of the culture, biochemistry and urine layouts,
// each of one test of many lines and a comment of five lines typed in the
// notes window, printed from the report window as a person prints it, in
// each type size with the method column, on a printer of one paper; the
// sheets the print server prints read back from the PDF and judged by every
// page check: the texts of two columns apart by the gap between columns and
// a blank, no word broken that stands whole in its room, a word broken after
// its hyphen before between letters, no method word of up to fourteen
// letters broken, and the comment's heading never at the foot of a sheet
// apart from its text.
class ReportWindowSheetsTest : public QObject
{
    Q_OBJECT
public:
    explicit ReportWindowSheetsTest(const QString &paper) : m_paper(paper) {}

private slots:
    void printedFromTheReportWindowReadsRight_data()
    {
        QTest::addColumn<int>("typeSize");
        QTest::newRow("standard type") << 10;
        QTest::newRow("medium type") << 11;
        QTest::newRow("big type") << 12;
    }
    void printedFromTheReportWindowReadsRight()
    {
        QFETCH(int, typeSize);
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        const std::pair<const char *, const char *> tests[] = {{"CULTURE", "301"}, {"BIOCHEM", "302"}, {"URINE", "303"}};
        std::vector<RenderedReport> printed;
        std::vector<printouts::Printout> reports;
        for (const auto &[name, code] : tests) {
            TestContext t;
            startDesk(t, QStringLiteral("SADM"));
            // The main screen reads the settings from the database as it opens.
            t.program().exec(QStringLiteral("UPDATE RPTSS SET D_PRINT_MOD = 'D', D_MTHD_SHOW = 1, D_RPT_TY = 0, D_FT_SZ = ?"),
                             {typeSize});
            t.printers.paper = printed_pages::sheetOf(m_paper);
            defineLongTest(t.main(), QString::fromLatin1(name), QString::fromLatin1(code), Lines);
            storeTodays(t.main(), {"1", Patient, "Mrs. ", "41", "Yrs./F", QString::fromLatin1(name) + ',',
                                   {{QString::fromLatin1(name), "1", "300", "300", QString::fromLatin1(code), " ",
                                     "Single", "1"}},
                                   "300", "300", "0", QTime(9, 30)});
            FRMRP *report = openReportWindow(t);
            QVERIFY(report);
            loadFirstBillOfTheDay(report, Patient);
            typeTheComment(t, report);
            printed.emplace_back();
            printTheReport(t, report, printed.back());
            QVERIFY2(printed.back().pages.size() > 1, name);
            reports.push_back({QStringLiteral("%1 printed from the report window").arg(QString::fromLatin1(name)),
                               Patient, nullptr, QStringLiteral("^(T\\d\\d|C\\d:)$")});
            delete report->window();
        }
        const QString what = m_paper + QStringLiteral(", report window, ") + QString::fromLatin1(QTest::currentDataTag());
        const printed_pages::Printed sheets = printed_pages::print(m_paper, printed, what);
        // Each prints the comment whole, under its heading.
        const QStringList faults = printed_pages::judgeAll(m_paper, reports, sheets, what,
                                                           [&](size_t n, const printed_pages::TypeReading &type) {
            // A method word of up to fourteen letters prints whole.
            QStringList missing = printed_pages::wordFaults(reports[n].name, type, QStringLiteral("Text4"), 14);
            QStringList texts;
            for (const RenderedPage &page : sheets.rendered[n].pages)
                for (const QString &text : page.texts())
                    texts << text.trimmed();
            for (const QString &line : QStringList{QStringLiteral("COMMENTS :-")} + Comment)
                if (!texts.contains(line))
                    missing << reports[n].name + QStringLiteral(": \"%1\" not printed").arg(line);
            return missing;
        });
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

private:
    // Report lines of the test: enough for the report to go over two sheets
    // in every type size.
    static constexpr int Lines = 21;
    const QString m_paper;
};

// One class a paper, so that the papers print side by side.
class ReportWindowSheetsA4Test : public ReportWindowSheetsTest
{
    Q_OBJECT
public:
    ReportWindowSheetsA4Test() : ReportWindowSheetsTest(QStringLiteral("A4")) {}
};

class ReportWindowSheetsLetterTest : public ReportWindowSheetsTest
{
    Q_OBJECT
public:
    ReportWindowSheetsLetterTest() : ReportWindowSheetsTest(QStringLiteral("Letter")) {}
};

class ReportWindowSheetsA5Test : public ReportWindowSheetsTest
{
    Q_OBJECT
public:
    ReportWindowSheetsA5Test() : ReportWindowSheetsTest(QStringLiteral("A5")) {}
};

PATHLAB_TEST(ReportWindowSheetsA4Test)
PATHLAB_TEST(ReportWindowSheetsLetterTest)
PATHLAB_TEST(ReportWindowSheetsA5Test)
#include "report_window_sheets_test.moc"

#include "printed_pages.h"
#include "printouts.h"
#include "support/print_queue.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

namespace {

bool isRegister(const QString &printout)
{
    static const QRegularExpression registers(QStringLiteral("^(RPTSLR|RPTSTOCK|RPTREORDER|RPTBILLS|RPTKOT|RPTITEMD?)\\b"));
    return registers.match(printout).hasMatch();
}

// The box a laboratory report prints its methods in: of the four layouts in
// every type size, and of the named reports with the method column. Empty
// for any other printout.
QString methodBox(const QString &printout)
{
    static const QRegularExpression reports(QStringLiteral("^RPT(CU|BIO|US|ID)(_[MB])?\\b"));
    static const QRegularExpression named(QStringLiteral("^REPORT(15|6)_M\\b"));
    if (reports.match(printout).hasMatch())
        return QStringLiteral("Text4");
    return named.match(printout).hasMatch() ? QStringLiteral("DMETHOD") : QString();
}

} // namespace

// Every printout of the program, with the starting settings of a fresh data
// folder, printed through the print server on one paper and read back from
// the printed PDF: one sheet each, every word inside the part of the sheet
// the printer prints on, no word over another, the patient's name whole,
// nothing in type under the smallest readable size, no word broken that
// stands whole in that type in the room free for it on the sheet, nor
// between letters where it breaks after a hyphen inside it, no line that
// begins with a hyphen of a broken word nor with one letter of it, no word
// of up to fourteen letters broken in a register (a name, an item, a date,
// a heading) nor in a laboratory report's method column (of the named
// reports too), no texts of two columns closer than the gap
// between columns and a blank, and every figure whole; with everyday data and with the longest data a desk can type,
// amounts of 9,99,999.99 among it. And the long reports, over several
// sheets, in the three type sizes, no sheet ending with a heading apart
// from its text.
class PrintedPagesTest : public QObject
{
    Q_OBJECT
public:
    // `tall`: a paper on which a long report may take one sheet.
    explicit PrintedPagesTest(const QString &paper, bool tall = false) : m_paper(paper), m_tall(tall) {}

private slots:
    void everyPrintoutFitsItsPaper_data()
    {
        QTest::addColumn<bool>("hostile");
        QTest::newRow("ordinary data") << false;
        QTest::newRow("hostile data") << true;
    }
    void everyPrintoutFitsItsPaper()
    {
        QFETCH(bool, hostile);
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        TestContext fresh;
        const std::vector<printouts::Printout> all =
            printouts::all(hostile ? printouts::hostile() : printouts::ordinary(), fresh.settings);
        const QString what = m_paper + QStringLiteral(", ") + QString::fromLatin1(QTest::currentDataTag());
        const printed_pages::Printed printed = printed_pages::print(m_paper, all, what);
        const QStringList faults = printed_pages::judgeAll(
            m_paper, all, printed, what, [&](size_t n, const printed_pages::TypeReading &type) {
                QStringList more = printed.pages[n].size() == 1
                                       ? QStringList()
                                       : QStringList{all[n].name + QStringLiteral(": %1 pages").arg(printed.pages[n].size())};
                // A register breaks no word of up to fourteen letters: a
                // name, a date, a heading; a laboratory report no method word.
                if (isRegister(all[n].name))
                    more << printed_pages::wordFaults(all[n].name, type, QString(), 14);
                else if (const QString method = methodBox(all[n].name); !method.isEmpty())
                    more << printed_pages::wordFaults(all[n].name, type, method, 14);
                return more;
            });
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    // The long reports, their rows read from the database of each engine:
    // besides what holds for every printout, every sheet after the first
    // holds a result, and no sheet but the last is left mostly blank.
    void longReportsPrintWholeAndReadable_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString &engine : test_databases::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }
    void longReportsPrintWholeAndReadable()
    {
        QFETCH(QString, engine);
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        TestContext fresh(engine);
        const std::vector<printouts::Printout> all = printouts::longReports(fresh.main(), fresh.settings);
        const QString what = m_paper + QStringLiteral(", long reports, ") + engine;
        const printed_pages::Printed printed = printed_pages::print(m_paper, all, what);
        const QStringList faults = printed_pages::judgeAll(m_paper, all, printed, what, [&](size_t n, const printed_pages::TypeReading &) {
            return printed.pages[n].size() > 1 || m_tall
                       ? QStringList()
                       : QStringList{all[n].name + QStringLiteral(": one sheet, not a long report")};
        });
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

private:
    const QString m_paper;
    const bool m_tall;
};

// One class a paper, so that the papers print side by side.
class PrintedPagesA4Test : public PrintedPagesTest
{
    Q_OBJECT
public:
    PrintedPagesA4Test() : PrintedPagesTest(QStringLiteral("A4")) {}
};

class PrintedPagesLetterTest : public PrintedPagesTest
{
    Q_OBJECT
public:
    PrintedPagesLetterTest() : PrintedPagesTest(QStringLiteral("Letter")) {}
};

class PrintedPagesLegalTest : public PrintedPagesTest
{
    Q_OBJECT
public:
    PrintedPagesLegalTest() : PrintedPagesTest(QStringLiteral("Legal"), true) {}
};

// A5 is narrower than most layouts: they are drawn smaller as a whole, and
// their texts wrap in type of the smallest readable size or more.
class PrintedPagesA5Test : public PrintedPagesTest
{
    Q_OBJECT
public:
    PrintedPagesA5Test() : PrintedPagesTest(QStringLiteral("A5")) {}
};

PATHLAB_TEST(PrintedPagesA4Test)
PATHLAB_TEST(PrintedPagesLetterTest)
PATHLAB_TEST(PrintedPagesLegalTest)
PATHLAB_TEST(PrintedPagesA5Test)
#include "printed_pages_test.moc"

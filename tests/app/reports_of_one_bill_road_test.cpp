#include "data/settings.h"
#include "reports/descriptive/histopathology_save.h"
#include "reports/general/saved_general_reports.h"
#include "reports/list/report_list_actions.h"
#include "reports/shared/report_choices.h"
#include "report_window_drivers.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"

using namespace report_window_drivers;

namespace {

// References start again each day. LALITA JOSHI is billed on the 11th under
// reference 61 (bill 301); ASHA VERMA on the 11th under reference 44 (bill
// 130), and her newborn, billed as ROHAN VERMA, on the 10th under reference
// 44 too (bill 131).
const QDate Billed(2025, 3, 11);
const QDate DayBefore(2025, 3, 10);
const QDate Later(2025, 3, 15);
const QString First = QStringLiteral("FIRST FINDING");
const QString Second = QStringLiteral("SECOND FINDING");

// The report window of `kind` on a desk of `t`, with those bills stored.
std::unique_ptr<ReportWindow> billedDesk(TestContext &t, const QString &kind)
{
    std::unique_ptr<ReportWindow> report = reportDesk(t, kind);
    const std::tuple<const char *, const char *, QDate, const char *> bills[] = {
        {"301", "61", Billed, "LALITA JOSHI"},
        {"130", "44", Billed, "ASHA VERMA"},
        {"131", "44", DayBefore, "ROHAN VERMA"}};
    for (const auto &[number, reference, day, name] : bills)
        storeOneTestBill(t.main(), number, reference, day, name, report->test(), report->code());
    return report;
}

// The report typed on the line of bill `bill`, dated `day`, and saved.
void saveOnItsLine(ReportWindow &report, qint64 bill, const QDate &day, const QString &finding)
{
    QVERIFY(report.open(bill));
    report.type(finding);
    report.enterDate(day);
    report.save();
    report.quit();
}

// A report of `name` for reference `reference` and day `day`, kept on no
// bill, on the desk `t`. Where no bill of that day carries the reference it
// is typed in the histopathology window the chooser opens, as a person
// types it; otherwise (the window would show that bill), and for a general
// report, which its window types on a bill alone, it is stored on no bill as
// an earlier version kept it.
void keepOnNoBill(TestContext &t, const QString &kind, qint64 reference, const QDate &day, const QString &name,
                  const QString &finding)
{
    const report_owner::Owner kept{reference, day, 0, name};
    const bool billed = day == Billed;
    if (kind == QLatin1String("general")) {
        general_report::Screen screen;
        screen.reportDate = dates::toDisplay(day);
        screen.reference = QString::number(reference);
        screen.name = name;
        screen.testName = QStringLiteral("GENERAL");
        general_report::GridLine line{}, end{};
        line[1] = finding;
        end[1] = QStringLiteral("END");
        screen.lines = {line, end};
        QVERIFY(general_report::savep(t.main(), screen, {std::nullopt, kept, general_report::rowsOfTest("GENERAL")})
                    .outcome.stored);
        return;
    }
    if (billed) {
        histopathology_save::Report report;
        report.reference = QString::number(reference);
        report.date = dates::toDisplay(day);
        report.name = name;
        report.blocks[2].text = finding; // the third block, where the window types a finding
        QVERIFY(histopathology_save::save(t.main(), {std::nullopt, kept, {}}, report, {}).stored);
        return;
    }
    FRMHIST *w = fromChooser<FRMHIST>(t, QStringLiteral("HISTOPATH"), QStringLiteral("H"));
    QVERIFY(w);
    typeReferenceAndDay(*w, reference, day);
    typing::typeOver(w->txtname, name);
    std::unique_ptr<ReportWindow> typed = reportWindow(t, kind);
    typed->drive(*w);
    typed->type(finding);
    t.messages.notes.clear();
    t.messages.shown.clear();
    typed->save();
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('/') + t.messages.questions.join('/')));
    QCOMPARE(t.messages.notes, QStringList{QStringLiteral("HISTOPATHOLOGY REPORT OF REF NO %1 SAVED").arg(reference)});
    typed->quit();
}

// BABY OF ASHA's report for reference 44 of the 11th, kept on no bill; its
// number (0 when none was kept).
qint64 keepBabysReport(TestContext &t, ReportWindow &report, const QString &kind)
{
    keepOnNoBill(t, kind, 44, Billed, QStringLiteral("BABY OF ASHA"), Second);
    return report.numbersFor(QStringLiteral("BABY OF ASHA")).value(0);
}

// Desk B, on the database of `t`, takes the report numbered `number` for the bill `bill`.
void takeOnDeskB(TestContext &t, ReportWindow &report, qint64 number, qint64 bill)
{
    Database other(t.main().location(), QStringLiteral("desk B"));
    const std::optional<report_owner::Report> kept = report_owner::reportNumbered(other, report.table(), number);
    const std::optional<shown_bill::Identity> shown = shown_bill::stored(other, bill);
    QVERIFY(kept && shown);
    QCOMPARE(report_owner::claim(other, report.table(), *shown, *kept).kind, report_owner::Taken::Kind::Taken);
}

// Rows of each engine and report kind; with `column`, of each of `cases` too.
void rowsOfKinds(const char *column = nullptr, std::initializer_list<const char *> cases = {})
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("kind");
    if (column)
        QTest::addColumn<QString>(column);
    for (const QString &engine : test_databases::engines())
        for (const char *kind : {"histopathology", "general"}) {
            if (!column)
                QTest::addRow("%s, %s", qPrintable(engine), kind) << engine << kind;
            for (const char *one : cases)
                QTest::addRow("%s, %s, %s", qPrintable(engine), kind, one)
                    << engine << kind << QString::fromLatin1(one);
        }
}

} // namespace

// A saved histopathology or general report is one record of its own: a bill
// that holds two, whichever way the second came (typed for its reference on
// another day, taken for it from the report list, saved on another desk
// while this one shows the first), says so on its line and opens each at
// the person's choice; an unchanged save of either replaces that one alone.
// A take onto a bill that holds a report says so in its question. PRINT in
// the general window showing neither replaces one only once the person
// chose it. Two desks on one kept report: a take checks, as it stores, that
// the bill and the report stand as asked, and a report shown as kept is
// saved where it then stands, said so, never under the bill its reference
// and day name.
class ReportsOfOneBillRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aBillHoldingTwoReportsShowsEach_data()
    {
        rowsOfKinds("road", {"typed for another day", "taken", "another desk's save"});
    }
    void aBillHoldingTwoReportsShowsEach()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, road);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = billedDesk(t, kind);
        saveOnItsLine(*report, 301, Billed, First);
        const qint64 first = report->numbersFor(QStringLiteral("LALITA JOSHI")).value(0);
        const QStringList firstSays = report->storedNumbered(first);
        QVERIFY(firstSays.join('/').contains(First));
        t.messages.questions.clear();

        QString secondName = QStringLiteral("LALITA JOSHI");
        QString secondOption = QStringLiteral("THE REPORT OF LALITA JOSHI DATED 15/03/2025, ON NO BILL");
        if (road == QLatin1String("typed for another day")) {
            keepOnNoBill(t, kind, 61, Later, secondName, Second);
            QCOMPARE(t.messages.questions, QStringList());
        } else if (road == QLatin1String("taken")) {
            secondName = QStringLiteral("BABY OF LALITA");
            secondOption = QStringLiteral("THE REPORT OF BABY OF LALITA DATED 15/03/2025");
            keepOnNoBill(t, kind, 61, Later, secondName, Second);
            t.messages.choices = {1, -1}; // bill 301, then her line holds two: neither opened
            t.messages.answer(true);
            QVERIFY(report->openKept(secondName));
            QCOMPARE(t.messages.offered.at(t.messages.offered.size() - 2),
                     (QStringList{"SHOW THE REPORT", "TAKE IT FOR BILL NO 301 OF 11/03/2025, LALITA JOSHI"}));
            QCOMPARE(t.messages.questions.value(1),
                     QStringLiteral("THE REPORT OF BABY OF LALITA DATED 15/03/2025 UNDER REF NO 61 IS ON NO BILL. BILL NO "
                                    "301 OF 11/03/2025 IS OF LALITA JOSHI. THAT BILL HOLDS A REPORT DATED 11/03/2025 "
                                    "ALREADY. TAKE IT AS ANOTHER REPORT OF THAT BILL ?"));
            report->quit();
        } else {
            // This desk shows the first; another desk, on the same database, keeps the second meanwhile.
            QVERIFY(report->open(301));
            QVERIFY(report->finding().contains(First));
            {
                TestContext other(TestContext::MainAt{t.main().location()});
                startReportDesk(other, true);
                keepOnNoBill(other, kind, 61, Later, secondName, Second);
            }
            report->save(); // unchanged
            report->quit();
            QCOMPARE(t.messages.questions, QStringList());
        }
        const qint64 second = report->numbersFor(secondName).last();
        QVERIFY(second != first);
        QVERIFY(report->storedNumbered(second).join('/').contains(Second));
        QCOMPARE(report->storedNumbered(first), firstSays);

        // Her line says it holds two, and opens each; an unchanged save of
        // each keeps the other as it is. Saved from her line, the second is
        // her bill's, under the name on it. Neither opened, it says no more.
        const QString which = QStringLiteral("BILL NO 301 OF 11/03/2025 HOLDS 2 REPORTS. OPEN WHICH ?");
        t.messages.questions.clear();
        t.messages.shown.clear();
        t.messages.choices = {-1};
        QVERIFY(report->open(301));
        QCOMPARE(t.messages.questions, QStringList{which});
        QCOMPARE(t.messages.shown, QStringList());
        report->quit();
        for (int chosen : {0, 1}) {
            const qint64 other = chosen == 0 ? first : second;
            const QStringList otherSays = report->storedNumbered(other);
            t.messages.questions.clear();
            t.messages.choices = {chosen};
            QVERIFY(report->open(301));
            QCOMPARE(t.messages.questions, QStringList{which});
            QCOMPARE(t.messages.offered.last(),
                     (QStringList{chosen == 0 ? secondOption : QStringLiteral("THE REPORT OF LALITA JOSHI DATED 15/03/2025"),
                                  QStringLiteral("THE REPORT OF LALITA JOSHI DATED 11/03/2025")}));
            QVERIFY(report->finding().contains(chosen == 0 ? Second : First));
            report->save();
            report->quit();
            QCOMPARE(t.messages.questions, QStringList{which});
            QCOMPARE(report->storedNumbered(other), otherSays);
        }
        QCOMPARE(report->storedNumbered(first), firstSays);
        QVERIFY(report->storedNumbered(second).join('/').contains(Second));
        // Saved from her line, both are her bill's.
        QCOMPARE(t.main().scalar(QStringLiteral("SELECT COUNT(DISTINCT REPORT_NO) FROM %1 WHERE BILL_NO = 301")
                                     .arg(report->table()))
                     .toInt(),
                 2);
    }

    // The general window on her line holding two, neither opened: PRINT
    // stores nothing unasked, asks which to replace, and stores and prints
    // nothing when the person chooses none.
    void aPrintOnALineOfTwoReplacesOneOnlyWhenChosen_data() { PATHLAB_ENGINE_ROWS() }
    void aPrintOnALineOfTwoReplacesOneOnlyWhenChosen()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = billedDesk(t, QStringLiteral("general"));
        saveOnItsLine(*report, 301, Billed, First);
        keepOnNoBill(t, QStringLiteral("general"), 61, Later, QStringLiteral("LALITA JOSHI"), Second);
        const QList<qint64> numbers = report->numbersFor(QStringLiteral("LALITA JOSHI"));
        QCOMPARE(numbers.size(), 2);
        const QStringList firstSays = report->storedNumbered(numbers.first());
        const QStringList secondSays = report->storedNumbered(numbers.last());
        t.messages.questions.clear();
        t.printers.printed.clear();
        t.messages.choices = {-1, -1};
        QVERIFY(report->open(301));
        QVERIFY(!report->finding().contains(First) && !report->finding().contains(Second));
        report->print();
        QCOMPARE(t.messages.questions, (QStringList{"BILL NO 301 OF 11/03/2025 HOLDS 2 REPORTS. OPEN WHICH ?",
                                                    report_choices::ReplaceWhich}));
        QVERIFY(t.printers.printed.empty());
        QCOMPARE(report->storedNumbered(numbers.first()), firstSays);
        QCOMPARE(report->storedNumbered(numbers.last()), secondSays);
        t.messages.answer(true); // leaving the blanks the save put in, not stored
        report->quit();
        QCOMPARE(t.messages.questions.value(2), report_windows::Leaving::UnsavedQuestion);
    }

    // Desk A takes BABY OF ASHA's report kept on no bill for ROHAN VERMA's
    // bill; while the question is up, desk B deletes that bill, or takes the
    // report for ASHA VERMA's: A's Yes changes nothing, and A is told what
    // changed.
    void aTakeOfAReportChangedMeanwhileChangesNothing_data()
    {
        rowsOfKinds("meanwhile", {"bill deleted", "report taken"});
    }
    void aTakeOfAReportChangedMeanwhileChangesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, meanwhile);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = billedDesk(t, kind);
        const qint64 babys = keepBabysReport(t, *report, kind);
        QVERIFY(babys != 0);
        t.messages.meanwhile = [&] {
            if (meanwhile == QLatin1String("bill deleted")) {
                Database other(t.main().location(), QStringLiteral("desk B"));
                QVERIFY(report_list_actions::deleteBill(other, 131));
            } else {
                takeOnDeskB(t, *report, babys, 130);
            }
        };
        t.messages.choices = {2}; // the bills of its days under reference 44, the latest first: 130, 131
        t.messages.answer(true);
        QVERIFY(!report->openKept(QStringLiteral("BABY OF ASHA")));
        QCOMPARE(t.messages.offered.last(),
                 (QStringList{"SHOW THE REPORT", "TAKE IT FOR BILL NO 130 OF 11/03/2025, ASHA VERMA",
                              "TAKE IT FOR BILL NO 131 OF 10/03/2025, ROHAN VERMA"}));
        QCOMPARE(t.messages.shown.last(),
                 meanwhile == QLatin1String("bill deleted")
                     ? QStringLiteral("BILL NO 131 WAS CHANGED OR DELETED ON ANOTHER DESK MEANWHILE. THE REPORT IS NOT "
                                      "TAKEN FOR IT.")
                     : QStringLiteral("THE REPORT WAS TAKEN FOR BILL NO 130 OF 11/03/2025 ON ANOTHER DESK MEANWHILE. "
                                      "NOTHING IS CHANGED."));
        const QVariant standsOn = t.main().scalar(
            QStringLiteral("SELECT MIN(BILL_NO) FROM %1 WHERE REPORT_NO = ?").arg(report->table()), {babys});
        if (meanwhile == QLatin1String("bill deleted"))
            QVERIFY(standsOn.isNull()); // still kept apart, listed on no bill
        else
            QCOMPARE(standsOn.toLongLong(), qint64(130));
        QCOMPARE(report->storedNumbered(babys).join('/').contains(Second), true);
    }

    // Desk A shows BABY OF ASHA's report kept on no bill; desk B takes it
    // for ROHAN VERMA's bill; A adds a word and saves: the report is saved on
    // ROHAN's bill, where it now stands, A told so, with no question of ASHA
    // VERMA's bill, which the reference and day typed name; ASHA's line
    // shows none of it.
    void aReportShownKeptIsSavedWhereItNowStands_data() { rowsOfKinds(); }
    void aReportShownKeptIsSavedWhereItNowStands()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = billedDesk(t, kind);
        const qint64 babys = keepBabysReport(t, *report, kind);
        QVERIFY(babys != 0);
        t.messages.choices = {0};
        QVERIFY(report->openKept(QStringLiteral("BABY OF ASHA")));
        QVERIFY(report->finding().contains(Second));
        takeOnDeskB(t, *report, babys, 131);
        t.messages.questions.clear();
        t.messages.shown.clear();
        report->type(QStringLiteral("A WORD ADDED"));
        report->save();
        QCOMPARE(t.messages.questions, QStringList());
        QCOMPARE(t.messages.shown,
                 QStringList{"THIS REPORT WAS TAKEN FOR BILL NO 131 OF 10/03/2025, OF ROHAN VERMA, ON ANOTHER DESK "
                             "MEANWHILE: IT IS SAVED THERE."});
        report->quit();
        QVERIFY(report->stored(131).join('/').contains(QLatin1String("A WORD ADDED")));
        QCOMPARE(report->stored(130), QStringList());
        QCOMPARE(report->numbersFor(QStringLiteral("BABY OF ASHA")), QList<qint64>{babys});
        t.messages.questions.clear();
        QVERIFY(report->open(130));
        QVERIFY(!report->finding().contains(Second));
        report->quit();
        QCOMPARE(t.messages.questions, QStringList());
    }
};

PATHLAB_TEST(ReportsOfOneBillRoadTest)
#include "reports_of_one_bill_road_test.moc"

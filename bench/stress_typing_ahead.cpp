// Types through the program's questions, many rounds over, on the X display
// DISPLAY names (with or without a window manager, as it is run), with busy
// processes beside the program, and prints counts. A round of bills: ten
// bills typed in one go, each saved with Enter on PRINT PREVIEW and "PRINT
// BILL" answered n; counted are the bills stored as typed and the rounds
// whose ten all were. A round of the report window's print choice: results
// typed into the report lines, then F10 p Space Tab Enter; counted are the
// rounds that printed the report without a message. The tests type at 0 ms
// between keys a few times; this program is run by hand for the many-round
// figures at several paces: PATHLAB_TYPING_ROUNDS rounds of each (10
// unless it says), at the gaps between keys PATHLAB_TYPING_GAPS ("0,10,30"
// ms unless it says), beside PATHLAB_BUSY spinning processes (8 unless it
// says). The print-choice rounds need the test run's private print server.
#include "app/frmi.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "question_desk.h"
#include "report_window_steps.h"
#include "reports/results/frmrp.h"
#include "reports/shared/result_grid.h"
#include "support/busy_processes.h"
#include "support/print_queue.h"
#include "typed_bills.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

constexpr int BillsInARound = 10;
// A question left up this long with nothing typed for it ends the round.
constexpr int StuckMs = 5000;

int fromEnvironment(const char *name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

QList<int> gapsFromEnvironment()
{
    QList<int> gaps;
    const QString listed = qEnvironmentVariable("PATHLAB_TYPING_GAPS", QStringLiteral("0,10,30"));
    for (const QString &gap : listed.split(QLatin1Char(','), Qt::SkipEmptyParts))
        gaps << gap.trimmed().toInt();
    return gaps;
}

// Waits, running the program, until `done` or `ms` have passed.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(ms))
            return false;
        QTest::qWait(20);
    }
    return true;
}

struct Counts
{
    int rounds = 0;
    int roundsRight = 0;
    int items = 0;
    int itemsRight = 0;
};

} // namespace

class TypingAheadRounds : public QObject, private DisplayDesk
{
    Q_OBJECT

    // Ten bills typed at `gapMs` between keys: how many are stored as typed.
    int billRound(int gapMs)
    {
        if (!startProgram(Messages::OnScreen))
            return -1;
        typed_bills::setUpSettings(program->app().databases().program());
        logIn();
        typed_bills::setUpMasters(program->app().databases().main());
        FRMBILL *bill = openBilling();
        if (!bill) {
            endProgram();
            return -1;
        }
        QuestionDesk desk(*keyboard, StuckMs);
        QString keys;
        QStringList expected;
        for (int n = 0; n < BillsInARound; ++n) {
            keys += typed_bills::keysOf(typed_bills::nth(n)) + "n";
            expected << typed_bills::storedAs(typed_bills::nth(n));
        }
        keyboard->type(keys, 0, gapMs);
        Database &db = program->app().databases().main();
        const int typingMs = int(keys.size()) * gapMs;
        waitFor([&] { return typed_bills::stored(db).size() >= BillsInARound && !QuestionDesk::questionUp(); },
                typingMs + 20000);
        waitFor([] { return !QuestionDesk::questionUp(); }, StuckMs * 4);
        const QStringList stored = typed_bills::stored(db);
        int right = 0;
        for (qsizetype n = 0; n < expected.size(); ++n)
            right += stored.value(n) == expected.at(n) ? 1 : 0;
        if (right < BillsInARound)
            std::printf("  %d ms: %d of %d bills as typed; questions: %s\n", gapMs, right, BillsInARound,
                        qPrintable(desk.shown.join(QStringLiteral(", "))));
        endProgram();
        return right;
    }

    // Results, then F10 p Space Tab Enter, typed at `gapMs` between keys:
    // whether the report was printed without a message.
    int printChoiceRound(int gapMs)
    {
        if (!startProgram(Messages::OnScreen))
            return -1;
        logIn();
        Database &main = program->app().databases().main();
        storeTodaysCbc(main);
        FRMI *screen = shown<FRMI>("FRMI");
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        FRMRP *report = nullptr;
        const bool open = waitFor(
            [&] {
                report = shown<FRMRP>("FRMRP");
                return report && report->TXTRDT->hasFocus() && report->isActiveWindow();
            },
            20000);
        QuestionDesk desk(*keyboard, StuckMs);
        keyboard->type("\n\n\n");
        if (!open || !waitFor([&] { return report->MF3->hasFocus(); }, 20000)) {
            endProgram();
            return -1;
        }
        report->resultGrid().editor().setCurrentCell(3, 3); // the haemoglobin's value
        keyboard->type("13.5\n7400\n{F10}p \t\n", 0, gapMs);
        const auto printed = [&] {
            return main.scalar("SELECT RPT_REM FROM SALES WHERE BILL_NO = 1").toString().contains("PRINTED");
        };
        waitFor([&] { return (printed() && !report->Frame1->isVisible()) || !desk.shown.isEmpty(); }, 30000);
        waitFor([] { return !QuestionDesk::questionUp(); }, StuckMs * 4);
        const bool right = printed() && desk.shown.isEmpty();
        if (!right)
            std::printf("  %d ms: not printed as typed; questions: %s\n", gapMs,
                        qPrintable(desk.shown.join(QStringLiteral(", "))));
        endProgram();
        return right ? 1 : 0;
    }

private slots:
    void initTestCase() { QVERIFY(connectKeyboard()); }

    void rounds()
    {
        const int rounds = fromEnvironment("PATHLAB_TYPING_ROUNDS", 10);
        busy = std::make_unique<BusyProcesses>(fromEnvironment("PATHLAB_BUSY", 8));
        const bool printing = !PrintQueue::server().isEmpty();
        std::printf("%d rounds at each gap, %d processes spinning beside\n", rounds, busy->running());
        for (const int gap : gapsFromEnvironment()) {
            Counts bills, choices;
            for (int round = 0; round < rounds; ++round) {
                if (const int right = billRound(gap); right >= 0) {
                    ++bills.rounds;
                    bills.roundsRight += right == BillsInARound ? 1 : 0;
                    bills.items += BillsInARound;
                    bills.itemsRight += right;
                }
                if (!printing)
                    continue;
                if (const int right = printChoiceRound(gap); right >= 0) {
                    ++choices.rounds;
                    choices.roundsRight += right;
                }
            }
            std::printf("%2d ms between keys: bills %d of %d as typed, rounds of ten %d of %d whole; "
                        "print choice %d of %d printed\n",
                        gap, bills.itemsRight, bills.items, bills.roundsRight, bills.rounds, choices.roundsRight,
                        choices.rounds);
            std::fflush(stdout);
        }
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The rounds run as one test function, for far longer than a test's bound.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    QApplication app(argc, argv);
    TypingAheadRounds rounds;
    return QTest::qExec(&rounds, argc, argv);
}

#include "stress_typing_ahead.moc"

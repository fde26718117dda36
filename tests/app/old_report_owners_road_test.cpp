#include "data/reference_bills.h"
#include "data/schema.h"
#include "data/settings.h"
#include "reports/list/report_list_actions.h"
#include "report_window_drivers.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"

using namespace report_window_drivers;

namespace {

// References start again each day.
const QDate FirstDay(2025, 3, 10);

struct Patient
{
    qint64 bill;
    const char *reference;
    int billDay;    // days after FirstDay
    const char *name;
    int reportDay;  // days after FirstDay; -1: no report
    const char *finding;
    qint64 givenBy15; // the bill version 15 gave the report: the one of its reference of the latest day up to its own
};

// ASHA reported two days after her bill, RAVI billed under her reference
// between; ANIL billed twice under one reference, reported after SUNIL was
// billed under it; GOPI's bill deleted since his report, HARI billed under
// his reference on his report's day; MEERA billed twice under one
// reference, each bill reported on its own day.
const Patient Patients[] = {
    {1, "1", 0, "ASHA SEN", 2, "INVASIVE DUCTAL CARCINOMA", 2},
    {2, "1", 1, "RAVI KUMAR", 1, "FIBROADENOMA", 2},
    {3, "5", 0, "ANIL JHA", -1, "", 0},
    {4, "5", 1, "ANIL JHA", 2, "CHRONIC GASTRITIS", 5},
    {5, "5", 2, "SUNIL JHA", 2, "TUBERCULAR LYMPHADENITIS", 5},
    {7, "3", 0, "GOPI NATH", 1, "LIPOMA", 6},
    {6, "3", 1, "HARI PAL", -1, "", 0},
    {8, "7", 0, "MEERA ROY", 0, "ACUTE APPENDICITIS", 8},
    {9, "7", 1, "MEERA ROY", 1, "CHRONIC CHOLECYSTITIS", 9},
};

// What each bill's line of the report list shows once the database is up to
// date, and a report it must not show: none for HARI, whose reference and
// day GOPI's report shares; none for ANIL's first bill, nor MEERA's second
// report on her first bill. With references per day, the reports version 15
// put on another patient's bill are taken off it: ASHA's line and ANIL's
// second one ask, naming that bill, and the person takes each for her own
// line; HARI's line asks each time whether GOPI's goes back on it, and the
// person says No.
struct LineShows
{
    qint64 bill;
    const char *shows, *notShown;
    const char *askedOn15; // the question the line asks of a database of version 15
    bool taken;            // the person's answer to it
};
const LineShows Lines[] = {
    {1, "INVASIVE DUCTAL CARCINOMA", "FIBROADENOMA",
     "THE REPORT OF ASHA SEN DATED 12/03/2025 UNDER REF NO 1 IS ON NO BILL: AN UPGRADE TOOK IT OFF BILL NO 2 OF "
     "11/03/2025, OF RAVI KUMAR. BILL NO 1 OF 10/03/2025 IS OF ASHA SEN. TAKE IT AS THE REPORT OF THAT BILL ?",
     true},
    {2, "FIBROADENOMA", "CARCINOMA", nullptr, false},
    {3, "", "CHRONIC GASTRITIS", nullptr, false},
    {4, "CHRONIC GASTRITIS", "LYMPHADENITIS",
     "THE REPORT OF ANIL JHA DATED 12/03/2025 UNDER REF NO 5 IS ON NO BILL: AN UPGRADE TOOK IT OFF BILL NO 5 OF "
     "12/03/2025, OF SUNIL JHA. BILL NO 4 OF 11/03/2025 IS OF ANIL JHA. TAKE IT AS THE REPORT OF THAT BILL ?",
     true},
    {5, "TUBERCULAR LYMPHADENITIS", "GASTRITIS", nullptr, false},
    {6, "", "LIPOMA",
     "THE REPORT OF GOPI NATH DATED 11/03/2025 UNDER REF NO 3 IS ON NO BILL: AN UPGRADE TOOK IT OFF BILL NO 6 OF "
     "11/03/2025, OF HARI PAL. PUT IT BACK AS THE REPORT OF THAT BILL ?",
     false},
    {8, "ACUTE APPENDICITIS", "CHOLECYSTITIS", nullptr, false},
    {9, "CHRONIC CHOLECYSTITIS", "APPENDICITIS", nullptr, false}};

QDate dayOf(int days)
{
    return FirstDay.addDays(days);
}

// A row for each engine, kind of report window and version of the database.
void rowsOfVersions(std::initializer_list<int> versions)
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("version");
    for (const QString &engine : test_databases::engines())
        for (const char *kind : {"histopathology", "general"})
            for (int version : versions)
                QTest::addRow("%s, %s, version %d", qPrintable(engine), kind, version) << engine << kind << version;
}

// The database taken for one of `version`, which numbered no report and
// kept no bill a report was taken off, and brought up to date, as the
// program does when it starts on it.
void upgradeFrom(Database &db, int version)
{
    for (const char *table : {"PERH_DT", "PERG_DT"})
        db.exec(QStringLiteral("UPDATE %1 SET REPORT_NO = NULL, UNTIED_BILL_NO = NULL").arg(QLatin1String(table)));
    db.exec("DELETE FROM REPORT_NUMBERS");
    db.exec("UPDATE SCHEMA_VERSION SET VERSION_NO = ?", {version});
    schema::create(db);
}

// A row for each engine, kind of report window and reference mode.
void rowsOfModes()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("perDay");
    for (const QString &engine : test_databases::engines())
        for (const char *kind : {"histopathology", "general"})
            for (bool perDay : {true, false})
                QTest::addRow("%s, %s, references %s", qPrintable(engine), kind, perDay ? "per day" : "running")
                    << engine << kind << perDay;
}


// A bill of a patient under a reference, made `day` days after FirstDay.
struct Billed
{
    qint64 bill;
    const char *reference;
    int day;
    const char *name;
};

// A bill of the report's test.
void storeBill(TestContext &t, ReportWindow &report, const Billed &b)
{
    storeOneTestBill(t.main(), QString::number(b.bill), b.reference, dayOf(b.day), b.name, report.test(),
                     report.code());
}

// The report typed on its bill's line, dated `day`, and saved.
void saveReport(ReportWindow &report, qint64 bill, const QDate &day, const char *finding)
{
    QVERIFY(report.open(bill));
    report.type(finding);
    report.enterDate(day);
    report.save();
    report.quit();
}

void saveReport(ReportWindow &report, qint64 bill, int day, const char *finding)
{
    saveReport(report, bill, dayOf(day), finding);
}

// The patient's name corrected on a bill, in its lines and its totals.
void correctName(Database &db, qint64 bill, const QString &name)
{
    db.exec("UPDATE SALES SET WT_NAME = ? WHERE BILL_NO = ?", {name, bill});
    db.exec("UPDATE DSALE SET name = ? WHERE BILL_NO = ?", {name, bill});
}

} // namespace

// Reports an earlier version kept by reference and day (version 14), or gave
// the bill of their reference made on the latest day up to theirs (version
// 15), opened by this version on a desk whose references start again each
// day: each opens on its own patient's line of the report list, at once or
// once the person takes it there when asked with both bills named, and on
// no other patient's; an unchanged save on a line keeps every other report,
// and a report no one bill is found for is printed by typing its reference,
// day and name in the histopathology window.
class OldReportOwnersRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void anOldReportOpensForItsOwnPatient_data() { rowsOfVersions({14, 15}); }
    void anOldReportOpensForItsOwnPatient()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(int, version);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = reportDesk(t, kind);
        for (const Patient &p : Patients)
            storeBill(t, *report, {p.bill, p.reference, p.billDay, p.name});

        // Each report saved from its line, dated its report day; GOPI's bill deleted since.
        for (const Patient &p : Patients)
            if (p.reportDay >= 0)
                saveReport(*report, p.bill, p.reportDay, p.finding);
        t.messages.shown.clear();
        QVERIFY(report_list_actions::deleteBill(t.main(), 7));
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM DELETED_BILLS WHERE BILL_NO = 7").toInt(), 1);

        // As the earlier version left them.
        const QString table = report->table();
        for (const Patient &p : Patients)
            if (p.reportDay >= 0)
                t.main().exec(QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE P_NAME = ? AND REC_DT = ?").arg(table),
                              {version == 14 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(p.givenBy15),
                               QString::fromLatin1(p.name), dates::toIso(dayOf(p.reportDay))});
        // A patient's rows as they are but for their bill's number, in one order.
        const auto patientsRows = [&](const char *patient) {
            QStringList rows;
            for (const QString &row : report->storedFor(patient))
                rows << row.section(QLatin1Char('|'), 1);
            rows.sort();
            return rows;
        };
        QMap<QString, QStringList> kept;
        for (const Patient &p : Patients)
            kept[p.name] = patientsRows(p.name);
        upgradeFrom(t.main(), version);

        // Each line shows its patient's report alone, before and after an
        // unchanged save on RAVI's and on ASHA's line.
        for (int round = 0; round < 2; ++round) {
            for (const LineShows &line : Lines) {
                const QString what = QStringLiteral("bill %1, round %2: ").arg(line.bill).arg(round);
                t.messages.questions.clear();
                const bool asked = version == 15 && line.askedOn15 && (round == 0 || !line.taken);
                if (asked)
                    t.messages.answer(line.taken);
                QVERIFY2(report->open(line.bill), qPrintable(what));
                QCOMPARE(t.messages.questions, asked ? QStringList{QString::fromLatin1(line.askedOn15)} : QStringList());
                const QString finding = report->finding();
                QVERIFY2(finding.contains(QLatin1String(line.shows)), qPrintable(what + finding));
                QVERIFY2(!finding.contains(QLatin1String(line.notShown)), qPrintable(what + finding));
                report->quit();
            }
            for (const Patient &p : Patients)
                QCOMPARE(patientsRows(p.name), kept[p.name]);
            if (round == 0)
                for (qint64 bill : {2, 1, 8}) {
                    t.messages.shown.clear();
                    QVERIFY(report->open(bill));
                    report->save();
                    report->quit();
                    QCOMPARE(t.messages.questions, QStringList());
                }
        }
        QCOMPARE(report->stored(1).size(), kept["ASHA SEN"].size());
        QCOMPARE(report->stored(2).size(), kept["RAVI KUMAR"].size());
        if (kind == QLatin1String("histopathology"))
            printByTyping(t, {3, dayOf(1), "HARI PAL", "GOPI NATH", "LIPOMA"});
    }

    // SUNITA VARMA's report of reference 27 and DEEPA DUTT's of reference 28,
    // saved on their bills; SUNITA's name corrected on her bill since, to
    // SUNITA VERMA; MOHAN's bill of reference 28, made between DEEPA's bill
    // and her report, deleted since. Kept without a number (version 14), or
    // numbered by the rule of version 15 (SUNITA's to her own bill, DEEPA's
    // to MOHAN's deleted bill), the upgraded database leaves SUNITA's on no
    // bill, its name no bill's (of version 15, keeping the bill it was taken
    // off), and DEEPA's of version 15 on the deleted bill. DEEPA's line
    // offers hers, naming both reports and both days, and shows it once the
    // person takes it; DEEPA's kept without a number is her line's at once.
    // SUNITA's line shows nothing of hers until the person takes the report
    // for her bill from the report list, where her bill comes first for one
    // of version 15, whose line asks too whether it goes back; saved by this
    // version, her report is on her bill. Either way her line then shows it
    // under the corrected name, saying so. An unchanged save asks nothing and
    // keeps one report; RAJU's and KAMLA's lines, on SUNITA's reference the
    // day before and after, never show hers.
    void anOldReportReachesItsPatientsLine_data() { rowsOfVersions({14, 15, 16}); }
    void anOldReportReachesItsPatientsLine()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(int, version);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = reportDesk(t, kind);
        const Billed bills[] = {{26, "27", 0, "RAJU RAI"},   {27, "27", 1, "SUNITA VARMA"}, {30, "27", 2, "KAMLA DEVI"},
                                {28, "28", 0, "DEEPA DUTT"}, {29, "28", 1, "MOHAN LAL"}};
        for (const Billed &b : bills)
            storeBill(t, *report, b);
        const struct
        {
            qint64 bill;
            int day;
            const char *finding;
            qint64 givenBy15;
        } reports[] = {{27, 1, "LIPOMA", 27}, {28, 3, "FIBROADENOMA", 29}};
        for (const auto &r : reports)
            saveReport(*report, r.bill, r.day, r.finding);
        QVERIFY(report_list_actions::deleteBill(t.main(), 29));
        correctName(t.main(), 27, "SUNITA VERMA");
        if (version < 16) {
            for (const auto &r : reports)
                t.main().exec(QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE BILL_NO = ?").arg(report->table()),
                              {version == 14 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(r.givenBy15), r.bill});
            upgradeFrom(t.main(), version);
        }
        const int rows = t.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(report->table())).toInt();

        for (qint64 other : {26, 30}) {
            t.messages.questions.clear();
            QVERIFY(report->open(other));
            QCOMPARE(t.messages.questions, QStringList());
            QVERIFY(!report->finding().contains(QLatin1String("LIPOMA")));
            report->quit();
        }
        // SUNITA's of version 15, taken off her bill by the upgrade, keeps it:
        // her line asks whether it goes back, and the report list offers her
        // bill first.
        const bool takenOff = version == 15;
        const struct
        {
            qint64 bill;
            const char *billName, *reportName, *finding;
            int billDay, day, reference;
            bool offered, apart;
        } lines[] = {{27, "SUNITA VERMA", "SUNITA VARMA", "LIPOMA", 1, 1, 27, takenOff, version < 16},
                     {28, "DEEPA DUTT", "DEEPA DUTT", "FIBROADENOMA", 0, 3, 28, version == 15, false}};
        for (const auto &line : lines) {
            const QString what = QStringLiteral("bill %1: ").arg(line.bill);
            const QString offer =
                line.bill == 27 && takenOff
                    ? QStringLiteral("THE REPORT OF SUNITA VARMA DATED 11/03/2025 UNDER REF NO 27 IS ON NO BILL: AN "
                                     "UPGRADE TOOK IT OFF BILL NO 27 OF 11/03/2025, OF SUNITA VERMA. PUT IT BACK AS THE "
                                     "REPORT OF THAT BILL ?")
                    : QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON %4. BILL NO %5 OF %6 IS OF %7. "
                                     "TAKE IT AS THE REPORT OF THAT BILL ?")
                          .arg(QLatin1String(line.reportName), dates::toDisplay(dayOf(line.day)),
                               QString::number(line.reference), QLatin1String(line.apart ? "NO BILL" : "A DELETED BILL"),
                               QString::number(line.bill), dates::toDisplay(dayOf(line.billDay)),
                               QLatin1String(line.billName));
            if (line.offered || line.apart) {
                // Not taken: the line shows no report, and the report stays as it is.
                t.messages.questions.clear();
                QVERIFY2(report->open(line.bill), qPrintable(what));
                QCOMPARE(t.messages.questions, line.offered ? QStringList{offer} : QStringList());
                QVERIFY2(!report->finding().contains(QLatin1String(line.finding)), qPrintable(what));
                report->quit();
                QCOMPARE(report->stored(line.bill), QStringList());
            }
            if (line.apart) {
                // Taken from the report list: the bill chosen among those of its reference, then the question.
                t.messages.questions.clear();
                t.messages.choices = {1};
                t.messages.answer(true);
                QVERIFY2(report->openKept(QLatin1String(line.reportName)), qPrintable(what));
                QCOMPARE(t.messages.offered.last(),
                         (QStringList{"SHOW THE REPORT",
                                      takenOff ? "TAKE IT BACK FOR BILL NO 27 OF 11/03/2025, SUNITA VERMA"
                                               : "TAKE IT FOR BILL NO 27 OF 11/03/2025, SUNITA VERMA",
                                      "TAKE IT FOR BILL NO 26 OF 10/03/2025, RAJU RAI"}));
                QCOMPARE(t.messages.questions.mid(1), QStringList{offer});
                report->quit();
            } else if (line.offered) {
                t.messages.answer(true);
            }
            t.messages.questions.clear();
            t.messages.shown.clear();
            QVERIFY2(report->open(line.bill), qPrintable(what));
            QCOMPARE(t.messages.questions.size(), line.offered && !line.apart ? 1 : 0);
            QVERIFY2(report->finding().contains(QLatin1String(line.finding)), qPrintable(what + report->finding()));
            QCOMPARE(report->name(), QLatin1String(line.billName));
            const QString renamed = QStringLiteral("THE REPORT OF THIS BILL WAS SAVED FOR SUNITA VARMA. IT NOW SHOWS THE "
                                                   "NAME ON THE BILL, SUNITA VERMA.");
            QCOMPARE(t.messages.shown.contains(renamed), line.bill == 27);

            // An unchanged save: no question, one report, under the bill and the name on it.
            t.messages.questions.clear();
            report->save();
            report->quit();
            QCOMPARE(t.messages.questions, QStringList());
            QVERIFY2(report->stored(line.bill).join('/').contains(QLatin1String(line.finding)), qPrintable(what));
            QCOMPARE(report->storedFor(line.reportName).isEmpty(), line.bill == 27);
            QVERIFY(!report->storedFor(line.billName).isEmpty());
        }
        QCOMPARE(t.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(report->table())).toInt(), rows);
        QCOMPARE(t.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BILL_NO IS NULL OR BILL_NO = 29")
                                     .arg(report->table()))
                     .toInt(),
                 0);
    }

    // A family and strangers on reference 41, whose references start again
    // each day, each report saved on its patient's bill before the name on
    // the bill was corrected; a newborn billed as BABY OF ASHA, named ROHAN
    // VERMA since; PRIYA SINH's bill corrected to PRIYA SINGH, PRIYA MEHTA's
    // the next day; PRAKASH SHARMA billed 21 months before; and on reference
    // 43, which came round again, SUNITA DEVI of 2023 and SUNITA DEVI of 2025
    // (SUNITA KUMARI DEVI since). As earlier versions left the reports (kept
    // without a number, numbered with the bill of the latest day up to
    // theirs, typed for no bill, or given a bill of the same name any time
    // before), brought up to date: no line shows any report but its own
    // patient's (RAJ KUMAR's, whose name stands), and no save rewrites a
    // report's name. A line asks only of a report the upgrade took off its
    // bill, or of one of its own patient's so taken off another bill, naming
    // both bills; RAJ KUMAR's is taken for his line there, the others stay
    // apart. Every report apart is found in the report list by its name,
    // with the bill it was taken off offered first; shown from there as
    // saved, it is printed and saved again as it is, still on no bill; the
    // newborn's is taken for his bill only when the person, asked with both
    // names and both days, says Yes, and his line then shows it; SUNITA
    // DEVI's may be taken for the bill of her name of 2023, at the person's
    // choice alone.
    void aReportWhoseNameNoBillCarriesStaysApart_data() { rowsOfVersions({14, 15, 16, 17}); }
    void aReportWhoseNameNoBillCarriesStaysApart()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(int, version);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = reportDesk(t, kind);
        // Each bill, the name it was billed under and the name it carries
        // now, its report's day and finding, the bill version 15 gave the
        // report and the one version 16 gave it.
        const struct
        {
            qint64 bill;
            const char *reference;
            int day;
            const char *billedAs, *nowNamed;
            int reportDay; // -1: no report
            const char *finding;
            qint64 givenBy15, givenBy16;
        } patients[] = {
            {101, "41", -637, "PRAKASH SHARMA", "PRAKASH SHARMA", -1, "", 0, 0},
            {102, "41", 0, "RAJU SHARMA", "RAJU PRASAD SHARMA", 2, "CHRONIC GASTRITIS", 104, 0},
            {103, "41", 1, "SUNITA SHARMA", "SUNEETA SHARMA", 4, "FIBROADENOMA", 106, 0},
            {104, "41", 2, "RAJ KUMAR SHARMA", "RAJ KUMAR SHARMA", 3, "LIPOMA", 105, 104},
            {105, "41", 3, "ROHIT KUMAR SHARMA", "ROHIT K. SHARMA", 4, "APPENDICITIS", 106, 0},
            {106, "41", 4, "SUNITA KUMARI", "SUNITA KUMARI", -1, "", 0, 0},
            {107, "41", 5, "ASHA VERMA", "ASHA VERMA", -1, "", 0, 0},
            {108, "41", 6, "BABY OF ASHA", "ROHAN VERMA", 7, "NEONATAL JAUNDICE", 109, 0},
            {109, "41", 7, "PRIYA SINH", "PRIYA SINGH", 8, "CERVICITIS", 110, 0},
            {110, "41", 8, "PRIYA MEHTA", "PRIYA MEHTA", -1, "", 0, 0},
            {121, "43", -648, "SUNITA DEVI", "SUNITA DEVI", -1, "", 0, 0},
            {122, "43", 0, "SUNITA DEVI", "SUNITA KUMARI DEVI", 1, "TUBERCULAR LYMPHADENITIS", 122, 121},
        };
        for (const auto &p : patients)
            storeBill(t, *report, {p.bill, p.reference, p.day, p.billedAs});
        for (const auto &p : patients)
            if (p.reportDay >= 0)
                saveReport(*report, p.bill, p.reportDay, p.finding);
        const QString table = report->table();
        for (const auto &p : patients) {
            correctName(t.main(), p.bill, QString::fromLatin1(p.nowNamed));
            // As the earlier version left it.
            const qint64 given = version == 15 ? p.givenBy15 : version == 17 ? p.givenBy16 : 0;
            if (p.reportDay >= 0)
                t.main().exec(QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE BILL_NO = ?").arg(table),
                              {given ? QVariant(given) : QVariant(QMetaType::fromType<qint64>()), p.bill});
        }
        // A report's rows as they are but for their bill's number, in one order.
        const auto reportRows = [&](const char *name) {
            QStringList rows;
            for (const QString &row : report->storedFor(QString::fromLatin1(name)))
                rows << row.section(QLatin1Char('|'), 1);
            rows.sort();
            return rows;
        };
        QMap<QString, QStringList> kept;
        for (const auto &p : patients)
            if (p.reportDay >= 0)
                kept[p.billedAs] = reportRows(p.billedAs);
        upgradeFrom(t.main(), version);

        // What each line asks, and the person's answer: with references per
        // day, the reports version 15 put on another patient's bill, and the
        // one version 16 put on a bill of 2023, were taken off it.
        const auto putBack = [](const char *report, const char *day, int reference, const char *bill) {
            return QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON NO BILL: AN UPGRADE TOOK IT OFF %4. "
                                  "PUT IT BACK AS THE REPORT OF THAT BILL ?")
                .arg(QLatin1String(report), QLatin1String(day), QString::number(reference), QLatin1String(bill));
        };
        QHash<qint64, QList<std::pair<QString, bool>>> asked;
        if (version == 15) {
            // Version 15 left the four reports of the 12th to the 14th on SUNITA KUMARI's bill, of the 14th.
            const char *sunitaKumari = "BILL NO 106 OF 14/03/2025, OF SUNITA KUMARI";
            asked[104] = {{QStringLiteral("THE REPORT OF RAJ KUMAR SHARMA DATED 13/03/2025 UNDER REF NO 41 IS ON NO BILL: "
                                          "AN UPGRADE TOOK IT OFF BILL NO 106 OF 14/03/2025, OF SUNITA KUMARI. BILL NO "
                                          "104 OF 12/03/2025 IS OF RAJ KUMAR SHARMA. TAKE IT AS THE REPORT OF THAT BILL ?"),
                           true}};
            asked[106] = {{putBack("ROHIT KUMAR SHARMA", "14/03/2025", 41, sunitaKumari), false},
                          {putBack("SUNITA SHARMA", "14/03/2025", 41, sunitaKumari), false},
                          {putBack("RAJU SHARMA", "12/03/2025", 41, sunitaKumari), false}};
            // And the two of the 17th and 18th on PRIYA MEHTA's, of the 18th.
            const char *priyaMehta = "BILL NO 110 OF 18/03/2025, OF PRIYA MEHTA";
            asked[110] = {{putBack("PRIYA SINH", "18/03/2025", 41, priyaMehta), false},
                          {putBack("BABY OF ASHA", "17/03/2025", 41, priyaMehta), false}};
            asked[122] = {
                {putBack("SUNITA DEVI", "11/03/2025", 43, "BILL NO 122 OF 10/03/2025, OF SUNITA KUMARI DEVI"), false}};
        } else if (version == 17) {
            asked[121] = {{putBack("SUNITA DEVI", "11/03/2025", 43, "BILL NO 121 OF 01/06/2023, OF SUNITA DEVI"), false}};
        }
        for (const auto &p : patients) {
            const QString what = QStringLiteral("bill %1: ").arg(p.bill);
            t.messages.questions.clear();
            QStringList questions;
            for (const auto &[question, yes] : asked.value(p.bill)) {
                questions << question;
                t.messages.answer(yes);
            }
            QVERIFY2(report->open(p.bill), qPrintable(what));
            QCOMPARE(t.messages.questions, questions);
            const QString shown = report->finding();
            for (const auto &other : patients)
                if (other.reportDay >= 0)
                    QVERIFY2(shown.contains(QLatin1String(other.finding)) == (other.bill == 104 && p.bill == 104),
                             qPrintable(what + shown));
            if (p.bill == 104) {
                report->save();
                QCOMPARE(t.messages.questions, questions);
            }
            report->quit();
        }
        QCOMPARE(report->stored(104).size(), kept["RAJ KUMAR SHARMA"].size());
        for (const auto &p : patients)
            if (p.reportDay >= 0)
                QCOMPARE(reportRows(p.billedAs), kept[p.billedAs]);

        // SUNITA SHARMA's, from the report list: shown as saved, printed, and saved again as it is.
        t.messages.questions.clear();
        t.messages.choices = {0};
        QVERIFY(report->openKept(QStringLiteral("SUNITA SHARMA")));
        QCOMPARE(t.messages.offered.last(),
                 (QStringList{"SHOW THE REPORT",
                              version == 15 ? "TAKE IT BACK FOR BILL NO 106 OF 14/03/2025, SUNITA KUMARI"
                                            : "TAKE IT FOR BILL NO 106 OF 14/03/2025, SUNITA KUMARI",
                              "TAKE IT FOR BILL NO 105 OF 13/03/2025, ROHIT K. SHARMA",
                              "TAKE IT FOR BILL NO 104 OF 12/03/2025, RAJ KUMAR SHARMA",
                              "TAKE IT FOR BILL NO 103 OF 11/03/2025, SUNEETA SHARMA",
                              "TAKE IT FOR BILL NO 102 OF 10/03/2025, RAJU PRASAD SHARMA"}));
        QVERIFY(report->finding().contains(QLatin1String("FIBROADENOMA")));
        QCOMPARE(report->name(), QStringLiteral("SUNITA SHARMA"));
        t.printers.printed.clear();
        report->print();
        QCOMPARE(int(t.printers.printed.size()), 1);
        QVERIFY(t.printers.printed.front().report.pages.front().texts().join(' ').contains("FIBROADENOMA"));
        report->save();
        report->quit();
        QCOMPARE(t.messages.questions.size(), 1); // the choice alone
        // Hers saved as it is; ROHIT's, kept under the same reference and day, untouched.
        for (const auto &p : patients)
            if (p.reportDay >= 0)
                QCOMPARE(reportRows(p.billedAs), kept[p.billedAs]);
        QCOMPARE(t.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE P_NAME = 'SUNITA SHARMA' AND BILL_NO "
                                                "IS NOT NULL").arg(table)).toInt(),
                 0);

        // SUNITA DEVI's of 2025: the bill of her reference's days, and the
        // bill of her name of 2023 after it; the bill an upgrade took it off first.
        t.messages.choices = {-1};
        QVERIFY(!report->openKept(QStringLiteral("SUNITA DEVI")));
        const QStringList hers{"TAKE IT FOR BILL NO 122 OF 10/03/2025, SUNITA KUMARI DEVI",
                               "TAKE IT FOR BILL NO 121 OF 01/06/2023, SUNITA DEVI"};
        QStringList offered = QStringList{"SHOW THE REPORT"} + hers;
        if (version == 15)
            offered[1] = QStringLiteral("TAKE IT BACK FOR BILL NO 122 OF 10/03/2025, SUNITA KUMARI DEVI");
        else if (version == 17)
            offered = QStringList{"SHOW THE REPORT", "TAKE IT BACK FOR BILL NO 121 OF 01/06/2023, SUNITA DEVI",
                                  hers.first()};
        QCOMPARE(t.messages.offered.last(), offered);

        // The newborn's, taken for his bill: No first keeps it apart, Yes makes it his bill's.
        const QString question =
            QStringLiteral("THE REPORT OF BABY OF ASHA DATED 17/03/2025 UNDER REF NO 41 IS ON NO BILL%1. BILL NO 108 OF "
                           "16/03/2025 IS OF ROHAN VERMA. TAKE IT AS THE REPORT OF THAT BILL ?")
                .arg(version == 15 ? QStringLiteral(": AN UPGRADE TOOK IT OFF BILL NO 110 OF 18/03/2025, OF PRIYA MEHTA")
                                   : QString());
        for (const bool yes : {false, true}) {
            t.messages.questions.clear();
            // The bill it was taken off first, then the bills of the 17th back to the 10th: 109, 108...
            t.messages.choices = {version == 15 ? 3 : 2};
            t.messages.answer(yes);
            QCOMPARE(report->openKept(QStringLiteral("BABY OF ASHA")), yes);
            QCOMPARE(t.messages.offered.last().value(version == 15 ? 3 : 2),
                     QStringLiteral("TAKE IT FOR BILL NO 108 OF 16/03/2025, ROHAN VERMA"));
            QCOMPARE(t.messages.questions.mid(1), QStringList{question});
            QCOMPARE(report->stored(108).isEmpty(), !yes);
        }
        QVERIFY(report->finding().contains(QLatin1String("NEONATAL JAUNDICE")));
        QCOMPARE(report->name(), QStringLiteral("ROHAN VERMA"));
        report->quit();
        QCOMPARE(report->stored(108).size(), kept["BABY OF ASHA"].size());
        t.messages.questions.clear();
        QVERIFY(report->open(107));
        QVERIFY(!report->finding().contains(QLatin1String("NEONATAL JAUNDICE")));
        report->quit();
        QCOMPARE(t.messages.questions, QStringList());
    }

    // A database of version 17 whose reports were saved on their bills'
    // lines 20, 32, 40 and 150 days after the bills (a culture, decalcified
    // bone, a second opinion, an amended report), GOPAL DAS's reference
    // given to RITA SEN and PAWAN SINGH between. With running references
    // each line shows its report at once. With references per day the
    // upgrade takes off their bills those saved more than the days to report
    // after them, keeping the bill: its line asks whether the report goes
    // back, naming both days; answered No, the report stands in the report
    // list, where TAKE IT BACK FOR BILL... comes first, and puts it back.
    void aReportSavedLateOnItsLineComesBackInOneStep_data() { rowsOfModes(); }
    void aReportSavedLateOnItsLineComesBackInOneStep()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(bool, perDay);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = reportDesk(t, kind, perDay);
        const QDate billed(2025, 1, 2);
        const struct
        {
            qint64 bill;
            const char *reference, *name, *finding;
            int days;
        } patients[] = {{201, "51", "GOPAL DAS", "KLEBSIELLA GROWN", 40},
                        {211, "52", "MEENA ROY", "NO GROWTH", 20},
                        {221, "53", "SOHAN PAL", "OSTEOMYELITIS", 32},
                        {231, "54", "KAMAL GHOSH", "AMENDED: LIPOMA", 150}};
        for (const auto &p : patients)
            storeOneTestBill(t.main(), QString::number(p.bill), QLatin1String(p.reference), billed,
                             QLatin1String(p.name), report->test(), report->code());
        storeOneTestBill(t.main(), "202", "51", QDate(2025, 1, 20), "RITA SEN", report->test(), report->code());
        storeOneTestBill(t.main(), "203", "51", QDate(2025, 2, 1), "PAWAN SINGH", report->test(), report->code());
        for (const auto &p : patients)
            saveReport(*report, p.bill, billed.addDays(p.days), p.finding);
        upgradeFrom(t.main(), 17);

        for (const auto &p : patients) {
            const QString what = QStringLiteral("%1, %2 days: ").arg(QLatin1String(p.name)).arg(p.days);
            const bool takenOff = perDay && p.days > reference_bills::DaysToReport;
            const QString putBack =
                QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON NO BILL: AN UPGRADE TOOK IT OFF BILL NO "
                               "%4 OF 02/01/2025, OF %1. PUT IT BACK AS THE REPORT OF THAT BILL ?")
                    .arg(QLatin1String(p.name), dates::toDisplay(billed.addDays(p.days)), QLatin1String(p.reference))
                    .arg(p.bill);
            t.messages.questions.clear();
            QVERIFY2(report->open(p.bill), qPrintable(what));
            QCOMPARE(t.messages.questions, takenOff ? QStringList{putBack} : QStringList());
            QCOMPARE(report->finding().contains(QLatin1String(p.finding)), !takenOff);
            report->quit();
            if (!takenOff)
                continue;
            // From the report list: the bill it was taken off first, then the bills of its days.
            t.messages.questions.clear();
            t.messages.choices = {1};
            t.messages.answer(true);
            QVERIFY2(report->openKept(QLatin1String(p.name)), qPrintable(what));
            QStringList offered{"SHOW THE REPORT", QStringLiteral("TAKE IT BACK FOR BILL NO %1 OF 02/01/2025, %2")
                                                       .arg(p.bill)
                                                       .arg(QLatin1String(p.name))};
            if (p.bill == 201)
                offered << "TAKE IT FOR BILL NO 203 OF 01/02/2025, PAWAN SINGH"
                        << "TAKE IT FOR BILL NO 202 OF 20/01/2025, RITA SEN";
            QCOMPARE(t.messages.offered.last(), offered);
            QCOMPARE(t.messages.questions.mid(1), QStringList{putBack});
            QVERIFY2(report->finding().contains(QLatin1String(p.finding)), qPrintable(what + report->finding()));
            report->quit();
            QVERIFY(report->stored(p.bill).join('/').contains(QLatin1String(p.finding)));
        }
    }

    // MOHAN LAL's report of version 15, on the bill version 15 gave it, his
    // own, whose name was corrected since to MOHAN LAL GUPTA; a stranger of
    // his name billed under his reference five days before. Brought up to
    // date, the report is never the stranger's: with running references it
    // stays on his bill, whose line shows it under the name corrected; with
    // references per day it is taken off his bill, which it keeps: the
    // stranger's line asks, naming both bills, and the person says No; his
    // line asks whether it goes back, and Yes shows it there.
    void aCorrectedNameKeepsItsReportFromAStranger_data() { rowsOfModes(); }
    void aCorrectedNameKeepsItsReportFromAStranger()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(bool, perDay);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = reportDesk(t, kind, perDay);
        storeOneTestBill(t.main(), "305", "46", QDate(2025, 3, 5), "MOHAN LAL", report->test(), report->code());
        storeOneTestBill(t.main(), "310", "46", QDate(2025, 3, 10), "MOHAN LAL", report->test(), report->code());
        saveReport(*report, 310, QDate(2025, 3, 11), "CHRONIC PROSTATITIS");
        correctName(t.main(), 310, QStringLiteral("MOHAN LAL GUPTA"));
        upgradeFrom(t.main(), 15);

        const QString offBill = QStringLiteral("THE REPORT OF MOHAN LAL DATED 11/03/2025 UNDER REF NO 46 IS ON NO BILL: "
                                               "AN UPGRADE TOOK IT OFF BILL NO 310 OF 10/03/2025, OF MOHAN LAL GUPTA.");
        t.messages.questions.clear();
        QVERIFY(report->open(305));
        QCOMPARE(t.messages.questions,
                 perDay ? QStringList{offBill + " BILL NO 305 OF 05/03/2025 IS OF MOHAN LAL. TAKE IT AS THE REPORT OF "
                                                "THAT BILL ?"}
                        : QStringList());
        QVERIFY(!report->finding().contains(QLatin1String("PROSTATITIS")));
        report->quit();
        QCOMPARE(report->stored(305), QStringList());

        t.messages.questions.clear();
        t.messages.shown.clear();
        t.messages.answer(true);
        QVERIFY(report->open(310));
        QCOMPARE(t.messages.questions,
                 perDay ? QStringList{offBill + " PUT IT BACK AS THE REPORT OF THAT BILL ?"} : QStringList());
        QVERIFY(report->finding().contains(QLatin1String("PROSTATITIS")));
        QCOMPARE(report->name(), QStringLiteral("MOHAN LAL GUPTA"));
        QCOMPARE(t.messages.shown,
                 perDay ? QStringList()
                        : QStringList{"THE REPORT OF THIS BILL WAS SAVED FOR MOHAN LAL. IT NOW SHOWS THE NAME ON THE "
                                      "BILL, MOHAN LAL GUPTA."});
        report->quit();
        QVERIFY(report->stored(310).join('/').contains(QLatin1String("PROSTATITIS")));
    }

private:
    struct Typed
    {
        int reference;
        QDate day;
        QString shownName, typedName, finding;
    };
    // The histopathology window opened from the descriptive-report chooser:
    // the reference and day typed show the patient of the bill they name,
    // the name typed over, and PRINT puts out that name's report.
    void printByTyping(TestContext &t, const Typed &typed)
    {
        FRMHIST *w = fromChooser<FRMHIST>(t, QStringLiteral("HISTOPATH"), QStringLiteral("H"));
        QVERIFY(w);
        typeReferenceAndDay(*w, typed.reference, typed.day);
        QCOMPARE(w->txtname->text(), typed.shownName);
        typing::typeOver(w->txtname, typed.typedName);
        t.messages.shown.clear();
        t.printers.printed.clear();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(t.messages.shown, QStringList());
        QCOMPARE(int(t.printers.printed.size()), 1);
        QVERIFY(t.printers.printed.front().report.pages.front().texts().contains(typed.finding));
        w->close();
    }
};

PATHLAB_TEST(OldReportOwnersRoadTest)
#include "old_report_owners_road_test.moc"

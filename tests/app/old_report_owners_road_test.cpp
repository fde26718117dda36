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
// day GOPI's report shares, and whose line never offers it, HARI sharing no
// part of GOPI's name; none for ANIL's first bill, nor MEERA's second report
// on her first bill.
struct LineShows
{
    qint64 bill;
    const char *shows, *notShown;
};
const LineShows Lines[] = {
    {1, "INVASIVE DUCTAL CARCINOMA", "FIBROADENOMA"}, {2, "FIBROADENOMA", "CARCINOMA"},
    {3, "", "CHRONIC GASTRITIS"},                      {4, "CHRONIC GASTRITIS", "LYMPHADENITIS"},
    {5, "TUBERCULAR LYMPHADENITIS", "GASTRITIS"},      {6, "", "LIPOMA"},
    {8, "ACUTE APPENDICITIS", "CHOLECYSTITIS"},        {9, "CHRONIC CHOLECYSTITIS", "APPENDICITIS"}};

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

// The database taken for one of `version` and brought up to date, as the
// program does when it starts on it.
void upgradeFrom(Database &db, int version)
{
    db.exec("UPDATE SCHEMA_VERSION SET VERSION_NO = ?", {version});
    schema::create(db);
}

// The report window of `kind` on a desk whose references start again each
// day, with its test defined.
std::unique_ptr<ReportWindow> reportDesk(TestContext &t, const QString &kind)
{
    startReportDesk(t, true);
    std::unique_ptr<ReportWindow> report = reportWindow(t, kind);
    defineTest(t.main(), report->test(), report->code(), report->test() + " REPORT", report->lines());
    return report;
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
void saveReport(ReportWindow &report, qint64 bill, int day, const char *finding)
{
    QVERIFY(report.open(bill));
    report.type(finding);
    report.enterDate(dayOf(day));
    report.save();
    report.quit();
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
// 15), opened by this version: each opens on its own patient's line of the
// report list and on no other patient's, an unchanged save on a line keeps
// every other report, and a report no one bill is found for, offered on no
// line, is printed by typing its reference, day and name in the
// histopathology window.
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
                QVERIFY2(report->open(line.bill), qPrintable(what));
                QCOMPARE(t.messages.questions, QStringList());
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
    // bill, and DEEPA's of version 15 on the deleted bill: the line offers
    // such a report, naming whose it is and whose the bill is, and shows it
    // once the person takes it, under the name on the bill; DEEPA's kept
    // without a number is her line's at once. Saved by this version, SUNITA's report is on her
    // bill: her line shows it under the corrected name, saying so. An
    // unchanged save asks nothing and keeps one report; RAJU's and KAMLA's
    // lines, on SUNITA's reference the day before and after, never show hers.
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
        const struct
        {
            qint64 bill;
            const char *billName, *reportName, *finding;
            int day, reference;
            bool offered, onDeletedBill;
        } lines[] = {{27, "SUNITA VERMA", "SUNITA VARMA", "LIPOMA", 1, 27, version < 16, false},
                     {28, "DEEPA DUTT", "DEEPA DUTT", "FIBROADENOMA", 3, 28, version == 15, version == 15}};
        for (const auto &line : lines) {
            const QString what = QStringLiteral("bill %1: ").arg(line.bill);
            const bool offered = line.offered;
            if (offered) {
                // Not taken: the line shows no report, and the report stays as it is.
                t.messages.questions.clear();
                QVERIFY2(report->open(line.bill), qPrintable(what));
                const QString offer =
                    QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON %4. THIS BILL IS OF %5. TAKE IT AS "
                                   "THE REPORT OF THIS BILL ?")
                        .arg(QLatin1String(line.reportName), dates::toDisplay(dayOf(line.day)))
                        .arg(line.reference)
                        .arg(QLatin1String(line.onDeletedBill ? "A DELETED BILL" : "NO BILL"), QLatin1String(line.billName));
                QCOMPARE(t.messages.questions, QStringList{offer});
                QVERIFY2(!report->finding().contains(QLatin1String(line.finding)), qPrintable(what));
                report->quit();
                QCOMPARE(report->stored(line.bill), QStringList());
                t.messages.answer(true);
            }
            t.messages.questions.clear();
            t.messages.shown.clear();
            QVERIFY2(report->open(line.bill), qPrintable(what));
            QCOMPARE(t.messages.questions.size(), offered ? 1 : 0);
            QVERIFY2(report->finding().contains(QLatin1String(line.finding)), qPrintable(what + report->finding()));
            QCOMPARE(report->name(), QLatin1String(line.billName));
            const QString renamed = QStringLiteral("THE REPORT OF THIS BILL WAS SAVED FOR SUNITA VARMA. IT NOW SHOWS THE "
                                                   "NAME ON THE BILL, SUNITA VERMA.");
            QCOMPARE(t.messages.shown.contains(renamed), !offered && line.bill == 27);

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

    // Reports saved on their bills before their patients' names were
    // corrected on the bills, left by an earlier version on no bill (version
    // 14) or on the bill of their reference made last up to their day
    // (version 15, which the upgrade takes back): SUNITA VARMA's reported
    // after KAMLA's and RAJU's bills on her reference, MANOJ PAL's and NEHA
    // SEN's both of one reference and one day. Each is offered on its own
    // patient's line alone, the one whose name shares the most parts with
    // the report's, naming both, and shows there once taken, under the name
    // on the bill; another patient's line asks nothing and shows none of
    // them. An unchanged save keeps each report under its bill.
    void aCorrectedNameIsOfferedOnItsOwnLine_data() { rowsOfVersions({14, 15}); }
    void aCorrectedNameIsOfferedOnItsOwnLine()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(int, version);
        TestContext t(engine);
        std::unique_ptr<ReportWindow> report = reportDesk(t, kind);
        const Billed others[] = {{42, "27", 1, "KAMLA DEVI"}, {43, "27", 2, "RAJU RAI"}};
        // Each reported patient's bill, the name as billed and as corrected since, and the report.
        const struct
        {
            qint64 bill;
            const char *reference;
            int day;
            const char *name, *corrected;
            int reportDay;
            const char *finding;
            qint64 givenBy15;
        } patients[] = {{41, "27", 0, "SUNITA VARMA", "SUNITA KUMARI VARMA", 2, "LIPOMA", 43},
                        {51, "33", 0, "MANOJ PAL", "MANOJ KUMAR PAL", 1, "FIBROADENOMA", 52},
                        {52, "33", 1, "NEHA SEN", "NEHA SEN GUPTA", 1, "CHRONIC GASTRITIS", 52}};
        for (const auto &p : patients)
            storeBill(t, *report, {p.bill, p.reference, p.day, p.name});
        for (const Billed &o : others)
            storeBill(t, *report, o);
        for (const auto &p : patients)
            saveReport(*report, p.bill, p.reportDay, p.finding);
        for (const auto &p : patients) {
            correctName(t.main(), p.bill, QString::fromLatin1(p.corrected));
            // As the earlier version left it.
            t.main().exec(QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE P_NAME = ?").arg(report->table()),
                          {version == 14 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(p.givenBy15),
                           QString::fromLatin1(p.name)});
        }
        upgradeFrom(t.main(), version);

        for (const auto &o : others) {
            t.messages.questions.clear();
            QVERIFY(report->open(o.bill));
            QCOMPARE(t.messages.questions, QStringList());
            for (const auto &p : patients)
                QVERIFY(!report->finding().contains(QLatin1String(p.finding)));
            report->quit();
        }
        for (const auto &p : patients) {
            const QString what = QStringLiteral("bill %1: ").arg(p.bill);
            const QString offer = QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON NO BILL. THIS BILL "
                                                 "IS OF %4. TAKE IT AS THE REPORT OF THIS BILL ?")
                                      .arg(QLatin1String(p.name), dates::toDisplay(dayOf(p.reportDay)),
                                           QLatin1String(p.reference), QLatin1String(p.corrected));
            // Not taken: the line shows no report; taken, it shows its own.
            t.messages.questions.clear();
            QVERIFY2(report->open(p.bill), qPrintable(what));
            QCOMPARE(t.messages.questions, QStringList{offer});
            QVERIFY2(!report->finding().contains(QLatin1String(p.finding)), qPrintable(what));
            report->quit();
            t.messages.answer(true);
            t.messages.questions.clear();
            QVERIFY2(report->open(p.bill), qPrintable(what));
            QCOMPARE(t.messages.questions, QStringList{offer});
            for (const auto &shown : patients)
                QVERIFY2(report->finding().contains(QLatin1String(shown.finding)) == (shown.bill == p.bill),
                         qPrintable(what + report->finding()));
            QCOMPARE(report->name(), QLatin1String(p.corrected));

            // An unchanged save asks nothing and keeps the report under its bill.
            t.messages.questions.clear();
            report->save();
            report->quit();
            QCOMPARE(t.messages.questions, QStringList());
            QVERIFY2(report->stored(p.bill).join('/').contains(QLatin1String(p.finding)), qPrintable(what));
        }
        QCOMPARE(t.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BILL_NO IS NULL").arg(report->table()))
                     .toInt(),
                 0);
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

#include "billing/bill/shown_bill.h"
#include "reports/list/report_list_actions.h"
#include "reports/shared/report_list_search.h"
#include "report_window_drivers.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"

using namespace report_window_drivers;

namespace {

// References start again each day: ASHA SEN is billed yesterday under
// reference 1 (bill 1), RAVI KUMAR today under reference 1 again (bill 2),
// GITA RANI today under reference 2 (bill 3).
const QDate Today = QDate::currentDate();
const QDate Yesterday = Today.addDays(-1);
const QString Hers = QStringLiteral("INVASIVE DUCTAL CARCINOMA");

void storeTheBills(TestContext &t, const ReportWindow &report)
{
    defineTest(t.main(), report.test(), report.code(), report.test() + " REPORT", report.lines());
    storeOneTestBill(t.main(), "1", "1", Yesterday, "ASHA SEN", report.test(), report.code());
    storeOneTestBill(t.main(), "2", "1", Today, "RAVI KUMAR", report.test(), report.code());
    storeOneTestBill(t.main(), "3", "2", Today, "GITA RANI", report.test(), report.code());
}

// What another desk does to a bill, on its own connection: moves it (BILL
// EDIT), corrects its patient's name, or deletes it.
void changeOnAnotherDesk(TestContext &t, qint64 bill, const QString &reference, const QDate &day, const QString &name)
{
    Database other(t.main().location(), QStringLiteral("other desk"));
    if (reference.isEmpty()) {
        QVERIFY(report_list_actions::deleteBill(other, bill));
        return;
    }
    for (const char *table : {"SALES", "DSALE"})
        other.exec(QStringLiteral("UPDATE %1 SET DREF = ?, BILL_DT = ? WHERE BILL_NO = ?").arg(QLatin1String(table)),
                   {reference, dates::toIso(day), bill});
    other.exec("UPDATE SALES SET WT_NAME = ? WHERE BILL_NO = ?", {name, bill});
    other.exec("UPDATE DSALE SET name = ? WHERE BILL_NO = ?", {name, bill});
}

// The report window names a bill by its reference and day as a person does:
// the histopathology window by its reference and received date typed, the
// general window by the day listed and its reference entered.
void nameTheBill(TestContext &t, const QString &kind, qint64 reference, const QDate &day)
{
    if (kind == QLatin1String("histopathology")) {
        typeReferenceAndDay(*qobject_cast<FRMHIST *>(t.windows.existing("FRMHIST")), reference, day);
        return;
    }
    FRMGN &w = *qobject_cast<FRMGN *>(t.windows.existing("FRMGN"));
    listTheDay(w, day);
    w.TXTREF->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.TXTREF->hasFocus());
    typing::typeOver(w.TXTREF, QString::number(reference));
    QTest::keyClick(w.TXTREF, Qt::Key_Return);
    QTRY_VERIFY(!w.TXTREF->hasFocus());
}

// The bill named again as it stood on the screen: Enter in the general
// window's reference box as it stands, the histopathology window's received
// date entered again.
void nameTheBillAsShown(TestContext &t, const QString &kind, ReportWindow &report)
{
    if (kind == QLatin1String("general")) {
        report.enterTheReferenceAgain();
        return;
    }
    FRMHIST &w = *qobject_cast<FRMHIST *>(t.windows.existing("FRMHIST"));
    report.enterDate(dates::parseDayMonthYear(w.TXTRDT->text()).value_or(QDate()));
}

QString referenceShown(TestContext &t, const QString &kind)
{
    return t.windows.existing(kind == QLatin1String("general") ? "FRMGN" : "FRMHIST")
        ->findChild<QLineEdit *>("TXTREF")
        ->text()
        .trimmed();
}

} // namespace

// A report window holds on to the bill it shows, by its number, whatever
// another desk does to it and whatever other patient's bill shares its
// reference: named again, it takes the bill up where it now stands, or says
// it is gone; a finding typed never becomes another patient's report
// unasked.
class BillChangedUnderReportRoadTest : public QObject
{
    Q_OBJECT
private slots:
    // ASHA's line opened from the report list and her finding typed; another
    // desk moves her bill to another reference or day, corrects her name, or
    // deletes it; the save is refused. The bill named again, where it stood
    // on the screen or where it now stands, is her bill where it now stands,
    // the person told where it moved; the finding is then saved as hers, and
    // RAVI's line, on her reference, shows none of it. Her deleted bill is
    // told not found, and nothing is saved for anyone.
    void aFindingStaysItsPatientsWhenAnotherDeskChangesTheBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reference"); // where the other desk puts her bill; empty: deleted
        QTest::addColumn<int>("daysMoved");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whereItNowStands");
        for (const QString &engine : test_databases::engines())
            for (const char *kind : {"histopathology", "general"}) {
                auto row = [&](const char *what, const char *reference, int days, const char *name, bool now) {
                    QTest::addRow("%s, %s, %s, named %s", qPrintable(engine), kind, what,
                                  now ? "where it now stands" : "as shown")
                        << engine << kind << QString::fromLatin1(reference) << days << QString::fromLatin1(name)
                        << now;
                };
                for (bool now : {false, true}) {
                    row("another reference", "9", 0, "ASHA SEN", now);
                    row("two days back", "1", -2, "ASHA SEN", now);
                }
                row("name corrected", "1", 0, "ASHA SENN", false);
                row("deleted", "", 0, "", false);
            }
    }
    void aFindingStaysItsPatientsWhenAnotherDeskChangesTheBill()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, reference);
        QFETCH(int, daysMoved);
        QFETCH(QString, name);
        QFETCH(bool, whereItNowStands);
        TestContext t(engine);
        startReportDesk(t, true);
        std::unique_ptr<ReportWindow> report = reportWindow(t, kind);
        storeTheBills(t, *report);

        QVERIFY(report->open(1));
        report->type(Hers);
        const QDate day = Yesterday.addDays(daysMoved);
        changeOnAnotherDesk(t, 1, reference, day, name);
        t.messages.shown.clear();
        report->save();
        QCOMPARE(t.messages.shown, QStringList{shown_bill::changedMessage()});
        t.messages.shown.clear();

        if (whereItNowStands)
            nameTheBill(t, kind, reference.toLongLong(), day);
        else
            nameTheBillAsShown(t, kind, *report);
        QVERIFY(report->finding().contains(Hers));
        QCOMPARE(t.messages.questions, QStringList());
        if (reference.isEmpty()) {
            QCOMPARE(t.messages.shown, QStringList{report_list_search::BillNotFound});
            QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
            t.messages.shown.clear();
            report->save();
            QCOMPARE(t.messages.shown, QStringList{shown_bill::changedMessage()});
            QCOMPARE(t.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(report->table())).toInt(), 0);
            t.messages.answer(true); // leaving what was typed and not saved
            report->quit();
            return;
        }
        const bool moved = reference != QLatin1String("1") || daysMoved != 0;
        const QString told =
            QStringLiteral("THE BILL OF ASHA SEN IS NOW REF NO %1 OF %2.").arg(reference, dates::toDisplay(day));
        QCOMPARE(t.messages.shown, moved ? QStringList{told} : QStringList());
        QCOMPARE(report->name(), name);
        QCOMPARE(referenceShown(t, kind), reference);

        t.messages.shown.clear();
        report->save();
        QCOMPARE(t.messages.questions, QStringList());
        QVERIFY(!t.messages.shown.contains(shown_bill::changedMessage()));
        QVERIFY(report->stored(1).join('/').contains(Hers));
        QCOMPARE(report->references(1), QStringList{reference});
        QVERIFY(report->storedFor(name).join('/').contains(Hers));
        QCOMPARE(report->stored(2), QStringList());
        report->quit();

        QVERIFY(report->open(2));
        QCOMPARE(report->name(), QStringLiteral("RAVI KUMAR"));
        QVERIFY(!report->finding().contains(Hers));
        report->quit();
    }

    // ASHA's finding typed on her bill in the general window, not saved;
    // GITA's reference entered: the window asks before it shows GITA's bill
    // with the finding. No keeps ASHA's bill on the screen, and the finding
    // is saved as hers; Yes shows GITA's bill, and the finding saved is then
    // GITA's report, as the person chose.
    void aTypedFindingGoesToAnotherPatientOnlyWhenSaid_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("yes");
        for (const QString &engine : test_databases::engines())
            for (bool yes : {false, true})
                QTest::addRow("%s, %s", qPrintable(engine), yes ? "yes" : "no") << engine << yes;
    }
    void aTypedFindingGoesToAnotherPatientOnlyWhenSaid()
    {
        QFETCH(QString, engine);
        QFETCH(bool, yes);
        TestContext t(engine);
        startReportDesk(t, true);
        std::unique_ptr<ReportWindow> report = reportWindow(t, QStringLiteral("general"));
        storeTheBills(t, *report);
        QVERIFY(report->open(1));
        report->type(Hers);
        t.messages.answer(yes);
        nameTheBill(t, QStringLiteral("general"), 2, Today);
        QCOMPARE(t.messages.questions,
                 QStringList{QStringLiteral("THE REPORT TYPED FOR ASHA SEN IS NOT SAVED. REF NO 2 OF %1 IS THE BILL "
                                            "OF GITA RANI. SHOW THAT BILL WITH THE REPORT TYPED ?")
                                 .arg(dates::toDisplay(Today))});
        QCOMPARE(report->name(), yes ? QStringLiteral("GITA RANI") : QStringLiteral("ASHA SEN"));
        QCOMPARE(referenceShown(t, QStringLiteral("general")), yes ? QStringLiteral("2") : QStringLiteral("1"));
        QVERIFY(report->finding().contains(Hers));

        report->save();
        QCOMPARE(report->stored(1).join('/').contains(Hers), !yes);
        QCOMPARE(report->stored(3).join('/').contains(Hers), yes);
        QCOMPARE(report->stored(2), QStringList());
    }

    // The histopathology window opened from the descriptive-report chooser:
    // SITA's reference and day typed show her name; her finding typed;
    // another desk moves her bill to reference 7 before SAVE. SAVE is
    // refused and stores nothing, under no bill or her old reference; her
    // reference and day entered again take her bill up where it now stands,
    // and SAVE stores the finding under it. KAMLA's bill of the day before,
    // on the same reference, keeps none of it.
    void aReportTypedByReferenceStaysWithTheBillShown_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("perDay");
        for (const QString &engine : test_databases::engines())
            for (bool perDay : {true, false})
                QTest::addRow("%s, %s", qPrintable(engine), perDay ? "references per day" : "running references")
                    << engine << perDay;
    }
    void aReportTypedByReferenceStaysWithTheBillShown()
    {
        QFETCH(QString, engine);
        QFETCH(bool, perDay);
        TestContext t(engine);
        startReportDesk(t, perDay);
        std::unique_ptr<ReportWindow> report = reportWindow(t, QStringLiteral("histopathology"));
        defineTest(t.main(), report->test(), report->code(), report->test() + " REPORT", report->lines());
        storeOneTestBill(t.main(), "1", perDay ? "4" : "3", Yesterday, "KAMLA DEVI", report->test(), report->code());
        storeOneTestBill(t.main(), "2", "4", Today, "SITA RAM", report->test(), report->code());
        FRMHIST *w = fromChooser<FRMHIST>(t, QStringLiteral("HISTOPATH"), QStringLiteral("H"));
        QVERIFY(w);
        typeReferenceAndDay(*w, 4, Today);
        QCOMPARE(w->txtname->text(), QStringLiteral("SITA RAM"));
        report->drive(*w);
        report->type(Hers);
        changeOnAnotherDesk(t, 2, QStringLiteral("7"), Today, QStringLiteral("SITA RAM"));
        t.messages.shown.clear();

        report->save();
        QCOMPARE(t.messages.shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM PERH_DT").toInt(), 0);
        t.messages.shown.clear();

        report->enterDate(Today);
        QCOMPARE(t.messages.shown,
                 QStringList{QStringLiteral("THE BILL OF SITA RAM IS NOW REF NO 7 OF %1.").arg(dates::toDisplay(Today))});
        QCOMPARE(w->TXTREF->text(), QStringLiteral("7"));
        t.messages.shown.clear();
        report->save();
        QCOMPARE(t.messages.questions, QStringList());
        QVERIFY(report->stored(2).join('/').contains(Hers));
        QCOMPARE(report->references(2), QStringList{"7"});
        QCOMPARE(report->stored(1), QStringList());
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO IS NULL").toInt(), 0);
        report->quit();

        QVERIFY(report->open(2));
        QVERIFY(report->finding().contains(Hers));
        report->quit();
    }
};

PATHLAB_TEST(BillChangedUnderReportRoadTest)
#include "bill_changed_under_report_road_test.moc"

#include "common/dates.h"
#include "data/database.h"
#include "reports/report_rows_fixture.h"
#include "reports/saved/report_owner.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate FirstDay(2025, 3, 10);

// Bills of reference 5: ASHA's (1) on the first day, RAVI's (2) two days
// later, one deleted (3) on day 4, GOPI's (4) on day 5.
struct Bill
{
    qint64 number;
    int day;
    const char *name;
};
const Bill Bills[] = {{1, 0, "ASHA SEN"}, {2, 2, "RAVI KUMAR"}, {4, 5, "GOPI NATH"}};

// Reports of reference 5, each kept without a number or under the deleted
// bill: ASHA's under her name as it was before the bill corrected it (day
// 1), RAVI's (day 3), MEENA's under the deleted bill (day 4), GOPI's under
// the deleted bill that an earlier version gave it (day 6).
struct Report
{
    int day;
    const char *name;
    qint64 bill; // 0: none
};
const Report Reports[] = {{1, "ASHA SENN", 0}, {3, "RAVI KUMAR", 0}, {4, "MEENA DAS", 3}, {6, "GOPI NATH", 3}};

report_owner::Owner ownerOf(const Bill &bill)
{
    return {5, FirstDay.addDays(bill.day), bill.number, QString::fromLatin1(bill.name)};
}

} // namespace

// The old reports a bill's line offers: one kept without a number under a
// name no stored bill of the reference carries, on the latest stored bill
// of the reference up to its day; one of the bill's own patient under a
// deleted bill, on her latest stored bill up to its day. Never a report of
// another stored bill's patient, one the bill reads itself, nor one under a
// deleted bill of another name. Taken, the report is the bill's.
class ReportOwnerTest : public QObject
{
    Q_OBJECT
private slots:
    void theOldReportsABillMayTake_data() { PATHLAB_ENGINE_ROWS() }
    void theOldReportsABillMayTake()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (const Bill &bill : Bills)
            report_fixture::addSales(*db, {.bill = bill.number, .date = FirstDay.addDays(bill.day), .reference = "5",
                                           .name = QString::fromLatin1(bill.name)});
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (3, '5', ?)",
                 {dates::toIso(FirstDay.addDays(4))});
        for (const Report &report : Reports)
            for (int line = 1; line <= 2; ++line)
                db->exec("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, TEST_V, S_CODE, S_PART, BILL_NO) VALUES "
                         "(5, ?, ?, 'FINDING', ?, 1, ?)",
                         {dates::toIso(FirstDay.addDays(report.day)), QString::fromLatin1(report.name), line,
                          report.bill ? QVariant(report.bill) : QVariant(QMetaType::fromType<qint64>())});

        const auto offered = [&](const Bill &bill) {
            QStringList names;
            for (const report_owner::Unclaimed &report : report_owner::unclaimedFor(*db, "PERH_DT", ownerOf(bill)))
                names << QStringLiteral("%1 %2%3")
                             .arg(report.name, dates::toDisplay(report.day),
                                  report.deletedBill ? QStringLiteral(" under %1").arg(*report.deletedBill) : QString());
            return names;
        };
        QCOMPARE(offered(Bills[0]), QStringList{"ASHA SENN 11/03/2025"});
        QCOMPARE(offered(Bills[1]), QStringList());
        QCOMPARE(offered(Bills[2]), QStringList{"GOPI NATH 16/03/2025 under 3"});

        // Taken: both rows of GOPI's report are his bill's, read as his.
        report_owner::claim(*db, "PERH_DT", ownerOf(Bills[2]),
                            report_owner::unclaimedFor(*db, "PERH_DT", ownerOf(Bills[2])).first());
        QCOMPARE(offered(Bills[2]), QStringList());
        const report_owner::Rows his = report_owner::rowsOf(*db, "PERH_DT", ownerOf(Bills[2]));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PERH_DT WHERE %1").arg(his.sql), his.params).toInt(), 2);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO = 3").toInt(), 2); // MEENA's stays
    }

    // Reports kept without a number under names no bill of their reference
    // carries: a bill's line offers those whose names share the most parts
    // with its patient's of all bills up to their day, the nearest name
    // first, then the latest, then by name, on every engine alike; never one
    // whose name shares no part with any bill's patient.
    void theNearestNameFirst_data() { PATHLAB_ENGINE_ROWS() }
    void theNearestNameFirst()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QDate day = FirstDay;
        report_fixture::addSales(*db, {.bill = 61, .date = day, .reference = "35", .name = "ASHA RANI SEN"});
        report_fixture::addSales(*db, {.bill = 62, .date = day.addDays(-1), .reference = "35", .name = "GOPAL DAS"});
        for (const auto &[days, name] : {std::pair{1, "RANI DEVI"}, {0, "ASHA SEN"}, {1, "ASHA DEVI"},
                                         {1, "RAVI KUMAR"}, {1, "GOPAL K DAS"}})
            db->exec("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, TEST_V, S_CODE, S_PART) VALUES "
                     "(35, ?, ?, 'FINDING', 1, 1)",
                     {dates::toIso(day.addDays(days)), QString::fromLatin1(name)});
        QStringList names;
        for (const report_owner::Unclaimed &report :
             report_owner::unclaimedFor(*db, "PERH_DT", {35, day, 61, QStringLiteral("ASHA RANI SEN")}))
            names << report.name;
        QCOMPARE(names, (QStringList{"ASHA SEN", "ASHA DEVI", "RANI DEVI"}));
    }
};

PATHLAB_TEST(ReportOwnerTest)
#include "report_owner_test.moc"

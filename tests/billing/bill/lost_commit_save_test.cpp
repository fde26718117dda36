#include "billing/bill/bill_save.h"
#include "billing/dues/dues_receipt.h"
#include "billing/sample_bill.h"
#include "data/database.h"
#include "support/lost_commit.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

namespace {

enum class Save { NewTypedNumber, NewNumberedAtSave, Edit, Receipt };

// Bill 15 saved, to be edited or collected on.
void billFifteen(Database &db)
{
    QVERIFY(!saveNew(db, sampleBill("15", "7")).refusal);
}

// What the bills' tables hold: each bill's number, reference and name, its
// lines and due, and the receipts.
QStringList held(Database &db)
{
    QStringList all;
    for (const QSqlRecord &bill : db.rows("SELECT d.BILL_NO, d.DREF, d.name, (SELECT COUNT(*) FROM SALES s WHERE "
                                          "s.BILL_NO = d.BILL_NO), (SELECT MAX(DUE_AMT) FROM SALES s WHERE "
                                          "s.BILL_NO = d.BILL_NO) FROM DSALE d ORDER BY d.BILL_NO"))
        all << QStringLiteral("bill %1 ref %2 %3, %4 lines, due %5")
                   .arg(bill.value(0).toString(), bill.value(1).toString(), bill.value(2).toString(),
                        bill.value(3).toString(), bill.value(4).toString());
    for (const QSqlRecord &receipt : db.rows("SELECT DREC_NO, DUES_RECE, DUES_BAL FROM RECEIVE ORDER BY DUES_BAL"))
        all << QStringLiteral("receipt on %1 of %2, due %3")
                   .arg(receipt.value(0).toString(), receipt.value(1).toString(), receipt.value(2).toString());
    return all;
}

// Runs `save` on `db`; the number of the bill it stored on.
qint64 run(Save save, Database &db)
{
    bill_save::Numbering numbering;
    switch (save) {
    case Save::NewTypedNumber:
        return bill_save::save(db, sampleBill("16", "8"), sampleStamp(), numbering).billNumber;
    case Save::NewNumberedAtSave:
        numbering.atSave = true;
        return bill_save::save(db, sampleBill("0", ""), sampleStamp(), numbering).billNumber;
    case Save::Edit: {
        bill_save::Bill bill = sampleBill("15", "7");
        bill.header.name = QStringLiteral("CORRECTED NAME");
        numbering.replacing = 15;
        return bill_save::save(db, bill, sampleStamp(), numbering).billNumber;
    }
    case Save::Receipt:
        return dues_receipt::record(db, 15, 20, QDate(2024, 3, 9))->bill.number;
    }
    return 0;
}

} // namespace

// A save whose commit loses its way to or from the server stores its work
// once, never twice, and the desk is told what became of it: a new bill
// (typed number or numbered at the save), a bill edit that stores the bill
// again in its place, and a dues receipt.
class LostCommitSaveTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_PG"))
            QSKIP("no PostgreSQL server");
    }

    void storedOnceAndToldSo_data()
    {
        QTest::addColumn<Save>("save");
        QTest::addColumn<int>("lost");
        const std::pair<const char *, Save> saves[]{{"bill, typed number", Save::NewTypedNumber},
                                                    {"bill, numbered at the save", Save::NewNumberedAtSave},
                                                    {"bill edit", Save::Edit},
                                                    {"dues receipt", Save::Receipt}};
        for (const auto &[name, save] : saves)
            for (int lost = 0; lost < lost_commit::cases().size(); ++lost)
                QTest::addRow("%s, %s", name, lost_commit::cases().at(lost).name) << save << lost;
    }
    void storedOnceAndToldSo()
    {
        QFETCH(Save, save);
        QFETCH(int, lost);
        const lost_commit::Case &c = lost_commit::cases().at(lost);
        qint64 told = 0;
        lost_commit::check(c, billFifteen, [&](Database &db) { told = run(save, db); }, held);
        if (c.failure.isEmpty()) // the bill the desk is told is the one stored
            QCOMPARE(told, save == Save::Edit || save == Save::Receipt ? qint64(15) : qint64(16));
    }
};

PATHLAB_TEST(LostCommitSaveTest)
#include "lost_commit_save_test.moc"

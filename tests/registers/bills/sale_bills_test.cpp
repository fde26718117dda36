#include "registers/register_fixture.h"

#include "data/database.h"
#include "registers/bills/sale_bills.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

using sale_bills::Bill;

namespace {

QList<Bill> billsOf(Database &db, const sale_bills::Filter &filter,
                    sale_bills::Detail detail = sale_bills::Detail::BillsWithLines)
{
    QList<Bill> bills;
    sale_bills::forEach(db, filter, detail, [&](const Bill &bill) { bills << bill; });
    return bills;
}

const QDate March5(2024, 3, 5);
const QDate March6(2024, 3, 6);

} // namespace

// The bills of a range read from their lines, on both engines.
class SaleBillsTest : public QObject
{
    Q_OBJECT
private slots:
    void billsAreToldApartByNumber_data() { PATHLAB_ENGINE_ROWS() }
    void billsAreToldApartByNumber()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 3 of 100, 200 outside and 50; bills 4 and 9 share reference 2 on two days; bill 7 is reference 10.
        addLine(*db, {.bill = 3, .reference = "1", .sl = 1, .item = "A", .amount = 100, .discount = 30, .payment = 200,
                      .salesPerson = "Mr. SEN", .remark = " "});
        addLine(*db, {.bill = 3, .reference = "1", .sl = 2, .item = "B", .amount = 200, .place = "OUTSIDE",
                      .discount = 30, .payment = 200});
        addLine(*db, {.bill = 3, .reference = "1", .sl = 3, .item = "C", .amount = 50, .place = "outside",
                      .discount = 30, .payment = 200});
        addLine(*db, {.bill = 7, .reference = "10", .item = "CBC", .amount = 12.5});
        addLine(*db, {.bill = 9, .reference = "2", .date = March6, .patient = "SECOND DAY"});
        addLine(*db, {.bill = 4, .reference = "2", .date = March5, .patient = "FIRST DAY"});

        const QList<Bill> bills = billsOf(*db, {March5, March6, {}, {}, {}});
        QCOMPARE(bills.size(), 4);
        QCOMPARE(bills[0].number, 3);
        QCOMPARE(bills[0].amount, 35000);
        QCOMPARE(bills[0].outside, 20000); // "outside" in small letters is done in the laboratory
        QCOMPARE(bills[0].discount, 3000);
        QCOMPARE(bills[0].net(), 32000);
        QCOMPARE(bills[0].payment, 20000);
        QCOMPARE(bills[0].salesPerson, QStringLiteral("Mr. SEN"));
        QCOMPARE(bills[0].lines.size(), 3);
        QCOMPARE(bills[0].lines[1].item, QStringLiteral("B"));
        QVERIFY(bills[0].lines[1].outside);
        QCOMPARE(bills[0].date, QStringLiteral("05/03/2024"));
        // Reference 2 twice: two bills, the earlier day first; reference 10 after 2.
        QCOMPARE(bills[1].number, 4);
        QCOMPARE(bills[1].patient, QStringLiteral("FIRST DAY"));
        QCOMPARE(bills[2].number, 9);
        QCOMPARE(bills[2].patient, QStringLiteral("SECOND DAY"));
        QCOMPARE(bills[3].reference, QStringLiteral("10"));
        QCOMPARE(bills[3].amount, 1250);
        QCOMPARE(billsOf(*db, {March6, March6, {}, {}, {}}).size(), 1); // both ends of a range count
        const QList<Bill> withoutLines = billsOf(*db, {March5, March6, {}, {}, {}}, sale_bills::Detail::Bills);
        QCOMPARE(withoutLines[0].lineCount, 3);
        QVERIFY(withoutLines[0].lines.isEmpty());
        QCOMPARE(withoutLines[0].amount, 35000);
    }

    // A cancelled bill counts nothing, whether its cancel left the amounts or
    // set them to 0: no amount, discount, payment or dues collected. A line
    // marked cancelled in a bill with another line left standing adds nothing.
    void cancelledBillCountsNothing_data() { PATHLAB_ENGINE_ROWS() }
    void cancelledBillCountsNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (qint64 sl : {1, 2})
            addLine(*db, {.bill = 5, .sl = sl, .amount = 250, .place = "OUTSIDE", .discount = 30, .payment = 100,
                          .remark = "CANCELLED"});
        addLine(*db, {.bill = 6, .reference = "2", .sl = 1, .amount = 40, .discount = 30, .remark = "CANCELLED"});
        addLine(*db, {.bill = 6, .reference = "2", .sl = 2, .amount = 80, .discount = 30, .remark = " "});
        addLine(*db, {.bill = 7, .reference = "3", .amount = 60, .remark = "cancelled"}); // not the remark
        addReceipt(*db, 5, "1", March5, 50);
        addReceipt(*db, 6, "2", March5, 20);
        addReceipt(*db, 30, "30", March5, 10); // a bill whose lines are gone is no cancelled bill
        const QList<Bill> bills = billsOf(*db, {March5, March5, {}, {}, {}}, sale_bills::Detail::BillsWithLines);
        QCOMPARE(bills.size(), 3);
        QVERIFY(bills[0].cancelled);
        for (qint64 figure : {bills[0].amount, bills[0].outside, bills[0].discount, bills[0].payment, bills[0].net()})
            QCOMPARE(figure, 0);
        QCOMPARE(bills[0].lines.size(), 2);
        QCOMPARE(bills[0].lines.at(0).amount, 0);
        QVERIFY(!bills[1].cancelled); // one line left standing
        QCOMPARE(bills[1].amount, 8000);
        QCOMPARE(bills[1].net(), 5000);
        QVERIFY(!bills[2].cancelled);
        QCOMPARE(bills[2].amount, 6000);
        QCOMPARE(sale_bills::collectedByBill(*db, March5, March5).value(5), 0);
        // Nor is what was collected on it cash of the day.
        QStringList collected;
        for (const sale_bills::Collection &c : sale_bills::collectedIn(*db, March5, March5))
            collected << c.reference;
        QCOMPARE(collected, (QStringList{"2", "30"}));
    }

    // A bill whose lines differ in their header is one bill all the same: the
    // sales person of its first line, the rest of its last, whether its lines
    // are asked for or not, letter case kept as stored.
    void linesOfOneBillThatDiffer_data() { PATHLAB_ENGINE_ROWS() }
    void linesOfOneBillThatDiffer()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addLine(*db, {.bill = 8, .sl = 3, .amount = 30, .discount = 40, .payment = 10, .patient = "ravi kumar",
                      .salesPerson = "Mr. DAS", .age = "26"});
        addLine(*db, {.bill = 8, .sl = 1, .amount = 10, .discount = 20, .salesPerson = "Mr. sen"});
        addLine(*db, {.bill = 8, .sl = 2, .amount = 20, .place = "OUTSIDE", .discount = 20, .salesPerson = "Mr. SEN",
                      .remark = "CANCELLED"});
        addLine(*db, {.bill = 9, .reference = "2", .amount = 5});
        for (const auto detail : {sale_bills::Detail::Bills, sale_bills::Detail::BillsWithLines}) {
            const QList<Bill> bills = billsOf(*db, {March5, March5, {}, {}, {}}, detail);
            QCOMPARE(bills.size(), 2);
            const Bill &b = bills[0];
            QCOMPARE(b.number, 8);
            QCOMPARE(b.salesPerson, QStringLiteral("Mr. sen"));
            QCOMPARE(b.patient, QStringLiteral("ravi kumar"));
            QCOMPARE(b.age, QStringLiteral("26"));
            QCOMPARE(b.discount, 4000);
            QCOMPARE(b.payment, 1000);
            QCOMPARE(b.amount, 4000); // the cancelled line adds nothing
            QCOMPARE(b.outside, 0);
            QVERIFY(!b.cancelled);
            QCOMPARE(b.lineCount, 3);
            QCOMPARE(b.lines.size(), detail == sale_bills::Detail::Bills ? 0 : 3);
            QCOMPARE(bills[1].number, 9);
        }
        // Read by number, the figures alone take the same header of the last
        // line and the same figures, and leave the rest of the header empty.
        for (const auto detail : {sale_bills::Detail::Figures, sale_bills::Detail::Bills}) {
            const QList<Bill> bills = sale_bills::byNumber(*db, {March5, March5, {}, {}, {}}, detail);
            QCOMPARE(bills.size(), 2);
            const Bill &b = bills[0];
            QCOMPARE(b.number, 8);
            QCOMPARE(b.patient, QStringLiteral("ravi kumar"));
            QCOMPARE(b.date, QStringLiteral("05/03/2024"));
            QCOMPARE(b.discount, 4000);
            QCOMPARE(b.payment, 1000);
            QCOMPARE(b.amount, 4000);
            QCOMPARE(b.lineCount, 3);
            QVERIFY(!b.cancelled);
            const bool figuresOnly = detail == sale_bills::Detail::Figures;
            QCOMPARE(b.age, figuresOnly ? QString() : QStringLiteral("26"));
            QCOMPARE(b.salesPerson, figuresOnly ? QString() : QStringLiteral("Mr. sen"));
            QCOMPARE(bills[1].number, 9);
            QCOMPARE(bills[1].reference, QStringLiteral("2"));
        }
    }

    // Read by number, the figures of each bill are those of its lines read
    // one by one: the header of its last line (a line without a number
    // comes first on SQLite, last on PostgreSQL, as the lines' order has
    // it), the sums of all its lines, whatever the order the lines were
    // stored in; two bills sharing a reference on a day stay two; a bill
    // whose every line is cancelled counts nothing.
    void figuresByNumberAreThoseOfTheLines_data() { PATHLAB_ENGINE_ROWS() }
    void figuresByNumberAreThoseOfTheLines()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addLine(*db, {.bill = 8, .reference = "5", .sl = 2, .amount = 20, .discount = 20, .payment = 10,
                      .patient = "SECOND"});
        addLine(*db, {.bill = 8, .reference = "5", .sl = 9, .amount = 30, .place = "OUTSIDE", .discount = 30,
                      .payment = 15, .patient = "UNNUMBERED"});
        addLine(*db, {.bill = 8, .reference = "5", .sl = 1, .amount = 10, .discount = 10, .patient = "FIRST"});
        db->exec("UPDATE SALES SET SL = NULL WHERE BILL_NO = 8 AND SL = 9");
        addLine(*db, {.bill = 11, .reference = "5", .amount = 50, .payment = 5, .patient = "OTHER"});
        for (qint64 sl : {1, 2})
            addLine(*db, {.bill = 12, .reference = "6", .sl = sl, .amount = 40, .discount = 5, .payment = 20,
                          .remark = "CANCELLED"});
        const sale_bills::Filter day{March5, March5, {}, {}, {}};
        const QList<Bill> figures = sale_bills::byNumber(*db, day, sale_bills::Detail::Figures);
        const QList<Bill> whole = sale_bills::byNumber(*db, day, sale_bills::Detail::Bills);
        QCOMPARE(figures.size(), 3);
        QCOMPARE(whole.size(), 3);
        for (qsizetype i = 0; i < figures.size(); ++i) {
            const Bill &f = figures[i];
            const Bill &w = whole[i];
            QCOMPARE(f.number, w.number);
            QCOMPARE(f.reference, w.reference);
            QCOMPARE(f.date, w.date);
            QCOMPARE(f.patient, w.patient);
            QCOMPARE(f.amount, w.amount);
            QCOMPARE(f.outside, w.outside);
            QCOMPARE(f.discount, w.discount);
            QCOMPARE(f.payment, w.payment);
            QCOMPARE(f.lineCount, w.lineCount);
            QCOMPARE(f.cancelled, w.cancelled);
        }
        const bool sqlite = engine == QLatin1String("sqlite");
        QCOMPARE(figures[0].patient, sqlite ? QStringLiteral("SECOND") : QStringLiteral("UNNUMBERED"));
        QCOMPARE(figures[0].discount, sqlite ? 2000 : 3000);
        QCOMPARE(figures[0].amount, 6000);
        QCOMPARE(figures[0].outside, 3000);
        QCOMPARE(figures[0].lineCount, 3);
        QCOMPARE(figures[1].number, 11);
        QCOMPARE(figures[1].reference, QStringLiteral("5"));
        QVERIFY(figures[2].cancelled);
        QCOMPARE(figures[2].amount, 0);
        QCOMPARE(figures[2].payment, 0);
        QCOMPARE(figures[2].discount, 0);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("salesPerson");
        QTest::addColumn<QList<qint64>>("bills");
        for (const QString &e : test_databases::engines()) {
            const auto row = [&](const char *name) { return &(QTest::newRow(qPrintable(e + ": " + name)) << e); };
            *row("none") << "" << "" << "" << QList<qint64>{1, 2, 3};
            *row("user") << "CLERK" << "" << "" << QList<qint64>{2};
            *row("doctor with an apostrophe") << "" << "Dr. D'SOUZA" << "" << QList<qint64>{2, 3};
            *row("sales person") << "" << "" << "Mr. SEN" << QList<qint64>{1, 3};
            *row("doctor and sales person") << "" << "Dr. D'SOUZA" << "Mr. SEN" << QList<qint64>{3};
            *row("blanks around a name are part of it") << "" << " Dr. D'SOUZA" << "" << QList<qint64>{};
        }
    }
    void filters()
    {
        QFETCH(QString, engine);
        QFETCH(QString, user);
        QFETCH(QString, doctor);
        QFETCH(QString, salesPerson);
        QFETCH(QList<qint64>, bills);
        auto db = test_databases::freshWithSchema(engine);
        addLine(*db, {.bill = 1, .reference = "1", .salesPerson = "Mr. SEN"});
        addLine(*db, {.bill = 2, .reference = "2", .doctor = "Dr. D'SOUZA", .user = "CLERK"});
        addLine(*db, {.bill = 3, .reference = "3", .doctor = "Dr. D'SOUZA", .salesPerson = "Mr. SEN"});
        const auto given = [](const QString &t) { return t.isEmpty() ? std::nullopt : std::optional<QString>(t); };
        QList<qint64> found;
        for (const Bill &bill : billsOf(*db, {March5, March5, given(user), given(doctor), given(salesPerson)}))
            found << bill.number;
        QCOMPARE(found, bills);
    }

    void collections_data() { PATHLAB_ENGINE_ROWS() }
    void collections()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addLine(*db, {.bill = 4, .reference = "2", .date = March5});
        addLine(*db, {.bill = 9, .reference = "2", .date = March6});
        addReceipt(*db, 4, "2", QDate(2024, 4, 1), 150); // long after the range: still the bill's
        addReceipt(*db, 4, "2", March5, 250);
        addReceipt(*db, 9, "2", March6, 70, "OTHER");
        addReceipt(*db, 20, "20", QDate(2024, 2, 1), 500); // a bill outside the range

        const QHash<qint64, qint64> byBill = sale_bills::collectedByBill(*db, March5, March6);
        QCOMPARE(byBill.value(4), 40000); // by bill number, not by the shared reference
        QCOMPARE(byBill.value(9), 7000);
        QVERIFY(!byBill.contains(20));

        const QList<sale_bills::Collection> in = sale_bills::collectedIn(*db, March5, QDate(2024, 4, 1));
        QCOMPARE(in.size(), 3);
        QCOMPARE(in[0].date, QStringLiteral("05/03/2024"));
        QCOMPARE(in[0].amount, 25000);
        QCOMPARE(in[1].name, QStringLiteral("OTHER"));
        QCOMPARE(in[2].date, QStringLiteral("01/04/2024"));
        QVERIFY(sale_bills::collectedIn(*db, QDate(2024, 3, 7), QDate(2024, 3, 31)).isEmpty());
    }
};

PATHLAB_TEST(SaleBillsTest)
#include "sale_bills_test.moc"

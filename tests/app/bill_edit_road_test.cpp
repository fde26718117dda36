#include "app/window_registry.h"
#include "billing/bill_save.h"
#include "billing/frmbill.h"
#include "data/settings.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Bill 1, reference 1 of today: CBC 300 and ESR 100, 400 paid.
void storeBill(Database &db)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = QStringLiteral("1");
    h.reference = QStringLiteral("1");
    h.billDate = h.medicalDate = QDate::currentDate();
    h.name = QStringLiteral("ASHA RAO");
    h.total = QStringLiteral("400");
    h.paid = QStringLiteral("400");
    h.net = QStringLiteral("400");
    for (const QStringList &cells : {QStringList{"CBC", "1", "300", "300"}, QStringList{"ESR", "1", "100", "100"}}) {
        bill_lines::Line line;
        for (int c = 1; c <= cells.size(); ++c)
            line[size_t(c)] = cells.at(c - 1);
        bill.lines << line;
    }
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    QVERIFY(!bill_save::save(db, bill, {"ADMIN", "SADM", QTime(9, 0)}, {}).refusal);
}

void loadReference(FRMBILL &bill, const QString &reference)
{
    bill.TXTREF->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(bill.TXTREF->hasFocus());
    bill.TXTREF->setText(reference);
    QTest::keyClick(bill.TXTREF, Qt::Key_Return);
    QTRY_COMPARE(bill.txtname->text(), QStringLiteral("ASHA RAO"));
}

} // namespace

// A supervisor corrects a saved bill from the utilities menu and reprints
// it, then cancels it from the cancelling window.
class BillEditRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aBillCorrectedReprintedAndCancelled_data() { PATHLAB_ENGINE_ROWS() }
    void aBillCorrectedReprintedAndCancelled()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        storeBill(t.main());
        t.session.LOGIN_USER = QStringLiteral("ADMIN");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        t.program().exec("UPDATE RPTSS SET D_EDFM = 1");
        t.settings.D_EDFM = 1;

        FRMBILL *bill = qobject_cast<FRMBILL *>(openFromUtilities(t, "  BILL EDIT/MODIFY", "FRMBILLed"));
        QVERIFY(bill);
        QCOMPARE(bill->mode(), FRMBILL::Mode::EditAndCancel);
        loadReference(*bill, QStringLiteral("1"));
        // ESR deleted, 300 paid; PRINT saves the bill in its place and prints it.
        bill->grid().setCurrentCell(2, 1);
        QTest::keyClick(bill->MF2, Qt::Key_F7);
        bill->txtpay->setText(QStringLiteral("300"));
        QTest::mouseClick(bill->Command3, Qt::LeftButton);
        QCOMPARE(int(t.printers.printed.size()), 1);
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 1").toInt(), 1);
        QCOMPARE(t.main().scalar("SELECT TOT_AMT FROM SALES WHERE BILL_NO = 1").toDouble(), 300.0);
        QCOMPARE(t.main().scalar("SELECT payment FROM DSALE WHERE BILL_NO = 1").toDouble(), 300.0);
        bill->close();

        t.program().exec("UPDATE RPTSS SET D_EDFM = 0");
        t.settings.D_EDFM = 0;
        bill = qobject_cast<FRMBILL *>(openFromUtilities(t, "  BILL CANCILLATION", "FRMBILLed"));
        QVERIFY(bill);
        QVERIFY(!bill->MF2->isEnabled());
        loadReference(*bill, QStringLiteral("1"));
        t.messages.answer(true);
        QTest::mouseClick(bill->CMDDEL, Qt::LeftButton);
        QCOMPARE(t.messages.shown.last(), QStringLiteral("BILL IS CAMNCELLED SUCCESSFULLY"));
        QCOMPARE(t.main().scalar("SELECT RPT_REM FROM SALES WHERE BILL_NO = 1").toString(), QStringLiteral("CANCELLED"));
        QCOMPARE(t.main().scalar("SELECT AMOUNT FROM SALES WHERE BILL_NO = 1").toDouble(), 0.0);
        QCOMPARE(t.main().scalar("SELECT net_amount FROM DSALE WHERE BILL_NO = 1").toDouble(), 0.0);
        bill->close();
    }
};

PATHLAB_TEST(BillEditRoadTest)
#include "bill_edit_road_test.moc"

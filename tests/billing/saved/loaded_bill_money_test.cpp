#include "billing/saved/made_bill.h"
#include "data/database.h"
#include "support/test_registry.h"

#include <QPushButton>
#include <QTest>

using namespace made_bill;
using Mode = FRMBILL::Mode;

// The windows that load a saved bill to delete or cancel it show the money
// it stores, whatever the settings are now and were when it was made.
class LoadedBillMoneyTest : public QObject
{
    Q_OBJECT
private slots:
    // The delete and cancel windows show the bill's discount the way it was
    // given and the money it came to; the cancel changes none of its money.
    void aBillToDeleteOrCancelShowsItsDiscount_data()
    {
        addRows({{"delete", Mode::BillDelete}, {"cancel", Mode::BillCancel}});
    }
    void aBillToDeleteOrCancelShowsItsDiscount()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, lab);
        EditSession s(engine, mode);
        store(s.db(), laboratories()[lab]);
        const QStringList made = storedMoney(s.db());
        openAgain(s, mode, laboratories()[lab]);
        if (QTest::currentTestFailed())
            return;
        if (mode == Mode::BillCancel) {
            s.messages().answer(true);
            QTest::mouseClick(s.bill().Command3, Qt::LeftButton);
            QCOMPARE(s.messages().shown, QStringList{"BILL IS CANCELLED SUCCESSFULY"});
        }
        QCOMPARE(storedMoney(s.db()), made);
    }
};

PATHLAB_TEST(LoadedBillMoneyTest)
#include "loaded_bill_money_test.moc"

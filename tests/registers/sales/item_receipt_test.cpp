#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "registers/sales/slip_layouts.h"
#include "support/test_registry.h"

#include <QTest>

// The item receipt as the order slip and the stock register fill it.
class ItemReceiptTest : public QObject
{
    Q_OBJECT
private slots:
    // A quantity prints with two decimals, grouped, or with the third a
    // stock register's quantity may have; the dashes of the closing rows
    // print as they are.
    void quantitiesPrintWithTwoDecimals_data()
    {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QString>("printed");
        QTest::newRow("a whole quantity") << QVariant(3) << "3.00";
        QTest::newRow("as the order slip stores it") << QVariant(QStringLiteral("3")) << "3.00";
        QTest::newRow("a half") << QVariant(2.5) << "2.50";
        QTest::newRow("thousands") << QVariant(1250) << "1,250.00";
        QTest::newRow("three decimals kept") << QVariant(1.125) << "1.125";
        QTest::newRow("the dashes of the closing rows") << QVariant(QStringLiteral("-----")) << "-----";
    }
    void quantitiesPrintWithTwoDecimals()
    {
        QFETCH(QVariant, quantity);
        QFETCH(QString, printed);
        LayoutRegistry registry;
        slip_layouts::registerLayouts(registry);
        std::unique_ptr<ReportLayout> layout = registry.create(slip_layouts::ItemReceipt);
        ReportRows rows(QStringList{"ICODE", "ITEM", "QTY", "RATE", "AMOUNT"});
        rows.append({QVariant(), QStringLiteral("CBC"), quantity, QStringLiteral("300"), QStringLiteral("900")});
        layout->bind(rows);
        const RenderedReport report = render(*layout);
        const auto quantities = report.pages.front().named(QStringLiteral("Text3"));
        QCOMPARE(quantities.size(), size_t(1));
        QCOMPARE(quantities.front()->text, printed);
    }
};

PATHLAB_TEST(ItemReceiptTest)
#include "item_receipt_test.moc"

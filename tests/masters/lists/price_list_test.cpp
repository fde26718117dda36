/*
 * Clicks the price list button of a real test-name window over rows seeded here, then checks what
 * came of it. The window's openWorkbook callback is replaced before the click, so the test
 * receives the file's address instead of having the workbook opened. One case reads the cells and
 * styles back from that file; the other expects a message and no call of the callback.
 */
#include "data/database.h"
#include "data/rows.h"
#include "data/settings.h"
#include "masters/windows/frmtadd.h"
#include "masters/masters_session.h"
#include "support/test_registry.h"
#include "support/xlsx_cells.h"

#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

void priced(Database &db, const QString &name, const QVariant &price)
{
    // Name and price are the only values that vary, so the price alone decides whether a seeded
    // test belongs in the list.
    rows::insert(db, "BNMK",
                 QVariantList{name, 1, "K", price, "Single", "1", "01", "ADMIN", "", "SADM", "09:00:00", 6, "HEADING",
                              "GROUP", "1", name, 0.0, 0.0, "Value Based", "IN SIDE"});
}

} // namespace

// The PRICE LIST button of the test-name list: the priced tests in name
// order in a workbook, read back from the written file.
class PriceListTest : public QObject
{
    Q_OBJECT

private slots:
    void theWorkbookHoldsTheTitleHeadingsAndPricedTests()
    {
        MastersSession s;
        s.context.settings.D_COMP_NAME = "CITY PATHOLOGY LAB";
        priced(s.db(), "SERUM CREATININE", 150.0);
        priced(s.db(), "FREE", 0.0);
        priced(s.db(), "REFUND", -20.0);
        priced(s.db(), "UNPRICED", QVariant());
        // Seeded last but expected first, in row 6, so the order of insertion cannot pass for name
        // order.
        priced(s.db(), "Bilirubin (Total & Direct)", 220.5);
        auto *w = s.open<FRMTADD>("FRMTADD");
        QList<QUrl> opened;
        w->openWorkbook = [&](const QUrl &url) {
            opened << url;
            return true;
        };
        QCOMPARE(w->Command3->text(), QStringLiteral("PRICE LIST"));
        w->Command3->click();
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(opened.size(), 1);
        const QString path = opened.first().toLocalFile();
        QCOMPARE(QFileInfo(path).dir().dirName(), QStringLiteral("output"));
        QVERIFY(QFileInfo(path).fileName().startsWith("ASPR "));

        const QHash<QString, QString> cells = firstSheetCells(path);
        QCOMPARE(cells.value("B1"), QStringLiteral("CITY PATHOLOGY LAB"));
        QCOMPARE(cells.value("B2"), "PRICE LIST  DATED   " + QDate::currentDate().toString("dd-MM-yyyy"));
        QCOMPARE(cells.value("B4"), QStringLiteral("TEST NAME"));
        QCOMPARE(cells.value("C4"), QStringLiteral("PRICE"));
        QCOMPARE(cells.value("B6"), QStringLiteral("Bilirubin (Total & Direct)"));
        QCOMPARE(cells.value("C6").toDouble(), 220.5);
        QCOMPARE(cells.value("B7"), QStringLiteral("SERUM CREATININE"));
        QCOMPARE(cells.value("C7").toDouble(), 150.0);
        // Title, date and two headings make 4 cells, two tests of two cells make 4 more: the zero,
        // negative and missing prices have left nothing behind.
        QCOMPARE(cells.size(), 8);
        const QByteArray styles = xlsxPart(path, "xl/styles.xml");
        QVERIFY(styles.contains("<b/><sz val=\"14\"/>"));
        QVERIFY(styles.contains("<b/><sz val=\"12\"/>"));
        QVERIFY(styles.contains("<name val=\"arial\"/>"));
    }

    void withoutPricedTestsTheListSaysSo()
    {
        MastersSession s;
        priced(s.db(), "FREE", 0.0);
        auto *w = s.open<FRMTADD>("FRMTADD");
        bool opened = false;
        // The assignment is also the return value, so a call would both set the flag and report
        // success.
        w->openWorkbook = [&](const QUrl &) { return opened = true; };
        w->Command3->click();
        QCOMPARE(s.messages().shown, QStringList{"NO DATA FOUND"});
        QVERIFY(!opened);
    }
};

PATHLAB_TEST(PriceListTest)
#include "price_list_test.moc"

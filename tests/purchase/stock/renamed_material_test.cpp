#include "common/dates.h"
#include "masters/windows/frmrma.h"
#include "purchase/stock/stock_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QRadioButton>

namespace {

// GLOVES (code 1, reorder level 50): 100 bought today, 30 given out, and
// CBC uses one pair a test, 20 billed today. MASKS (code 2, level 10) has
// nothing, so that the reorder list always lists a line.
void glovesAndMasks(Database &db)
{
    const QString today = dates::toIso(QDate::currentDate());
    db.exec("INSERT INTO SCHEEMR (SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY) VALUES "
            "('1', 'GLOVES', 'PAIR', 10, 0, 50), ('2', 'MASKS', 'BOX', 5, 0, 10)");
    db.exec("INSERT INTO PUR (BILL_NO, BILL_DT, SL, ITEM, QTY, RATE, AMOUNT) VALUES (1, ?, 1, 'GLOVES', 100, 10, 1000)",
            {today});
    db.exec("INSERT INTO RMOUT (BILL_DT, ITEM, QTY) VALUES (?, 'GLOVES', 30)", {today});
    db.exec("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty) VALUES ('CBC', 1, 'TEST', 'GLOVES', 1)");
    db.exec("INSERT INTO SALES (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT) VALUES (1, ?, 'CBC', 20, 6000)", {today});
}

// The lines the stock register shows for today: the stock through the
// formulations, the stock through what was given out, and the reorder list.
QStringList stockLines(StockSession &s)
{
    QStringList lines;
    FRMSTOCK &w = *s.existing();
    for (QRadioButton *report : {w.Option4, w.Option9, w.Option10}) {
        report->setChecked(true);
        s.press(w.Command1);
        PreviewWindow *preview = s.preview();
        if (!preview)
            return lines << QStringLiteral("%1: no report").arg(report->objectName());
        const RenderedPage &page = preview->report().pages.front();
        const QStringList figures = report == w.Option10 ? QStringList{"STOCK", "MINST", "ODQTY"}
                                                         : QStringList{"OP", "PUR", "SALE", "STOCK"};
        const QStringList items = texts(page, "ITEM");
        for (int row = 0; row < items.size(); ++row) {
            QStringList line{report->objectName(), items.at(row)};
            for (const QString &figure : figures)
                line << texts(page, figure).value(row);
            lines << line.join(QLatin1Char('|'));
        }
        delete preview;
    }
    return lines;
}

// The raw material master opened beside the stock register, active.
struct Master
{
    explicit Master(StockSession &s) : window(*s.context.context)
    {
        window.open();
        if (!QTest::qWaitForWindowActive(&window, generous_waits::Milliseconds))
            qWarning("the raw material master did not become active");
    }

    // GLOVES's code, unit, price and level under `name`, with UPDATE or SAVE.
    void store(const QString &name, bool update)
    {
        window.TXTCODE->setText("1");
        window.txtname->setText(name);
        window.txtpr->setText("10");
        window.TXTUN->setText("PAIR");
        window.TXTOD->setText("50");
        (update ? window.Command2 : window.Command1)->click();
    }

    FRMRMA window;
};

} // namespace

// A raw material renamed in its master keeps its stock: its purchases,
// issues and formulations go with it. A name that would merge its records
// with another material's is refused, and nothing changes.
class RenamedMaterialTest : public QObject
{
    Q_OBJECT
private slots:
    void theStockFollowsARename_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("update"); // UPDATE, else SAVE under the stored code
        QTest::addColumn<QString>("name");
        // SAVE takes no name stored already, its own in other letters included.
        for (const QString &engine : test_databases::engines())
            for (const auto &[update, name] : {std::pair{true, "NITRILE GLOVES"}, std::pair{true, "Gloves"},
                                               std::pair{false, "NITRILE GLOVES"}})
                QTest::addRow("%s, %s, %s", qPrintable(engine), update ? "update" : "save", name)
                    << engine << update << QString::fromLatin1(name);
    }
    void theStockFollowsARename()
    {
        QFETCH(QString, engine);
        QFETCH(bool, update);
        QFETCH(QString, name);
        StockSession s(engine);
        glovesAndMasks(s.db());
        s.open();
        const QStringList before = stockLines(s);
        QCOMPARE(before, (QStringList{"Option4|GLOVES|0|100|20|80", "Option4|MASKS|0|0|0|0", "Option9|GLOVES|0|100|30|70",
                                      "Option9|MASKS|0|0|0|0", "Option10|MASKS|0|10|10"}));

        Master master(s);
        master.store(name, update);
        QCOMPARE(s.messages().shown, update ? QStringList{"DATA UPDATED"} : QStringList());
        QCOMPARE(s.db().scalar("SELECT SG_NAME FROM SCHEEMR WHERE SG_CODE = '1'").toString(), name);

        QStringList renamed = before;
        renamed.replaceInStrings(QStringLiteral("|GLOVES|"), QLatin1Char('|') + name + QLatin1Char('|'));
        QStringList after = stockLines(s);
        // The lists go by name: only the order of the lines may change.
        renamed.sort();
        after.sort();
        QCOMPARE(after, renamed);
    }

    void aNameThatWouldMergeRecordsIsRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("records"); // a statement that records OLD GLOVES, of no material in the master
        QTest::addColumn<QString>("message");
        const auto recorded = [](const char *name) {
            return QStringLiteral("ERROR: PURCHASES, ISSUES OR FORMULATIONS OF ANOTHER RAW MATERIAL ARE RECORDED UNDER "
                                  "THE NAME %1: THE NAME IS NOT CHANGED")
                .arg(QLatin1String(name));
        };
        for (const QString &engine : test_databases::engines())
            for (const bool update : {true, false}) {
                const auto row = [&](const char *name) -> QTestData & {
                    return QTest::addRow("%s, %s, %s", qPrintable(engine), update ? "update" : "save", name)
                           << engine << update;
                };
                row("another material's name")
                    << "MASKS" << "" << (update ? "ERROR: RAW MATERIAL NAME ALREADY EXSIST" : "RAW MATERIAL NAME ALREADY EXSIST");
                row("a name with purchases") << "OLD GLOVES"
                                             << "INSERT INTO PUR (BILL_NO, SL, ITEM, QTY) VALUES (7, 1, 'OLD GLOVES', 5)"
                                             << recorded("OLD GLOVES");
                row("a name given out") << "old gloves" << "INSERT INTO RMOUT (ITEM, QTY) VALUES ('OLD GLOVES', 5)"
                                        << recorded("old gloves");
                row("a name in a formulation")
                    << "OLD GLOVES" << "INSERT INTO frmu (item, qty, rm_name, rm_qty) VALUES ('ESR', 1, 'OLD GLOVES', 1)"
                    << recorded("OLD GLOVES");
            }
    }
    void aNameThatWouldMergeRecordsIsRefused()
    {
        QFETCH(QString, engine);
        QFETCH(bool, update);
        QFETCH(QString, name);
        QFETCH(QString, records);
        QFETCH(QString, message);
        StockSession s(engine);
        glovesAndMasks(s.db());
        if (!records.isEmpty())
            s.db().exec(records);
        s.open();
        const QStringList before = stockLines(s);
        const auto recordedNames = [&] {
            return s.db().scalar("SELECT COUNT(*) FROM PUR WHERE ITEM = 'GLOVES'").toInt()
                   + s.db().scalar("SELECT COUNT(*) FROM RMOUT WHERE ITEM = 'GLOVES'").toInt()
                   + s.db().scalar("SELECT COUNT(*) FROM frmu WHERE rm_name = 'GLOVES'").toInt();
        };
        QCOMPARE(recordedNames(), 3);

        Master master(s);
        master.store(name, update);
        QCOMPARE(s.messages().shown, QStringList{message});
        QCOMPARE(s.db().scalar("SELECT SG_NAME FROM SCHEEMR WHERE SG_CODE = '1'").toString(), QStringLiteral("GLOVES"));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SCHEEMR").toInt(), 2);
        QCOMPARE(recordedNames(), 3);
        QCOMPARE(stockLines(s), before);
    }
};

PATHLAB_TEST(RenamedMaterialTest)
#include "renamed_material_test.moc"

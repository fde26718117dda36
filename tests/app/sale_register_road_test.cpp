#include "app/frmut.h"
#include "app/window_registry.h"
#include "billing/bill_save.h"
#include "data/settings.h"
#include "output/preview_window.h"
#include "registers/frmslr.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/xlsx_cells.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A bill of today by the billing window's save: its tests as (name, amount, place).
void storeBill(Database &db, const QString &number, const QString &name, const QString &doctor,
               const QList<std::tuple<QString, QString, QString>> &tests, const QString &paid)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = h.reference = number;
    h.billDate = h.medicalDate = QDate::currentDate();
    h.name = name;
    h.doctor = doctor;
    double total = 0;
    for (const auto &[test, amount, place] : tests) {
        bill_lines::Line line;
        line[bill_lines::TestName] = test;
        line[bill_lines::Qty] = QStringLiteral("1");
        line[bill_lines::Rate] = line[bill_lines::Amount] = amount;
        line[bill_lines::TestPlace] = place;
        bill.lines << line;
        total += amount.toDouble();
    }
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    h.total = h.net = QString::number(total);
    h.paid = paid;
    const auto outcome = bill_save::save(db, bill, {"ADMIN", "SADM", QTime(9, 0)}, {});
    QVERIFY(!outcome.refusal);
}

QHash<QString, QString> onlyNewWorkbook(const QString &folder, QStringList &seen)
{
    QStringList now = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    for (const QString &old : seen)
        now.removeOne(old);
    if (now.size() != 1)
        return {{QStringLiteral("error"), QStringLiteral("%1 new workbooks").arg(now.size())}};
    seen << now.first();
    return firstSheetCells(QDir(folder).filePath(now.first()));
}

} // namespace

// The administrator bills two patients, opens the sale register from the
// utilities list and takes each of its registers for the day.
class SaleRegisterRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void theDaysRegisters_data() { PATHLAB_ENGINE_ROWS() }
    void theDaysRegisters()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        t.session.LOGIN_USER = QStringLiteral("ADMIN");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        t.main().exec("INSERT INTO DNMK (DR_NAME, SN, CPER) VALUES ('ROY', 'Dr.', 10)");
        t.main().exec("INSERT INTO BNMK (TEST_NAME, PRICE) VALUES ('CBC', 300), ('LIPID PROFILE', 700)");
        storeBill(t.main(), "1", "ASHA RAO", "Dr. ROY",
                  {{"CBC", "300", "IN SIDE"}, {"LIPID PROFILE", "700", "OUTSIDE"}}, "600");
        storeBill(t.main(), "2", "RAVI DAS", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "300");
        QList<QUrl> opened;
        auto *slr = qobject_cast<FRMSLR *>(t.windows.get("FRMSLR"));
        QVERIFY(slr);
        slr->openWorkbook = [&opened](const QUrl &file) {
            opened << file;
            return true;
        };

        auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        menu->List1->setCurrentItem(menu->List1->findItems("2-SALE REGISTER", Qt::MatchExactly).first());
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QVERIFY(slr->isVisible());
        QApplication::setActiveWindow(slr);
        QVERIFY(QTest::qWaitForWindowActive(slr));
        const QString output = QDir(t.databases->dataFolder()).filePath("output");
        QStringList seen;

        QTest::mouseClick(slr->Command5, Qt::LeftButton);
        QHash<QString, QString> cells = onlyNewWorkbook(output, seen);
        QCOMPARE(cells.value("D6"), QStringLiteral("ASHA RAO"));
        QCOMPARE(cells.value("D7"), QStringLiteral("RAVI DAS"));
        QCOMPARE(cells.value("D9"), QStringLiteral("GRAND TOTAL"));

        // The doctor picked from the list, then the bill-and-test workbook and the doctor's business.
        slr->txtdt2->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(slr->txtdt2->hasFocus());
        QTest::keyClick(slr->txtdt2, Qt::Key_Return);
        QTest::keyClicks(slr->TXTINV, "ro");
        QTest::keyClick(slr->TXTINV, Qt::Key_Return);
        QCOMPARE(slr->TXTINV->text(), QStringLiteral("Dr. ROY"));
        QTest::mouseClick(slr->CMD_BL_IT, Qt::LeftButton);
        cells = onlyNewWorkbook(output, seen);
        QCOMPARE(cells.value("E7"), QStringLiteral("TOTAL"));
        QCOMPARE(cells.value("F7"), QStringLiteral("1000"));
        QCOMPARE(cells.value("G7"), QStringLiteral("Dr. ROY"));
        QTest::mouseClick(slr->Command6, Qt::LeftButton);
        cells = onlyNewWorkbook(output, seen);
        QCOMPARE(cells.value("F11"), QStringLiteral("1300"));
        if (t.settings.D_LIC_MOD < 1)
            QCOMPARE(cells.value("F13"), QStringLiteral("130.00"));
        QCOMPARE(opened.size(), 3);

        // The order slips on screen.
        QTest::mouseClick(slr->Command8, Qt::LeftButton);
        const auto previews = slr->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.front()->report().pages.front().named("LBLTOT").front()->text, QStringLiteral("1300"));
        QVERIFY(t.messages.shown.isEmpty());

        QTest::mouseClick(slr->Command2, Qt::LeftButton);
        QVERIFY(!slr->isVisible());
        QVERIFY(t.windows.existing("FRMUT")->isVisible());
    }
};

PATHLAB_TEST(SaleRegisterRoadTest)
#include "sale_register_road_test.moc"

#include "billing/picker_fixture.h"

#include "data/database.h"
#include "data/rows.h"
#include "data/session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

namespace {

// Titles, the doctor ROY (10 percent), the sales person MEHTA, two groups and
// three haematology tests with their three prices.
void seedLaboratory(Database &db)
{
    db.exec("DELETE FROM GN_MAST"); // two titles in place of the starting list
    rows::insert(db, "GN_MAST", {"M", "Mr. ", 1.0});
    rows::insert(db, "GN_MAST", {"F", "Mrs. ", 2.0});
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    rows::insert(db, "DNMK", QVariantList{"ROY", "Dr."} + stamp + QVariantList{10.0});
    rows::insert(db, "DNMK", QVariantList{"MEHTA", "Mr."} + stamp + QVariantList{3.0});
    rows::insert(db, "TMGP", {"BIOCHEMISTRY", 2, 2, "BIOCHEMISTRY"});
    rows::insert(db, "TMGP", {"HAEMATOLOGY", 1, 1, "HAEMATOLOGY"});
    auto test = [&](const QString &name, const QString &code, int tCode, double general, double cgs, double lab,
                    const QString &shortName, const QString &group) {
        rows::insert(db, "BNMK",
                     QVariantList{name, tCode, code, general, "Single", "TS" + code, "GS" + code} + stamp
                         + QVariantList{tCode + 10, group + " REPORT", group, group.left(1), shortName, cgs, lab,
                                        "Value Based", "IN SIDE"});
    };
    test("CBC", "101", 1, 300, 250, 200, "CBC", "HAEMATOLOGY");
    test("ESR", "102", 2, 100, 90, 80, "ESR", "HAEMATOLOGY");
    test("TSH", "TSH", 3, 400, 380, 350, "TSH", "HAEMATOLOGY");
    test("LIPID PROFILE", "201", 4, 705, 600, 500, "LIPID", "BIOCHEMISTRY");
}

QStringList salesLines(Database &db, int bill)
{
    QStringList lines;
    for (const QSqlRecord &row :
         db.rows("SELECT ITEM, QTY, RATE, AMOUNT, DR_NAME, TS_CODE, GS_CODE, TS_TYPE, T_CODE, DSAMP, CPER, DLINE, "
                 "TEST_HEADING, TEST_GROUP, TEST_GROUP_CODE, DSH_DES, D_SALES_PER, TEST_PLACE FROM SALES "
                 "WHERE BILL_NO = ? ORDER BY SL",
                 {bill})) {
        QStringList cells;
        for (int i = 0; i < row.count(); ++i)
            cells << row.value(i).toString();
        lines << cells.join('|');
    }
    return lines;
}

// Moves on with the keys and checks where the focus lands.
void step(const QString &keys, const QString &focus)
{
    pressKeys(keys);
    QTRY_COMPARE(focusName(), focus);
}

} // namespace

// Two bills entered from the keyboard alone: the patient type, the doctor
// (the second a new one from the quick-add), a group of tests, tests by
// name, from the list and by code, the sales person, and the save.
class BillKeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void twoBillsFromTheKeyboard_data() { PATHLAB_ENGINE_ROWS() }
    void twoBillsFromTheKeyboard()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        Database &db = s.db();
        seedLaboratory(db);
        Settings &settings = s.settings();
        settings.D_LIC_MOD = 1; // F2 in the grid leads to the sales person
        settings.D_MED_DT = 1;
        settings.TGP = 1; // the group list follows the doctor
        settings.D_TEST_GP = 1;
        settings.D_P_P = 0;
        settings.D_DIS_PER = 0;
        s.open();
        FRMBILL &b = s.bill();

        // The header.
        QTRY_COMPARE(focusName(), QStringLiteral("TXTRDT"));
        step("05032024{Enter}", "TXTMDT");
        step("05032024{Enter}", "TXTREF");
        QCOMPARE(b.TXTRDT->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(b.TXTMDT->text(), QStringLiteral("05/03/2024"));
        step("{Tab}", "txtmob"); // the reference is free: on to the mobile number
        step("9830012345{Enter}", "TXTSAMP");
        step("l{Enter}", "txtmr");
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("LAB"));
        step("M", "List4");
        step("{Down}{Down}{Enter}", "txtname");
        step("ASHA RAO{Enter}", "txtage");
        step("34{Enter}", "List2");
        step("{Enter}", "txtyfm");
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./F"));
        step("{Enter}", "TXTINV");

        // The doctor from the list, then the group list, then the tests.
        step("ro{Down}{Enter}", "List6");
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. ROY"));
        step("{Down}{Enter}", "MF2");
        QCOMPARE(entriesOf(b.List1), (QStringList{"CBC", "ESR", "TSH"}));
        step("cb{Enter}", "MF2");              // typed
        step("es{Down}{Up}{Enter}", "MF2");    // from the list
        // The master renames TSH meanwhile, keeping the old name as its code:
        // the list's entry finds it by code.
        db.exec("UPDATE BNMK SET TEST_NAME = 'THYROID STIMULATING HORMONE' WHERE TEST_CODE = 'TSH'");
        step("ts{Down}{Enter}", "MF2");
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("630.00"));

        // The sales person, the payment, and the save.
        step("{F2}", "TXT_SALES_PER");
        step("meh{Enter}", "txtdisp");
        QCOMPARE(b.TXT_SALES_PER->text(), QStringLiteral("Mr. MEHTA"));
        step("30{Enter}", "TXTCOL_CH");
        step("50{Enter}", "txtpay");
        step("600{Enter}", "Command6");
        step("{Enter}", "TXTRDT");
        QCOMPARE(salesLines(db, 1),
                 (QStringList{
                     "CBC|1|200|200|Dr. ROY|TS101|GS101|Single|1|LAB|10|11|HAEMATOLOGY REPORT|HAEMATOLOGY|0|CBC|"
                     "Mr. MEHTA|IN SIDE",
                     "ESR|1|80|80|Dr. ROY|TS102|GS102|Single|2|LAB|10|12|HAEMATOLOGY REPORT|HAEMATOLOGY|0|ESR|"
                     "Mr. MEHTA|IN SIDE",
                     "THYROID STIMULATING HORMONE|1|350|350|Dr. ROY|TSTSH|GSTSH|Single|3|LAB|10|13|"
                     "HAEMATOLOGY REPORT|HAEMATOLOGY|0|TSH|Mr. MEHTA|IN SIDE"}));
        QCOMPARE(db.scalar("SELECT NET_AMOUNT FROM DSALE WHERE BILL_NO = 1").toDouble(), 650.0);

        // The next bill: GENERAL, a new doctor from the quick-add, no sales person of the bill before.
        step("{Enter}", "TXTMDT");
        step("{Enter}", "TXTREF");
        step("{Tab}", "txtmob"); // the reference is free: on to the mobile number
        step("{Enter}", "TXTSAMP");
        step("{Enter}", "txtmr");
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("GENERAL"));
        step("{Enter}", "txtname");
        step("RAVI KUMAR{Enter}", "txtage");
        step("{Enter}", "List2");
        step("{Enter}", "txtyfm");
        step("{Enter}", "TXTINV");
        step("{F3}", "TXTD");
        step("NEW DOC{Enter}{Down}{Enter}{Enter}", "TXTINV");
        QCOMPARE(b.TXTINV->text(), QStringLiteral("Dr. NEW DOC"));
        step("{Enter}", "MF2");
        step("cb{Enter}", "MF2");
        step("{F2}", "TXT_SALES_PER");
        QCOMPARE(b.TXT_SALES_PER->text(), QString());
        step("{Enter}", "txtdisp");
        QCOMPARE(b.TXT_SALES_PER->text(), QStringLiteral(" SELF"));
        step("{Enter}{Enter}{Enter}", "Command6");
        step("{Enter}", "TXTRDT");
        QCOMPARE(salesLines(db, 2),
                 QStringList{"CBC|1|300|300|Dr. NEW DOC|TS101|GS101|Single|1|GENERAL|0|11|HAEMATOLOGY REPORT|"
                             "HAEMATOLOGY|0|CBC| SELF|IN SIDE"});
        QCOMPARE(db.scalar("SELECT CPER FROM DNMK WHERE DR_NAME = 'NEW DOC'").toDouble(), 0.0);
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(BillKeyboardTest)
#include "bill_keyboard_test.moc"

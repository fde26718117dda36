#include "billing/bill/shown_bill.h"
#include "data/database.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "reports/results/frmrp_output_session.h"
#include "reports/saved/report_bill.h"
#include "reports/shared/report_list_search.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTest>

using namespace frmrp_output;

namespace {

const QString NotLoaded = QStringLiteral("NO BILL OF THIS REF NO IS LOADED. ENTER THE DATE AND THE REF NO OF A BILL FIRST");

// What another desk does to bill 15 (reference 7) while the window shows it.
void onAnotherDesk(ReportSession &s, const QString &sql)
{
    Database(s.db().location(), QStringLiteral("other desk")).exec(sql);
}

QString savedHaemoglobin(ReportSession &s)
{
    return s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString();
}

// Types `text` over what `box` holds, as a person: to the end, back over the old text, then the new.
void retype(ReportSession &s, QLineEdit *box, const QString &text)
{
    s.focus(box);
    QTest::keyClick(box, Qt::Key_End);
    for (qsizetype n = box->text().size(); n > 0; --n)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The grid row of the first report line of the test `testCode`; 0 when the grid shows none.
int resultRow(FRMRP &r, const QString &testCode)
{
    for (int row = 1; row <= r.resultGrid().lineCount(); ++row)
        if (r.resultGrid().text(row, result_rows::TestCode) == testCode
            && r.resultGrid().text(row, result_rows::RowCode) != QLatin1String("SP"))
            return row;
    return 0;
}

} // namespace

// The bill on the report window changed on another desk since it was
// loaded: PRINT refuses it, and the reference entered again takes the bill
// up as it now stands.
class FrmrpReloadTest : public QObject
{
    Q_OBJECT
private slots:
    // The report saved with the patient's title, age and sex as the bill had
    // them; another desk corrects one of them; PRINT refuses. Entered again,
    // the bill shows the correction over what the saved report holds, its
    // results as saved, and PRINT stores the corrected header.
    void aCorrectionComesOverTheSavedReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("column");   // of SALES, corrected
        QTest::addColumn<QString>("saved");    // of PER_DT, which the report saves it in
        QTest::addColumn<QString>("box");      // the header box that shows it
        QTest::addColumn<QString>("corrected");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, title", qPrintable(engine)) << engine << "S_NAME" << "s_name" << "txtmr" << "Miss ";
            QTest::addRow("%s, age", qPrintable(engine)) << engine << "AGE" << "age" << "txtage" << "35";
            QTest::addRow("%s, sex", qPrintable(engine)) << engine << "SEX" << "l_age" << "txtyfm" << "Yrs./M";
        }
    }
    void aCorrectionComesOverTheSavedReport()
    {
        QFETCH(QString, engine);
        QFETCH(QString, column);
        QFETCH(QString, saved);
        QFETCH(QString, box);
        QFETCH(QString, corrected);
        ReportSession s(engine);
        FRMRP &r = openWithATypedResult(s);
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        const QString savedHeader = QStringLiteral("SELECT MIN(%1) FROM PER_DT WHERE REF_NO = 7").arg(saved);
        const QString before = s.db().scalar(savedHeader).toString();
        onAnotherDesk(s, QStringLiteral("UPDATE SALES SET %1 = '%2' WHERE BILL_NO = 15").arg(column, corrected));

        pressPrint(s);
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(s.db().scalar(savedHeader).toString(), before);

        s.enterReference(QStringLiteral("7"));
        auto *header = r.findChild<QLineEdit *>(box);
        QVERIFY(header);
        QCOMPARE(header->text(), corrected);
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16"));
        QCOMPARE(s.messages().questions, QStringList());
        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        QCOMPARE(s.messages().shown.size(), 1);
        QCOMPARE(s.db().scalar(savedHeader).toString(), corrected);
        QCOMPARE(savedHaemoglobin(s), QStringLiteral("16"));
    }

    // Another desk changes the bill while results are typed on it: corrects
    // the name, takes ESR off the bill, adds GLUCOSE to it, or takes a
    // payment or gives a discount (the due the report is held back for
    // changes). PRINT refuses it and stores nothing. Named again, the bill
    // is taken up as it now stands, nothing asked: the results typed for
    // its tests stay, a result typed for ESR once it is off the bill goes
    // with a word, GLUCOSE's lines come in, the name and the due follow
    // the bill, the message to the patient greets the name. PRINT then
    // stores the report of the bill as it stands.
    void aBillChangedElsewhereIsTakenUpAsItStands_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("tests"); // the codes of the tests on the bill, as it then stands
        QTest::addColumn<int>("due");
        const QString glucose = QStringLiteral(
            "INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, TS_CODE, TS_TYPE, T_CODE, GS_CODE, "
            "TEST_GROUP_CODE, DLINE, RPT_REM, DREF, S_NAME, AGE, SEX, DUE_AMT) SELECT BILL_NO, BILL_DT, WT_NAME, 3, "
            "'GLUCOSE', '103', 'Single', '3', ' ', 1, 3, ' ', DREF, S_NAME, AGE, SEX, DUE_AMT FROM SALES "
            "WHERE BILL_NO = 15 AND SL = 1");
        const QString name = QStringLiteral("ASHA D'SOUZA");
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *change, const QStringList &sql, const QString &shownName,
                           const QStringList &tests, int due) {
                QTest::addRow("%s, %s", qPrintable(engine), change) << engine << change << sql << shownName << tests << due;
            };
            row("name", {"UPDATE SALES SET WT_NAME = 'ASHA DSOUZA' WHERE BILL_NO = 15"}, "ASHA DSOUZA",
                {"101", "102"}, 150);
            row("test struck", {"DELETE FROM SALES WHERE BILL_NO = 15 AND TS_CODE = '102'"}, name, {"101"}, 150);
            row("test added", {glucose}, name, {"101", "102", "103"}, 150);
            row("payment recorded", {"UPDATE SALES SET PAYMENT = 150, DUE_AMT = 0 WHERE BILL_NO = 15"}, name,
                {"101", "102"}, 0);
            row("discount changed", {"UPDATE SALES SET DISCP = 50, DISCOUNT = 50, DUE_AMT = 100 WHERE BILL_NO = 15"},
                name, {"101", "102"}, 100);
        }
    }
    void aBillChangedElsewhereIsTakenUpAsItStands()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(QStringList, sql);
        QFETCH(QString, name);
        QFETCH(QStringList, tests);
        QFETCH(int, due);
        ReportSession s(engine);
        report_fixture::addLine(s.db(), "GLUCOSE", "103", 1, {"GLUCOSE", "90", "70-110", " ", "mg/dl", " "});
        report_fixture::addHeading(s.db(), "GLUCOSE", "BIOCHEMISTRY");
        FRMRP &r = openWithATypedResult(s);
        const int esr = resultRow(r, "102");
        typeResult(s, esr, "25");
        for (const QString &statement : sql)
            onAnotherDesk(s, statement);

        pressPrint(s);
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 0);

        s.enterReference(QStringLiteral("7"));
        QCOMPARE(s.messages().questions, QStringList());
        const bool struck = !tests.contains("102");
        QStringList told{shown_bill::changedMessage()};
        if (struck)
            told << QStringLiteral("THE BILL NO LONGER HAS ESR: THE RESULTS TYPED FOR IT ARE LEFT OUT.");
        QCOMPARE(s.messages().shown, told);
        QCOMPARE(r.txtname->text(), name);
        QVERIFY2(r.TXT_MSG->toPlainText().startsWith(QStringLiteral("Hi ") + name + QStringLiteral(" Your")),
                 qPrintable(r.TXT_MSG->toPlainText()));
        QCOMPARE(r.txtdue->text(), QString::number(due));
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16"));
        QStringList choices;
        for (int k = 0; k < r.RLIST->count(); ++k)
            choices << r.RLIST->item(k)->data(Qt::UserRole).toString();
        QCOMPARE(choices, tests);
        QCOMPARE(resultRow(r, "102") > 0, !struck);
        if (!struck)
            QCOMPARE(r.resultGrid().text(resultRow(r, "102"), 3), QStringLiteral("25"));
        if (tests.contains("103"))
            QCOMPARE(r.resultGrid().text(resultRow(r, "103"), 3), QStringLiteral("90"));

        pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible());
        QCOMPARE(s.messages().shown, told);
        QCOMPARE(savedHaemoglobin(s), QStringLiteral("16"));
        QCOMPARE(s.db().scalar("SELECT MIN(P_NAME) FROM PER_DT WHERE REF_NO = 7").toString(), name);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT WHERE REF_NO = 7 AND TS_CODE = '102'").toInt() > 0, !struck);
        if (!struck)
            QCOMPARE(s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND TS_CODE = '102'").toString(),
                     QStringLiteral("25"));
    }

    // A name and age corrected on the report where the name box takes a
    // name (D_NM_ED 1) are the report's: saved, the report opened again from
    // the report list shows them, greets the corrected name in the message
    // to the patient, and PRINT saves them again unchanged. Where the name
    // box takes none, the report shows the bill's name, also one the bill
    // was corrected to after the report was saved.
    void aNameCorrectedOnTheReportStaysItsOwn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("nameBox");
        QTest::addColumn<QString>("name"); // as the report opened again shows it
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, name box", qPrintable(engine)) << engine << 1 << "ASHA DSOUZA";
            QTest::addRow("%s, no name box", qPrintable(engine)) << engine << 0 << "ASHA RAO";
        }
    }
    void aNameCorrectedOnTheReportStaysItsOwn()
    {
        QFETCH(QString, engine);
        QFETCH(int, nameBox);
        QFETCH(QString, name);
        ReportSession s(engine);
        s.context.settings.D_NM_ED = qint16(nameBox);
        FRMRP *r = &openWithATypedResult(s);
        QCOMPARE(r->txtname->isEnabled(), nameBox == 1);
        if (nameBox == 1)
            retype(s, r->txtname, QStringLiteral("ASHA DSOUZA"));
        retype(s, r->txtage, QStringLiteral("35"));
        pressPrint(s);
        QTRY_VERIFY(r->Frame1->isVisible());
        if (nameBox == 0)
            onAnotherDesk(s, QStringLiteral("UPDATE SALES SET WT_NAME = 'ASHA RAO' WHERE BILL_NO = 15"));

        s.window = std::make_unique<FRMRP>(*s.context.context); // closed, and opened again by the report list
        r = s.window.get();
        const report_list_search::Bill bill{QDate(2026, 3, 5), 15};
        report_windows::handOverLine(s.session(), QStringLiteral("7"), QStringLiteral("ASHA D'SOUZA"), bill,
                                     report_list_search::patientOf(s.db(), bill));
        s.session().FROM_REPORT_LIST = true;
        s.open();
        QTRY_VERIFY(r->loadedBill());
        QCOMPARE(r->txtname->text(), name);
        QCOMPARE(r->txtage->text(), QStringLiteral("35"));
        QVERIFY2(r->TXT_MSG->toPlainText().startsWith(QStringLiteral("Hi ") + name + QStringLiteral(" Your")),
                 qPrintable(r->TXT_MSG->toPlainText()));
        pressPrint(s);
        QTRY_VERIFY(r->Frame1->isVisible());
        QCOMPARE(s.messages().shown, QStringList());
        const QString saved = QStringLiteral("SELECT MIN(%1), MAX(%1) FROM PER_DT WHERE REF_NO = 7");
        for (const QString &column : {QStringLiteral("P_NAME"), QStringLiteral("age")}) {
            const std::optional<QSqlRecord> both = s.db().firstRow(saved.arg(column));
            const QString expected = column == QLatin1String("age") ? QStringLiteral("35") : name;
            QCOMPARE((QStringList{both->value(0).toString(), both->value(1).toString()}), QStringList(2, expected));
        }
        QCOMPARE(savedHaemoglobin(s), QStringLiteral("16"));
    }

    // The bill cancelled, or taken away, on another desk since it was
    // loaded: entered again, the person is told, and the window no longer
    // takes it for a loaded bill, so PRINT stores nothing on it.
    void aBillCancelledOrGoneIsNoLongerTakenAsLoaded_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, cancelled", qPrintable(engine))
                << engine << "UPDATE SALES SET RPT_REM = 'CANCELLED' WHERE BILL_NO = 15"
                << report_bill::cancelledMessage();
            QTest::addRow("%s, gone", qPrintable(engine))
                << engine << "DELETE FROM SALES WHERE BILL_NO = 15" << report_list_search::BillNotFound;
        }
    }
    void aBillCancelledOrGoneIsNoLongerTakenAsLoaded()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(QString, told);
        ReportSession s(engine);
        FRMRP &r = openWithATypedResult(s);
        onAnotherDesk(s, change);

        s.enterReference(QStringLiteral("7"));
        QCOMPARE(s.messages().shown, QStringList{told});
        QVERIFY(!r.loadedBill());
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16")); // what was typed is not wiped
        pressPrint(s);
        QCOMPARE(s.messages().shown, (QStringList{told, NotLoaded}));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 0);
    }

    // The bill unchanged, the reference entered again leaves the window as
    // it is: the results typed stay, and nothing is asked.
    void anUnchangedBillEnteredAgainStaysAsItIs_data() { PATHLAB_ENGINE_ROWS() }
    void anUnchangedBillEnteredAgainStaysAsItIs()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        FRMRP &r = openWithATypedResult(s);
        r.TXTSPECI->setText(QStringLiteral("SERUM"));
        onAnotherDesk(s, QStringLiteral("UPDATE SALES SET DR_NAME = 'Dr. NEW' WHERE BILL_NO = 15")); // not the patient
        s.enterReference(QStringLiteral("7"));
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("16"));
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("SERUM"));
        QVERIFY(r.TXTDR->text() != QLatin1String("Dr. NEW"));
        QCOMPARE(s.messages().questions, QStringList());
        QCOMPARE(s.messages().shown, QStringList());
    }
};

PATHLAB_TEST(FrmrpReloadTest)
#include "frmrp_reload_test.moc"

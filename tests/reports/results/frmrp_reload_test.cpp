#include "billing/bill/shown_bill.h"
#include "data/database.h"
#include "reports/report_session.h"
#include "reports/results/frmrp_output_session.h"
#include "reports/saved/report_bill.h"
#include "reports/shared/report_list_search.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace frmrp_output;

namespace {

const QString NotLoaded = QStringLiteral("NO BILL OF THIS REF NO IS LOADED. ENTER THE DATE AND THE REF NO OF A BILL FIRST");
const QString GiveUpQuestion = QStringLiteral("THE RESULTS ON SCREEN ARE NOT SAVED. LOAD ANOTHER BILL AND LEAVE THEM ?");

// What another desk does to bill 15 (reference 7) while the window shows it.
void onAnotherDesk(ReportSession &s, const QString &sql)
{
    Database(s.db().location(), QStringLiteral("other desk")).exec(sql);
}

QString savedHaemoglobin(ReportSession &s)
{
    return s.db().scalar("SELECT TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'").toString();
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

    // Another desk corrects the name and takes ESR off the bill: its result
    // lines are no longer those on screen. Entered again, the bill is loaded
    // only when the person gives up the results typed; No keeps them, and
    // PRINT still refuses.
    void aBillWhoseTestsChangedIsLoadedOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("giveUp");
        for (const QString &engine : test_databases::engines())
            for (const bool giveUp : {false, true})
                QTest::addRow("%s, %s", qPrintable(engine), giveUp ? "given up" : "kept") << engine << giveUp;
    }
    void aBillWhoseTestsChangedIsLoadedOnlyWhenAsked()
    {
        QFETCH(QString, engine);
        QFETCH(bool, giveUp);
        ReportSession s(engine);
        FRMRP &r = openWithATypedResult(s);
        onAnotherDesk(s, QStringLiteral("DELETE FROM SALES WHERE BILL_NO = 15 AND TS_CODE = '102'"));
        onAnotherDesk(s, QStringLiteral("UPDATE SALES SET WT_NAME = 'ASHA DSOUZA' WHERE BILL_NO = 15"));
        const int choices = r.RLIST->count();

        s.messages().answer(giveUp);
        s.enterReference(QStringLiteral("7"));
        QCOMPARE(s.messages().questions, QStringList{GiveUpQuestion});
        QCOMPARE(r.txtname->text(), giveUp ? QStringLiteral("ASHA DSOUZA") : QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(r.resultGrid().text(3, 3), giveUp ? QStringLiteral("14") : QStringLiteral("16"));
        QCOMPARE(r.RLIST->count(), giveUp ? choices - 1 : choices);
        pressPrint(s);
        if (giveUp) {
            QTRY_VERIFY(r.Frame1->isVisible());
            QCOMPARE(s.messages().shown, QStringList());
        } else {
            QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
            QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 0);
        }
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

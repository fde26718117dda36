#include "billing/bill/shown_bill.h"
#include "reports/report_desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

using namespace general_session;

namespace {

using namespace report_desks;

// A test another desk adds to the bill: a line of a test no report here shows.
const QString TestAdded = QStringLiteral(
    "INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, TS_CODE, TS_TYPE, T_CODE, GS_CODE, TEST_GROUP_CODE, DLINE, "
    "RPT_REM, DREF, S_NAME, AGE, SEX, DUE_AMT) SELECT BILL_NO, BILL_DT, WT_NAME, 9, 'URIC ACID', '909', 'Single', '9', "
    "' ', 1, 9, ' ', DREF, S_NAME, AGE, SEX, DUE_AMT FROM SALES WHERE BILL_NO = ? AND SL = 1");

} // namespace

// The report windows that save on a bill they show: the laboratory report,
// the general report and the histopathology report.
class ChangedBillWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    // Another desk corrects the patient's name, or the age alone, of the bill
    // the window shows while a result is typed on it (a restore of the data
    // changes the bill under its number alike), or adds a test to it, or
    // takes a payment on it, which changes the due the laboratory report
    // holds a report back for: the save stores nothing and says why. The
    // bill loaded again the window's way shows the correction and keeps the
    // result typed, and the save then stores it with the corrected patient.
    // The descriptive and general reports do not work from the due: a
    // payment leaves their save as it is.
    void aChangedBillIsRefusedAndTakenUpAgain_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change"); // a statement on the bill, its number bound
        QTest::addColumn<int>("box");        // 0 the name, 1 the age as the header shows them; -1 neither
        QTest::addColumn<QString>("shownCorrection");
        QTest::addColumn<bool>("refused");
        for (const char *window : {"FRMRP", "FRMGN", "FRMHIST", "FRMHIST by its boxes"})
            for (const QString &engine : test_databases::engines()) {
                auto row = [&](const char *what, const QString &change, int box, const QString &shown, bool refused) {
                    QTest::addRow("%s, %s, %s", window, qPrintable(engine), what)
                        << window << engine << change << box << shown << refused;
                };
                row("name", "UPDATE SALES SET WT_NAME = 'ASHA DSOUZA' WHERE BILL_NO = ?", 0, "ASHA DSOUZA", true);
                // The histopathology window shows the age with its unit and sex.
                const bool histopathology = QByteArray(window).startsWith("FRMHIST");
                row("age", "UPDATE SALES SET AGE = '35' WHERE BILL_NO = ?", 1, histopathology ? "35 Yrs./F" : "35", true);
                row("test added", TestAdded, -1, QString(), true);
                row("payment", "UPDATE SALES SET PAYMENT = 100, DUE_AMT = 0 WHERE BILL_NO = ?", -1, QString(),
                    QByteArray(window) == "FRMRP");
            }
    }
    void aChangedBillIsRefusedAndTakenUpAgain()
    {
        QFETCH(QString, window);
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(int, box);
        QFETCH(QString, shownCorrection);
        QFETCH(bool, refused);
        const std::unique_ptr<ReportDesk> desk = deskOf(window, engine);
        desk->openAndType();
        desk->messages().shown.clear(); // what the load told
        QStringList shown = desk->shown();
        QCOMPARE(shown.at(0), QStringLiteral("ASHA D'SOUZA"));
        Database(desk->db().location(), QStringLiteral("other desk")).exec(change, {desk->billNumber()});

        desk->save();
        const QStringList told = refused ? QStringList{shown_bill::changedMessage()} : QStringList();
        QCOMPARE(desk->messages().shown, told);
        if (!refused) {
            QTRY_COMPARE(desk->stored(), shown);
            return;
        }
        QCOMPARE(desk->stored(), QStringList());

        desk->loadAgain();
        if (box >= 0)
            shown[box] = shownCorrection;
        QCOMPARE(desk->shown(), shown);
        QCOMPARE(desk->messages().questions, QStringList());
        desk->save();
        QCOMPARE(desk->messages().shown, told);
        QTRY_COMPARE(desk->stored(), shown);
    }

    // Another desk moves the bill the histopathology window shows to another
    // reference or day (BILL EDIT) while a finding is typed on it: the save
    // is refused. The bill named again (its line of the report list, or its
    // old reference and date typed in the window's boxes) is taken up where
    // it now stands, the person told; the finding typed stays and is then
    // saved under the bill. A bill deleted meanwhile is told not found, the
    // finding kept on screen.
    void aMovedBillIsTakenUpWhereItNowStands_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("byBoxes");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QDate>("day");
        for (const QString &engine : test_databases::engines())
            for (bool byBoxes : {false, true}) {
                auto row = [&](const char *what, const char *reference, const QDate &day) {
                    QTest::addRow("%s, %s, %s", qPrintable(engine), byBoxes ? "by its boxes" : "by its line", what)
                        << engine << byBoxes << QString::fromLatin1(reference) << day;
                };
                row("another reference", "16", BillDay);
                row("another day", "15", BillDay.addDays(1));
                row("both", "3", BillDay.addDays(2));
                row("deleted", "", QDate());
            }
    }
    void aMovedBillIsTakenUpWhereItNowStands()
    {
        QFETCH(QString, engine);
        QFETCH(bool, byBoxes);
        QFETCH(QString, reference);
        QFETCH(QDate, day);
        HistopathologyDesk desk(engine, byBoxes);
        desk.openAndType();
        desk.messages().shown.clear();
        const QStringList shown = desk.shown();
        {
            Database other(desk.db().location(), QStringLiteral("other desk"));
            if (reference.isEmpty())
                other.exec("DELETE FROM SALES WHERE BILL_NO = 40");
            else
                other.exec("UPDATE SALES SET DREF = ?, BILL_DT = ? WHERE BILL_NO = 40", {reference, dates::toIso(day)});
        }
        desk.save();
        QCOMPARE(desk.messages().shown, QStringList{shown_bill::changedMessage()});
        desk.messages().shown.clear();

        desk.loadAgain();
        QCOMPARE(desk.shown(), shown);
        if (reference.isEmpty()) {
            QCOMPARE(desk.messages().shown, QStringList{report_list_search::BillNotFound});
            QCOMPARE(desk.storedUnderTheBill(), QStringList());
            return;
        }
        const QString whereNow = dates::toDisplay(day);
        QCOMPARE(desk.boxes(), (QStringList{reference, whereNow}));
        QCOMPARE(desk.messages().shown,
                 QStringList{QStringLiteral("THE BILL OF ASHA D'SOUZA IS NOW REF NO %1 OF %2.").arg(reference, whereNow)});
        desk.messages().shown.clear();
        desk.save();
        QCOMPARE(desk.messages().shown, QStringList());
        QCOMPARE(desk.messages().questions, QStringList());
        QCOMPARE(desk.storedUnderTheBill(), (QStringList{reference, dates::toIso(day), "TYPED FINDINGS"}));
    }
};

PATHLAB_TEST(ChangedBillWindowsTest)
#include "changed_bill_windows_test.moc"

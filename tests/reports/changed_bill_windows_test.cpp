#include "billing/bill/shown_bill.h"
#include "common/dates.h"
#include "data/database.h"
#include "reports/descriptive/frmhist.h"
#include "reports/general/general_session.h"
#include "reports/report_entry_session.h"
#include "reports/report_rows_fixture.h"
#include "reports/results/frmrp_output_session.h"
#include "reports/shared/report_list_search.h"
#include "reports/shared/report_windows.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace general_session;

namespace {

// A report window open on one bill of ASHA D'SOUZA (34 Yrs./F), driven as
// a person drives it.
class ReportDesk
{
public:
    virtual ~ReportDesk() = default;
    // The bill loaded the window's way, and a result typed on it, not saved.
    virtual void openAndType() = 0;
    // The window's save: PRINT, or SAVE where the window has it.
    virtual void save() = 0;
    // The bill loaded again the window's way.
    virtual void loadAgain() = 0;
    // The patient's name and age as the header shows them, and the result typed.
    virtual QStringList shown() = 0;
    // The name, age and result as the report is stored; empty when it is not.
    virtual QStringList stored() = 0;
    virtual qint64 billNumber() const = 0;
    virtual Database &db() = 0;
    virtual ScriptedMessages &messages() = 0;

protected:
    static QStringList storedRow(Database &db, const QString &sql)
    {
        const std::optional<QSqlRecord> row = db.firstRow(sql);
        QStringList values;
        for (int k = 0; row && k < row->count(); ++k)
            values << row->value(k).toString();
        return values;
    }
};

// The laboratory report window on bill 15 (reference 7), HAEMOGLOBIN typed.
class LabReportDesk : public ReportDesk
{
public:
    explicit LabReportDesk(const QString &engine) : s(engine) {}
    void openAndType() override { frmrp_output::openWithATypedResult(s); }
    void save() override { frmrp_output::pressPrint(s); }
    void loadAgain() override { s.enterReference(QStringLiteral("7")); }
    QStringList shown() override
    {
        FRMRP &r = s.report();
        return {r.txtname->text(), r.txtage->text(), r.resultGrid().text(3, 3)};
    }
    QStringList stored() override
    {
        return storedRow(db(), "SELECT P_NAME, age, TEST_V FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'");
    }
    qint64 billNumber() const override { return 15; }
    Database &db() override { return s.db(); }
    ScriptedMessages &messages() override { return s.messages(); }

private:
    ReportSession s;
};

// The general report window on bill 20 (reference 12), its first line typed.
class GeneralReportDesk : public ReportDesk
{
public:
    explicit GeneralReportDesk(const QString &engine) : g(engine) {}
    void openAndType() override
    {
        w = g.open();
        QVERIFY(w);
        GeneralSession::loadTheDaysBill(w);
        GeneralSession::replaceCell(w, 1, 1, "TYPED FINDINGS");
    }
    void save() override { QTest::mouseClick(w->Command1, Qt::LeftButton); }
    void loadAgain() override
    {
        GeneralSession::enterReference(w, "12");
        QTRY_VERIFY(w->MF3->hasFocus());
    }
    QStringList shown() override { return {w->txtname->text(), w->txtage->text(), w->resultGrid().text(1, 1)}; }
    QStringList stored() override
    {
        return storedRow(db(), "SELECT P_NAME, AGE, TEST_NAME FROM PERG_DT WHERE REF_NO = '12' AND S_CODE = 1");
    }
    qint64 billNumber() const override { return 20; }
    Database &db() override { return g.t.main(); }
    ScriptedMessages &messages() override { return g.t.messages; }

private:
    GeneralSession g;
    FRMGN *w = nullptr;
};

// The histopathology window opened by the report list on bill 40
// (reference 15), its specimen and third block typed; the bill loaded
// again by the report list's line, or by its reference and date typed
// again in the window's own boxes.
class HistopathologyDesk : public ReportDesk
{
public:
    HistopathologyDesk(const QString &engine, bool byBoxes) : e(engine, QStringLiteral("FRMHIST")), m_byBoxes(byBoxes)
    {
    }
    void openAndType() override
    {
        report_fixture::addSales(db(), {.bill = 40, .date = BillDay, .reference = "15", .item = "HISTOPATH"});
        enterTheListLine();
        FRMHIST &w = window();
        w.TXTSPECI->setText(QStringLiteral("SKIN"));
        w.Block3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.Block3->hasFocus());
        QTest::keyClicks(w.Block3, "TYPED FINDINGS");
    }
    void save() override { QTest::mouseClick(window().Command2, Qt::LeftButton); }
    void loadAgain() override
    {
        if (!m_byBoxes) {
            enterTheListLine();
            return;
        }
        FRMHIST &w = window();
        w.TXTREF->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTREF->hasFocus());
        QTest::keyClick(w.TXTREF, Qt::Key_End);
        for (qsizetype n = w.TXTREF->text().size(); n > 0; --n)
            QTest::keyClick(w.TXTREF, Qt::Key_Backspace);
        QTest::keyClicks(w.TXTREF, "15");
        QTest::keyClick(w.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(w.TXTRDT->hasFocus());
        QTest::keyClicks(w.TXTRDT, "0"); // the quick date opens on the first character
        QTRY_VERIFY(w.TXTRDTW->hasFocus());
        QTest::keyClicks(w.TXTRDTW, "5/03/2026");
        QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
        QTRY_VERIFY(w.txtname->hasFocus());
    }
    QStringList shown() override
    {
        FRMHIST &w = window();
        return {w.txtname->text(), w.txtage->text(), w.Block3->toPlainText()};
    }
    QStringList stored() override
    {
        // The third block's text is stored in place 6.
        return storedRow(db(), "SELECT P_NAME, AGE, TEST_V FROM PERH_DT WHERE REF_NO = 15 AND S_CODE = 6");
    }
    // The report stored under the bill's number: its reference and day, and
    // the third block's text.
    QStringList storedUnderTheBill()
    {
        return storedRow(db(), "SELECT REF_NO, REC_DT, TEST_V FROM PERH_DT WHERE BILL_NO = 40 AND S_CODE = 6");
    }
    // The reference and date boxes.
    QStringList boxes()
    {
        FRMHIST &w = window();
        return {w.TXTREF->text(), w.TXTRDT->text()};
    }
    qint64 billNumber() const override { return 40; }
    Database &db() override { return e.data(); }
    ScriptedMessages &messages() override { return e.s.messages(); }

private:
    FRMHIST &window() { return static_cast<FRMHIST &>(*e.window); }
    // Enter on the bill's line of the report list, as the bill now stands:
    // the line handed over, the window shown.
    void enterTheListLine()
    {
        Session &s = e.s.session();
        const QDate day = QDate::fromString(db().scalar("SELECT MIN(BILL_DT) FROM SALES WHERE BILL_NO = 40").toString(),
                                            Qt::ISODate);
        const report_list_search::Bill bill{day.isValid() ? day : BillDay, 40};
        const std::optional<report_list_search::BillPatient> patient = report_list_search::patientOf(db(), bill);
        report_windows::handOverLine(s, patient ? patient->reference : QStringLiteral("15"),
                                     QStringLiteral("ASHA D'SOUZA"), bill, patient);
        s.FROM_REPORT_LIST = true;
        e.open();
    }

    EntrySession e;
    bool m_byBoxes;
};

std::unique_ptr<ReportDesk> deskOf(const QString &window, const QString &engine)
{
    if (window == QLatin1String("FRMRP"))
        return std::make_unique<LabReportDesk>(engine);
    if (window == QLatin1String("FRMGN"))
        return std::make_unique<GeneralReportDesk>(engine);
    return std::make_unique<HistopathologyDesk>(engine, window.endsWith(QLatin1String("by its boxes")));
}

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

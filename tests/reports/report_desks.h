#pragma once
#include "common/dates.h"
#include "data/database.h"
#include "reports/descriptive/frmhist.h"
#include "reports/general/general_session.h"
#include "reports/report_entry_session.h"
#include "reports/report_rows_fixture.h"
#include "reports/results/frmrp_output_session.h"
#include "reports/shared/report_list_search.h"
#include "reports/shared/report_windows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

// The report windows that save on a bill they show, each driven as a person
// drives it through a desk of the same shape.
namespace report_desks {

using namespace general_session;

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
    // The program the window is part of, the window and its doctor box.
    virtual Context &context() = 0;
    virtual FormBase &reportWindow() = 0;
    virtual QLineEdit *doctorBox() = 0;
    // The referring doctor the report is stored with; empty when it is not stored.
    virtual QString storedDoctor() = 0;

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
    Context &context() override { return *s.context.context; }
    FormBase &reportWindow() override { return s.report(); }
    QLineEdit *doctorBox() override { return s.report().TXTDR; }
    QString storedDoctor() override
    {
        return storedRow(db(), "SELECT DOCTOR FROM PER_DT WHERE REF_NO = 7 AND T_CODE = 1 AND TS_CODE = '101'")
            .value(0);
    }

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
    Context &context() override { return *g.t.context; }
    FormBase &reportWindow() override { return *w; }
    QLineEdit *doctorBox() override { return w->TXTDR; }
    QString storedDoctor() override
    {
        return storedRow(db(), "SELECT DR_NAME FROM PERG_DT WHERE REF_NO = '12' AND S_CODE = 1").value(0);
    }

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
    Context &context() override { return *e.s.context.context; }
    FormBase &reportWindow() override { return window(); }
    QLineEdit *doctorBox() override { return window().TXTDR; }
    QString storedDoctor() override
    {
        return storedRow(db(), "SELECT DOCTOR FROM PERH_DT WHERE REF_NO = 15 AND S_CODE = 6").value(0);
    }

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

inline std::unique_ptr<ReportDesk> deskOf(const QString &window, const QString &engine)
{
    if (window == QLatin1String("FRMRP"))
        return std::make_unique<LabReportDesk>(engine);
    if (window == QLatin1String("FRMGN"))
        return std::make_unique<GeneralReportDesk>(engine);
    return std::make_unique<HistopathologyDesk>(engine, window.endsWith(QLatin1String("by its boxes")));
}

} // namespace report_desks

#pragma once
// Report windows driven as a person drives them on the window the report
// list opens: the histopathology, general and laboratory report windows,
// each behind one interface, for tests that walk the same road in each.
#include "app/window_registry.h"
#include "common/dates.h"
#include "data/database.h"
#include "reports/descriptive/frmhist.h"
#include "reports/general/frmgn.h"
#include "reports/list/frmrpl.h"
#include "reports/results/frmrp.h"
#include "reports/results/frmrp_d.h"
#include "report_window_steps.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/typing.h"
#include "test_definitions.h"
#include "ui/form_base.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace report_window_drivers {

inline QString digitsOf(const QDate &day)
{
    return day.toString(QStringLiteral("ddMMyyyy"));
}

// In a window of result lines (the general and laboratory report windows):
// `text` typed into a cell through the grid's box, the cell emptied with F6
// first when `emptied`.
template <typename Window>
inline void typeIntoCell(Window &w, int row, int column, const QString &text, bool emptied)
{
    w.MF3->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.MF3->hasFocus());
    w.resultGrid().editor().setCurrentCell(row, column);
    if (emptied)
        QTest::keyClick(w.MF3, Qt::Key_F6);
    QTest::keyClicks(w.MF3, text.left(1));
    QTRY_VERIFY(w.TEXT2->isVisible());
    QTest::keyClicks(w.TEXT2, text.mid(1));
    QTest::keyClick(w.TEXT2, Qt::Key_Return);
}

// In a window whose date box lists the day's bills: Home, the day typed over
// the box, Enter; the day's bills listed, the report left on the grid.
template <typename Window>
void listTheDay(Window &w, const QDate &day)
{
    w.TXTRDT->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.TXTRDT->hasFocus());
    QTest::keyClick(w.TXTRDT, Qt::Key_Home);
    QTest::keyClicks(w.TXTRDT, digitsOf(day));
    QTest::keyClick(w.TXTRDT, Qt::Key_Return);
    QTRY_VERIFY(w.MF2->hasFocus());
}

// In the histopathology window whose received-date box has the focus: the
// quick date opened by the first digit typed, the rest typed, Enter.
inline void typeQuickDate(FRMHIST &w, const QDate &day)
{
    const QString digits = digitsOf(day);
    QTest::keyClicks(w.TXTRDT, digits.left(1));
    QTRY_VERIFY(w.TXTRDTW->hasFocus());
    QTest::keyClicks(w.TXTRDTW, digits.mid(1));
    QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
    QTRY_COMPARE(w.TXTRDT->text(), dates::toDisplay(day));
}

// The program's windows for the desk of `t`, references starting again each
// day or running, an administrator logged in and today's date offered.
inline void startReportDesk(TestContext &t, bool referencesPerDay)
{
    registerWindows(t.windows);
    // The main screen reads the settings row again whenever it loads; the
    // configuration writes it into a main database of its own as well.
    for (Database *db : {&t.program(), &t.main()})
        db->exec("UPDATE RPTSS SET D_REF_DT = ?", {referencesPerDay ? 1 : 0});
    t.settings.D_REF_DT = referencesPerDay ? 1 : 0;
    t.session.LOGIN_USER = t.session.ADM_USER = QStringLiteral("ASHOK");
    t.session.LOGIN_TYPE = t.session.ADM_TYPE = QStringLiteral("SADM");
    t.session.SESSION_START = -1;
}

// A report window of one kind, driven as a person drives it on the window
// the report list opens.
class ReportWindow
{
public:
    explicit ReportWindow(TestContext &t) : t(t) {}
    virtual ~ReportWindow() = default;
    virtual QString test() const = 0;
    virtual QString code() const = 0;
    // The test's lines as the test editor stores them.
    virtual QList<QStringList> lines() const = 0;
    // Types `finding` where the report holds its finding.
    virtual void type(const QString &finding) = 0;
    // The finding the report shows.
    virtual QString finding() = 0;
    // Types `day` into the date box as a person does and leaves it.
    virtual void enterDate(const QDate &day) = 0;
    // The window's save.
    virtual void save() = 0;
    // A stored report of a bill, by its bill number: what it holds beside
    // its reference and the time it was saved, a text a row in its order.
    QStringList stored(qint64 bill)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM %2 WHERE BILL_NO = ? ORDER BY %3")
                          .arg(storedColumns(), table(), storedOrder()),
                      bill);
    }
    // The stored rows of a patient's report, whatever bill they carry: the
    // bill's number, then what stored() gives.
    QStringList storedFor(const QString &patient)
    {
        return rowsOf(QStringLiteral("SELECT BILL_NO, %1 FROM %2 WHERE P_NAME = ? ORDER BY %3")
                          .arg(storedColumns(), table(), storedOrder()),
                      patient);
    }
    // What the report numbered `number` says, a text a row in its order, as stored() gives it.
    QStringList storedNumbered(qint64 number)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM %2 WHERE REPORT_NO = ? ORDER BY %3")
                          .arg(storedColumns(), table(), storedOrder()),
                      number);
    }
    // The numbers of the reports a patient's name holds, the earliest first.
    QList<qint64> numbersFor(const QString &patient)
    {
        QList<qint64> numbers;
        for (const QString &number :
             rowsOf(QStringLiteral("SELECT DISTINCT REPORT_NO FROM %1 WHERE P_NAME = ? ORDER BY REPORT_NO").arg(table()),
                    patient))
            numbers << number.toLongLong();
        return numbers;
    }
    // Where the report is stored.
    virtual QString table() const = 0;
    // The references the rows of a bill's report carry.
    QStringList references(qint64 bill)
    {
        return rowsOf(QStringLiteral("SELECT DISTINCT REF_NO FROM %1 WHERE BILL_NO = ?").arg(table()), bill);
    }

    // Enter on a line of the report list found by the bill number: its bill
    // line (line 2, under its group head), or with `reportLine` the line of
    // its saved laboratory report (line 4), which shows the reference the
    // report was saved under.
    bool open(qint64 bill, bool reportLine = false)
    {
        return openListLine("txtkot", QString::number(bill), [&](FRMRPL &) { return reportLine ? 4 : 2; });
    }
    // Enter on the line of the report list, found by the patient's name,
    // that shows `patient`'s report kept without a bill. Whether a window of
    // this kind then shows (the report, or the bill the person took it for).
    bool openKept(const QString &patient)
    {
        return openListLine("TXTN", patient, [&](FRMRPL &list) {
            for (int row = list.grid().lineCount(); row >= 1; --row)
                if (list.grid().text(row, 3) == patient && list.grid().text(row, 8).isEmpty())
                    return row;
            return 0;
        });
    }
    // The window of this kind opened some other way, driven from now on.
    void drive(FormBase &window) { m_window = &window; }
    QString name() { return m_window->findChild<QLineEdit *>("txtname")->text(); }
    // Enter in the reference box, as it stands.
    void enterTheReferenceAgain()
    {
        auto *reference = m_window->findChild<QLineEdit *>("TXTREF");
        reference->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(reference->hasFocus());
        QTest::keyClick(reference, Qt::Key_Return);
        QTRY_VERIFY(!reference->hasFocus());
    }
    // PRINT, in the histopathology and general report windows (where it saves first).
    void print() { QTest::mouseClick(m_window->findChild<QPushButton *>("Command1"), Qt::LeftButton); }
    void quit()
    {
        activated(m_window);
        QTest::mouseClick(m_window->findChild<QPushButton *>("Command4"), Qt::LeftButton);
        QTRY_VERIFY(!m_window || !m_window->isVisible());
    }

protected:
    // Enter on column 1 of the line `row` picks from the report list found
    // by `key` typed into its box `box`.
    bool openListLine(const char *box, const QString &key, const std::function<int(FRMRPL &)> &row)
    {
        auto *list = qobject_cast<FRMRPL *>(t.windows.show("FRMRPL"));
        if (!activated(list))
            return false;
        auto *typedIn = list->findChild<QLineEdit *>(QString::fromLatin1(box));
        typing::typeOver(typedIn, key);
        QTest::keyClick(typedIn, Qt::Key_Return);
        list->MF3->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return list->MF3->hasFocus(); }))
            return false;
        const int line = row(*list);
        if (line < 1)
            return false;
        list->grid().setCurrentCell(line, 1);
        QTest::keyClick(list->MF3, Qt::Key_Return);
        m_window = qobject_cast<FormBase *>(t.windows.existing(windowName()));
        return m_window && m_window->isVisible() && activated(m_window);
    }
    virtual QString windowName() const = 0;
    // The report's columns that a save rewrites as they were, and the order of its rows.
    virtual QString storedColumns() const = 0;
    virtual QString storedOrder() const { return QStringLiteral("S_CODE, S_PART"); }
    template <typename Window>
    Window &window()
    {
        return *qobject_cast<Window *>(m_window.data());
    }
    QStringList rowsOf(const QString &sql, const QVariant &value)
    {
        QStringList rows;
        for (const QSqlRecord &row : t.main().rows(sql, {value})) {
            QStringList values;
            for (int k = 0; k < row.count(); ++k)
                values << row.value(k).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    TestContext &t;
    QPointer<FormBase> m_window;
};

class Histopathology : public ReportWindow
{
public:
    using ReportWindow::ReportWindow;
    QString test() const override { return QStringLiteral("HISTOPATH"); }
    QString code() const override { return QStringLiteral("40"); }
    QList<QStringList> lines() const override { return {{"SITE", "", "", ""}, {"END", "", "", ""}}; }
    void type(const QString &finding) override
    {
        FRMHIST &w = window<FRMHIST>();
        if (w.TXTSPECI->text().isEmpty()) {
            w.TXTSPECI->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(w.TXTSPECI->hasFocus());
            QTest::keyClicks(w.TXTSPECI, "BREAST");
        }
        w.Block3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.Block3->hasFocus());
        QTest::keyClicks(w.Block3, finding);
    }
    QString finding() override { return window<FRMHIST>().Block3->toPlainText(); }
    void enterDate(const QDate &day) override
    {
        FRMHIST &w = window<FRMHIST>();
        w.TXTRDT->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTRDT->hasFocus());
        typeQuickDate(w, day);
    }
    void save() override { QTest::mouseClick(window<FRMHIST>().Command2, Qt::LeftButton); }

protected:
    QString windowName() const override { return QStringLiteral("FRMHIST"); }
    QString table() const override { return QStringLiteral("PERH_DT"); }
    QString storedColumns() const override { return QStringLiteral("REC_DT, P_NAME, SPECI, TEST_V, S_CODE, S_PART"); }
};

class General : public ReportWindow
{
public:
    using ReportWindow::ReportWindow;
    QString test() const override { return QStringLiteral("GENERAL"); }
    QString code() const override { return QStringLiteral("41"); }
    QList<QStringList> lines() const override { return {{"FINDINGS", "", "", ""}, {"END", "", "", ""}}; }
    // The first line's description emptied, and the finding typed in.
    void type(const QString &finding) override { typeIntoCell(window<FRMGN>(), 1, 1, finding, true); }
    QString finding() override { return window<FRMGN>().resultGrid().text(1, 1); }
    void enterDate(const QDate &day) override { listTheDay(window<FRMGN>(), day); }
    void save() override { QTest::mouseClick(window<FRMGN>().Command1, Qt::LeftButton); } // PRINT

protected:
    QString windowName() const override { return QStringLiteral("FRMGN"); }
    QString table() const override { return QStringLiteral("PERG_DT"); }
    QString storedColumns() const override
    {
        return QStringLiteral("REC_DT, P_NAME, PAD, TEST_NAME, TEST_V, S_CODE, S_PART");
    }
};

class Laboratory : public ReportWindow
{
public:
    using ReportWindow::ReportWindow;
    QString test() const override { return QStringLiteral("CBC"); }
    QString code() const override { return QStringLiteral("101"); }
    // The haemoglobin's default is what a report shows before anything is measured.
    QList<QStringList> lines() const override { return {{"HAEMOGLOBIN", "14", "13-17", "g/dl"}}; }
    // The haemoglobin's value, typed over.
    void type(const QString &finding) override { typeIntoCell(window<FRMRP>(), 3, 3, finding, false); }
    QString finding() override { return window<FRMRP>().resultGrid().text(3, 3); }
    void enterDate(const QDate &day) override { listTheDay(window<FRMRP>(), day); }
    // F10 and P: the report saved, the choice of tests opened.
    void save() override { pressPrint(&window<FRMRP>()); }

protected:
    QString windowName() const override { return QStringLiteral("FRMRP"); }
    QString table() const override { return QStringLiteral("PER_DT"); }
    QString storedColumns() const override
    {
        return QStringLiteral("REC_DT, P_NAME, DESCRIPTION, TEST_V, GRID_ROW, TS_CODE, T_CODE, D_BL_YN");
    }
    QString storedOrder() const override { return QStringLiteral("GRID_ROW"); }
};

// The report window that an entry of the descriptive-report chooser opens,
// which hands over no patient: the test given the key `key` and chosen with
// Enter. Null when it did not open active.
template <typename Window>
Window *fromChooser(TestContext &t, const QString &test, const QString &key)
{
    t.main().exec("UPDATE TNMK SET AKEY = ?, RPT_TYPE = 'Descriptive' WHERE TEST_NAME = ?", {key, test});
    t.session.FROM_REPORT_LIST = false;
    auto *chooser = qobject_cast<FRMRP_D *>(t.windows.show("FRMRP_D"));
    if (!chooser || !activated(chooser))
        return nullptr;
    const QList<QListWidgetItem *> entries = chooser->List1->findItems(key + '-' + test, Qt::MatchExactly);
    if (entries.size() != 1)
        return nullptr;
    chooser->List1->setFocus(Qt::OtherFocusReason);
    chooser->List1->setCurrentItem(entries.first());
    QTest::keyClick(chooser->List1, Qt::Key_Return);
    auto *w = qobject_cast<Window *>(t.windows.existing(Window::staticMetaObject.className()));
    return w && activated(w) ? w : nullptr;
}

// In the histopathology window: the reference typed and Enter, then the day
// typed through the quick date box and Enter; the name box then has the focus.
inline void typeReferenceAndDay(FRMHIST &w, qint64 reference, const QDate &day)
{
    w.TXTREF->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.TXTREF->hasFocus());
    typing::typeOver(w.TXTREF, QString::number(reference));
    QTest::keyClick(w.TXTREF, Qt::Key_Return);
    QTRY_VERIFY(w.TXTRDT->hasFocus());
    typeQuickDate(w, day);
    QTRY_VERIFY(w.txtname->hasFocus());
}

inline std::unique_ptr<ReportWindow> reportWindow(TestContext &t, const QString &kind)
{
    if (kind == QLatin1String("histopathology"))
        return std::make_unique<Histopathology>(t);
    if (kind == QLatin1String("general"))
        return std::make_unique<General>(t);
    return std::make_unique<Laboratory>(t);
}

// The report window of `kind` on the desk of `t` (startReportDesk), with its
// test defined.
inline std::unique_ptr<ReportWindow> reportDesk(TestContext &t, const QString &kind, bool referencesPerDay = true)
{
    startReportDesk(t, referencesPerDay);
    std::unique_ptr<ReportWindow> report = reportWindow(t, kind);
    defineTest(t.main(), report->test(), report->code(), report->test() + " REPORT", report->lines());
    return report;
}

} // namespace report_window_drivers

#include "app/window_registry.h"
#include "billing/window/frmbill.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/settings.h"
#include "reports/descriptive/frmhist.h"
#include "reports/general/frmgn.h"
#include "reports/list/frmrpl.h"
#include "reports/results/frmrp.h"
#include "reports/saved/report_days.h"
#include "report_window_steps.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "test_definitions.h"
#include "ui/form_base.h"
#include "ui/grid_cell_editor.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// ASHA SEN's bill 1 and RAVI KUMAR's bill 2, both under reference 1:
// references start again each day.
const QDate AshasDay(2026, 3, 5);
const QDate RavisDay = AshasDay.addDays(1);

QString digitsOf(const QDate &day)
{
    return day.toString(QStringLiteral("ddMMyyyy"));
}

// In a window of result lines (the general and laboratory report windows):
// `text` typed into a cell through the grid's box, the cell emptied with F6
// first when `emptied`.
template <typename Window>
void typeIntoCell(Window &w, int row, int column, const QString &text, bool emptied)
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
        auto *list = qobject_cast<FRMRPL *>(t.windows.show("FRMRPL"));
        if (!activated(list))
            return false;
        typing::typeOver(list->txtkot, QString::number(bill));
        QTest::keyClick(list->txtkot, Qt::Key_Return);
        list->MF3->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return list->MF3->hasFocus(); }))
            return false;
        list->grid().setCurrentCell(reportLine ? 4 : 2, 1);
        QTest::keyClick(list->MF3, Qt::Key_Return);
        m_window = qobject_cast<FormBase *>(t.windows.existing(windowName()));
        return m_window && m_window->isVisible() && activated(m_window);
    }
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
    void quit()
    {
        activated(m_window);
        QTest::mouseClick(m_window->findChild<QPushButton *>("Command4"), Qt::LeftButton);
        QTRY_VERIFY(!m_window || !m_window->isVisible());
    }

protected:
    virtual QString windowName() const = 0;
    // Where the report is stored, its columns that a save rewrites as they
    // were, and the order of its rows.
    virtual QString table() const = 0;
    virtual QString storedColumns() const = 0;
    virtual QString storedOrder() const { return QStringLiteral("S_CODE, S_PART"); }
    template <typename Window>
    Window &window()
    {
        return *qobject_cast<Window *>(m_window.data());
    }
    QStringList rowsOf(const QString &sql, qint64 bill)
    {
        QStringList rows;
        for (const QSqlRecord &row : t.main().rows(sql, {bill})) {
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
    // The quick date opens on the first digit typed in the received-date box.
    void enterDate(const QDate &day) override
    {
        FRMHIST &w = window<FRMHIST>();
        w.TXTRDT->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTRDT->hasFocus());
        const QString digits = digitsOf(day);
        QTest::keyClicks(w.TXTRDT, digits.left(1));
        QTRY_VERIFY(w.TXTRDTW->hasFocus());
        QTest::keyClicks(w.TXTRDTW, digits.mid(1));
        QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
        QTRY_COMPARE(w.TXTRDT->text(), dates::toDisplay(day));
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

std::unique_ptr<ReportWindow> reportWindow(TestContext &t, const QString &kind)
{
    if (kind == QLatin1String("histopathology"))
        return std::make_unique<Histopathology>(t);
    if (kind == QLatin1String("general"))
        return std::make_unique<General>(t);
    return std::make_unique<Laboratory>(t);
}

// Clicks a date box and types `day` over it from its start.
void typeDay(QLineEdit *box, const QDate &day)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, digitsOf(day));
}

// ASHA's bill (her day typed, then reference 1) opened again, its date
// corrected to `day` and PRINT pressed: the bill stored again in its place.
// With the same reference, in the edit mode of the utilities' BILL
// EDIT/MODIFY; with another `reference` typed over its own, in the bill edit
// window (the edit mode's reference names the bill to load).
void moveTheBill(TestContext &t, const QDate &day, const QString &reference = QStringLiteral("1"))
{
    const bool reassigned = reference != QLatin1String("1");
    auto *bill = qobject_cast<FRMBILL *>(reassigned ? t.windows.show("FRMBILLE")
                                                    : openFromUtilities(t, "  BILL EDIT/MODIFY", "FRMBILLed"));
    QVERIFY(bill && activated(bill));
    if (bill->TXTREF->text().isEmpty()) // so that leaving the box finds a reference in it
        QTest::keyClicks(bill->TXTREF, QStringLiteral("1"));
    typeDay(bill->TXTRDT, AshasDay);
    QTest::mouseClick(bill->TXTREF, Qt::LeftButton);
    QTRY_VERIFY(bill->TXTREF->hasFocus());
    typing::typeOver(bill->TXTREF, QStringLiteral("1"));
    QTest::keyClick(bill->TXTREF, Qt::Key_Return);
    QTRY_COMPARE(bill->txtkot->text(), QStringLiteral("1"));
    QCOMPARE(bill->txtname->text(), QStringLiteral("ASHA SEN"));
    typeDay(bill->TXTRDT, day);
    if (reassigned) {
        QTest::mouseClick(bill->TXTREF, Qt::LeftButton);
        QTRY_VERIFY(bill->TXTREF->hasFocus());
        typing::typeOver(bill->TXTREF, reference);
    }
    QTest::mouseClick(bill->Command3, Qt::LeftButton); // PRINT
    QTRY_COMPARE(t.main().scalar("SELECT MIN(BILL_DT) FROM SALES WHERE BILL_NO = 1").toString(), dates::toIso(day));
    QCOMPARE(t.main().scalar("SELECT MIN(DREF) FROM SALES WHERE BILL_NO = 1").toString(), reference);
    bill->close();
}

// The roads by which a report's day or reference comes to differ from what
// the report window shows or once showed.
enum class Road {
    DateBoxMoved,          // another day's list looked at before the save
    ReportDayOfAnotherBill, // reported on the day the reference is another patient's
    DayBeforeTheBill,      // a day before the bill typed: refused, then the bill's day
    BillDateCorrected,     // the bill's date corrected in BILL EDIT after the save
    ReferenceReassigned,   // the bill edit moves the bill to the other bill's day, under a reference typed with it
};

} // namespace

// A saved report is its bill's: stored as the report of the bill on the
// window, whatever day its date box shows (the day printed), and found by
// the bill wherever BILL EDIT moves its date or reference since. Through
// each road, in the histopathology, general and laboratory windows: the
// report shows on reopening from the report list, an unchanged save stores
// it as it was (never the test's defaults), and the report of the other
// patient under the same reference is never shown or touched.
class ReportOfItsBillRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aReportStaysWithItsBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("road");
        const std::pair<const char *, Road> roads[]{{"date box moved to another day", Road::DateBoxMoved},
                                                    {"report day of another bill", Road::ReportDayOfAnotherBill},
                                                    {"a day before the bill", Road::DayBeforeTheBill},
                                                    {"bill date corrected", Road::BillDateCorrected},
                                                    {"reference reassigned", Road::ReferenceReassigned}};
        for (const QString &engine : test_databases::engines())
            for (const char *kind : {"histopathology", "general", "laboratory"})
                for (const auto &[name, road] : roads)
                    QTest::addRow("%s, %s, %s", qPrintable(engine), kind, name) << engine << kind << int(road);
    }
    void aReportStaysWithItsBill()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(int, road);
        TestContext t(engine);
        registerWindows(t.windows);
        // References start again each day; the bill edit saves a bill again. The
        // main screen reads the settings row again whenever it loads.
        t.program().exec("UPDATE RPTSS SET D_REF_DT = 1, D_EDFM = 1");
        t.settings.D_REF_DT = 1;
        t.settings.D_EDFM = 1;
        t.session.LOGIN_USER = t.session.ADM_USER = QStringLiteral("ASHOK");
        t.session.LOGIN_TYPE = t.session.ADM_TYPE = QStringLiteral("SADM");
        t.session.SESSION_START = -1;
        std::unique_ptr<ReportWindow> report = reportWindow(t, kind);
        defineTest(t.main(), report->test(), report->code(), report->test() + " REPORT", report->lines());
        storeOneTestBill(t.main(), "1", "1", AshasDay, "ASHA SEN", report->test(), report->code());
        storeOneTestBill(t.main(), "2", "1", RavisDay, "RAVI KUMAR", report->test(), report->code());
        const bool laboratory = kind == QLatin1String("laboratory");
        const QString hers = laboratory ? QStringLiteral("18") : QStringLiteral("INVASIVE DUCTAL CARCINOMA");
        const QString his = laboratory ? QStringLiteral("11") : QStringLiteral("REACTIVE NODE");

        // What the histopathology window says opening a bill with no report saved.
        const QStringList noneSaved = kind == QLatin1String("histopathology")
                                          ? QStringList{"NO REPORT IS SAVED FOR THIS REFERENCE NO"}
                                          : QStringList{};

        // RAVI's report, saved on his day.
        QVERIFY(report->open(2));
        QCOMPARE(t.messages.shown, noneSaved);
        t.messages.shown.clear();
        report->type(his);
        report->save();
        report->quit();
        const QStringList ravis = report->stored(2);
        QVERIFY(!ravis.isEmpty());
        QCOMPARE(t.messages.shown, QStringList());

        // ASHA's, by the road.
        QVERIFY(report->open(1));
        QCOMPARE(t.messages.shown, noneSaved);
        t.messages.shown.clear();
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        report->type(hers);
        QString reference = QStringLiteral("1");
        switch (Road(road)) {
        case Road::DateBoxMoved:
            report->enterDate(AshasDay.addDays(2));
            report->save();
            break;
        case Road::ReportDayOfAnotherBill:
            report->enterDate(RavisDay);
            report->save();
            break;
        case Road::DayBeforeTheBill:
            report->enterDate(AshasDay.addDays(-1));
            report->save();
            QCOMPARE(t.messages.shown, QStringList{report_days::NotTheBillsDay});
            t.messages.shown.clear();
            QCOMPARE(report->stored(1), QStringList());
            QCOMPARE(report->finding(), hers); // kept on the screen
            report->enterDate(AshasDay);
            report->save();
            break;
        case Road::BillDateCorrected:
        case Road::ReferenceReassigned:
            report->save();
            break;
        }
        QCOMPARE(t.messages.shown, QStringList());
        report->quit();
        const QStringList ashas = report->stored(1);
        QVERIFY2(ashas.join(QLatin1Char('/')).contains(hers), qPrintable(ashas.join(QLatin1Char('/'))));
        QCOMPARE(report->stored(2), ravis);
        if (Road(road) == Road::BillDateCorrected)
            moveTheBill(t, AshasDay.addDays(-1));
        if (Road(road) == Road::ReferenceReassigned) {
            reference = QStringLiteral("2");
            moveTheBill(t, RavisDay, reference);
        }
        QCOMPARE(t.messages.shown, QStringList());

        // Reopened from the report list (a laboratory report by its own
        // line), her report shows, and stays on the reference entered again;
        // saved again unchanged, it is stored as it was, under the bill's
        // reference now.
        QVERIFY(report->open(1, laboratory));
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        QCOMPARE(report->finding(), hers);
        report->enterTheReferenceAgain();
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        QCOMPARE(report->finding(), hers);
        report->save();
        QCOMPARE(t.messages.shown, QStringList());
        QCOMPARE(t.messages.questions, QStringList());
        report->quit();
        QCOMPARE(report->stored(1), ashas);
        QCOMPARE(report->references(1), QStringList{reference});

        // RAVI's report: never shown for her bill, never touched.
        QVERIFY(report->open(2));
        QCOMPARE(report->name(), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(report->finding(), his);
        report->quit();
        QCOMPARE(report->stored(2), ravis);
        QCOMPARE(t.messages.shown, QStringList());
    }
};

PATHLAB_TEST(ReportOfItsBillRoadTest)
#include "report_of_its_bill_road_test.moc"

/*
 * Runs the laboratory report window in a test the way a person would, by focus and key presses.
 * The constructor fills the window directory and the session before it creates the window;
 * seedAndOpen() then writes the rows and shows it. The entry helpers build on one another:
 * loadBill() enters a date and a reference, and each of these takes the focus and ends in
 * typeAndEnter(). Their checks return only from the helper that fails, so a test continues after
 * it.
 */
#include "report_session.h"

#include "billing/pickers/frmda.h"
#include "data/rows.h"
#include "report_rows_fixture.h"
#include "support/stand_in_window.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

ReportSession::ReportSession(const QString &engine) : context(engine)
{
    for (const char *name : {"FRMI", "FRMUT", "FRMRPL"}) {
        const QString window = QString::fromLatin1(name);
        opened[window] = 0;
        context.windows.add(window, WindowDirectory::Kind::TopLevel, [this, window](Context &c) {
            return new StandInWindow(c, window, &opened[window]);
        });
    }
    context.windows.add("FRMNT", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMNT(c); });
    context.windows.add("FRMDA", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMDA(c); });
    context.session.SESSION_START = -1;
    context.session.ADM_USER = QStringLiteral("ADMIN");
    context.session.ADM_TYPE = QStringLiteral("ADM");
    window = std::make_unique<FRMRP>(*context.context);
}

ReportSession::~ReportSession()
{
    // The report window goes first, while the windows it may have opened and the context it was
    // built on still exist.
    window.reset();
    for (const char *name : {"FRMI", "FRMUT", "FRMRPL", "FRMNT", "FRMDA"})
        delete context.windows.existing(QString::fromLatin1(name));
}

void ReportSession::open()
{
    window->open();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get(), generous_waits::Milliseconds));
}

void ReportSession::seedAndOpen(const QDate &day)
{
    seedReports(db(), day);
    open();
}

void ReportSession::loadBill(const QString &reference)
{
    // The digits are day, month, year: 05032026 is 5 March 2026, the default day of seedAndOpen().
    // Bills seeded for another day need enterDate() and enterReference() called directly.
    enterDate(QStringLiteral("05032026"));
    enterReference(reference);
    // Waits for a bill to be there before the next line dereferences it; that line then waits
    // until it is the one asked for, not one loaded earlier.
    QTRY_VERIFY(window->loadedBill());
    QTRY_COMPARE(window->loadedBill()->reference, reference);
}

void ReportSession::focus(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());
}

void ReportSession::typeAndEnter(QWidget *box, const QString &text)
{
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void ReportSession::enterDate(const QString &digits)
{
    focus(window->TXTRDT);
    QTest::keyClick(window->TXTRDT, Qt::Key_Home);
    typeAndEnter(window->TXTRDT, digits);
}

void ReportSession::enterReference(const QString &reference)
{
    focus(window->TXTREF);
    QTest::keyClick(window->TXTREF, Qt::Key_End);
    // The count is taken once, before the first deletion: "15" gives two Backspaces from the end,
    // which empties the box for the new reference.
    for (int n = int(window->TXTREF->text().size()); n > 0; --n)
        QTest::keyClick(window->TXTREF, Qt::Key_Backspace);
    typeAndEnter(window->TXTREF, reference);
}

QString ReportSession::row(int row)
{
    QStringList cells;
    // Empty cells keep their place, so the result has twelve bars between cells even for a blank
    // row.
    for (int column = 1; column <= 13; ++column)
        cells << window->resultGrid().text(row, column);
    return cells.join(QLatin1Char('|'));
}

void seedReports(Database &db, const QDate &day)
{
    using namespace report_fixture;
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    // The name is stored with two trailing blanks, unlike the other doctors.
    rows::insert(db, "DNMK", QVariantList{"ARORA  ", "Dr."} + stamp + QVariantList{10.0});
    rows::insert(db, "DNMK", QVariantList{"BOSE", QVariant()} + stamp + QVariantList{QVariant()});
    rows::insert(db, "DNMK", QVariantList{"SEN", "Prof."} + stamp + QVariantList{20.0});
    for (const char *specimen : {"URINE", "BLOOD", "SERUM"})
        rows::insert(db, "DSPECIMAN", {specimen});
    // An UPDATE changes only rows that exist, so both tables must already hold one in the fresh
    // database.
    db.exec("UPDATE DOCTOR1 SET FIELD1 = 'DR. A. MEHTA', FIELD2 = 'MD', FIELD3 = NULL, FIELD4 = 'PATHOLOGIST'");
    db.exec("UPDATE DOCTOR2 SET FIELD1 = 'LAB IN CHARGE'");
    addLine(db, "CBC", "101", 1, {"HAEMOGLOBIN", "14", "13-17", " ", "g/dl", " "});
    addLine(db, "CBC", "101", 2, {"RBC", "4.5", "4-6", "RBC", "mill/cumm", " "});
    addLine(db, "ESR", "102", 1, {"ESR", "10", "0-20", " ", "mm/hr", " "});
    addHeading(db, "CBC", "HAEMATOLOGY");
    addHeading(db, "ESR", "BLOOD REPORT");
    // Bill 15 is two rows, one for each test, with line code and line number 1 and 2; the due of
    // 150.5 belongs to the whole bill and is repeated on both, not split.
    addSales(db, {.bill = 15, .date = day, .item = "CBC", .testCode = "101", .lineCode = "1", .due = 150.5});
    addSales(db, {.bill = 15, .date = day, .sl = 2, .item = "ESR", .testCode = "102", .lineCode = "2",
                  .lineNumber = 2, .due = 150.5});
    addSales(db, {.bill = 16, .date = day, .reference = "8", .item = "CBC", .testCode = "101", .remark = "CANCELLED"});
    addSales(db, {.bill = 17, .date = day, .reference = "9", .item = "ESR", .testCode = "102", .name = "RAVI KUMAR"});
}

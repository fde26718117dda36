/*
 * Sets up a report window on a seeded database and prints from it for the tests. The constructor
 * seeds the data, applies the settings and loads the bill; fillWorkTable then writes the result
 * rows and notes, and print runs a design against the same window and database. The list at the
 * end holds the texts expected in the output, in reading order.
 */
#include "reports/output/lab_report_print_session.h"

#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "reports/output/lab_report_sample.h"
#include "reports/report_rows_fixture.h"
#include "testdefs/frmnt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using lab_report_layouts::MethodColumn;

PrintSession::PrintSession(const QString &engine, const QString &testName) : s(engine)
{
    seedReports(s.db(), QDate(2026, 3, 5));
    // CBC uses code 101 and gets no line added here; each other name gets a single GLUCOSE line
    // under 201 so that the sale below has a test to refer to.
    const QString testCode = testName == QLatin1String("CBC") ? QStringLiteral("101") : QStringLiteral("201");
    if (testCode != QLatin1String("101"))
        report_fixture::addLine(s.db(), testName, testCode, 1, {"GLUCOSE", "90", "70-110", " ", "mg/dl", " "});
    report_fixture::addSales(s.db(), {.bill = 345, .reference = "12", .item = testName, .testCode = testCode,
                                      .lineCode = "1", .name = "A. B.", .title = "Mr.", .age = "45",
                                      .ageSex = "Yrs./M"});
    lab_report_sample::applySettings(s.context.settings);
    s.context.settings.d_kot_printer = "";
    // Data and settings are in place before the window opens, and "12" is the reference of the
    // sale added above.
    s.open();
    s.loadBill("12");
}

void PrintSession::fillWorkTable()
{
    Database &db = s.db();
    // A temporary table belongs to its connection, so it is made on the one that print passes on.
    // Creating it only if absent and then emptying it lets this be called again.
    db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS TEMP_DT_PRINT "
            "(S_CODE BIGINT, DESCRIPTION TEXT, TEST_V TEXT, n_v TEXT, DMETHOD TEXT)");
    db.exec("DELETE FROM TEMP_DT_PRINT");
    const QString insert = "INSERT INTO TEMP_DT_PRINT (S_CODE, DESCRIPTION, TEST_V, n_v, DMETHOD) VALUES (?, ?, ?, ?, ?)";
    // The rows go in as 3, 1, 2 on purpose: reportInOrder expects HAEMATOLOGY, HAEMOGLOBIN, RBC,
    // which holds only if printing sorts by S_CODE.
    db.run(insert, {3, "RBC", "4.5 mill/cumm", "4-6", "IMPEDANCE"});
    db.run(insert, {1, "HAEMATOLOGY", " ", " ", " "});
    db.run(insert, {2, "HAEMOGLOBIN", "14 g/dl", "13-17", "CYANMETH"});
    // Lines other than 1 and 3 are set to empty text, which also clears anything they held.
    for (int line = 1; line <= 10; ++line)
        setNote(line, line == 1 ? "FASTING SAMPLE" : line == 3 ? "REPEAT AFTER 3 MONTHS" : "");
    s.session().LAB_INCHARGE_LINE = "ANOTHER WINDOW'S LINE";
}

void PrintSession::setNote(int line, const QString &text)
{
    auto *notes = qobject_cast<FRMNT *>(s.context.windows.existing(QStringLiteral("FRMNT")));
    // The first call opens the notes window through its button and has to look it up again; later
    // calls find it visible and reuse it.
    if (!notes || !notes->isVisible()) {
        QTest::mouseClick(s.window->CMDNT, Qt::LeftButton);
        notes = qobject_cast<FRMNT *>(s.context.windows.existing(QStringLiteral("FRMNT")));
    }
    // A failure here is recorded but leaves only this helper, so the caller's loop carries on.
    QVERIFY(notes && notes->isVisible());
    notes->TXTNT[size_t(line)]->setText(text);
}

OutputResult PrintSession::print(const lab_report_print::RunDesign &design)
{
    return lab_report_print::run(*s.context.context, s.window.get(), s.db(), design);
}
OutputResult PrintSession::print(MethodColumn method)
{
    return print(method == MethodColumn::Shown ? lab_report_print::standardWithMethod
                                               : lab_report_print::standardWithoutMethod);
}

PreviewWindow *PrintSession::onlyPreview()
{
    const auto shown = s.window->findChildren<PreviewWindow *>();
    // Null stands for no preview as well as for several, so a test also notices a second one.
    return shown.size() == 1 ? shown.front() : nullptr;
}

// "12/345" joins the sale's reference and bill number. Methods and the laboratory's heading are
// left out because they depend on the design and the paper, and the test checks them separately.
const QStringList reportInOrder{"Mr. A. B.",
                                "45 Yrs./M",
                                "05/03/2026 10:15:30",
                                "Referred by",
                                "12/345",
                                "HAEMATOLOGY",
                                "HAEMOGLOBIN",
                                "14 g/dl",
                                "13-17",
                                "RBC",
                                "4.5 mill/cumm",
                                "COMMENTS :-",
                                "FASTING SAMPLE",
                                "REPEAT AFTER 3 MONTHS",
                                "......End of Report.......",
                                "DR. A. MEHTA",
                                "LAB IN CHARGE",
                                "Results checked twice",
                                "Not for medico-legal use"};

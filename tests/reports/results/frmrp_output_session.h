#pragma once
#include "data/database.h"
#include "data/rows.h"
#include "output/print/preview_window.h"
#include "output/layouts/report_layout.h"
#include "output/print/report_output.h"
#include "reports/leaving.h"
#include "reports/report_session.h"
#include "reports/saved_report_watch.h"
#include "reports/shared/report_list_search.h"
#include "reports/output/report_print_runs.h"
#include "reports/shared/report_windows.h"
#include "reports/saved/report_work_tables.h"
#include "reports/saved/saved_results_write.h"
#include "support/pdf_text.h"
#include "support/pdf_words.h"
#include "support/print_queue.h"
#include "ui/grid_cell_editor.h"
#include "ui/output_services.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <optional>

// The report window's output tests' helpers: a stand-in print run, settings
// for the report layouts, and the keys a person presses to save and print.
namespace frmrp_output {

using lab_report_layouts::LayoutSet;
using lab_report_layouts::MethodColumn;
using lab_report_layouts::TypeSize;

// A run for the tests in place of the registered one: the print work table
// on a one-band layout, printed or previewed as the preview flag says; it
// records what it was given.
struct TestRun
{
    explicit TestRun(LayoutSet set = {}) : set(set)
    {
        if (const report_print_runs::Run *registered = report_print_runs::find(set))
            before = *registered;
        report_print_runs::add(set, [this](Context &c, QWidget *window, Database &db) {
            ++calls;
            previewFlag = c.session.PREVIEW_FLAG;
            auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTTEST"));
            Section &detail = layout->section(SectionKind::Detail);
            detail.setHeight(250);
            detail.addField("DESCRIPTION", QRect(0, 0, 3000, 250), "DESCRIPTION");
            detail.addField("TEST_V", QRect(3100, 0, 3000, 250), "TEST_V");
            detail.addField("TEST_GROUP", QRect(6200, 0, 3000, 250), "TEST_GROUP");
            layout->bind(ReportRows::fromRecords(
                db.rows(report_work_tables::selectInPrintOrder(QStringLiteral("TEMP_DT_PRINT")))));
            rows = layout->rows().count();
            ReportOutput out(c.printers, outputPrompts(c.messages), c.settings.d_kot_printer, c.databases.dataFolder());
            if (previewFlag == -1)
                return out.preview(*layout, window, &preview);
            return out.print(*layout);
        });
    }
    ~TestRun()
    {
        if (before)
            report_print_runs::add(set, before);
        else
            report_print_runs::remove(set);
        delete preview;
    }

    LayoutSet set;
    report_print_runs::Run before; // the run registered before this one, put back after
    int calls = 0;
    int rows = 0;
    qint16 previewFlag = 0;
    QPointer<PreviewWindow> preview;
};

// Settings of a laboratory printing on its report layouts, standard type with method.
inline void layoutSettings(ReportSession &s)
{
    Settings &settings = s.context.settings;
    settings.D_PRINT_MOD = "D";
    settings.D_FT_SZ = 10;
    settings.D_MTHD_SHOW = 1;
    settings.D_DUE_RPT = 1;
    settings.D_END_RPT = 1;
    settings.D_VL_UN = 0; // results print as typed, without their units
    settings.D_RPT_TY_RNTM = 0;
    settings.D_BL_CL = 0;
    settings.d_kot_printer = "DESK PRINTER";
}

// Types a value over a result cell as a person does: the cursor put there,
// the digits typed, Enter.
inline void typeResult(ReportSession &s, int row, const QString &value)
{
    FRMRP &r = s.report();
    s.focus(r.MF3);
    r.resultGrid().editor().setCurrentCell(row, 3);
    QTest::keyClicks(r.MF3, value.left(1));
    QTRY_VERIFY(r.TEXT2->hasFocus());
    QTest::keyClicks(r.TEXT2, value.mid(1));
    QTest::keyClick(r.TEXT2, Qt::Key_Return);
}

// F10 from the grid, then a key on PRINT: saved, and the choice of tests open.
inline void pressPrint(ReportSession &s)
{
    FRMRP &r = s.report();
    s.focus(r.MF3);
    QTest::keyClick(r.MF3, Qt::Key_F10);
    QTRY_VERIFY(r.Command1->hasFocus());
    QTest::keyClick(r.Command1, Qt::Key_P);
}

// Bill 7 seeded and loaded, and 16 typed as its HAEMOGLOBIN result, not saved.
inline FRMRP &openWithATypedResult(ReportSession &s)
{
    layoutSettings(s);
    s.seedAndOpen();
    s.loadBill();
    typeResult(s, 3, "16");
    return s.report();
}

// Bill 7 seeded, loaded and saved by PRINT: the choice of tests open.
inline void openLoadAndPrint(ReportSession &s)
{
    s.seedAndOpen();
    s.loadBill();
    pressPrint(s);
    QTRY_VERIFY(s.report().Frame1->isVisible());
}

// In the open choice: marks the entries of `rows` with the space bar, then
// Tab to OK and Enter.
inline void chooseAndPressOk(ReportSession &s, const QList<int> &rows)
{
    FRMRP &r = s.report();
    QTRY_VERIFY(r.Frame1->isVisible());
    QTRY_VERIFY(r.RLIST->hasFocus());
    for (int row = 0; row < r.RLIST->count(); ++row) {
        r.RLIST->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        if (rows.contains(row) != r.RLIST->item(row)->isSelected())
            QTest::keyClick(r.RLIST, Qt::Key_Space);
    }
    QTest::keyClick(r.RLIST, Qt::Key_Tab);
    QTRY_VERIFY(r.CMDOK->hasFocus());
    QTest::keyClick(r.CMDOK, Qt::Key_Return);
}

inline QStringList remarks(Database &db)
{
    QStringList out;
    for (const QSqlRecord &row : db.rows("SELECT BILL_NO, TS_CODE, RPT_REM FROM SALES ORDER BY BILL_NO, SL"))
        out << row.value(0).toString() + "|" + row.value(1).toString() + "|" + row.value(2).toString();
    return out;
}

inline QStringList printedTexts(ReportSession &s)
{
    QStringList texts;
    for (const auto &print : s.context.printers.printed)
        for (const RenderedPage &page : print.report.pages)
            texts += page.texts();
    return texts;
}

inline const QString PrintedMark = QStringLiteral(" (------ PRINTED ------) ");

// Another desk, on a connection of its own, saves bill 7 of 5 March as this
// window shows it, with `value` on the first result line (grid line 3).
inline void saveOnAnotherDesk(ReportSession &s, const QString &value)
{
    Database other(s.db().location(), QStringLiteral("other desk"));
    saved_results_write::Report theirs;
    theirs.reference = 7;
    theirs.billNumber = 15;
    theirs.day = QDate(2026, 3, 5);
    theirs.name = QStringLiteral("ASHA D'SOUZA");
    theirs.testName = QStringLiteral("ESR");
    QList<saved_results_write::GridLine> lines;
    for (int row = 1; row <= s.report().resultGrid().lineCount(); ++row) {
        saved_results_write::GridLine line{};
        for (int column = 1; column <= 13; ++column)
            line[size_t(column)] = s.report().resultGrid().text(row, column);
        if (row == 3)
            line[3] = value;
        lines << line;
    }
    QVERIFY(saved_results_write::replace(other, theirs, saved_results_write::build(theirs, lines),
                                         saved_results_write::storedVersion(other, 15))
                .stored);
}

} // namespace frmrp_output

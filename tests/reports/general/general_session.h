#pragma once
#include "billing/pickers/frmda.h"
#include "data/database.h"
#include "data/rows.h"
#include "reports/general/frmgn.h"
#include "reports/general/general_report_sample.h"
#include "reports/general/saved_general_reports.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

// The general report window's tests' session and helpers.
namespace general_session {

inline const QDate BillDay(2026, 3, 5);

// The general report window, opened through the window directory as the
// program opens it, on a data folder with the reports' doctors (ARORA,
// BOSE, SEN) and signature lines, the descriptive test FNAC (code 201,
// investigation "FNAC OF NECK", title "CYTOLOGY REPORT") with its five
// lines, and on 5 March 2026 bill 20 (reference 12, FNAC, ASHA D'SOUZA, 34
// Yrs./F, Dr. ROY) beside the day's bills of the laboratory reports
// (references 7, 8 and 9, without FNAC). The main screen, the utilities
// list and the report list stand in and count their openings.
struct GeneralSession
{
    explicit GeneralSession(const QString &engine = QStringLiteral("sqlite")) : t(engine)
    {
        for (const char *name : {"FRMI", "FRMUT", "FRMRPL"}) {
            const QString window = QString::fromLatin1(name);
            opened[window] = 0;
            t.windows.add(window, WindowDirectory::Kind::TopLevel,
                          [this, window](Context &c) { return new StandInWindow(c, window, &opened[window]); });
        }
        t.windows.add("FRMDA", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMDA(c); });
        t.windows.add("FRMGN", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMGN(c); },
                      WindowDirectory::Life::UnloadedOnClose);
        t.session.SESSION_START = -1;
        t.session.ADM_USER = QStringLiteral("ADMIN");
        t.session.ADM_TYPE = QStringLiteral("ADM");
        t.session.PICK_TEXT = QStringLiteral("FNAC");
        general_report_sample::applySettings(t.settings);
        t.printers.names = {"DESK PRINTER", "REPORT PRINTER"};
        seedReports(t.main(), BillDay);
        using report_fixture::addLine;
        rows::insert(t.main(), "TNMK", {"FNAC", 201, "F", "FNAC OF NECK", "CYTOLOGY REPORT", "Single", 0.0, "ADMIN",
                                        "", "SADM", "09:00:00", " ", "0", "Descriptive"});
        addLine(t.main(), "FNAC", "201", 1, {"Smears are cellular.", QString(), QString(), " ", " ", " "});
        addLine(t.main(), "FNAC", "201", 2, {"SIZE", "12.5", "1-2", " ", "cm", "2"});
        addLine(t.main(), "FNAC", "201", 3, {"HbA1c", "", "4-6", " ", "%", "GHP"});
        addLine(t.main(), "FNAC", "201", 4, {"Estimated average glucose", "", "", " ", "mg/dl", "GHA"});
        addLine(t.main(), "FNAC", "201", 5, {"IMPRESSION:", "", "", " ", " ", " "});
        report_fixture::addSales(t.main(), {.bill = 20, .date = BillDay, .reference = "12", .item = "FNAC",
                                            .testCode = "201", .lineCode = "201"});
    }
    ~GeneralSession()
    {
        for (const char *name : {"FRMGN", "FRMI", "FRMUT", "FRMRPL", "FRMDA"})
            delete t.windows.existing(QString::fromLatin1(name));
    }

    Session &session() { return t.session; }

    FRMGN *open()
    {
        auto *w = qobject_cast<FRMGN *>(t.windows.show("FRMGN"));
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w, generous_waits::Milliseconds))
            qWarning("the general report window did not become active");
        return w;
    }

    // Types a date over the date box from its start, as a person does, and presses Enter.
    static void enterDate(FRMGN *w, const QString &digits)
    {
        focus(w->TXTRDT);
        QTest::keyClick(w->TXTRDT, Qt::Key_Home);
        QTest::keyClicks(w->TXTRDT, digits);
        QTest::keyClick(w->TXTRDT, Qt::Key_Return);
    }

    // Bill 20 loaded as a person loads it: its day typed into the date box,
    // Enter, its reference 12 typed, Enter; the cursor then on the lines.
    static void loadTheDaysBill(FRMGN *w)
    {
        enterDate(w, "05032026");
        QTRY_VERIFY(w->MF2->hasFocus());
        enterReference(w, "12");
        QTRY_VERIFY(w->MF3->hasFocus());
    }

    // Types over what the reference box holds and presses Enter there.
    static void enterReference(FRMGN *w, const QString &reference)
    {
        typeOver(w->TXTREF, reference);
        QTest::keyClick(w->TXTREF, Qt::Key_Return);
    }

    static void focus(QWidget *control)
    {
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }

    // Types over what a box holds: to the end, back over the old text, the new.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        focus(box);
        QTest::keyClick(box, Qt::Key_End);
        for (qsizetype typed = box->text().size(); typed > 0; --typed)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // Goes to a cell of the report lines and types `text` into it from the
    // grid, as a person does: the first character opens the editor, which
    // goes on with the cell's text; Enter writes it.
    static void typeIntoCell(FRMGN *w, int row, int column, const QString &text)
    {
        focus(w->MF3);
        w->resultGrid().editor().setCurrentCell(row, column);
        QTest::keyClicks(w->MF3, text.left(1));
        QTRY_VERIFY(w->TEXT2->isVisible());
        QTest::keyClicks(w->TEXT2, text.mid(1));
        QTest::keyClick(w->TEXT2, Qt::Key_Return);
    }

    // Empties a cell with F6 and types `text` into it.
    static void replaceCell(FRMGN *w, int row, int column, const QString &text)
    {
        focus(w->MF3);
        w->resultGrid().editor().setCurrentCell(row, column);
        QTest::keyClick(w->MF3, Qt::Key_F6);
        typeIntoCell(w, row, column, text);
    }

    TestContext t;
    QHash<QString, int> opened;
};

// Cells 1..6 of a grid line, "|" between them.
inline QString line(FRMGN *w, int row)
{
    QStringList cells;
    for (int column = 1; column <= 6; ++column)
        cells << w->resultGrid().text(row, column);
    return cells.join(QLatin1Char('|'));
}

// A second connection to the same main database, as another desk has.
inline std::unique_ptr<Database> secondDesk(Database &db)
{
    return std::make_unique<Database>(db.location(), QStringLiteral("second desk"));
}

// savep of the report on `screen` on a desk that shows none of its owner's:
// the owner its boxes name (general_report::ownerOf) stands under a new one.
inline general_report::SaveResult saveNew(Database &db, general_report::Screen &screen)
{
    return general_report::savep(
        db, screen, {std::nullopt, general_report::ownerOf(db, screen).value_or(report_owner::Owner{}),
                     general_report::rowsOfTest(screen.testName)});
}

} // namespace general_session

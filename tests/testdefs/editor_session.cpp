/*
 * Sets up the editor window under test with a signed-in user and the windows it can open, and
 * offers steps that act on it as a user would. The constructor registers the other windows and
 * makes the editor, a test opens it for a named test, and the helpers then type, click and read
 * through its grid. The seeding function is separate and fills a database with a small set of
 * tests whose rows refer to each other by code.
 */
#include "editor_session.h"

#include "data/rows.h"
#include "support/fixtures.h"
#include "support/stand_in_window.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>


EditorSession::EditorSession(const QString &engine) : context(engine)
{
    using K = WindowDirectory::Kind;
    context.windows.add("FRMNT", K::TopLevel, [](Context &c) { return new FRMNT(c); });
    context.windows.add("FRMI", K::TopLevel,
                        [this](Context &c) { return new StandInWindow(c, "FRMI", &mainScreenShown); });
    context.windows.add("FRMUT", K::TopLevel, [this](Context &c) { return new StandInWindow(c, "FRMUT", &menuShown); });
    // The user is set before the editor is constructed, so its constructor already finds one
    // signed in.
    context.session.ADM_USER = "ADMIN";
    context.session.ADM_TYPE = "SADM";
    window = std::make_unique<FRMTEJE>(*context.context);
}

EditorSession::~EditorSession()
{
    // The editor goes first, while the windows it may have opened and the context it was built on
    // still exist.
    window.reset();
    // A window that was never opened gives null here, and deleting null does nothing.
    for (const char *name : {"FRMNT", "FRMI", "FRMUT"})
        delete context.windows.existing(name);
}

FRMNT *EditorSession::notes()
{
    return qobject_cast<FRMNT *>(context.windows.existing("FRMNT"));
}

FRMNT *EditorSession::showNotes()
{
    window->CMDNT->click();
    FRMNT *shown = notes();
    if (shown) {
        QApplication::setActiveWindow(shown);
        // QVERIFY returns without a value, which this function cannot do as it returns a pointer.
        // Inside the lambda a failure is recorded, and the window is still returned.
        [&] { QVERIFY(QTest::qWaitForWindowActive(shown, generous_waits::Milliseconds)); }();
    }
    return shown;
}

void EditorSession::open(const QString &name)
{
    window->openFor(name);
    // A window must be active before its controls can hold the keyboard focus, which click() waits
    // for.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get(), generous_waits::Milliseconds));
}

void EditorSession::provideOldData()
{
    // A link cannot replace an existing file, so a second call in the same session fails the
    // check.
    QVERIFY(QFile::link(fixtures::path("OLABSTOR.mdb"), context.folder.filePath("OLABSTOR.mdb")));
}

void EditorSession::typeCell(const QString &text)
{
    GridCellEditor &grid = window->grid();
    // With no text, Return goes to the grid itself and the cell's box is not typed into.
    if (text.isEmpty()) {
        QTest::keyClick(grid.grid(), Qt::Key_Return);
        return;
    }
    // The first character goes to the grid and the rest to the editing box: "12.5" is sent as "1",
    // then "2.5", then Return in the box.
    QTest::keyClicks(grid.grid(), text.left(1));
    QTest::keyClicks(grid.box(), text.mid(1));
    QTest::keyClick(grid.box(), Qt::Key_Return);
}

void EditorSession::click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
    // The wait also makes this unfit for a control that takes no focus when clicked.
    QTRY_VERIFY(control->hasFocus());
}

QStringList EditorSession::line(int row)
{
    QStringList cells;
    // Grid columns count from 1 here, so entry 0 of the result is column 1.
    for (int c = 1; c <= report_lines::Columns; ++c)
        cells << window->grid().text(row, c);
    return cells;
}

void seedTests(Database &db)
{
    // These four values sit together in the rows of TNMK, BNMK and TSDT, so they are spliced into
    // each list at that table's place for them.
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    rows::insert(db, "TNMK",
                 QVariantList{"LIPID PROFILE", 101, "LIP", QVariant(), "LIPID PROFILE REPORT", "Multi", 350.0} + stamp
                     + QVariantList{"BIOCHEMISTRY", "2", "Value Based"});
    rows::insert(db, "TNMK",
                 QVariantList{"SERUM CREATININE", 104, "CRE", " ", " ", "Single", 150.0} + stamp
                     + QVariantList{"BIOCHEMISTRY", "2", "Value Based"});
    auto bnmk = [&](const QString &name, qint64 code, double price, const QString &type, const QString &tsCode,
                    const QVariant &cgs) {
        rows::insert(db, "BNMK",
                     QVariantList{name, code, "K", price, type, tsCode, "01"} + stamp
                         + QVariantList{6, "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "2", name, cgs, 100.0,
                                        "Value Based", "IN SIDE"});
    };
    // The code and the test's code can differ: this line has code 1 and belongs to test 101, while
    // SERUM CREATININE has 104 for both.
    bnmk("S. CHOLESTEROL", 1, 150.5, "Multi", "101", QVariant());
    bnmk("SERUM CREATININE", 104, 150.0, "Single", "104", 112.5);
    auto tsdt = [&](const QString &test, const QString &type, const QString &code, qint64 number,
                    const QString &description, const QVariant &value, const QVariant &price, const QString &group,
                    const QString &groupCode, const QString &reportType) {
        rows::insert(db, "TSDT",
                     QVariantList{test, description, value, "130-200", "N", number, "mg/dl", "SERUM", code, "01",
                                  price, type}
                         + stamp
                         + QVariantList{"BIOCHEMISTRY REPORT", group, groupCode, "Jaffe's kinetic", "Chol", 120.0,
                                        QVariant(), reportType, "IN SIDE"});
    };
    // The lines of test 101 go in as 10, 2, 1, so reading them in insertion order would put END
    // first; sorted by number it comes last.
    tsdt("LIPID PROFILE", "Single", "101", 10, "END", QVariant(), QVariant(), "BIOCHEMISTRY", "2", "Descriptive");
    tsdt("LIPID PROFILE", "Single", "101", 2, "HDL CHOLESTEROL", "mg/dl", 0.0, "BIOCHEMISTRY", "2", "Descriptive");
    tsdt("LIPID PROFILE", "Single", "101", 1, "S. CHOLESTEROL", "mg/dl", 150.5, "BIOCHEMISTRY", "2", "Descriptive");
    tsdt("SERUM CREATININE", "Single", "104", 1, "S. CREATININE", "mg/dl", 150.0, "BIOCHEMISTRY", "2", "Value Based");
    tsdt("SERUM CREATININE", "Single", "104", 2, "END", QVariant(), QVariant(), "BIOCHEMISTRY", "2", "Value Based");
    rows::insert(db, "DNOTE", {"101", "Fasting 12 hours", QVariant(), "Patient's own sample", " ", " ", " ", " ", " ",
                               " ", " "});
    rows::insert(db, "TMGP", {"HAEMATOLOGY", 1, 1, "HAEMATOLOGY"});
    rows::insert(db, "TMGP", {"BIOCHEMISTRY", 2, 2, "BIOCHEMISTRY"});
    rows::insert(db, "TMGP", {"BLOOD BANK", 3, 3, "BLOOD BANK"});
}

#include "admin/settings/data_clearing.h"
#include "data/database.h"
#include "data/rows.h"
#include "masters/forms/grid_master_form.h"
#include "masters/masters_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/test_definition_save.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

using Lines = QList<QStringList>;

// A grid master, the row both desks read, and the lines each desk types.
struct WindowCase
{
    QString window;
    QString table;
    QString notice;
    QStringList a, mine, theirs, added, other;
};

const QList<WindowCase> &windowCases()
{
    static const QList<WindowCase> cases{
        {"FRMDRE", "DNMK", "DOCTOR DETAILS SAVED", {"Dr.", "ROY", "10"}, {"Dr.", "ROY", "12"}, {"Prof.", "ROY", "10"},
         {"Dr.", "GUPTA", "0"}, {"Dr.", "SEN", "5"}},
        {"FRMSPD", "DSPECIMAN", "SPECIMENS SAVED", {"URINE"}, {"URINE (24 HOURS)"}, {"URINE (RANDOM)"}, {"SPUTUM"},
         {"BLOOD"}},
        {"FRMTADD", "TNMK", "TEST NAMES SAVED", {"90", "HB TEST", "H", " ", " "}, {"90", "HB TEST", "HB", " ", " "},
         {"90", "HAEMOGLOBIN", "H", " ", " "}, {"92", "ESR TEST", "E", " ", " "}, {"91", "CRP TEST", "C", " ", " "}},
        {"FRM_GPAD", "TMGP", "TEST GROUPS SAVED", {"HAEMATOLOGY", "1", "1", "HAEM"}, {"HAEMATOLOGY", "1", "2", "HAEM"},
         {"HAEMATOLOGY", "1", "1", "BLOOD"}, {"BIOCHEMISTRY", "3", "3", "BIO"}, {"SEROLOGY", "2", "2", "SERO"}},
        {"FRM_GNAD", "GN_MAST", "TITLES AND GENDERS SAVED", {"M", "Mr.", "1"}, {"M", "Mr.", "2"}, {"F", "Mr.", "1"},
         {"F", "Miss", "3"}, {"F", "Mrs.", "2"}},
    };
    return cases;
}

void everyWindow()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("at");
    for (const QString &engine : test_databases::engines())
        for (int at = 0; at < windowCases().size(); ++at)
            QTest::newRow(qPrintable(engine + " " + windowCases().at(at).window)) << engine << at;
}

bool hasLineKeys(const QString &window)
{
    return window == "FRMTADD" || window == "FRM_GPAD";
}

// Types `line` over grid line `row`, each cell emptied with F6 first.
void typeOver(GridMasterForm *w, int row, const QStringList &line)
{
    focusOn(w->MF3);
    for (int column = 1; column <= line.size(); ++column) {
        w->grid().setCurrentCell(row, column);
        QTest::keyClick(w->MF3, Qt::Key_F6);
        MastersSession::typeCell(w, line.at(column - 1));
    }
}

// Types `line` after the list's loaded rows, on a line of its own that the
// line keys insert there where the list has them, else over what stands there
// (the END line of the titles, or an empty line), each cell emptied first.
void typeNewLine(GridMasterForm *w, int loadedRows, const QStringList &line)
{
    const int at = loadedRows + 1;
    if (hasLineKeys(w->objectName())) {
        focusOn(w->MF3);
        w->grid().setCurrentCell(at, 1);
        QTest::keyClick(w->MF3, Qt::Key_F4);
    }
    typeOver(w, at, line);
}

// Makes an open window the active one again, as a click on it does.
void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w, generous_waits::Milliseconds));
}

Lines sorted(Lines lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The grid's lines holding a row, the END line left out.
Lines shownRows(GridMasterForm *w)
{
    Lines rows = MastersSession::filledLines(w);
    rows.removeIf([](const QStringList &line) { return line.contains(QStringLiteral("END")); });
    return sorted(rows);
}

// The test editor stores a test of type "Multi" with descriptive reports and
// no report lines: its name, code, access key, rate, group, group code,
// default value and print value.
test_definition_save::Outcome theEditorStores(Database &db, const QStringList &test)
{
    test_definition_save::Definition stored;
    test_definition_save::Header &h = stored.header;
    h.name = test.at(0);
    h.code = test.at(1);
    h.accessKey = test.at(2);
    h.rateGeneral = test.at(3);
    h.group = test.at(4);
    h.groupCode = test.at(5);
    h.defaultValue = test.at(6);
    h.printValue = test.at(7);
    h.type = "Multi";
    h.reportType = "Descriptive";
    return test_definition_save::save(db, stored, {"ADMIN", "SADM", "09:00:00"});
}

// The TNMK rows of a test: code, key, type, rate, group and report type.
QStringList storedTests(Database &db, const QString &name)
{
    QStringList tests;
    for (const QSqlRecord &row :
         db.rows("SELECT T_CODE, AKEY, TS_TYPE, PRICE, TEST_GROUP, RPT_TYPE FROM TNMK WHERE TEST_NAME = ?", {name})) {
        QStringList cells;
        for (int c = 0; c < row.count(); ++c)
            cells << row.value(c).toString();
        tests << cells.join('|');
    }
    return tests;
}

} // namespace

// Two desks with one grid master open on one database, driven by their keys.
class GridMasterDesksTest : public QObject
{
    Q_OBJECT

    static void seed(MastersSession &desk, const WindowCase &c)
    {
        desk.session().ADM_USER = "ADMIN";
        desk.session().ADM_TYPE = "SADM";
        desk.db().exec(QStringLiteral("DELETE FROM %1").arg(c.table));
        auto *w = desk.open<GridMasterForm>(c.window);
        typeNewLine(w, 0, c.a);
        w->Command1->click();
        QCOMPARE(desk.messages().notes.size(), 1);
        desk.messages().notes.clear();
    }

    // Desk 1 and desk 2 on one database that holds the case's row `a`; desk 1
    // has the case's window open.
    struct Desks
    {
        Desks(const QString &engine, const WindowCase &c) : c(c), one(engine), two(one)
        {
            seed(one, c);
            window = one.open<GridMasterForm>(c.window);
        }
        const WindowCase &c;
        MastersSession one;
        MastersSession two;
        GridMasterForm *window = nullptr;
    };

    // The desks of the data row's engine and window.
    static std::unique_ptr<Desks> desksOfTheRow()
    {
        QFETCH(QString, engine);
        QFETCH(int, at);
        return std::make_unique<Desks>(engine, windowCases().at(at));
    }

private slots:
    // Desk 2 adds a row while desk 1 has the list open; desk 1 adds one of
    // its own: both stay, and desk 1's list shows them all once it is read again.
    void aRowAddedOnAnotherDeskStays_data() { everyWindow(); }
    void aRowAddedOnAnotherDeskStays()
    {
        const auto desks = desksOfTheRow();
        const WindowCase &c = desks->c;
        GridMasterForm *one = desks->window;
        auto *two = desks->two.open<GridMasterForm>(c.window);
        typeNewLine(two, 1, c.other);
        MastersSession::saveWithKeys(two);
        QCOMPARE(desks->two.messages().notes, QStringList{c.notice});

        activate(one);
        typeNewLine(one, 1, c.added);
        MastersSession::saveWithKeys(one);
        QCOMPARE(desks->one.messages().notes, QStringList{c.notice});
        QVERIFY2(desks->one.messages().shown.isEmpty(), qPrintable(desks->one.messages().shown.join('\n')));
        const Lines all = sorted({c.a, c.other, c.added});
        if (one->isVisible()) // a save at the END line shows the table as it now stands
            QCOMPARE(shownRows(one), all);
        QCOMPARE(shownRows(desks->one.open<GridMasterForm>(c.window)), all);
    }

    // Both desks change one row: a change desk 2 made already needs
    // nothing; one that differs is not saved and desk 1 is told it and what
    // the row holds now. No row is doubled.
    void aRowChangedOnBothDesksStandsOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("same"); // desk 2 types what desk 1 types
        for (const QString &engine : test_databases::engines())
            for (int at = 0; at < windowCases().size(); ++at)
                for (bool same : {true, false})
                    QTest::addRow("%s %s, %s", qPrintable(engine), qPrintable(windowCases().at(at).window),
                                  same ? "the same change" : "changes that differ")
                        << engine << at << same;
    }
    void aRowChangedOnBothDesksStandsOnce()
    {
        QFETCH(bool, same);
        const auto desks = desksOfTheRow();
        const WindowCase &c = desks->c;
        GridMasterForm *one = desks->window;
        const QStringList &theirs = same ? c.mine : c.theirs;
        auto *two = desks->two.open<GridMasterForm>(c.window);
        typeOver(two, 1, theirs);
        MastersSession::saveWithKeys(two);
        QVERIFY(desks->two.messages().shown.isEmpty());

        activate(one);
        typeOver(one, 1, c.mine);
        MastersSession::saveWithKeys(one);
        QCOMPARE(desks->one.messages().notes, QStringList{c.notice});
        const QStringList &shown = desks->one.messages().shown;
        if (same) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith("ANOTHER DESK CHANGED OR REMOVED THESE LINES"), qPrintable(shown.first()));
            QVERIFY2(shown.first().contains(" IS NOT SAVED, LEFT AS THE OTHER DESK LEFT IT"), qPrintable(shown.first()));
        }
        QCOMPARE(shownRows(desks->one.open<GridMasterForm>(c.window)), Lines{theirs});
    }

    // A test the test editor stores while the test-name list is open stays
    // through the list's save, with all the editor stored of it.
    void aTestStoredByTheEditorSurvivesTheListsSave_data() { PATHLAB_ENGINE_ROWS(); }
    void aTestStoredByTheEditorSurvivesTheListsSave()
    {
        QFETCH(QString, engine);
        Desks desks(engine, windowCases().at(2));
        const WindowCase &c = desks.c;
        GridMasterForm *list = desks.window;

        QCOMPARE(theEditorStores(desks.two.db(),
                                 {"LIPID PROFILE", "95", "L", "350", "BIOCHEMISTRY", "2", "FASTING", "LIPID PROFILE"}),
                 test_definition_save::Outcome::Saved);

        typeNewLine(list, 1, c.added);
        MastersSession::saveWithKeys(list);
        QVERIFY(desks.one.messages().shown.isEmpty());
        QCOMPARE(storedTests(desks.one.db(), "LIPID PROFILE"), QStringList{"95|L|Multi|350|BIOCHEMISTRY|Descriptive"});
        QCOMPARE(shownRows(list), sorted({c.a, c.added, {"95", "LIPID PROFILE", "L", "FASTING", "LIPID PROFILE"}}));
    }

    // The test editor stores a test while the test-name list is open; the
    // list's change of the same line is either what the editor stored, or is
    // told and not saved: the test stands once, with its price, type and group.
    void aTestTheEditorChangedStandsOnceWithItsPrice_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("key"); // typed on the list
        for (const QString &engine : test_databases::engines())
            for (const char *key : {"HG", "HB"})
                QTest::addRow("%s, key %s", qPrintable(engine), key) << engine << QString::fromLatin1(key);
    }
    void aTestTheEditorChangedStandsOnceWithItsPrice()
    {
        QFETCH(QString, engine);
        QFETCH(QString, key);
        Desks desks(engine, windowCases().at(2));
        GridMasterForm *list = desks.window;

        QCOMPARE(theEditorStores(desks.two.db(), {"HB TEST", "90", "HG", "150", "HAEMATOLOGY", "1", " ", " "}),
                 test_definition_save::Outcome::Saved);

        typeOver(list, 1, {"90", "HB TEST", key, " ", " "});
        MastersSession::saveWithKeys(list);
        const QStringList &shown = desks.one.messages().shown;
        if (key == "HG") {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains("90 | HB TEST | H |  |  : YOUR LINE 90 | HB TEST | HB |  |  IS NOT SAVED"),
                     qPrintable(shown.first()));
            QVERIFY2(shown.first().contains("\n90 | HB TEST | HG |  | \n"), qPrintable(shown.first()));
        }
        QCOMPARE(storedTests(desks.one.db(), "HB TEST"), QStringList{"90|HG|Multi|150|HAEMATOLOGY|Descriptive"});
    }

    // The doctor list the data clearing emptied stays empty of the doctors an
    // open list had read; the doctor its person adds is stored, and a doctor
    // typed over is told as removed, not saved.
    void theClearedDoctorsStayCleared_data() { PATHLAB_ENGINE_ROWS(); }
    void theClearedDoctorsStayCleared()
    {
        QFETCH(QString, engine);
        Desks desks(engine, windowCases().at(0));
        const WindowCase &c = desks.c;
        GridMasterForm *list = desks.window;
        data_clearing::Choice doctors;
        doctors.doctors = true;
        data_clearing::clear(desks.two.db(), doctors);

        typeOver(list, 1, c.mine);
        typeNewLine(list, 1, c.added);
        MastersSession::saveWithKeys(list);
        QCOMPARE(desks.one.messages().shown,
                 QStringList{"ANOTHER DESK CHANGED OR REMOVED THESE LINES SINCE THE LIST WAS OPENED :\n"
                             "Dr. | ROY | 10 : REMOVED BY THE OTHER DESK, YOUR LINE Dr. | ROY | 12 IS NOT SAVED\n"
                             "PLEASE CHECK THE LIST"});
        QCOMPARE(shownRows(desks.one.open<GridMasterForm>(c.window)), Lines{c.added});
    }
};

PATHLAB_TEST(GridMasterDesksTest)
#include "grid_master_desks_test.moc"

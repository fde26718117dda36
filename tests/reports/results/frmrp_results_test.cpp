#include "data/database.h"
#include "data/rows.h"
#include "data/settings.h"
#include "reports/range_cases.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "reports/shared/frmwi.h"
#include "reports/shared/pick_values.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace report_fixture;

// Bill 30 (reference 30) of 5 March 2026 for a female patient: a lipid
// profile, a differential count, and a urine test with a colour pick list;
// bill 32, the count alone for a male patient.
void seedResultBill(Database &db)
{
    seedReports(db, QDate(2026, 3, 5));
    addLine(db, "LIPID", "201", 1, {"TOTAL CHOLESTEROL", "", "0-200", " ", "mg/dl", "NTO"});
    addLine(db, "LIPID", "201", 2, {"TRIGLYCERIDES", "", "0-150", " ", "mg/dl", "NT"});
    addLine(db, "LIPID", "201", 3, {"HDL", "", "40-60", " ", "mg/dl", "NH"});
    addLine(db, "LIPID", "201", 4, {"LDL", "", "0-100", " ", "mg/dl", "NL"});
    addLine(db, "LIPID", "201", 5, {"VLDL", "", "0-40", " ", "mg/dl", "NV"});
    addLine(db, "LIPID", "201", 6, {"TC/HDL", "", "0-5", " ", "", "NTCH"});
    addLine(db, "LIPID", "201", 7, {"LDL/HDL", "", "0-3.5", " ", "", "NLDHD"});
    addLine(db, "DC", "202", 1, {"TLC", "", "4000-11000", " ", "/cumm", " "});
    addLine(db, "DC", "202", 2, {"HB", "14", "13-17 M 12-15 F", " ", "g/dl", " "});
    addLine(db, "DC", "202", 3, {"PLATELETS", "250000", "1,50,000 - 4,50,000", " ", "/cumm", " "});
    addLine(db, "DC", "202", 4, {"DIFFERENTIAL COUNT", "", "", " ", "", "Y*"});
    const char *cells[] = {"NEUTROPHILS", "LYMPHOCYTES", "EOSINOPHILS", "MONOCYTES", "BASOPHILS"};
    for (int i = 0; i < 5; ++i)
        addLine(db, "DC", "202", 5 + i, {cells[i], "", "", " ", "%", " "});
    addLine(db, "DC", "202", 10, {"TOTAL", "", "", " ", "", "*"});
    for (int i = 1; i <= 5; ++i)
        addLine(db, "DC", "202", 10 + i, {QStringLiteral("ABSOLUTE %1").arg(i), "", "", " ", "", QStringLiteral("Ndfv%1").arg(i)});
    addLine(db, "URINE", "203", 1, {"COLOUR", "", "", "COL", "", " "});
    addLine(db, "URINE", "203", 2, {"REMARK", "", "", "ESC", "", " "});
    addLine(db, "URINE", "203", 3, {"DEPOSITS", "", "", "DEP", "", " "});
    for (const char *name : {"LIPID", "DC", "URINE"})
        addHeading(db, name, QVariant());
    addSales(db, {.bill = 30, .reference = "30", .item = "LIPID", .testCode = "201", .lineCode = "1"});
    addSales(db, {.bill = 30, .reference = "30", .sl = 2, .item = "DC", .testCode = "202", .lineCode = "2", .lineNumber = 2});
    addSales(db, {.bill = 30, .reference = "30", .sl = 3, .item = "URINE", .testCode = "203", .lineCode = "3", .lineNumber = 3});
    // Bill 32: the same count for a male patient.
    addSales(db, {.bill = 32, .reference = "32", .item = "DC", .testCode = "202", .lineCode = "1", .ageSex = "Yrs./M"});
    for (const char *colour : {"Pale yellow", "Yellow", "Amber"})
        rows::insert(db, "MWI", {"COL", colour});
    for (const char *deposit : {"Nil", "Phosphates"})
        rows::insert(db, "MWI", {"DEP", deposit});
}

// The report window open on bill 30.
void openResultBill(ReportSession &s)
{
    seedResultBill(s.db());
    s.open();
    s.loadBill(QStringLiteral("30"));
}

// The report window open on bill 30, with the value pick list at hand.
void openResultBillWithPickList(ReportSession &s)
{
    s.context.windows.add("FRMWI", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMWI(c); });
    openResultBill(s);
}

// Bill 31 (reference 31) of 5 March 2026: one test whose lines carry the row
// codes Enter and the typed keys act on.
void seedCodesBill(Database &db)
{
    seedReports(db, QDate(2026, 3, 5));
    const QList<QStringList> lines{
        {"JUMP", "", "", " ", "", "J"},
        {"SKIPPED", "", "", " ", "", " "},
        {"AFTER JUMP", "", "", " ", "", " "},
        {"HAEMOGLOBIN G", "12.5", "", " ", "g/dl", "NHB"},
        {"HB CONVERT", "", "", " ", "", "HBC"},
        {"AGE", "", "", " ", "", "NGAG"},
        {"WEIGHT", "60", "", " ", "kg", "NGWT"},
        {"CREATININE", "1.2", "", " ", "mg/dl", "NGC"},
        {"EGFR", "", "90-120", " ", "", "NGGFR"},
        {"MCV", "", "", " ", "", "NMCV"},
        {"RBC REMARK", "", "", " ", "", "ESC"},
        {"R1", "", "", " ", "", " "},
        {"R2", "", "", " ", "", " "},
        {"R3", "", "", " ", "", " "},
        {"R4", "", "", " ", "", " "},
        {"R5", "", "", " ", "", " "},
        {"R6", "", "", " ", "", " "},
        {"R7", "", "", " ", "", " "},
        {"OVER", "Old text", "", " ", "", "OV"},
    };
    for (int i = 0; i < lines.size(); ++i)
        addLine(db, "MIX", "204", i + 1, lines.at(i));
    addHeading(db, "MIX", QVariant());
    addSales(db, {.bill = 31, .reference = "31", .item = "MIX", .testCode = "204", .lineCode = "1"});
}

// The grid line whose description is `description`.
int rowOf(FRMRP &r, const QString &description)
{
    for (int row = 1; row <= r.resultGrid().lineCount(); ++row)
        if (r.resultGrid().text(row, 1) == description)
            return row;
    return 0;
}

QString cell(FRMRP &r, const QString &description, int column = 3)
{
    return r.resultGrid().text(rowOf(r, description), column);
}

int currentRow(FRMRP &r)
{
    return r.resultGrid().editor().currentRow();
}

// Types into whatever has the focus, key by key, as a person does.
void type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, c.toLatin1());
    }
}

void press(Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key);
}

// Moves the grid's cursor to the line of `description` with the arrow keys.
void goTo(ReportSession &s, const QString &description)
{
    FRMRP &r = s.report();
    const int wanted = rowOf(r, description);
    QVERIFY2(wanted > 0, qPrintable(description));
    if (!r.MF3->hasFocus())
        s.focus(r.MF3);
    while (currentRow(r) < wanted)
        QTest::keyClick(r.MF3, Qt::Key_Down);
    while (currentRow(r) > wanted)
        QTest::keyClick(r.MF3, Qt::Key_Up);
    QCOMPARE(r.resultGrid().editor().currentColumn(), 3);
}

// Types a result on a line and commits it with Enter.
void enterResult(ReportSession &s, const QString &description, const QString &value)
{
    goTo(s, description);
    type(value);
    QTRY_VERIFY(s.report().TEXT2->hasFocus());
    press(Qt::Key_Return);
    QTRY_VERIFY(s.report().MF3->hasFocus());
}

// Total cholesterol 200, triglycerides 150 and HDL 45 typed one below the
// other, then Enter on the LDL line.
void typeLipidProfile(ReportSession &s)
{
    FRMRP &r = s.report();
    enterResult(s, "TOTAL CHOLESTEROL", "200");
    QCOMPARE(currentRow(r), rowOf(r, "TRIGLYCERIDES"));
    type("150");
    press(Qt::Key_Return);
    type("45");
    press(Qt::Key_Return);
    QCOMPARE(currentRow(r), rowOf(r, "LDL"));
    press(Qt::Key_Return);
}

// PRINT from the grid, as a person reaches it: F10, then P on the button; the
// report is saved and the choice of tests opens, with no message.
void printFromTheGrid(ReportSession &s)
{
    FRMRP &r = s.report();
    s.focus(r.MF3);
    press(Qt::Key_F10);
    QTRY_VERIFY(r.Command1->hasFocus());
    QTest::keyClick(r.Command1, Qt::Key_P);
    QTRY_VERIFY(r.Frame1->isVisible());
    QCOMPARE(s.messages().shown, QStringList());
}

// The saved lines of a reference's report, by description: "value|mark".
QHash<QString, QString> storedLines(ReportSession &s, int reference)
{
    QHash<QString, QString> stored;
    const QString query = QStringLiteral("SELECT DESCRIPTION, TEST_V, D_BL_YN FROM PER_DT WHERE REF_NO = %1").arg(reference);
    for (const QSqlRecord &row : s.db().rows(query))
        stored.insert(row.value(0).toString(), row.value(1).toString() + "|" + QString::number(row.value(2).toInt()));
    return stored;
}

FRMWI *pickList(ReportSession &s)
{
    auto *list = qobject_cast<FRMWI *>(s.context.windows.existing(QStringLiteral("FRMWI")));
    return list && list->isVisible() ? list : nullptr;
}

// The value pick list opened by itself on list `key`, as after `letter`
// was typed on a line of that list.
FRMWI &openListWindow(ReportSession &s, const QString &key, const QString &letter)
{
    s.session().GRID_TEXT[4] = key;
    s.session().WI_TEXT = letter;
    auto *window = new FRMWI(*s.context.context); // deletes itself when it closes
    window->open();
    return *window;
}

// A letter typed on a line with a value list: the list opens.
void openListOn(ReportSession &s, const QString &description, const QString &letter)
{
    goTo(s, description);
    type(letter);
    QTRY_VERIFY(pickList(s));
}

} // namespace

// Typing results into the report window's grid from the keyboard.
class FrmrpResultsTest : public QObject
{
    Q_OBJECT
private slots:
    void typedResultsReplaceTheOldOnesAndAreMarked()
    {
        ReportSession s;
        openResultBill(s);
        FRMRP &r = s.report();
        QCOMPARE(r.ASC_SEX_F, qint16(-1)); // the bill's patient is female
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("250000"));

        enterResult(s, "PLATELETS", "150000");
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("1,50,000"));
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("0"));
        QVERIFY(!r.resultGrid().isMarked(rowOf(r, "PLATELETS"), 3));
        QCOMPARE(currentRow(r), rowOf(r, "PLATELETS") + 1); // Enter went one line down, to the value
        QCOMPARE(r.resultGrid().editor().currentColumn(), 3);
        QVERIFY(!r.TEXT2->isVisible());

        enterResult(s, "PLATELETS", "500000");
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("5,00,000"));
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("1"));
        QVERIFY(r.resultGrid().isMarked(rowOf(r, "PLATELETS"), 3));

        // The female range: 16 is above 12-15.
        enterResult(s, "HB", "16");
        QCOMPARE(cell(r, "HB"), QStringLiteral("16"));
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("1"));
        enterResult(s, "HB", "14");
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("0"));
        QVERIFY(!r.resultGrid().isMarked(rowOf(r, "HB"), 3));

        // A male patient's bill: 16 lies in the general range.
        s.messages().answer(true); // give up the results not saved
        s.loadBill(QStringLiteral("32"));
        QCOMPARE(r.ASC_SEX_F, qint16(0));
        enterResult(s, "HB", "16");
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("0"));
        enterResult(s, "HB", "12.5");
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("1"));
        enterResult(s, "HB", "14");

        // Backspace on the grid starts nothing.
        goTo(s, "HB");
        press(Qt::Key_Backspace);
        QVERIFY(!r.TEXT2->isVisible());
        QCOMPARE(cell(r, "HB"), QStringLiteral("14"));

        // A number with its unit is stored as typed.
        enterResult(s, "PLATELETS", "150000 cells");
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("150000 cells"));
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("0"));

        // F12 switches the mark by hand; Enter on the mark column goes back to the value.
        goTo(s, "HB");
        press(Qt::Key_F12);
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("1"));
        QVERIFY(r.resultGrid().isMarked(rowOf(r, "HB"), 3));
        QCOMPARE(r.resultGrid().editor().currentColumn(), 13);
        press(Qt::Key_F12);
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("0"));
        press(Qt::Key_Return);
        QCOMPARE(currentRow(r), rowOf(r, "HB"));
        QCOMPARE(r.resultGrid().editor().currentColumn(), 3);

        // Overtype: Insert switches it off for the next edits.
        goTo(s, "TLC");
        type("8");
        press(Qt::Key_Insert);
        QVERIFY(!s.session().OVERTYPE);
        type("000");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "TLC"), QStringLiteral("8,000"));
        press(Qt::Key_F9);
        QCOMPARE(cell(r, "HB"), QString()); // F9 empties the value of the line the cursor is on
    }

    // The day list shows when the date box is left, not after each result.
    void theDayListStaysHiddenWhileResultsAreTyped()
    {
        ReportSession s;
        openResultBill(s);
        FRMRP &r = s.report();
        QVERIFY(!r.MF2->isVisible());
        enterResult(s, "PLATELETS", "150000");
        QVERIFY(!r.MF2->isVisible());
        goTo(s, "COLOUR");
        press(Qt::Key_Return);
        enterResult(s, "TLC", "8000");
        QVERIFY(!r.MF2->isVisible());
        s.focus(r.TXTRDT);
        press(Qt::Key_Return);
        QTRY_VERIFY(r.MF2->isVisible());
        QTRY_VERIFY(r.MF2->hasFocus());
    }

    // Ranges written with words for the sexes are read by the patient's sex,
    // and a sex corrected in the header judges the lines again.
    void theSexOfThePatientChoosesTheRange()
    {
        ReportSession s;
        seedResultBill(s.db());
        addLine(s.db(), "DC", "202", 16, {"HB WORDS", "", "13-17 (Male) 12-15 (Female)", " ", "g/dl", " "});
        s.open();
        s.loadBill(QStringLiteral("30")); // a female patient
        FRMRP &r = s.report();
        enterResult(s, "HB WORDS", "16");
        QCOMPARE(cell(r, "HB WORDS", 13), QStringLiteral("1"));
        enterResult(s, "HB", "12.5");
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("0"));
        enterResult(s, "PLATELETS", "500000");
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("1"));
        goTo(s, "TLC");
        press(Qt::Key_F12); // marked by hand
        QCOMPARE(cell(r, "TLC", 13), QStringLiteral("1"));
        press(Qt::Key_Return); // back to the value

        // The sex corrected through the header's lists: years, then male.
        const auto chooseSex = [&](int downs) {
            s.focus(r.txtyfm);
            type("x");
            QTRY_VERIFY(r.List2->hasFocus());
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            QTRY_VERIFY(r.List3->hasFocus());
            for (int i = 0; i < downs; ++i)
                press(Qt::Key_Down);
            press(Qt::Key_Return);
            QTRY_VERIFY(r.TXTSPECI->hasFocus());
        };
        chooseSex(0);
        QCOMPARE(r.txtyfm->text(), QStringLiteral("Yrs./M"));
        QCOMPARE(cell(r, "HB WORDS", 13), QStringLiteral("0"));
        QVERIFY(!r.resultGrid().isMarked(rowOf(r, "HB WORDS"), 3));
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("1"));
        QVERIFY(r.resultGrid().isMarked(rowOf(r, "HB"), 3));
        // Lines the sex does not decide keep their marks, the one set by hand too.
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("1"));
        QCOMPARE(cell(r, "TLC", 13), QStringLiteral("1"));
        QCOMPARE(cell(r, "NEUTROPHILS", 13), QString());
        // A result typed now is judged as a man's.
        enterResult(s, "HB WORDS", "12.5");
        QCOMPARE(cell(r, "HB WORDS", 13), QStringLiteral("1"));

        chooseSex(1);
        QCOMPARE(r.txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(cell(r, "HB WORDS", 13), QStringLiteral("0"));
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("0"));
    }

    // Ranges labelled by age: the age and unit on the bill choose the range
    // a result is judged by, typed or worked out by a calculation, for an
    // adult and for a child; PRINT stores those marks and the bill loads
    // with them; the age corrected in the header judges the lines again.
    void theAgeOfThePatientChoosesTheRange_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString &engine : test_databases::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }
    void theAgeOfThePatientChoosesTheRange()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        s.context.settings.D_LIPID_CAL = 3;
        seedResultBill(s.db());
        s.db().exec("UPDATE TSDT SET NORMAL_R = 'Children: < 110; Adults: < 130' WHERE DESCRIPTION = 'LDL'");
        addLine(s.db(), "DC", "202", 16,
                {"HB AGES", "", "Child (1-12 yrs): 11-13; Adult: Male 13-17, Female 12-15", " ", "g/dl", " "});
        // Bill 34: the lipid profile and the count for a boy of 5.
        addSales(s.db(), {.bill = 34, .reference = "34", .item = "LIPID", .testCode = "201", .lineCode = "1",
                          .age = "5", .ageSex = "Yrs./M"});
        addSales(s.db(), {.bill = 34, .reference = "34", .sl = 2, .item = "DC", .testCode = "202", .lineCode = "2",
                          .lineNumber = 2, .age = "5", .ageSex = "Yrs./M"});
        s.open();
        FRMRP &r = s.report();
        // The line's mark, "1" or "0", when its value is painted as the mark says.
        const auto mark = [&r](const QString &line) {
            const QString stored = cell(r, line, 13);
            return r.resultGrid().isMarked(rowOf(r, line), 3) == (stored == "1") ? stored : QStringLiteral("painted");
        };

        s.loadBill(QStringLiteral("30")); // a woman of 34 years
        typeLipidProfile(s);
        QCOMPARE(cell(r, "LDL"), QStringLiteral("125"));
        QCOMPARE(mark("LDL"), QStringLiteral("0")); // below the adults' 130
        enterResult(s, "HB AGES", "14");
        QCOMPARE(mark("HB AGES"), QStringLiteral("0"));
        enterResult(s, "HB AGES", "16");
        QCOMPARE(mark("HB AGES"), QStringLiteral("1")); // above the women's 12-15

        s.messages().answer(true); // give up the results not saved
        s.loadBill(QStringLiteral("34"));
        typeLipidProfile(s);
        QCOMPARE(cell(r, "LDL"), QStringLiteral("125"));
        QCOMPARE(mark("LDL"), QStringLiteral("1")); // above the children's 110
        enterResult(s, "HB AGES", "12");
        QCOMPARE(mark("HB AGES"), QStringLiteral("0"));
        enterResult(s, "HB AGES", "14");
        QCOMPARE(mark("HB AGES"), QStringLiteral("1")); // above the child's 11-13, within a man's

        printFromTheGrid(s);
        const QHash<QString, QString> stored = storedLines(s, 34);
        QCOMPARE(stored.value("LDL"), QStringLiteral("125|1"));
        QCOMPARE(stored.value("HB AGES"), QStringLiteral("14|1"));
        QCOMPARE(stored.value("TOTAL CHOLESTEROL"), QStringLiteral("200|0"));

        s.loadBill(QStringLiteral("30"));
        s.loadBill(QStringLiteral("34"));
        QCOMPARE(mark("LDL"), QStringLiteral("1"));
        QCOMPARE(mark("HB AGES"), QStringLiteral("1"));

        // The age corrected to 34 years: both lines are a man's now.
        s.focus(r.txtage);
        press(Qt::Key_End);
        press(Qt::Key_Backspace);
        type("34");
        QCOMPARE(r.txtage->text(), QStringLiteral("34"));
        QCOMPARE(mark("LDL"), QStringLiteral("0"));
        QCOMPARE(mark("HB AGES"), QStringLiteral("0"));
        QCOMPARE(mark("TOTAL CHOLESTEROL"), QStringLiteral("0"));
    }

    // A result that is no number as an amount box reads one ("13,5",
    // "1,2,3", "1,50") is kept as typed, gives no mark, and no calculated
    // line is worked out from it; digits grouped in thousands read whole.
    void aResultThatIsNoNumberIsKeptAsTyped()
    {
        ReportSession s;
        s.context.settings.D_LIPID_CAL = 3;
        openResultBill(s); // a female patient
        FRMRP &r = s.report();
        enterResult(s, "HB", "13,5");
        QCOMPARE(cell(r, "HB"), QStringLiteral("13,5"));
        QCOMPARE(cell(r, "HB", 13), QStringLiteral("0"));
        QVERIFY(!r.resultGrid().isMarked(rowOf(r, "HB"), 3));
        enterResult(s, "PLATELETS", "1,2,3");
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("1,2,3"));
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("0"));
        enterResult(s, "TLC", "12,500");
        QCOMPARE(cell(r, "TLC"), QStringLiteral("12,500"));
        QCOMPARE(cell(r, "TLC", 13), QStringLiteral("1")); // 12500 is above 4000-11000
        enterResult(s, "TLC", "7,500");
        QCOMPARE(cell(r, "TLC", 13), QStringLiteral("0"));

        enterResult(s, "TOTAL CHOLESTEROL", "200");
        type("1,50");
        press(Qt::Key_Return);
        type("45");
        press(Qt::Key_Return);
        QCOMPARE(currentRow(r), rowOf(r, "LDL"));
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "TRIGLYCERIDES"), QStringLiteral("1,50"));
        QCOMPARE(cell(r, "VLDL"), QString());
        QCOMPARE(cell(r, "LDL"), QString());
        QCOMPARE(cell(r, "TC/HDL"), QStringLiteral("4.4")); // its inputs are numbers

        // The same triglycerides as a number: the profile is worked out.
        enterResult(s, "TRIGLYCERIDES", "150");
        goTo(s, "LDL");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "VLDL"), QStringLiteral("30"));
        QCOMPARE(cell(r, "LDL"), QStringLiteral("125"));
    }

    // Range texts as laboratories write them, one line each with the result
    // of a case typed on it, for a man or a woman: each line is marked as it
    // is typed, and the report saved by PRINT stores each line's mark.
    void rangesAsLaboratoriesWriteThem_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("female");
        for (const QString &engine : test_databases::engines())
            for (const QString &group : range_cases::groups())
                for (const bool female : {false, true})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), qPrintable(group), female ? "female" : "male")
                        << engine << group << female;
    }
    void rangesAsLaboratoriesWriteThem()
    {
        QFETCH(QString, engine);
        QFETCH(QString, group);
        QFETCH(bool, female);
        QList<range_cases::Case> cases;
        for (const range_cases::Case &c : range_cases::cases(group))
            if (c.female == female)
                cases << c;
        ReportSession s(engine);
        seedReports(s.db(), QDate(2026, 3, 5));
        for (int k = 0; k < cases.size(); ++k)
            addLine(s.db(), "RANGES", "205", k + 1, {QStringLiteral("LINE %1").arg(k + 1), "", cases.at(k).text, " ", "", " "});
        addHeading(s.db(), "RANGES", QVariant());
        addSales(s.db(), {.bill = 33, .reference = "33", .item = "RANGES", .testCode = "205", .lineCode = "1",
                          .ageSex = female ? "Yrs./F" : "Yrs./M"});
        s.open();
        s.loadBill(QStringLiteral("33"));
        FRMRP &r = s.report();
        goTo(s, "LINE 1");
        for (const range_cases::Case &c : cases) {
            type(c.result);
            press(Qt::Key_Return);
        }
        for (int k = 0; k < cases.size(); ++k) {
            const range_cases::Case &c = cases.at(k);
            const QString line = QStringLiteral("LINE %1").arg(k + 1);
            const QString what = c.text + " | " + c.result;
            QVERIFY2(cell(r, line) == c.result, qPrintable(what));
            QVERIFY2(cell(r, line, 13) == (c.judged == "out" ? "1" : "0"), qPrintable(what));
            QVERIFY2(r.resultGrid().isMarked(rowOf(r, line), 3) == (c.judged == "out"), qPrintable(what));
        }
        printFromTheGrid(s);
        const QHash<QString, QString> stored = storedLines(s, 33);
        for (int k = 0; k < cases.size(); ++k) {
            const range_cases::Case &c = cases.at(k);
            QVERIFY2(stored.value(QStringLiteral("LINE %1").arg(k + 1)) == c.result + (c.judged == "out" ? "|1" : "|0"),
                     qPrintable(c.text + " | " + c.result));
        }
    }

    // Texts that leave a patient several ranges, and one that names men
    // alone: each line typed is marked where the value lies outside every
    // range left, on whichever side (between two of them too), not where it
    // lies inside any of them, and PRINT stores that mark.
    void marksWhereTheValueIsOutsideEveryRangeLeft_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("ageSex");
        QTest::addColumn<QStringList>("marks");
        // The marks of the lines the test types, in their order.
        const QStringList man{"1", "1", "1", "1", "1", "0", "0", "1", "0"};
        const QStringList womanOf70{"1", "0", "1", "1", "1", "0", "0", "1", "0"};
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, man of 40", qPrintable(engine)) << engine << "40" << "Yrs./M" << man;
            QTest::addRow("%s, woman of 70", qPrintable(engine)) << engine << "70" << "Yrs./F" << womanOf70;
        }
    }
    void marksWhereTheValueIsOutsideEveryRangeLeft()
    {
        QFETCH(QString, engine);
        QFETCH(QString, age);
        QFETCH(QString, ageSex);
        QFETCH(QStringList, marks);
        const QString tsh = "Normal : 0.4 - 4.0 uIU/ml / Pregnancy 1st trimester: 0.1 - 2.5";
        const QList<std::pair<QString, QString>> lines{
            {"Fasting: 70-110 mg/dl / Post Prandial: < 140 mg/dl", "150"},
            {"Male: 13-17", "12.5"},
            {"Toxic: > 2.0 ng/mL; Therapeutic: 0.8-2.0 ng/mL", "3"},
            {"Normal: 0.8-1.2 / Therapeutic: 2.0-3.0", "1.5"},
            {tsh, "6"},
            {tsh, "3"},
            {"Normal: 0.8-1.2 / Therapeutic: 2.0-3.0", "2.5"},
            {"Trough: 5-10; Peak: 20-40", "15"},
            {"Trough: 5-10; Peak: 20-40", "8"},
        };
        ReportSession s(engine);
        seedReports(s.db(), QDate(2026, 3, 5));
        for (int k = 0; k < lines.size(); ++k)
            addLine(s.db(), "STATES", "206", k + 1,
                    {QStringLiteral("LINE %1").arg(k + 1), "", lines.at(k).first, " ", "", " "});
        addHeading(s.db(), "STATES", QVariant());
        addSales(s.db(), {.bill = 35, .reference = "35", .item = "STATES", .testCode = "206", .lineCode = "1",
                          .age = age, .ageSex = ageSex});
        s.open();
        s.loadBill(QStringLiteral("35"));
        FRMRP &r = s.report();
        goTo(s, "LINE 1");
        for (const auto &[text, value] : lines) {
            type(value);
            press(Qt::Key_Return);
        }
        for (int k = 0; k < lines.size(); ++k) {
            const QString line = QStringLiteral("LINE %1").arg(k + 1);
            const QString what = lines.at(k).first + " | " + lines.at(k).second;
            QVERIFY2(cell(r, line) == lines.at(k).second, qPrintable(what));
            QVERIFY2(cell(r, line, 13) == marks.at(k), qPrintable(what));
            QVERIFY2(r.resultGrid().isMarked(rowOf(r, line), 3) == (marks.at(k) == "1"), qPrintable(what));
        }
        printFromTheGrid(s);
        const QHash<QString, QString> stored = storedLines(s, 35);
        for (int k = 0; k < lines.size(); ++k)
            QVERIFY2(stored.value(QStringLiteral("LINE %1").arg(k + 1)) == lines.at(k).second + "|" + marks.at(k),
                     qPrintable(lines.at(k).first + " | " + lines.at(k).second));
    }

    void enterOnACalculationLineFillsTheLipidProfile()
    {
        ReportSession s;
        s.context.settings.D_LIPID_CAL = 3;
        openResultBill(s);
        FRMRP &r = s.report();
        typeLipidProfile(s);
        QCOMPARE(cell(r, "LDL"), QStringLiteral("125"));
        QCOMPARE(cell(r, "VLDL"), QStringLiteral("30"));
        QCOMPARE(cell(r, "TC/HDL"), QStringLiteral("4.4"));
        QCOMPARE(cell(r, "LDL/HDL"), QStringLiteral("2.8"));
        QCOMPARE(cell(r, "LDL", 13), QStringLiteral("1")); // above 0-100
        QCOMPARE(currentRow(r), rowOf(r, "LDL/HDL") + 1);

        // A new triglyceride typed over the old one: Enter on LDL works it out again.
        enterResult(s, "TRIGLYCERIDES", "100");
        QCOMPARE(cell(r, "TRIGLYCERIDES"), QStringLiteral("100"));
        goTo(s, "LDL");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "VLDL"), QStringLiteral("20"));
        QCOMPARE(cell(r, "LDL"), QStringLiteral("135"));
        QCOMPARE(cell(r, "LDL", 13), QStringLiteral("1"));

        // An input emptied: Enter on LDL empties what the calculation wrote
        // from it, never what the person typed.
        goTo(s, "TRIGLYCERIDES");
        press(Qt::Key_F9); // the value emptied
        QCOMPARE(cell(r, "TRIGLYCERIDES"), QString());
        goTo(s, "LDL");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "LDL"), QString());
        QCOMPARE(cell(r, "LDL", 13), QStringLiteral("0"));
        QVERIFY(!r.resultGrid().isMarked(rowOf(r, "LDL"), 3));
        QCOMPARE(cell(r, "VLDL"), QString());
        QCOMPARE(cell(r, "LDL/HDL"), QString());
        QCOMPARE(cell(r, "TC/HDL"), QStringLiteral("4.4")); // its inputs are all there

        // A value typed on a result line stays while the inputs give none.
        enterResult(s, "LDL", "118");
        enterResult(s, "LDL/HDL", "2.6");
        goTo(s, "LDL");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "LDL"), QStringLiteral("118"));
        QCOMPARE(cell(r, "LDL/HDL"), QStringLiteral("2.6"));
        QCOMPARE(cell(r, "VLDL"), QString());
    }

    void differentialCountFromTheKeyboard()
    {
        ReportSession s;
        openResultBill(s);
        FRMRP &r = s.report();
        enterResult(s, "TLC", "8000");
        goTo(s, "DIFFERENTIAL COUNT");
        type("x"); // a key on the heading takes the count and goes to the first percentage
        QCOMPARE(currentRow(r), rowOf(r, "NEUTROPHILS"));
        QVERIFY(!r.TEXT2->isVisible());
        for (const char *percent : {"60", "30", "5", "4", "1"}) {
            type(QString::fromLatin1(percent));
            press(Qt::Key_Return);
        }
        QCOMPARE(currentRow(r), rowOf(r, "TOTAL"));
        press(Qt::Key_Return);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(currentRow(r), rowOf(r, "ABSOLUTE 1"));
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Return);
        QStringList counts;
        for (int i = 1; i <= 5; ++i)
            counts << cell(r, QStringLiteral("ABSOLUTE %1").arg(i));
        QCOMPARE(counts, (QStringList{"4800", "2400", "400", "320", "80"}));

        enterResult(s, "BASOPHILS", "0.5");
        goTo(s, "TOTAL");
        press(Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"Your Differenetial Count must be 10099.5"});
        QCOMPARE(currentRow(r), rowOf(r, "NEUTROPHILS"));
    }

    void valuesArePickedAndAddedFromTheList()
    {
        ReportSession s;
        openResultBillWithPickList(s);
        FRMRP &r = s.report();
        openListOn(s, "COLOUR", "y");
        FRMWI *list = pickList(s);
        QCOMPARE(list->LBLWI->text(), QStringLiteral("COLOUR"));
        QCOMPARE(list->listKey(), QStringLiteral("COL"));
        QTRY_VERIFY(list->txtwis->hasFocus());
        QCOMPARE(list->txtwis->text(), QStringLiteral("y"));
        QCOMPARE(list->LISTWI->currentItem()->text(), QStringLiteral("Yellow"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Yellow"));
        QCOMPARE(currentRow(r), rowOf(r, "COLOUR") + 1); // a picked value moves the cursor down
        QTRY_VERIFY(r.MF3->hasFocus());

        // Opened again: the first entry can be matched; a letter that matches nothing is dropped.
        openListOn(s, "COLOUR", "a");
        list = pickList(s);
        QCOMPARE(list->LISTWI->currentItem()->text(), QStringLiteral("Amber"));
        QTRY_VERIFY(list->txtwis->hasFocus());
        type("x");
        QCOMPARE(list->txtwis->text(), QStringLiteral("a"));
        press(Qt::Key_Down);
        QTRY_VERIFY(list->LISTWI->hasFocus());
        QCOMPARE(list->LISTWI->currentItem()->text(), QStringLiteral("Pale yellow"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Pale yellow"));
        QTRY_VERIFY(r.MF3->hasFocus());

        // F3 adds a value: it is stored and lands on the line, the cursor staying there.
        openListOn(s, "COLOUR", "r");
        list = pickList(s);
        QTRY_VERIFY(list->txtwis->hasFocus());
        press(Qt::Key_F3);
        QTRY_VERIFY(list->txtwi->hasFocus());
        type("Reddish");
        press(Qt::Key_Return);
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Reddish"));
        QCOMPARE(currentRow(r), rowOf(r, "COLOUR"));
        QCOMPARE(pick_values::values(s.db(), "COL"), (QStringList{"Amber", "Pale yellow", "Reddish", "Yellow"}));

        // F8: the value the list preselected is taken by Enter in the search box.
        QTRY_VERIFY(r.MF3->hasFocus());
        press(Qt::Key_F8);
        type("p");
        QTRY_VERIFY(pickList(s));
        QTRY_VERIFY(pickList(s)->txtwis->hasFocus());
        press(Qt::Key_Return);
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Pale yellow"));
        QCOMPARE(currentRow(r), rowOf(r, "COLOUR") + 1);
        QVERIFY(!s.session().WI_FROM_GRID);

        // After F8, a list closed by its frame hands nothing back.
        QTRY_VERIFY(r.MF3->hasFocus());
        goTo(s, "COLOUR");
        press(Qt::Key_F8);
        type("y");
        QTRY_VERIFY(pickList(s));
        pickList(s)->close();
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Pale yellow"));
        QCOMPARE(currentRow(r), rowOf(r, "COLOUR"));
        QVERIFY(!s.session().WI_FROM_GRID);

        // Leaving the grid and coming back writes nothing.
        s.focus(r.TXTINV);
        s.focus(r.MF3);
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Pale yellow"));
        QCOMPARE(cell(r, "REMARK"), QString());
    }

    // A list left open while the person types on another line: a value
    // picked goes only to the line the list shows, and the list follows a
    // line with a list of its own.
    void aPickGoesToTheLineTheListShows()
    {
        ReportSession s;
        openResultBillWithPickList(s);
        FRMRP &r = s.report();
        openListOn(s, "COLOUR", "y");
        QCOMPARE(pickList(s)->LBLWI->text(), QStringLiteral("COLOUR"));

        // Back in the report window: a result typed on a line without a list.
        s.focus(r.MF3);
        enterResult(s, "TLC", "8000");
        QVERIFY(pickList(s));
        // Typed on DEPOSITS: the list shows the deposits now.
        openListOn(s, "DEPOSITS", "p");
        FRMWI *list = pickList(s);
        QCOMPARE(list->LBLWI->text(), QStringLiteral("DEPOSITS"));
        QCOMPARE(list->listKey(), QStringLiteral("DEP"));
        QCOMPARE(list->LISTWI->count(), 2);
        QCOMPARE(list->LISTWI->currentItem()->text(), QStringLiteral("Phosphates"));
        list->activateWindow();
        QTRY_VERIFY(list->txtwis->hasFocus());
        press(Qt::Key_Return);
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "DEPOSITS"), QStringLiteral("Phosphates"));
        QCOMPARE(cell(r, "COLOUR"), QString());
        QCOMPARE(cell(r, "TLC"), QStringLiteral("8,000"));
        QTRY_VERIFY(r.MF3->hasFocus());

        // Opened for COLOUR, left open while a result is typed elsewhere: the pick lands on COLOUR.
        openListOn(s, "COLOUR", "a");
        s.focus(r.MF3);
        enterResult(s, "TLC", "9000");
        pickList(s)->activateWindow();
        QTRY_VERIFY(pickList(s)->txtwis->hasFocus());
        press(Qt::Key_Return);
        QTRY_VERIFY(!pickList(s));
        QCOMPARE(cell(r, "COLOUR"), QStringLiteral("Amber"));
        QCOMPARE(cell(r, "TLC"), QStringLiteral("9,000"));
    }

    void enterAndKeysActByTheLinesCode()
    {
        ReportSession s;
        seedCodesBill(s.db());
        Settings &set = s.context.settings;
        set.D_EGFR = 3;
        set.D_HB_P = 1;
        set.D_HB_CNVF = 14.6f;
        set.D_CBC_CAL_YN = 0;
        s.open();
        s.loadBill(QStringLiteral("31"));
        FRMRP &r = s.report();

        goTo(s, "JUMP");
        press(Qt::Key_Return);
        QCOMPARE(currentRow(r), rowOf(r, "AFTER JUMP"));

        goTo(s, "HB CONVERT");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "HAEMOGLOBIN G"), QStringLiteral("12.5  gm/dl    85.62 %"));
        QCOMPARE(currentRow(r), rowOf(r, "AGE"));

        goTo(s, "EGFR");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "AGE"), QStringLiteral("34")); // the header's age
        QCOMPARE(cell(r, "EGFR"), QStringLiteral("78.3"));
        QCOMPARE(cell(r, "EGFR", 13), QStringLiteral("1"));
        QCOMPARE(currentRow(r), rowOf(r, "AGE")); // the first line the calculation looked at

        goTo(s, "MCV");
        press(Qt::Key_Return);
        QCOMPARE(currentRow(r), rowOf(r, "MCV")); // red-cell indices switched off

        // Escape on the remark line, staying: the default remarks.
        goTo(s, "RBC REMARK");
        s.messages().answer(false);
        press(Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
        QCOMPARE(cell(r, "R3"), QStringLiteral("TLC within normal limit. No immature cell seen"));
        QCOMPARE(cell(r, "R6"), QStringLiteral("Adequate in no."));
        QCOMPARE(cell(r, "R7"), QStringLiteral("None found"));
        QCOMPARE(currentRow(r), rowOf(r, "R7"));
        QVERIFY(r.isVisible());

        // A key on the remark line opens the editor empty; the key itself is not entered.
        goTo(s, "RBC REMARK");
        type("x");
        QTRY_VERIFY(r.TEXT2->hasFocus());
        QCOMPARE(r.TEXT2->text(), QString());
        type("Normocytic");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "RBC REMARK"), QStringLiteral("Normocytic"));

        // On an overwrite line the editor opens on the text, caret at its start, and typing replaces.
        goTo(s, "OVER");
        type("N");
        QTRY_VERIFY(r.TEXT2->hasFocus());
        QCOMPARE(r.TEXT2->text(), QStringLiteral("Old text"));
        QCOMPARE(r.TEXT2->cursorPosition(), 0);
        type("New");
        press(Qt::Key_Return);
        QCOMPARE(cell(r, "OVER"), QStringLiteral("New text"));

        // F6 empties the method; F2 goes to the investigation box with the doctor emptied.
        goTo(s, "WEIGHT");
        QCOMPARE(cell(r, "WEIGHT", 2), QStringLiteral("AUTO"));
        press(Qt::Key_F6);
        QCOMPARE(cell(r, "WEIGHT", 2), QString());
        QCOMPARE(r.resultGrid().editor().currentColumn(), 2);
        press(Qt::Key_F2);
        QTRY_VERIFY(r.TXTINV->hasFocus());
        QCOMPARE(r.TXTDR->text(), QString());
        QCOMPARE(r.doctorTyping().CUR_DOCTOR, QString());
    }

    void theSearchBoxOfThePickList()
    {
        ReportSession s;
        for (const char *value : {"Present", "absent trace", "Absent"})
            rows::insert(s.db(), "MWI", {"PRES", value});
        Session &session = s.session();
        session.GRID_TEXT[4] = QStringLiteral("PRES");
        session.WI_TEXT = QStringLiteral("a");
        session.WI_PICKED = false;
        auto *window = new FRMWI(*s.context.context); // deletes itself when it closes
        bool closedWithValue = false;
        connect(window, &FRMWI::listClosed, this, [&](bool valueSet) { closedWithValue = valueSet; });
        window->open();
        QTRY_VERIFY(window->txtwis->hasFocus());
        QCOMPARE(window->LISTWI->currentItem()->text(), QStringLiteral("Absent")); // the first entry can match
        QCOMPARE(session.GRID_TEXT[3], QStringLiteral("Absent"));
        type("bsent t");
        QCOMPARE(window->txtwis->text(), QStringLiteral("absent t"));
        QCOMPARE(window->LISTWI->currentItem()->text(), QStringLiteral("absent trace"));
        type("Z");
        QCOMPARE(window->txtwis->text(), QStringLiteral("absent t")); // matches nothing: dropped
        press(Qt::Key_Backspace);
        QCOMPARE(window->txtwis->text(), QStringLiteral("absent ")); // one character less
        press(Qt::Key_Up);
        QTRY_VERIFY(window->LISTWI->hasFocus());
        QCOMPARE(window->LISTWI->currentItem()->text(), QStringLiteral("Absent"));
        type("p"); // a letter in the list goes back to the search box
        QTRY_VERIFY(window->txtwis->hasFocus());
        for (int i = 0; i < 10; ++i)
            press(Qt::Key_Backspace);
        QCOMPARE(window->txtwis->text(), QString());
        press(Qt::Key_Return); // an empty box: the first entry, in the list
        QTRY_VERIFY(window->LISTWI->hasFocus());
        QVERIFY(window->isVisible());
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_F7);
        QTRY_VERIFY(window->MF4->hasFocus());
        QTest::mouseClick(window->Command3, Qt::LeftButton); // QUIT: back to the list, the window stays
        QTRY_VERIFY(window->LISTWI->hasFocus());
        QVERIFY(window->MF4->isVisible());
        press(Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(session.GRID_TEXT[3], QStringLiteral("Present"));
        QVERIFY(session.WI_PICKED);
        QVERIFY(session.LIST_PICKED);
        QVERIFY(closedWithValue);
    }

    void theListIsEditedAndSavedWhole_data() { PATHLAB_ENGINE_ROWS() }
    void theListIsEditedAndSavedWhole()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        s.context.windows.add("FRMWI", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMWI(c); });
        seedResultBill(s.db());
        for (int i = 0; i < 120; ++i)
            rows::insert(s.db(), "MWI", {"LONG", QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0'))});
        rows::insert(s.db(), "MWI", {"OTHER", "it's kept"});
        FRMWI &list = openListWindow(s, QStringLiteral("LONG"), QStringLiteral("v"));
        QTRY_VERIFY(list.txtwis->hasFocus());
        QCOMPARE(list.LISTWI->count(), 120);
        press(Qt::Key_F7);
        QTRY_VERIFY(list.MF4->hasFocus());
        QVERIFY(list.Command2->isVisible());
        GridCellEditor *grid = list.findChild<GridCellEditor *>();
        QVERIFY(grid);
        QVERIFY(grid->lineCount() >= 122); // a long list grows the grid
        QCOMPARE(grid->text(120, 2), QStringLiteral("V119"));
        QCOMPARE(grid->text(122, 1), QStringLiteral("END"));

        // The list key shown when the window opened is the one saved, whatever GRID_TEXT[4] holds now.
        s.session().GRID_TEXT[4] = QStringLiteral("OTHER");
        // A new value on the empty row, typed as a person does.
        QCOMPARE(grid->currentRow(), 122); // on the end mark
        press(Qt::Key_Up);
        type("LONG");
        press(Qt::Key_Return);
        QTRY_VERIFY(list.MF4->hasFocus());
        QCOMPARE(grid->currentColumn(), 2);
        type("NEW ONE");
        press(Qt::Key_Return);
        QTRY_VERIFY(list.MF4->hasFocus());
        press(Qt::Key_F10);
        QTRY_VERIFY(list.Command2->hasFocus());
        QTest::mouseClick(list.Command2, Qt::LeftButton);
        QCOMPARE(list.LISTWI->count(), 121);
        QVERIFY(list.LISTWI->findItems("NEW ONE", Qt::MatchExactly).size() == 1);
        QCOMPARE(pick_values::values(s.db(), "OTHER"), QStringList{"it's kept"});
        QCOMPARE(pick_values::values(s.db(), "LONG").size(), 121);
        list.close();
    }

    // SAVE of the edited list stores this window's changes only: a value
    // another desk added meanwhile stays, one it removed does not come back.
    void theListSaveKeepsAnotherDesksChanges_data() { PATHLAB_ENGINE_ROWS() }
    void theListSaveKeepsAnotherDesksChanges()
    {
        QFETCH(QString, engine);
        ReportSession s(engine);
        for (const char *colour : {"Amber", "Pale yellow", "Yellow"})
            rows::insert(s.db(), "MWI", {"COL", colour});
        FRMWI &list = openListWindow(s, QStringLiteral("COL"), QStringLiteral("a"));
        QTRY_VERIFY(list.txtwis->hasFocus());
        press(Qt::Key_F7);
        QTRY_VERIFY(list.MF4->hasFocus());
        GridCellEditor *grid = list.findChild<GridCellEditor *>();
        QVERIFY(grid);
        QCOMPARE(grid->text(5, 1), QStringLiteral("END"));

        Database otherDesk(s.db().location(), QStringLiteral("other desk"));
        rows::insert(otherDesk, "MWI", {"COL", "Red"});
        otherDesk.run(QStringLiteral("DELETE FROM MWI WHERE D_VALUE = ?"), {QStringLiteral("Yellow")});

        // "Pale yellow" shortened to "Pale", and "Straw" typed on the empty row.
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        press(Qt::Key_Right);
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->currentColumn(), 2);
        press(Qt::Key_Backspace); // opens the cell's text
        QTRY_VERIFY(list.TEXT2->hasFocus());
        QCOMPARE(list.TEXT2->text(), QStringLiteral("Pale yellow"));
        for (int i = 0; i < 7; ++i)
            press(Qt::Key_Backspace);
        press(Qt::Key_Return);
        QTRY_VERIFY(list.MF4->hasFocus());
        QCOMPARE(grid->currentRow(), 3); // Enter went on to the next line's code
        press(Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 4);
        QCOMPARE(grid->currentColumn(), 1);
        type("COL");
        press(Qt::Key_Return);
        QTRY_VERIFY(list.MF4->hasFocus());
        type("Straw");
        press(Qt::Key_Return);
        QTRY_VERIFY(list.MF4->hasFocus());
        press(Qt::Key_F10);
        QTRY_VERIFY(list.Command2->hasFocus());
        QTest::mouseClick(list.Command2, Qt::LeftButton);
        const QStringList expected{"Amber", "Pale", "Red", "Straw"};
        QCOMPARE(pick_values::values(otherDesk, "COL"), expected);
        QStringList shown;
        for (int i = 0; i < list.LISTWI->count(); ++i)
            shown << list.LISTWI->item(i)->text();
        shown.sort();
        QCOMPARE(shown, expected);

        // SAVE again after the other desk added one more: its value stays, nothing doubles.
        rows::insert(otherDesk, "MWI", {"COL", "Brown"});
        QTest::mouseClick(list.Command2, Qt::LeftButton);
        QCOMPARE(pick_values::values(otherDesk, "COL"), (QStringList{"Amber", "Brown", "Pale", "Red", "Straw"}));
        list.close();
    }

    void theWindowClosedAndOpenedAgainStillTakesResults()
    {
        ReportSession s;
        openResultBill(s);
        FRMRP &r = s.report();
        enterResult(s, "PLATELETS", "500000");
        s.messages().answer(true); // leave
        s.messages().answer(true); // and give up the results not saved, if asked
        s.focus(r.MF3);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!r.isVisible());
        s.session().CUR_REF_NO.clear();
        s.open();
        s.loadBill(QStringLiteral("30"));
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("250000"));
        QCOMPARE(cell(r, "PLATELETS", 13), QString());
        enterResult(s, "PLATELETS", "12345678");
        QCOMPARE(cell(r, "PLATELETS"), QStringLiteral("1,23,45,678"));
        QCOMPARE(cell(r, "PLATELETS", 13), QStringLiteral("1"));
    }
};

PATHLAB_TEST(FrmrpResultsTest)
#include "frmrp_results_test.moc"

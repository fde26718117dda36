#include "data/database.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "reports/results/frmrp_output_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/test_definition_save.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

using namespace frmrp_output;

namespace {

// A test line as the test editor holds it: description, default value,
// normal range, unit, row code, group code and price.
struct EditorLine
{
    QString description, value, range, unit, kind, group, price;
};

const QList<EditorLine> Cbc{
    {"HAEMOGLOBIN", "", "13-17", "g/dl", "NHB", "", ""},
    {"RBC", "4.5", "4-6", "mill/cumm", "NRBC", "", ""},
    {"PCV", "", "36-46", "%", "NPCV", "", ""},
    {"INDICES", "", "", "", "Y", "", ""},
    {"MCV", "", "80-100", "fl", "NMCV", "", ""},
    {"PLATELETS", "", "150-400", "thou/cumm", "N", "", ""},
};

// The test's lines saved through the test editor's save, which numbers
// them 1, 2... in the order given: the CBC (code 101) or the LFT (code 200,
// a group test). `typedOver`: the lines whose description the person typed
// over in place, each as the description it was loaded with and the one it
// was given; every other line was inserted or loaded unchanged.
void defineLines(Database &db, const QString &test, const QList<EditorLine> &lines,
                 const QList<std::pair<QString, QString>> &typedOver = {})
{
    const bool lft = test == "LFT";
    test_definition_save::Definition definition;
    test_definition_save::Header &h = definition.header;
    h.name = test;
    h.code = lft ? "200" : "101";
    h.type = lft ? "Multi" : "Single";
    h.rateGeneral = "100";
    h.lines = QString::number(lines.size());
    h.heading = lft ? "BIOCHEMISTRY" : "HAEMATOLOGY";
    h.printValue = h.heading;
    h.group = "GROUP";
    h.groupCode = "1";
    h.loadedCode = h.code.toLongLong();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const EditorLine &from = lines.at(n);
        report_lines::Line line{};
        line[report_lines::LineNumber] = QStringLiteral(" %1").arg(n + 1);
        line[report_lines::Description] = from.description;
        line[report_lines::Value] = from.value;
        line[report_lines::NormalValue] = from.range;
        line[report_lines::Unit] = from.unit;
        line[report_lines::Scroll] = from.kind;
        line[report_lines::GroupCode] = from.group;
        line[report_lines::PriceGeneral] = from.price;
        definition.lines << line;
        std::optional<QString> loaded;
        for (const auto &[was, is] : typedOver)
            if (is == from.description)
                loaded = was;
        definition.loadedDescriptions << loaded;
    }
    QCOMPARE(test_definition_save::save(db, definition, {"ADMIN", "SADM", "10:00:00"}),
             test_definition_save::Outcome::Saved);
}

// The test editor's changes to the CBC after the report was saved.
QList<EditorLine> changed(const QString &change)
{
    QList<EditorLine> lines = Cbc;
    if (change == "insert above")
        lines.prepend({"WBC", "7000", "4000-11000", "/cumm", "N", "", ""});
    else if (change == "insert below")
        lines.append({"MPV", "9", "7-11", "fl", "N", "", ""});
    else if (change == "delete")
        lines.removeFirst();
    else if (change == "move")
        lines.move(2, 0);
    else if (change == "rename")
        lines[1].description = "RED CELL COUNT";
    else if (change == "range and unit") {
        lines[0].range = "10-20";
        lines[0].unit = "g/L";
        lines[5].range = "150-450";
    }
    return lines;
}

int rowOf(FRMRP &r, const QString &description)
{
    for (int row = 1; row <= r.resultGrid().lineCount(); ++row)
        if (r.resultGrid().text(row, result_rows::Description) == description)
            return row;
    return 0;
}

// A key pressed on the grid line of `description`.
void pressOn(ReportSession &s, const QString &description, Qt::Key key)
{
    FRMRP &r = s.report();
    s.focus(r.MF3);
    r.resultGrid().editor().setCurrentCell(rowOf(r, description), result_rows::Value);
    QTest::keyClick(r.MF3, key);
}

// The report as the person left it: HAEMOGLOBIN 18 and RBC 3 typed; with a
// calculated value, PCV 45 and Enter on MCV; with a line left blank, RBC's
// default emptied and PCV 45.
void enterReport(ReportSession &s, const QString &report)
{
    FRMRP &r = s.report();
    typeResult(s, rowOf(r, "HAEMOGLOBIN"), "18");
    if (report == "a line left blank")
        pressOn(s, "RBC", Qt::Key_F9);
    else
        typeResult(s, rowOf(r, "RBC"), "3");
    if (report != "several results")
        typeResult(s, rowOf(r, "PCV"), "45");
    if (report == "a calculated value") {
        pressOn(s, "MCV", Qt::Key_Return);
        QTRY_COMPARE(r.resultGrid().text(rowOf(r, "MCV"), result_rows::Value), QStringLiteral("150"));
    }
}

QString lineText(const QString &description, const QString &value, bool marked, const QString &range,
                 const QString &unit)
{
    return QStringLiteral("%1=%2%3 %4 %5").arg(description, value, marked ? "*" : "", range, unit).simplified();
}

// The lines of test `code` (the CBC unless told) on the grid,
// "DESCRIPTION=VALUE RANGE UNIT", a "*" after a value marked out of range;
// `coded`: "DESCRIPTION#LINE CODE=...".
QStringList shownLines(FRMRP &r, const QString &code = QStringLiteral("101"), bool coded = false)
{
    QStringList lines;
    for (int row = 1; row <= r.resultGrid().lineCount(); ++row) {
        const auto cell = [&](int column) { return r.resultGrid().text(row, column).trimmed(); };
        if (cell(result_rows::TestCode) == code)
            lines << lineText(cell(result_rows::Description) + (coded ? "#" + cell(result_rows::LineCode) : QString()),
                              cell(result_rows::Value), cell(result_rows::Mark) == "1", cell(result_rows::NormalRange),
                              cell(result_rows::Unit));
    }
    return lines;
}

// The saved results of test `code` (or, with `subHeadings`, its saved
// sub-heading rows), as shownLines() writes them (a line code 0, of a result
// kept without its line, as none), in the order of the grid they were saved
// from.
QStringList storedLines(Database &db, bool subHeadings = false, const QString &code = QStringLiteral("101"),
                        bool coded = false)
{
    QStringList lines;
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT DESCRIPTION, TEST_V, D_BL_YN, NORMAL_R, F_TYPE, T_CODE FROM PER_DT "
                                "WHERE REF_NO = 7 AND TS_CODE = ? ORDER BY GRID_ROW"),
                 {code})) {
        if (row.value(1).toString().trimmed().isEmpty() != subHeadings)
            continue;
        const QString code = row.value(5).toString();
        const QString description =
            row.value(0).toString().trimmed() + (coded ? "#" + (code == "0" ? QString() : code) : QString());
        lines << (subHeadings ? description
                              : lineText(description, row.value(1).toString(), row.value(2).toInt() == 1,
                                         row.value(3).toString().trimmed(), row.value(4).toString().trimmed()));
    }
    return lines;
}

QStringList withValues(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines)
        if (!line.section(QLatin1Char('='), 1).section(QLatin1Char(' '), 0, 0).isEmpty())
            kept << line;
    return kept;
}

// A new report window, as when the report is opened again from the report list, on bill 7.
void reopen(ReportSession &s)
{
    s.window = std::make_unique<FRMRP>(*s.context.context);
    s.open();
    s.loadBill();
}

// A CBC whose blood picture goes on over four lines: two lines of one
// description and two without a description.
const QList<EditorLine> CommentedCbc{
    {"HAEMOGLOBIN", "", "13-17", "g/dl", "N", "", ""},
    {"COMMENT", "", "", "", "N", "", ""},
    {"", "", "", "", "N", "", ""},
    {"", "", "", "", "N", "", ""},
    {"COMMENT", "", "", "", "N", "", ""},
    {"PLATELETS", "", "150-400", "thou/cumm", "N", "", ""},
};
const QStringList CbcResults{"14", "NORMOCYTIC", "NORMOCHROMIC", "NO PARASITES", "ADEQUATE", "250"};

// A group test (LFT, code 200): BILIRUBIN a heading line over its group
// lines DIRECT and INDIRECT, grouped under its line code.
const QList<EditorLine> Lft{
    {"SGOT", "", "5-40", "U/L", "N", "", "100"},
    {"SGPT", "", "5-45", "U/L", "N", "", "100"},
    {"BILIRUBIN", "", "", "", "Y", "3", "150"},
    {"DIRECT", "", "0-0.3", "mg/dl", "N", "3", ""},
    {"INDIRECT", "", "0-0.8", "mg/dl", "N", "3", ""},
    {"ALKALINE PHOSPHATASE", "", "40-130", "U/L", "N", "", "100"},
};
// Bill 7's LFT lines on the grid as billed (SGOT, BILIRUBIN, ALKALINE PHOSPHATASE), and the results typed on them.
const QStringList LftResults{"30", "", "0.2", "0.5", "100"};

// Bill 7 (bill 15) bills SGOT, BILIRUBIN with its group lines and
// ALKALINE PHOSPHATASE of the LFT as first defined, after its CBC and ESR.
void billLft(Database &db)
{
    using report_fixture::addSales;
    addSales(db, {.sl = 3, .item = "SGOT", .testCode = "200", .testType = "Multi", .lineCode = "1", .groupCode = 2,
                  .lineNumber = 3});
    addSales(db, {.sl = 4, .item = "BILIRUBIN", .testCode = "200", .testType = "Multi", .lineCode = "3",
                  .groupLineCode = "3", .groupCode = 2, .lineNumber = 3});
    addSales(db, {.sl = 5, .item = "ALKALINE PHOSPHATASE", .testCode = "200", .testType = "Multi", .lineCode = "6",
                  .groupCode = 2, .lineNumber = 3});
}

// The test's lines after the test editor's change: "insert" puts a new
// line at `at`, "delete" takes the line at `at` away, "move" takes it to
// `to`. The group codes follow their heading line's new line code, unless
// `groupCodesLeft`.
QList<EditorLine> edited(const QString &test, const QString &change, int at, int to, bool groupCodesLeft)
{
    QList<EditorLine> lines = test == "LFT" ? Lft : CommentedCbc;
    if (change == "insert")
        lines.insert(at, test == "LFT" ? EditorLine{"ALBUMIN", "", "3.5-5", "g/dl", "N", "", "100"}
                                       : EditorLine{"MPV", "", "7-11", "fl", "N", "", ""});
    else if (change == "delete")
        lines.removeAt(at);
    else if (change == "move")
        lines.move(at, to);
    if (!groupCodesLeft)
        for (qsizetype n = 0; n < lines.size(); ++n)
            if (lines.at(n).kind == "Y")
                for (EditorLine &line : lines)
                    if (!line.group.isEmpty())
                        line.group = QString::number(n + 1);
    return lines;
}

// What the window tells of billed members no line of their test stands for.
QString lineless(const QString &members)
{
    return QStringLiteral("THE TEST NO LONGER HAS A LINE FOR %1, BILLED ON THIS BILL: PUT THE LINE BACK IN THE TEST "
                          "EDITOR TO REPORT IT.")
        .arg(members);
}

// What the window notes of lines shown under the descriptions the test editor gave them.
QString renamedNote(const QString &lines)
{
    return QStringLiteral("LINES RENAMED IN THE TEST EDITOR ARE SHOWN UNDER THEIR NEW NAMES: %1").arg(lines);
}

// What the window notes of saved results it shows apart from every line.
QString apartNote(const QString &results)
{
    return QStringLiteral("RESULTS SAVED ON LINES NO LONGER FOUND IN THE TEST ARE SHOWN APART, AS SAVED: %1")
        .arg(results);
}

// Tests whose deleted line leaves its line code to a line of the same kind:
// SGOT and SGPT of one range and unit; two text lines without a range; a
// long test of lines of one range.
const QList<EditorLine> Enzymes{
    {"HAEMOGLOBIN", "", "13-17", "g/dl", "N", "", ""},
    {"RBC", "", "4-6", "mill/cumm", "N", "", ""},
    {"SGOT", "", "5-40", "U/L", "N", "", ""},
    {"SGPT", "", "5-40", "U/L", "N", "", ""},
};
const QList<EditorLine> Smear{
    {"HAEMOGLOBIN", "", "13-17", "g/dl", "N", "", ""},
    {"PERIPHERAL SMEAR", "", "", "", "N", "", ""},
    {"REMARK", "", "", "", "N", "", ""},
};
QList<EditorLine> longTest()
{
    QList<EditorLine> lines;
    for (int line = 1; line <= 32; ++line)
        lines.append({QStringLiteral("LONG LINE %1").arg(line), "", "1-30", "U/L", "N", "", ""});
    return lines;
}

// The description the test editor's correction of an LFT line gives it,
// typed over in place: of the member SGOT, of the heading BILIRUBIN (a member
// with group lines) or of its group line DIRECT; or SGOT's line deleted and
// GGT inserted where it stood ("member replaced"), which is no correction.
const QList<std::tuple<QString, QString, QString>> LftCorrections{
    {"member", "SGOT", "SGOT (AST)"},
    {"heading", "BILIRUBIN", "TOTAL BILIRUBIN"},
    {"group line", "DIRECT", "DIRECT BILIRUBIN"},
    {"member replaced", "SGOT", "GGT"},
};

// The corrections of `line` the person typed over in place.
QList<std::pair<QString, QString>> typedOver(const QString &line)
{
    QList<std::pair<QString, QString>> typed;
    for (const auto &[which, was, is] : LftCorrections)
        if (which == line && line != "member replaced")
            typed.append({was, is});
    return typed;
}

// The LFT's lines after the test editor corrected or replaced a line; or
// SGOT's line deleted, the unbilled SGPT taking its line code. With
// `inserted`, a line is inserted above as well.
QList<EditorLine> renamed(const QString &line, bool inserted)
{
    QList<EditorLine> lines = edited("LFT", line == "member deleted" ? "delete" : (inserted ? "insert" : "none"), 0, 0,
                                     false);
    for (EditorLine &editorLine : lines)
        for (const auto &[which, was, is] : LftCorrections)
            if (which == line && editorLine.description == was)
                editorLine.description = is;
    return lines;
}

// The result a person types on an LFT line, by its description.
QString resultFor(const QString &description)
{
    for (const auto &[part, result] : {std::pair{"SGOT", "30"}, {"INDIRECT", "0.5"}, {"DIRECT", "0.2"},
                                       {"ALKALINE", "100"}})
        if (description.contains(QLatin1String(part)))
            return QLatin1String(result);
    return {};
}

// Shown lines with their results taken away, as before any is typed.
QStringList withoutResults(const QStringList &lines)
{
    QStringList blank;
    for (const QString &line : lines) {
        const QString value = line.section(QLatin1Char('='), 1).section(QLatin1Char(' '), 0, 0);
        blank << (line.section(QLatin1Char('='), 0, 0) + '=' + line.section(QLatin1Char('='), 1).mid(value.size()))
                     .simplified();
    }
    return blank;
}

// The grid rows of test `code`'s lines.
QList<int> rowsOfTest(FRMRP &r, const QString &code)
{
    QList<int> rows;
    for (int row = 1; row <= r.resultGrid().lineCount(); ++row)
        if (r.resultGrid().text(row, result_rows::TestCode).trimmed() == code)
            rows << row;
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(EditorLine)

// A report saved, then the test's lines changed in the test editor: opened
// again, each result stands on the line it was saved for (under its new
// description where the line was renamed), beside the range and unit it was
// saved with; a result whose line is gone stands as it was saved, of no
// line code; a line added since, or left blank, shows no result. Saved again
// unchanged, the report stores what it shows, and shows it again.
class FrmrpLineChangesTest : public QObject
{
    Q_OBJECT
private slots:
    void anOldReportKeepsItsResultsOnTheirLines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        const QString hb = "HAEMOGLOBIN=18* 13-17 g/dl", rbc = "RBC=3* 4-6 mill/cumm", noRbc = "RBC= 4-6 mill/cumm",
                      pcv = "PCV=45 36-46 %", noPcv = "PCV= 36-46 %", indices = "INDICES=", mcv = "MCV=150* 80-100 fl",
                      noMcv = "MCV= 80-100 fl", platelets = "PLATELETS= 150-400 thou/cumm",
                      wbc = "WBC= 4000-11000 /cumm", mpv = "MPV= 7-11 fl", renamed = "RED CELL COUNT= 4-6 mill/cumm",
                      renamedRbc = "RED CELL COUNT=3* 4-6 mill/cumm", newPlatelets = "PLATELETS= 150-450 thou/cumm";
        const QList<std::tuple<QString, QString, QStringList>> cases{
            {"several results", "none", {hb, rbc, noPcv, indices, noMcv, platelets}},
            {"several results", "insert above", {wbc, hb, rbc, noPcv, indices, noMcv, platelets}},
            {"several results", "insert below", {hb, rbc, noPcv, indices, noMcv, platelets, mpv}},
            {"several results", "delete", {hb, rbc, noPcv, indices, noMcv, platelets}},
            {"several results", "move", {noPcv, hb, rbc, indices, noMcv, platelets}},
            {"several results", "rename", {hb, renamedRbc, noPcv, indices, noMcv, platelets}},
            {"several results", "range and unit", {hb, rbc, noPcv, indices, noMcv, newPlatelets}},
            {"a calculated value", "none", {hb, rbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "insert above", {wbc, hb, rbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "insert below", {hb, rbc, pcv, indices, mcv, platelets, mpv}},
            {"a calculated value", "delete", {hb, rbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "move", {pcv, hb, rbc, indices, mcv, platelets}},
            {"a calculated value", "rename", {hb, renamedRbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "range and unit", {hb, rbc, pcv, indices, mcv, newPlatelets}},
            {"a line left blank", "none", {hb, noRbc, pcv, indices, noMcv, platelets}},
            {"a line left blank", "insert above", {wbc, hb, noRbc, pcv, indices, noMcv, platelets}},
            {"a line left blank", "insert below", {hb, noRbc, pcv, indices, noMcv, platelets, mpv}},
            {"a line left blank", "delete", {hb, noRbc, pcv, indices, noMcv, platelets}},
            {"a line left blank", "move", {pcv, hb, noRbc, indices, noMcv, platelets}},
            {"a line left blank", "rename", {hb, renamed, pcv, indices, noMcv, platelets}},
            {"a line left blank", "range and unit", {hb, noRbc, pcv, indices, noMcv, newPlatelets}},
        };
        for (const QString &engine : test_databases::engines())
            for (const auto &[report, change, shown] : cases)
                QTest::addRow("%s, %s, %s", qPrintable(engine), qPrintable(report), qPrintable(change))
                    << engine << report << change << shown;
    }
    void anOldReportKeepsItsResultsOnTheirLines()
    {
        QFETCH(QString, engine);
        QFETCH(QString, report);
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        ReportSession s(engine);
        layoutSettings(s);
        s.context.settings.D_CBC_CAL_YN = 1;
        s.context.settings.D_HEAMTA_CAL = 6;
        s.seedAndOpen();
        defineLines(s.db(), "CBC", Cbc);
        s.loadBill();
        enterReport(s, report);
        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        const QStringList subHeadings = storedLines(s.db(), true);
        QCOMPARE(subHeadings, report == "a calculated value" ? QStringList{"INDICES"} : QStringList());

        defineLines(s.db(), "CBC", changed(change),
                    change == "rename" ? QList<std::pair<QString, QString>>{{"RBC", "RED CELL COUNT"}}
                                       : QList<std::pair<QString, QString>>{});
        reopen(s);
        QCOMPARE(shownLines(s.report()), shown);

        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(storedLines(s.db()), withValues(shown));
        QCOMPARE(storedLines(s.db(), true), subHeadings);

        reopen(s);
        QCOMPARE(shownLines(s.report()), shown);
    }

    // A bill's report saved, then its test's lines inserted, deleted or
    // moved in the test editor: opened again, a group test shows the
    // members the bill billed, with their headings and group lines, and no
    // line it did not bill; lines of one description and lines without a
    // description each show their own result, in order. Saved unchanged twice,
    // the report stores what it shows both times.
    void anOldBillKeepsItsMembersAndLinesOfOneDescription_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("groupCodesLeft");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("told"); // at each opening
        struct Case
        {
            const char *name, *test, *change;
            int at, to;
            bool groupCodesLeft;
            QStringList shown;
            QStringList told = {};
        };
        // Each line as shown, with the line code it shows; 0 for a result kept without its line, which shows none.
        const auto code = [](int code) { return code == 0 ? QString() : QString::number(code); };
        const auto hb = [&](int c) { return QStringLiteral("HAEMOGLOBIN#%1=14 13-17 g/dl").arg(code(c)); };
        const auto comment1 = [&](int c) { return QStringLiteral("COMMENT#%1=NORMOCYTIC").arg(code(c)); };
        const auto plain1 = [&](int c) { return QStringLiteral("#%1=NORMOCHROMIC").arg(code(c)); };
        const auto plain2 = [&](int c) { return QStringLiteral("#%1=NO PARASITES").arg(code(c)); };
        const auto comment2 = [&](int c) { return QStringLiteral("COMMENT#%1=ADEQUATE").arg(code(c)); };
        const auto platelets = [&](int c) { return QStringLiteral("PLATELETS#%1=250 150-400 thou/cumm").arg(code(c)); };
        const QString mpv = "MPV#%1= 7-11 fl";
        const auto lft = [&](int sgot, int bilirubin, int direct, int indirect, int alp) {
            return QStringList{QStringLiteral("SGOT#%1=30 5-40 U/L").arg(code(sgot)),
                               QStringLiteral("BILIRUBIN#%1=").arg(code(bilirubin)),
                               QStringLiteral("DIRECT#%1=0.2 0-0.3 mg/dl").arg(code(direct)),
                               QStringLiteral("INDIRECT#%1=0.5 0-0.8 mg/dl").arg(code(indirect)),
                               QStringLiteral("ALKALINE PHOSPHATASE#%1=100 40-130 U/L").arg(code(alp))};
        };
        const QList<Case> cases{
            {"one description, no change", "CBC", "none", 0, 0, false,
             {hb(1), comment1(2), plain1(3), plain2(4), comment2(5), platelets(6)}},
            {"one description, a line inserted before", "CBC", "insert", 0, 0, false,
             {mpv.arg(1), hb(2), comment1(3), plain1(4), plain2(5), comment2(6), platelets(7)}},
            {"one description, a line inserted between", "CBC", "insert", 3, 0, false,
             {hb(1), comment1(2), plain1(3), mpv.arg(4), plain2(5), comment2(6), platelets(7)}},
            // A result whose line is gone stands as it was saved, where it stood.
            {"one description, the first line deleted", "CBC", "delete", 0, 0, false,
             {hb(0), comment1(1), plain1(2), plain2(3), comment2(4), platelets(5)}},
            {"one description, a line without a description deleted", "CBC", "delete", 2, 0, false,
             {hb(1), comment1(2), plain1(3), plain2(0), comment2(4), platelets(5)}},
            {"one description, the last line moved up to the top", "CBC", "move", 5, 0, false,
             {platelets(1), hb(2), comment1(3), plain1(4), plain2(5), comment2(6)}},
            {"one description, the first line moved down to the bottom", "CBC", "move", 0, 5, false,
             {comment1(1), plain1(2), plain2(3), comment2(4), platelets(5), hb(6)}},
            {"one description, one of them moved down past the lines without", "CBC", "move", 1, 3, false,
             {hb(1), plain1(2), plain2(3), comment1(4), comment2(5), platelets(6)}},
            {"group test, no change", "LFT", "none", 0, 0, false, lft(1, 3, 4, 5, 6)},
            {"group test, a line inserted before", "LFT", "insert", 0, 0, false, lft(2, 4, 5, 6, 7)},
            {"group test, a line inserted before, group codes left", "LFT", "insert", 0, 0, true, lft(2, 4, 5, 6, 7)},
            {"group test, a line inserted between members", "LFT", "insert", 1, 0, false, lft(1, 4, 5, 6, 7)},
            {"group test, an unbilled line deleted", "LFT", "delete", 1, 0, false, lft(1, 2, 3, 4, 5)},
            {"group test, an unbilled line deleted, group codes left", "LFT", "delete", 1, 0, true, lft(1, 2, 3, 4, 5)},
            {"group test, a billed member deleted", "LFT", "delete", 5, 0, false, lft(1, 3, 4, 5, 0),
             {lineless("ALKALINE PHOSPHATASE")}},
            {"group test, the last member moved up to the top", "LFT", "move", 5, 0, false, lft(2, 4, 5, 6, 1)},
            {"group test, the first member moved down to the bottom", "LFT", "move", 0, 5, false, lft(6, 2, 3, 4, 5)},
            {"group test, an unbilled line moved down to the bottom", "LFT", "move", 1, 5, false, lft(1, 2, 3, 4, 5)},
        };
        for (const QString &engine : test_databases::engines())
            for (const Case &c : cases)
                QTest::addRow("%s, %s", qPrintable(engine), c.name) << engine << QString(c.test) << QString(c.change)
                                                                    << c.at << c.to << c.groupCodesLeft << c.shown
                                                                    << c.told;
    }
    void anOldBillKeepsItsMembersAndLinesOfOneDescription()
    {
        QFETCH(QString, engine);
        QFETCH(QString, test);
        QFETCH(QString, change);
        QFETCH(int, at);
        QFETCH(int, to);
        QFETCH(bool, groupCodesLeft);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, told);
        const QString code = test == "LFT" ? "200" : "101";
        ReportSession s(engine);
        layoutSettings(s);
        s.seedAndOpen();
        defineLines(s.db(), test, test == "LFT" ? Lft : CommentedCbc);
        if (test == "LFT")
            billLft(s.db());
        s.loadBill();
        const QStringList results = test == "LFT" ? LftResults : CbcResults;
        const QList<int> rows = rowsOfTest(s.report(), code);
        QCOMPARE(rows.size(), results.size());
        for (qsizetype n = 0; n < rows.size(); ++n)
            if (!results.at(n).isEmpty())
                typeResult(s, rows.at(n), results.at(n));
        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        const QStringList subHeadings = storedLines(s.db(), true, code);

        defineLines(s.db(), test, edited(test, change, at, to, groupCodesLeft));
        reopen(s);
        QCOMPARE(shownLines(s.report(), code, true), shown);
        for (int save = 1; save <= 2; ++save) {
            QCOMPARE(s.messages().shown, told);
            s.messages().shown.clear();
            pressPrint(s);
            QTRY_VERIFY(s.report().Frame1->isVisible());
            QCOMPARE(s.messages().shown, QStringList());
            QCOMPARE(storedLines(s.db(), false, code, true), withValues(shown));
            QCOMPARE(storedLines(s.db(), true, code), subHeadings);
            reopen(s);
            QCOMPARE(shownLines(s.report(), code, true), shown);
        }
    }

    // A report saved, then a line holding a result deleted in the test
    // editor, the next line, of the same kind and left empty, taking its
    // line code; or another line of its kind added where it stood, inserted
    // in its place or typed after the last line; or the line renamed, in the
    // test editor or not. Opened again, a result shows under another line's
    // description only where the test editor renamed its line to it:
    // otherwise it stays on a row of its own under its own description, as
    // saved, and the window says so.
    // Saved unchanged, the report stores what it shows, prints it so, and
    // shows it again.
    void aResultStaysOnItsOwnLine_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<EditorLine>>("lines");
        QTest::addColumn<QStringList>("typed"); // "DESCRIPTION=VALUE"
        // "delete LINE", "replace LINE BY NEW" (deleted, NEW inserted where it stood), "delete LINE, append NEW",
        // "rename LINE AS NEW" (typed over in place), "outside: rename LINE AS NEW"
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("noted");
        const QString hb = "HAEMOGLOBIN#1=14 13-17 g/dl", rbc = "RBC#2= 4-6 mill/cumm";
        const QString sgotApart = "SGOT#=45* 5-40 U/L";
        // A result kept apart stands after the line of the result saved before it.
        QStringList longShown{"LONG LINE 1#1=5 1-30 U/L", "LONG LINE 21#=45* 1-30 U/L"};
        for (int line = 2; line <= 20; ++line)
            longShown << QStringLiteral("LONG LINE %1#%1= 1-30 U/L").arg(line);
        for (int line = 22; line <= 32; ++line)
            longShown << QStringLiteral("LONG LINE %1#%2= 1-30 U/L").arg(line).arg(line - 1);
        struct Case
        {
            const char *name;
            QList<EditorLine> lines;
            QStringList typed;
            const char *change;
            QStringList shown, noted;
        };
        const QList<Case> cases{
            {"a line deleted, the next of its kind left empty", Enzymes, {"HAEMOGLOBIN=14", "SGOT=45"}, "delete SGOT",
             {hb, sgotApart, rbc, "SGPT#3= 5-40 U/L"}, {apartNote("SGOT 45")}},
            {"text lines without a range, one deleted", Smear, {"HAEMOGLOBIN=14", "PERIPHERAL SMEAR=NORMOCYTIC"},
             "delete PERIPHERAL SMEAR", {hb, "PERIPHERAL SMEAR#=NORMOCYTIC", "REMARK#2="},
             {apartNote("PERIPHERAL SMEAR NORMOCYTIC")}},
            {"a long test, a line deleted", longTest(), {"LONG LINE 1=5", "LONG LINE 21=45"}, "delete LONG LINE 21",
             longShown, {apartNote("LONG LINE 21 45")}},
            {"a line deleted, another of its kind inserted where it stood", Enzymes, {"HAEMOGLOBIN=14", "SGOT=45"},
             "replace SGOT BY ALT", {hb, sgotApart, rbc, "ALT#3= 5-40 U/L", "SGPT#4= 5-40 U/L"},
             {apartNote("SGOT 45")}},
            {"text lines, one deleted, another inserted where it stood", Smear,
             {"HAEMOGLOBIN=14", "PERIPHERAL SMEAR=NORMOCYTIC"}, "replace PERIPHERAL SMEAR BY IMPRESSION",
             {hb, "PERIPHERAL SMEAR#=NORMOCYTIC", "IMPRESSION#2=", "REMARK#3="},
             {apartNote("PERIPHERAL SMEAR NORMOCYTIC")}},
            {"the last line deleted, another typed after the last line", Smear,
             {"HAEMOGLOBIN=14", "REMARK=ADEQUATE"}, "delete REMARK, append COMMENT",
             {hb, "REMARK#=ADEQUATE", "PERIPHERAL SMEAR#2=", "COMMENT#3="}, {apartNote("REMARK ADEQUATE")}},
            {"a line renamed in the test editor", Enzymes, {"HAEMOGLOBIN=14", "SGOT=45"}, "rename SGOT AS AST",
             {hb, rbc, "AST#3=45* 5-40 U/L", "SGPT#4= 5-40 U/L"}, {renamedNote("SGOT AS AST")}},
            {"a line renamed outside the test editor", Enzymes, {"HAEMOGLOBIN=14", "SGOT=45"},
             "outside: rename SGOT AS AST", {hb, sgotApart, rbc, "AST#3= 5-40 U/L", "SGPT#4= 5-40 U/L"},
             {apartNote("SGOT 45")}},
        };
        for (const QString &engine : test_databases::engines())
            for (const Case &c : cases)
                QTest::addRow("%s, %s", qPrintable(engine), c.name)
                    << engine << c.lines << c.typed << QString(c.change) << c.shown << c.noted;
    }
    void aResultStaysOnItsOwnLine()
    {
        QFETCH(QString, engine);
        QFETCH(QList<EditorLine>, lines);
        QFETCH(QStringList, typed);
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, noted);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        defineLines(s.db(), "CBC", lines);
        s.loadBill();
        for (const QString &result : typed)
            typeResult(s, rowOf(s.report(), result.section('=', 0, 0)), result.section('=', 1));
        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());

        const bool outside = change.startsWith("outside: ");
        const QString what = change.section(": ", -1);
        const QRegularExpression given(QStringLiteral(" AS | BY |, append "));
        const QString line = what.section(' ', 1, -1).section(given, 0, 0);
        const QString newName = what.section(given, 1);
        QList<EditorLine> changed = lines;
        QList<std::pair<QString, QString>> typedOver;
        for (qsizetype n = 0; n < changed.size(); ++n)
            if (changed.at(n).description == line) {
                if (what.startsWith("rename"))
                    typedOver.append({line, newName});
                if (what.startsWith("delete")) {
                    EditorLine added = changed.takeAt(n);
                    added.description = newName;
                    if (!newName.isEmpty())
                        changed.append(added);
                } else {
                    changed[n].description = newName;
                }
                break;
            }
        if (outside)
            s.db().exec("UPDATE TSDT SET DESCRIPTION = ? WHERE TS_CODE = '101' AND DESCRIPTION = ?", {newName, line});
        else
            defineLines(s.db(), "CBC", changed, typedOver);
        for (int round = 0; round < 2; ++round) {
            s.messages().notes.clear();
            reopen(s);
            QCOMPARE(shownLines(s.report(), "101", true), shown);
            // Saved again, a renamed line's result is saved under its new name: only results apart are noted again.
            QCOMPARE(s.messages().notes, round == 0 ? noted : noted.filter(QStringLiteral("SHOWN APART")));
            QCOMPARE(s.messages().shown, QStringList());

            // An unchanged save stores what is shown, and prints it so.
            s.context.printers.printed.clear();
            pressPrint(s);
            QTRY_VERIFY(s.report().Frame1->isVisible());
            QCOMPARE(s.messages().shown, QStringList());
            QCOMPARE(storedLines(s.db(), false, "101", true), withValues(shown));
            chooseAndPressOk(s, {0});
            QTRY_COMPARE(run.calls, round + 1);
            // Each result prints beside its own description, and a line without a result beside none.
            const QStringList printed = printedTexts(s);
            const auto resultOf = [](const QString &shownLine) {
                return shownLine.section('=', 1).section(' ', 0, 0).remove('*');
            };
            QStringList results;
            for (const QString &shownLine : withValues(shown))
                results << resultOf(shownLine);
            for (const QString &shownLine : shown) {
                const qsizetype at = printed.indexOf(shownLine.section('#', 0, 0));
                const QStringList beside = at < 0 ? QStringList() : printed.mid(at + 1, 2);
                const QString result = resultOf(shownLine);
                QVERIFY2(result.isEmpty() ? std::none_of(results.begin(), results.end(),
                                                         [&](const QString &r) { return beside.contains(r); })
                                          : beside.contains(result),
                         qPrintable(shownLine + ": " + printed.join(",")));
            }
        }
    }

    // A group test billed, its report saved or not, then a line's
    // description corrected in the test editor: opened again, the billed
    // member, the heading with its group lines, or the group line shows on
    // the line of its line code under its new description, with the result
    // saved for it, as the codes about it moved, and the window notes it; a
    // billed member whose line is gone is told, and the unbilled line that
    // took its line code is never shown. The results typed on the renamed
    // lines print, are saved and come back.
    void aRenamedLineKeepsItsMemberAndResult_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("noted");
        // The billed lines as shown, their line codes moved by `moved`; SGOT's gone without `sgot`.
        const auto lft = [](const QString &sgot, const QString &bilirubin, const QString &direct, int moved) {
            QStringList lines;
            if (!sgot.isEmpty())
                lines << QStringLiteral("%1#%2=30 5-40 U/L").arg(sgot).arg(1 + moved);
            return lines << QStringLiteral("%1#%2=").arg(bilirubin).arg(3 + moved)
                         << QStringLiteral("%1#%2=0.2 0-0.3 mg/dl").arg(direct).arg(4 + moved)
                         << QStringLiteral("INDIRECT#%1=0.5 0-0.8 mg/dl").arg(5 + moved)
                         << QStringLiteral("ALKALINE PHOSPHATASE#%1=100 40-130 U/L").arg(6 + moved);
        };
        struct Case
        {
            const char *name, *line;
            bool inserted;
            QStringList shown, told, noted;
        };
        const QList<Case> cases{
            {"a member renamed", "member", false, lft("SGOT (AST)", "BILIRUBIN", "DIRECT", 0), {},
             {renamedNote("SGOT AS SGOT (AST)")}},
            {"a member renamed, a line inserted above", "member", true, lft("SGOT (AST)", "BILIRUBIN", "DIRECT", 1), {},
             {renamedNote("SGOT AS SGOT (AST)")}},
            {"a heading renamed", "heading", false, lft("SGOT", "TOTAL BILIRUBIN", "DIRECT", 0), {},
             {renamedNote("BILIRUBIN AS TOTAL BILIRUBIN")}},
            {"a heading renamed, a line inserted above", "heading", true, lft("SGOT", "TOTAL BILIRUBIN", "DIRECT", 1),
             {}, {renamedNote("BILIRUBIN AS TOTAL BILIRUBIN")}},
            {"a group line renamed", "group line", false, lft("SGOT", "BILIRUBIN", "DIRECT BILIRUBIN", 0), {}, {}},
            {"a member deleted", "member deleted", false, lft(QString(), "BILIRUBIN", "DIRECT", -1),
             {lineless("SGOT")}, {}},
            // Another member inserted where a billed one was deleted takes neither its place nor its result.
            {"a member replaced", "member replaced", false, lft(QString(), "BILIRUBIN", "DIRECT", 0),
             {lineless("SGOT")}, {}},
        };
        for (const QString &engine : test_databases::engines())
            for (const bool saved : {false, true})
                for (const Case &c : cases) {
                    QStringList shown = c.shown, noted = c.noted;
                    // The result saved for a member whose line is gone stands as saved, where it stood, said so.
                    if (QString(c.line).startsWith("member ") && saved) {
                        shown.prepend("SGOT#=30 5-40 U/L");
                        noted << apartNote("SGOT 30");
                    }
                    // A saved result is noted as its line's is renamed; a group line is no member.
                    if (QLatin1String(c.line) == "group line" && saved)
                        noted << renamedNote("DIRECT AS DIRECT BILIRUBIN");
                    QTest::addRow("%s, %s, %s", qPrintable(engine), saved ? "saved" : "not saved", c.name)
                        << engine << saved << QString(c.line) << c.inserted << shown << c.told << noted;
                }
    }
    void aRenamedLineKeepsItsMemberAndResult()
    {
        QFETCH(QString, engine);
        QFETCH(bool, saved);
        QFETCH(QString, line);
        QFETCH(bool, inserted);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, told);
        QFETCH(QStringList, noted);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        defineLines(s.db(), "LFT", Lft);
        billLft(s.db());
        // Types each LFT line's result, as a person does.
        const auto typeResults = [&] {
            for (const int row : rowsOfTest(s.report(), "200"))
                if (const QString result = resultFor(s.report().resultGrid().text(row, result_rows::Description));
                    !result.isEmpty())
                    typeResult(s, row, result);
        };
        if (saved) {
            s.loadBill();
            typeResults();
            pressPrint(s);
            QTRY_VERIFY(s.report().Frame1->isVisible());
        }

        defineLines(s.db(), "LFT", renamed(line, inserted), typedOver(line));
        s.messages().notes.clear();
        reopen(s);
        QCOMPARE(shownLines(s.report(), "200", true), saved ? shown : withoutResults(shown));
        QCOMPARE(s.messages().shown, told);
        QCOMPARE(s.messages().notes, noted);
        s.messages().shown.clear();
        if (!saved)
            typeResults();
        QCOMPARE(shownLines(s.report(), "200", true), shown);

        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(storedLines(s.db(), false, "200", true), withValues(shown));
        chooseAndPressOk(s, {2, 3, 4});
        QTRY_COMPARE(run.calls, 1);
        const QStringList printed = printedTexts(s);
        for (const QString &shownLine : withValues(shown)) {
            const QString description = shownLine.section('#', 0, 0);
            const QString result = shownLine.section('=', 1).section(' ', 0, 0);
            QVERIFY2(printed.contains(description) && printed.contains(result), qPrintable(printed.join(",")));
        }
        QVERIFY(!printed.contains("SGPT"));
        QVERIFY(!printed.contains("GGT"));

        reopen(s);
        QCOMPARE(shownLines(s.report(), "200", true), shown);
    }

    // Results of a bill that an earlier version left under two references
    // or two days (the results typed under one, the test's defaults under
    // the other): the window asks which to show, proposing the save written
    // last, and shows each line once; an unchanged save stores the one set
    // shown alone, which prints once and comes back without a question.
    void resultsSavedTwiceShowOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("first");  // written first: "REF DAY RESULTS|DEFAULTS"
        QTest::addColumn<QString>("second"); // written last
        QTest::addColumn<int>("choice");     // -1: none chosen
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("day"); // the date box, and the day the save stores
        const QStringList results{"HAEMOGLOBIN=18* 13-17 g/dl", "RBC=3* 4-6 mill/cumm", "ESR=25* 0-20 mm/hr"},
            defaults{"HAEMOGLOBIN=14 13-17 g/dl", "RBC=4.5 4-6 mill/cumm", "ESR=10 0-20 mm/hr"};
        const QString typed = ": HAEMOGLOBIN 18, RBC 3, ESR 25", untyped = ": HAEMOGLOBIN 14, RBC 4.5, ESR 10";
        const QList<std::tuple<const char *, const char *, const char *, int, QStringList, QStringList, const char *>>
            cases{
                {"two references, the one saved first chosen", "5 2026-03-05 RESULTS", "7 2026-03-05 DEFAULTS", 1,
                 {"REF NO 7 OF 05/03/2026, SAVED LAST" + untyped, "REF NO 5 OF 05/03/2026" + typed}, results,
                 "2026-03-05"},
                {"two references, none chosen", "5 2026-03-05 RESULTS", "7 2026-03-05 DEFAULTS", -1,
                 {"REF NO 7 OF 05/03/2026, SAVED LAST" + untyped, "REF NO 5 OF 05/03/2026" + typed}, defaults,
                 "2026-03-05"},
                {"two days, the one saved first chosen", "7 2026-03-05 RESULTS", "7 2026-03-06 DEFAULTS", 1,
                 {"REF NO 7 OF 06/03/2026, SAVED LAST" + untyped, "REF NO 7 OF 05/03/2026" + typed}, results,
                 "2026-03-05"},
                {"two days, the one saved last chosen", "7 2026-03-05 DEFAULTS", "7 2026-03-06 RESULTS", 0,
                 {"REF NO 7 OF 06/03/2026, SAVED LAST" + typed, "REF NO 7 OF 05/03/2026" + untyped}, results,
                 "2026-03-06"},
            };
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, first, second, choice, offered, shown, day] : cases)
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << QString(first) << QString(second)
                                                                  << choice << offered << shown << QString(day);
    }
    void resultsSavedTwiceShowOnce()
    {
        QFETCH(QString, engine);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, choice);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, shown);
        QFETCH(QString, day);
        ReportSession s(engine);
        layoutSettings(s);
        TestRun run;
        s.seedAndOpen();
        for (const QString &save : {first, second}) {
            const QStringList parts = save.split(' ');
            const bool typed = parts.at(2) == "RESULTS";
            const report_fixture::SavedLine line{.day = QDate::fromString(parts.at(1), Qt::ISODate),
                                                 .reference = parts.at(0).toLongLong()};
            for (const auto &[code, lineCode, description, value, range, unit, row] :
                 {std::tuple{"101", 1, "HAEMOGLOBIN", typed ? "18" : "14", "13-17", "g/dl", 3},
                  {"101", 2, "RBC", typed ? "3" : "4.5", "4-6", "mill/cumm", 4},
                  {"102", 1, "ESR", typed ? "25" : "10", "0-20", "mm/hr", 9}}) {
                report_fixture::SavedLine saved = line;
                saved.testCode = code;
                saved.lineCode = lineCode;
                saved.description = description;
                saved.value = value;
                saved.mark = int(typed);
                saved.normalRange = range;
                saved.unit = unit;
                saved.gridRow = row;
                report_fixture::addSaved(s.db(), saved);
            }
        }
        if (choice >= 0)
            s.messages().choices << choice;
        s.loadBill();
        const QStringList question{"THE RESULTS OF THIS BILL ARE SAVED UNDER MORE THAN ONE REF NO OR DAY: CHOOSE THE "
                                   "RESULTS TO SHOW. A SAVE KEEPS THOSE ALONE."};
        QCOMPARE(s.messages().questions, question);
        QCOMPARE(s.messages().offered, QList<QStringList>{offered});
        const auto shownNow = [&] { return shownLines(s.report()) + shownLines(s.report(), "102"); };
        QCOMPARE(shownNow(), shown);
        QCOMPARE(s.report().TXTRDT->text(), QDate::fromString(day, Qt::ISODate).toString("dd/MM/yyyy"));

        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        QCOMPARE(s.messages().shown, QStringList());
        QStringList stored;
        for (const QSqlRecord &row : s.db().rows("SELECT DESCRIPTION, TEST_V, REF_NO, REC_DT FROM PER_DT "
                                                 "WHERE BILL_NO = 15 ORDER BY GRID_ROW"))
            stored << QStringLiteral("%1=%2 %3 %4").arg(row.value(0).toString(), row.value(1).toString(),
                                                       row.value(2).toString(), row.value(3).toString());
        QStringList expected;
        for (const QString &line : shown)
            expected << line.section(' ', 0, 0).remove('*') + " 7 " + day;
        QCOMPARE(stored, expected);
        chooseAndPressOk(s, {0, 1});
        QTRY_COMPARE(run.calls, 1);
        const QStringList printed = printedTexts(s);
        for (const QString &line : shown) {
            QCOMPARE(printed.count(line.section('=', 0, 0)), 1);
            QVERIFY2(printed.contains(line.section('=', 1).section(' ', 0, 0).remove('*')), qPrintable(printed.join(",")));
        }

        reopen(s);
        QCOMPARE(s.messages().questions, question);
        QCOMPARE(shownNow(), shown);
    }
};

PATHLAB_TEST(FrmrpLineChangesTest)
#include "frmrp_line_changes_test.moc"

#include "data/database.h"
#include "reports/report_session.h"
#include "reports/results/frmrp_output_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/test_definition_save.h"

#include <QSqlRecord>
#include <QTest>

using namespace frmrp_output;

namespace {

// A CBC line as the test editor holds it: description, default value,
// normal range, unit and row code.
struct CbcLine
{
    QString description, value, range, unit, kind;
};

const QList<CbcLine> Cbc{
    {"HAEMOGLOBIN", "", "13-17", "g/dl", "NHB"},
    {"RBC", "4.5", "4-6", "mill/cumm", "NRBC"},
    {"PCV", "", "36-46", "%", "NPCV"},
    {"INDICES", "", "", "", "Y"},
    {"MCV", "", "80-100", "fl", "NMCV"},
    {"PLATELETS", "", "150-400", "thou/cumm", "N"},
};

// The CBC (code 101) saved through the test editor's save, which numbers
// the lines 1, 2... in the order given.
void defineCbc(Database &db, const QList<CbcLine> &lines)
{
    test_definition_save::Definition definition;
    test_definition_save::Header &h = definition.header;
    h.name = "CBC";
    h.code = "101";
    h.type = "Single";
    h.rateGeneral = "100";
    h.lines = QString::number(lines.size());
    h.heading = "HAEMATOLOGY";
    h.printValue = "HAEMATOLOGY";
    h.group = "GROUP";
    h.groupCode = "1";
    h.loadedCode = 101;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        report_lines::Line line{};
        line[report_lines::LineNumber] = QStringLiteral(" %1").arg(n + 1);
        line[report_lines::Description] = lines.at(n).description;
        line[report_lines::Value] = lines.at(n).value;
        line[report_lines::NormalValue] = lines.at(n).range;
        line[report_lines::Unit] = lines.at(n).unit;
        line[report_lines::Scroll] = lines.at(n).kind;
        definition.lines << line;
    }
    QCOMPARE(test_definition_save::save(db, definition, {"ADMIN", "SADM", "10:00:00"}),
             test_definition_save::Outcome::Saved);
}

// The test editor's changes to the CBC after the report was saved.
QList<CbcLine> changed(const QString &change)
{
    QList<CbcLine> lines = Cbc;
    if (change == "insert above")
        lines.prepend({"WBC", "7000", "4000-11000", "/cumm", "N"});
    else if (change == "insert below")
        lines.append({"MPV", "9", "7-11", "fl", "N"});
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

// The CBC's lines on the grid, "DESCRIPTION=VALUE RANGE UNIT", a "*" after a
// value marked out of range.
QStringList shownLines(FRMRP &r)
{
    QStringList lines;
    for (int row = 1; row <= r.resultGrid().lineCount(); ++row) {
        const auto cell = [&](int column) { return r.resultGrid().text(row, column).trimmed(); };
        if (cell(result_rows::TestCode) == QLatin1String("101"))
            lines << lineText(cell(result_rows::Description), cell(result_rows::Value), cell(result_rows::Mark) == "1",
                              cell(result_rows::NormalRange), cell(result_rows::Unit));
    }
    return lines;
}

// The CBC's saved results (or, with `subHeadings`, its saved sub-heading
// rows), as shownLines() writes them, in the order of the grid they were saved from.
QStringList storedLines(Database &db, bool subHeadings = false)
{
    QStringList lines;
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT DESCRIPTION, TEST_V, D_BL_YN, NORMAL_R, F_TYPE FROM PER_DT "
                                "WHERE REF_NO = 7 AND TS_CODE = '101' ORDER BY GRID_ROW"))) {
        if (row.value(1).toString().trimmed().isEmpty() != subHeadings)
            continue;
        lines << (subHeadings ? row.value(0).toString()
                              : lineText(row.value(0).toString(), row.value(1).toString(), row.value(2).toInt() == 1,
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

} // namespace

// A report saved, then the test's lines changed in the test editor: opened
// again, each result stands on the line it was saved for, beside the range
// and unit it was saved with; a result whose line is gone stands as it was
// saved; a line added since, or left blank, shows no result. Saved again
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
                      newPlatelets = "PLATELETS= 150-450 thou/cumm";
        const QList<std::tuple<QString, QString, QStringList>> cases{
            {"several results", "none", {hb, rbc, noPcv, indices, noMcv, platelets}},
            {"several results", "insert above", {wbc, hb, rbc, noPcv, indices, noMcv, platelets}},
            {"several results", "insert below", {hb, rbc, noPcv, indices, noMcv, platelets, mpv}},
            {"several results", "delete", {hb, rbc, noPcv, indices, noMcv, platelets}},
            {"several results", "move", {noPcv, hb, rbc, indices, noMcv, platelets}},
            {"several results", "rename", {hb, rbc, renamed, noPcv, indices, noMcv, platelets}},
            {"several results", "range and unit", {hb, rbc, noPcv, indices, noMcv, newPlatelets}},
            {"a calculated value", "none", {hb, rbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "insert above", {wbc, hb, rbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "insert below", {hb, rbc, pcv, indices, mcv, platelets, mpv}},
            {"a calculated value", "delete", {hb, rbc, pcv, indices, mcv, platelets}},
            {"a calculated value", "move", {pcv, hb, rbc, indices, mcv, platelets}},
            {"a calculated value", "rename", {hb, rbc, renamed, pcv, indices, mcv, platelets}},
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
        defineCbc(s.db(), Cbc);
        s.loadBill();
        enterReport(s, report);
        pressPrint(s);
        QTRY_VERIFY(s.report().Frame1->isVisible());
        const QStringList subHeadings = storedLines(s.db(), true);
        QCOMPARE(subHeadings, report == "a calculated value" ? QStringList{"INDICES"} : QStringList());

        defineCbc(s.db(), changed(change));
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
};

PATHLAB_TEST(FrmrpLineChangesTest)
#include "frmrp_line_changes_test.moc"

#include "data/database.h"
#include "editor_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "testdefs/test_definition_save.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// A test as the editor saved it: its lines "DESCRIPTION|RANGE|UNIT|SCROLL|GROUP CODE|PRICE".
void defineTest(Database &db, const QString &name, const QString &code, const QString &type,
                const QStringList &lines)
{
    test_definition_save::Definition definition;
    test_definition_save::Header &h = definition.header;
    h.name = name;
    h.code = code;
    h.type = type;
    h.rateGeneral = "100";
    h.lines = QString::number(lines.size());
    h.group = "BIOCHEMISTRY";
    h.groupCode = "2";
    h.reportType = "Value Based";
    h.place = "IN SIDE";
    h.loadedCode = code.toLongLong();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QStringList cells = lines.at(n).split('|');
        report_lines::Line line{};
        line[report_lines::LineNumber] = QStringLiteral(" %1").arg(n + 1);
        line[report_lines::Description] = cells.value(0);
        line[report_lines::NormalValue] = cells.value(1);
        line[report_lines::Unit] = cells.value(2);
        line[report_lines::Scroll] = cells.value(3);
        line[report_lines::GroupCode] = cells.value(4);
        line[report_lines::PriceGeneral] = cells.value(5);
        definition.lines << line;
    }
    QCOMPARE(test_definition_save::save(db, definition, {"ADMIN", "SADM", "09:00:00"}),
             test_definition_save::Outcome::Saved);
}

// CBC (code 111): SGOT and SGPT of one range and unit, then two text lines;
// LFT (code 200), a group test: its members SGOT and SGPT, the heading
// BILIRUBIN over its group lines, and ALKALINE PHOSPHATASE; SMEAR NOTES
// (code 120), a text line and a line of a range, to copy from; and the
// tests seedTests() gives.
void seedCbcAndLft(Database &db)
{
    seedTests(db);
    defineTest(db, "CBC", "111", "Single",
               {"HAEMOGLOBIN|13-17|g/dl", "RBC|4-6|mill/cumm", "SGOT|5-40|U/L", "SGPT|5-40|U/L", "PERIPHERAL SMEAR",
                "REMARK"});
    defineTest(db, "LFT", "200", "Multi",
               {"SGOT|5-40|U/L|N||100", "SGPT|5-40|U/L|N||100", "BILIRUBIN|||Y|3|150", "DIRECT|0-0.3|mg/dl|N|3",
                "INDIRECT|0-0.8|mg/dl|N|3", "ALKALINE PHOSPHATASE|40-130|U/L|N||100"});
    defineTest(db, "SMEAR NOTES", "120", "Single", {"COMMENT", "PLATELET COUNT|150-400|thou/cumm"});
}

} // namespace

// What a save of the test editor records as renamed: a line whose
// description the person typed over in place, however the lines about it
// were deleted, inserted or copied in before or after; never a line deleted
// and another added where it stood, in one save or in two, whatever the
// order, whether the line added was inserted, typed on a free line or
// copied in.
class FrmtejeRenamesTest : public QObject
{
    Q_OBJECT

    // Runs one step on the open editor: "F9 N" and "F5 N" press the key on
    // line N; "N=TEXT" clears line N's description (F6) and types TEXT,
    // "N=TEXT|RANGE|UNIT" its normal value and unit as well;
    // "clear N" clears every cell of line N (F6); "copy NAME" copies the lines of the test NAME in; "code=CODE" types
    // the code over; "save" presses F10 and answers Yes; "open NAME" opens
    // the editor on the test again.
    static void step(EditorSession &s, const QString &what)
    {
        FRMTEJE &e = s.editor();
        const auto onLine = [&](int line) {
            e.MF3->setFocus();
            QTRY_VERIFY(e.MF3->hasFocus());
            e.grid().setCurrentCell(line, report_lines::Description);
        };
        if (what.startsWith("F9 ") || what.startsWith("F5 ")) {
            onLine(what.mid(3).toInt());
            QTest::keyClick(e.MF3, what.startsWith("F9") ? Qt::Key_F9 : Qt::Key_F5);
        } else if (what.startsWith("clear ")) {
            const int line = what.mid(6).toInt();
            onLine(line);
            for (int cell = 1; cell <= report_lines::Columns; ++cell) {
                e.grid().setCurrentCell(line, cell);
                QTest::keyClick(e.MF3, Qt::Key_F6);
            }
            QVERIFY(e.grid().lineIsEmpty(line));
        } else if (what.startsWith("copy ")) {
            s.click(e.TXTF);
            QTest::keyClicks(e.TXTF, what.mid(5));
            QCOMPARE(e.List2->currentItem()->text(), what.mid(5));
            QTest::keyClick(e.TXTF, Qt::Key_Return);
        } else if (what.startsWith("code=")) {
            s.click(e.TCODE);
            typing::typeOver(e.TCODE, what.mid(5));
        } else if (what == "save") {
            s.messages().answer(true);
            onLine(1);
            QTest::keyClick(e.MF3, Qt::Key_F10);
            QCOMPARE(s.messages().questions.takeLast(), QStringLiteral("SAVE TEST"));
            QCOMPARE(s.messages().shown, QStringList());
        } else if (what.startsWith("open ")) {
            s.open(what.mid(5));
        } else {
            const int line = what.section('=', 0, 0).toInt();
            const QStringList typed = what.section('=', 1).split('|');
            const int columns[] = {report_lines::Description, report_lines::NormalValue, report_lines::Unit};
            onLine(line);
            for (qsizetype at = 0; at < typed.size(); ++at) {
                e.grid().setCurrentCell(line, columns[at]);
                QTest::keyClick(e.MF3, Qt::Key_F6);
                s.typeCell(typed.at(at));
                QCOMPARE(e.grid().text(line, columns[at]), typed.at(at));
            }
        }
    }

    static QStringList column(Database &db, const QString &sql, const QVariantList &params = {})
    {
        QStringList values;
        for (const QSqlRecord &row : db.rows(sql, params)) {
            QStringList fields;
            for (int c = 0; c < row.count(); ++c)
                fields << row.value(c).toString();
            values << fields.join('>');
        }
        return values;
    }

private slots:
    void onlyALineTypedOverInPlaceIsRenamed_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("code");      // where the lines are saved
        QTest::addColumn<QStringList>("lines"); // the descriptions saved, in line order
        QTest::addColumn<QStringList>("renamed");
        const QStringList cbc{"HAEMOGLOBIN", "RBC", "SGOT", "SGPT", "PERIPHERAL SMEAR", "REMARK"};
        const auto cbcWith = [&](int line, const QString &description) {
            QStringList lines = cbc;
            lines[line - 1] = description;
            return lines;
        };
        const QStringList lft{"SGOT", "SGPT", "BILIRUBIN", "DIRECT", "INDIRECT", "ALKALINE PHOSPHATASE"};
        struct Case
        {
            const char *name, *test;
            QStringList steps;
            QString code;
            QStringList lines, renamed;
        };
        const QList<Case> cases{
            {"typed over", "CBC", {"3=ALT", "save"}, "111", cbcWith(3, "ALT"), {"SGOT>ALT"}},
            {"typed over, a line inserted above first", "CBC", {"F5 1", "1=WBC|4000-11000|/cumm", "4=ALT", "save"},
             "111", QStringList{"WBC"} + cbcWith(3, "ALT"), {"SGOT>ALT"}},
            {"typed over, a line above deleted after", "CBC", {"3=ALT", "F9 2", "save"}, "111",
             {"HAEMOGLOBIN", "ALT", "SGPT", "PERIPHERAL SMEAR", "REMARK"}, {"SGOT>ALT"}},
            {"deleted, the next line typed over in its place", "CBC", {"F9 3", "3=ALT", "save"}, "111",
             {"HAEMOGLOBIN", "RBC", "ALT", "PERIPHERAL SMEAR", "REMARK"}, {"SGPT>ALT"}},
            {"deleted, a line of its kind inserted where it stood", "CBC", {"F9 3", "F5 3", "3=ALT|5-40|U/L", "save"},
             "111", cbcWith(3, "ALT"), {}},
            {"a line of its kind inserted, the one below deleted", "CBC", {"F5 3", "3=ALT|5-40|U/L", "F9 4", "save"},
             "111", cbcWith(3, "ALT"), {}},
            {"text lines, one deleted and another inserted", "CBC", {"F9 5", "F5 5", "5=IMPRESSION", "save"}, "111",
             cbcWith(5, "IMPRESSION"), {}},
            {"the last line deleted, one typed on the next free line", "CBC", {"F9 6", "6=COMMENT", "save"}, "111",
             cbcWith(6, "COMMENT"), {}},
            {"the last line deleted, another test's lines copied in", "CBC", {"F9 6", "copy SMEAR NOTES", "save"},
             "111", cbc.mid(0, 5) + QStringList{"COMMENT", "PLATELET COUNT"}, {}},
            {"the last line emptied, another test's lines copied onto it", "CBC",
             {"clear 6", "copy SMEAR NOTES", "save"}, "111", cbc.mid(0, 5) + QStringList{"COMMENT", "PLATELET COUNT"},
             {}},
            {"deleted in one save, a line of its kind inserted where it stood in the next", "CBC",
             {"F9 3", "save", "open CBC", "F5 3", "3=ALT|5-40|U/L", "save"}, "111", cbcWith(3, "ALT"), {}},
            {"renamed in two saves", "CBC", {"3=AST", "save", "open CBC", "3=ALT", "save"}, "111", cbcWith(3, "ALT"),
             {"SGOT>AST", "AST>ALT"}},
            {"renamed and renamed back in two saves", "CBC", {"3=AST", "save", "open CBC", "3=SGOT", "save"}, "111",
             cbc, {"SGOT>AST", "AST>SGOT"}},
            {"renamed and renamed back in one save", "CBC", {"3=AST", "3=SGOT", "save"}, "111", cbc, {}},
            {"two lines swapped by typing", "CBC", {"3=SGPT", "4=SGOT", "save"}, "111",
             {"HAEMOGLOBIN", "RBC", "SGPT", "SGOT", "PERIPHERAL SMEAR", "REMARK"}, {"SGOT>SGPT", "SGPT>SGOT"}},
            {"a description only blanked", "CBC", {"3=", "save"}, "111", cbcWith(3, " "), {}},
            {"typed over as the end line", "CBC", {"5=END", "save"}, "111", cbcWith(5, "END").mid(0, 5), {}},
            {"typed over, the lines saved under another code", "CBC", {"3=ALT", "code=112", "save"}, "112",
             cbcWith(3, "ALT"), {}},
            {"a group test's member typed over", "LFT", {"1=GGT", "save"}, "200", QStringList{"GGT"} + lft.mid(1),
             {"SGOT>GGT"}},
            {"a group test's member deleted, another of its kind inserted where it stood", "LFT",
             {"F9 1", "F5 1", "1=GGT|5-40|U/L", "save"}, "200", QStringList{"GGT"} + lft.mid(1), {}},
        };
        for (const QString &engine : test_databases::engines())
            for (const Case &c : cases)
                QTest::addRow("%s, %s", qPrintable(engine), c.name)
                    << engine << QString(c.test) << c.steps << c.code << c.lines << c.renamed;
    }
    void onlyALineTypedOverInPlaceIsRenamed()
    {
        QFETCH(QString, engine);
        QFETCH(QString, test);
        QFETCH(QStringList, steps);
        QFETCH(QString, code);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, renamed);
        EditorSession s(engine);
        seedCbcAndLft(s.db());
        s.open(test);
        for (const QString &what : steps)
            step(s, what);
        QCOMPARE(s.mainScreenShown, int(steps.count("save")));
        QCOMPARE(column(s.db(), "SELECT DESCRIPTION FROM TSDT WHERE TS_CODE = ? ORDER BY T_CODE", {code}), lines);
        QStringList recorded = column(s.db(), "SELECT TS_CODE, DESCRIPTION, NEW_DESCRIPTION FROM RENAMED_LINES");
        QStringList expected;
        for (const QString &rename : renamed)
            expected << code + '>' + rename;
        recorded.sort();
        expected.sort();
        QCOMPARE(recorded, expected);
    }
};

PATHLAB_TEST(FrmtejeRenamesTest)
#include "frmteje_renames_test.moc"

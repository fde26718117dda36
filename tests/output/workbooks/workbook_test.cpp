/*
 * Checks that workbooks are written, named, opened and reported as they should be. A small sales
 * sheet is saved through the same call in several situations, with callbacks that record what the
 * person is told and which address is opened. The finished file is then unpacked and its cells and
 * XML compared with what was set. The last tests use a sheet directly, to check which cells it
 * keeps and in what order.
 */
#include "output/workbooks/workbook_output.h"
#include "support/test_registry.h"
#include "support/xlsx_cells.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows and columns count from 1, row first: (2, 3) is C2, and (12, 27) is AA12, the first column
// with two letters.
Workbook salesSheet()
{
    Workbook book;
    Sheet &sheet = book.addSheet(QStringLiteral("SALES"));
    sheet.setText(1, 1, QStringLiteral("CITY LABORATORY"));
    sheet.setFont(1, 1, {QStringLiteral("arial"), 14, true});
    sheet.setText(2, 1, QStringLiteral("SALES REPORT FROM"));
    sheet.setText(2, 3, QStringLiteral("01/04/2026"));
    sheet.setText(4, 2, QString::fromUtf8("Mrs. Émilie D'Souza"));
    sheet.setNumber(4, 5, 1250.5);
    // Only the size is set; the font name is left empty.
    sheet.setFont(4, 5, {QString(), 9, false});
    sheet.setNumber(12, 27, 3);
    sheet.setColumnWidth(2, 30);
    return book;
}

} // namespace

// The temporary folder is shared by the tests, so each uses its own folder or file name inside it
// to keep their results apart.
class WorkbookTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void writtenCellsReadBackInTheirPlaces()
    {
        QStringList told;
        QList<QUrl> opened;
        const WorkbookResult result = saveAndOpen(
            salesSheet(), m_dir.filePath("registers"), "AS29", [&](const QString &t) { told << t; },
            [&](const QUrl &url) { opened << url; return true; });
        QVERIFY(result.saved);
        QVERIFY(result.opened);
        QVERIFY(told.isEmpty());
        QVERIFY(QFile::exists(result.path));
        QCOMPARE(QFileInfo(result.path).dir().absolutePath(), QDir(m_dir.filePath("registers")).absolutePath());
        QVERIFY(QFileInfo(result.path).fileName().startsWith("AS29 "));
        QVERIFY(result.path.endsWith(".xlsx"));
        // The opener receives a file URL of exactly the saved path, once.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(result.path)});

        const QHash<QString, QString> cells = firstSheetCells(result.path);
        QCOMPARE(cells.value("A1"), QStringLiteral("CITY LABORATORY"));
        QCOMPARE(cells.value("A2"), QStringLiteral("SALES REPORT FROM"));
        QCOMPARE(cells.value("C2"), QStringLiteral("01/04/2026"));
        QCOMPARE(cells.value("B4"), QString::fromUtf8("Mrs. Émilie D'Souza"));
        QCOMPARE(cells.value("E4").toDouble(), 1250.5);
        QCOMPARE(cells.value("AA12"), QStringLiteral("3"));
        // Six cells for six values: setting fonts and a column width adds none.
        QCOMPARE(cells.size(), 6);

        const QByteArray sheetXml = xlsxPart(result.path, "xl/worksheets/sheet1.xml");
        // The width of 30 is written as 30.7109375, and the range from 2 to 2 limits it to that
        // one column.
        QVERIFY(sheetXml.contains("<col min=\"2\" max=\"2\" width=\"30.7109375\" customWidth=\"1\"/>"));
        const QByteArray styles = xlsxPart(result.path, "xl/styles.xml");
        QVERIFY(styles.contains("<b/><sz val=\"14\"/>"));
        QVERIFY(styles.contains("<name val=\"arial\"/>"));
        QVERIFY(styles.contains("<sz val=\"9\"/>"));
        // The blank after the name matters: without it the enclosing sheets element would be
        // counted too.
        QCOMPARE(xlsxPart(result.path, "xl/workbook.xml").count("<sheet "), 1);
        QVERIFY(xlsxPart(result.path, "xl/workbook.xml").contains("name=\"SALES\""));
    }

    void twoSavesMakeTwoFiles()
    {
        auto quiet = [](const QString &) {};
        auto open = [](const QUrl &) { return true; };
        const WorkbookResult first = saveAndOpen(salesSheet(), m_dir.filePath("twice"), "ASPR", quiet, open);
        // Same folder and same prefix straight after the first save, so the name has to differ by
        // more than those or the first file would be overwritten.
        const WorkbookResult second = saveAndOpen(salesSheet(), m_dir.filePath("twice"), "ASPR", quiet, open);
        QVERIFY(first.saved && second.saved);
        QVERIFY(first.path != second.path);
        QVERIFY(QFile::exists(first.path) && QFile::exists(second.path));
    }

    void whenNoProgramOpensItThePersonIsToldWhereItIs()
    {
        QStringList told;
        const WorkbookResult result = saveAndOpen(
            salesSheet(), m_dir.filePath("unopened"), "AS29I", [&](const QString &t) { told << t; },
            [](const QUrl &) { return false; });
        QVERIFY(result.saved);
        QVERIFY(!result.opened);
        // Failing to open does not undo the save, so the person gets the path, written with the
        // platform's own separators.
        QCOMPARE(told, QStringList{"THE WORKBOOK COULD NOT BE OPENED. IT IS SAVED AS " + QDir::toNativeSeparators(result.path)});
    }

    void aFailedSaveIsToldAndNothingOpens()
    {
        // A plain file stands where the folder would have to be, so the folder cannot be created
        // and the save must fail.
        QFile blocker(m_dir.filePath("a file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QStringList told;
        bool openCalled = false;
        const WorkbookResult result = saveAndOpen(
            salesSheet(), m_dir.filePath("a file/registers"), "AS29", [&](const QString &t) { told << t; },
            [&](const QUrl &) { openCalled = true; return true; });
        QVERIFY(!result.saved);
        QVERIFY(!openCalled);
        QCOMPARE(told.size(), 1);
        QVERIFY(told.front().startsWith("WORKBOOK NOT SAVED : "));
    }

    void aSheetNameTheFormatRefusesIsAFailure()
    {
        Workbook book;
        // Square brackets are not allowed in a worksheet name. The failure text has to repeat the
        // name, so the person can tell which sheet is meant.
        book.addSheet(QStringLiteral("SALES [APRIL]")).setText(1, 1, "x");
        const auto failure = book.writeXlsx(m_dir.filePath("bad name.xlsx"));
        QVERIFY(failure.has_value());
        QVERIFY(failure->contains("SALES [APRIL]"));
    }

    void cellsBeforeRowOrColumnOneAreNotKept()
    {
        Sheet sheet(QStringLiteral("S"));
        // Row 0 or column 0 has no address in a workbook. Such writes are dropped without an
        // error, and the valid cell after them is still kept.
        sheet.setText(0, 1, "lost");
        sheet.setNumber(1, 0, 5);
        sheet.setText(1, 1, "kept");
        QCOMPARE(sheet.cellCount(), 1);
        QCOMPARE(sheet.cell(1, 1)->value.toString(), QStringLiteral("kept"));
    }

    void cellsWrittenInAnyOrderAreKeptInRowsAndColumns()
    {
        Workbook book;
        Sheet &sheet = book.addSheet(QStringLiteral("S"));
        sheet.setText(3, 5, "E3");
        sheet.setText(3, 2, "B3");
        sheet.setNumber(1, 4, 7);
        sheet.setText(3, 3, "C3");
        // A second write to the same place replaces the value: five writes leave four cells.
        sheet.setText(3, 5, "E3 again");
        sheet.setFont(3, 2, {QStringLiteral("arial"), 9, true});
        QCOMPARE(sheet.cellCount(), 4);
        QVERIFY(!sheet.cell(2, 2));
        // The gap between C3 and E3 yields no cell, not an empty one.
        QVERIFY(!sheet.cell(3, 4));
        QCOMPARE(sheet.cell(3, 2)->font.size, 9.0);
        QStringList order;
        sheet.forEachCell(
            [&](int row, const Sheet::Kept &cell) { order << QStringLiteral("%1,%2").arg(row).arg(cell.column); });
        // Visited by row and then by column, whatever the order of writing: D1 was written third
        // but comes first.
        QCOMPARE(order, (QStringList{"1,4", "3,2", "3,3", "3,5"}));
        const QString path = m_dir.filePath("any order.xlsx");
        // An empty result means success; a value would hold the failure text.
        QVERIFY(!book.writeXlsx(path));
        const QHash<QString, QString> cells = firstSheetCells(path);
        QCOMPARE(cells.value("D1"), QStringLiteral("7"));
        QCOMPARE(cells.value("B3"), QStringLiteral("B3"));
        QCOMPARE(cells.value("E3"), QStringLiteral("E3 again"));
        QCOMPARE(cells.size(), 4);
    }
};

PATHLAB_TEST(WorkbookTest)
#include "workbook_test.moc"

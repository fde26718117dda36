#include "data/rows.h"
#include "reports/report_entry_session.h"
#include "reports/report_rows_fixture.h"
#include "reports/shared/frmwi.h"
#include "reports/descriptive/report_line_grid.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Column = ReportLineGrid::Column;

// A report-entry window open with the grid focused; lines written as a test needs them.
struct GridSession : EntrySession
{
    explicit GridSession(const QString &windowName = QStringLiteral("FRMHIST"))
        : EntrySession(QStringLiteral("sqlite"), windowName)
    {
        s.session().BP_REMARK = {QString(), "R1", "R2", "R3", "R4"};
        open();
    }
    ResultGrid &grid() { return window->resultGrid(); }
    // Line `row`: description, value, normal value, line type, unit, flag.
    void setLine(int row, const QStringList &cells)
    {
        for (int column = 0; column < cells.size(); ++column)
            grid().setText(row, column + 1, cells.at(column));
    }
    // The grid focused with its cursor on a cell.
    void at(int row, int column)
    {
        window->MF3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(window->MF3->hasFocus());
        grid().editor().setCurrentCell(row, column);
    }
    QPoint cursor() { return {grid().editor().currentRow(), grid().editor().currentColumn()}; }
    QString value(int row) { return grid().text(row, Column::Value); }
};

} // namespace

// Typing a report's lines into the report-line grid.
class ReportLineGridTest : public QObject
{
    Q_OBJECT
private slots:
    void kindsOfLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("jump");
        QTest::addColumn<bool>("remark");
        QTest::addColumn<bool>("freeText");
        QTest::newRow("Y") << "Y" << true << false << false << false;
        QTest::newRow("y after blanks") << "  y" << true << false << false << false;
        QTest::newRow("Y then a blank") << "Y " << false << false << false << false;
        QTest::newRow("J with blanks") << " j " << false << true << false << false;
        QTest::newRow("ESC after blanks") << "  ESC" << false << false << true << false;
        QTest::newRow("esc before blanks") << "Esc  " << false << false << true << false;
        QTest::newRow("one blank") << " " << false << false << false << true;
        QTest::newRow("two blanks: a list") << "  " << false << false << false << false;
        QTest::newRow("empty: a list") << "" << false << false << false << false;
    }
    void kindsOfLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, heading);
        QFETCH(bool, jump);
        QFETCH(bool, remark);
        QFETCH(bool, freeText);
        QCOMPARE(ReportLineGrid::isHeading(text), heading);
        QCOMPARE(ReportLineGrid::isJumpLine(text), jump);
        QCOMPARE(ReportLineGrid::isRemarkLine(text), remark);
        QCOMPARE(ReportLineGrid::isFreeTextLine(text), freeText);
    }

    // A character typed in any column of a free-text line opens the editor
    // over the line's value holding the value and the character; Enter
    // writes it and goes one line down.
    void typingExtendsTheValue_data()
    {
        QTest::addColumn<int>("column");
        for (int column = 1; column <= 6; ++column)
            QTest::addRow("column %d", column) << column;
    }
    void typingExtendsTheValue()
    {
        QFETCH(int, column);
        GridSession g;
        g.setLine(4, {"SIZE", "12", "-", " ", "cm", " "});
        g.at(4, column);
        QTest::keyClicks(g.window->MF3, "5");
        QLineEdit *editor = g.window->TEXT2;
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("125"));
        QCOMPARE(editor->cursorPosition(), 3);
        QCOMPARE(g.cursor(), QPoint(4, 2));
        QCOMPARE(g.value(4), QStringLiteral("12")); // not before Enter
        QTest::keyClicks(editor, " X 3");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g.value(4), QStringLiteral("125 X 3"));
        QCOMPARE(g.grid().text(4, 1), QStringLiteral("SIZE"));
        QCOMPARE(g.grid().text(4, 5), QStringLiteral("cm"));
        QVERIFY(!editor->isVisible());
        QCOMPARE(editor->text(), QString());
        QTRY_VERIFY(g.window->MF3->hasFocus());
        QCOMPARE(g.cursor(), QPoint(5, 2));
    }

    // Enter in the editor on the last line writes and stays on that line;
    // Backspace and Escape open the editor without their control characters.
    void theEditorAtTheEndAndControlKeys()
    {
        GridSession g;
        const int last = g.grid().lineCount();
        g.setLine(last, {"LAST", "A", "", " ", "", " "});
        g.at(last, 2);
        QTest::keyClick(g.window->MF3, Qt::Key_Escape);
        QVERIFY(g.window->TEXT2->isVisible());
        QCOMPARE(g.window->TEXT2->text(), QStringLiteral("A"));
        QTest::keyClick(g.window->TEXT2, Qt::Key_Return);
        QCOMPARE(g.cursor(), QPoint(last, 2));
        QTest::keyClick(g.window->MF3, Qt::Key_Backspace);
        QCOMPARE(g.window->TEXT2->text(), QStringLiteral("A"));
        QVERIFY(g.s.messages().questions.isEmpty()); // Escape on the grid asks nothing
    }

    // The editor writes into the value it covers, even after another cell was clicked.
    void theEditorWritesWhereItWasOpened()
    {
        GridSession g;
        g.setLine(4, {"SIZE", "12", "", " ", "", " "});
        g.setLine(6, {"WEIGHT", "3", "", " ", "", " "});
        g.at(4, 2);
        QTest::keyClicks(g.window->MF3, "0");
        g.grid().editor().setCurrentCell(6, 2); // a click elsewhere
        QTest::keyClick(g.window->TEXT2, Qt::Key_Return);
        QCOMPARE(g.value(4), QStringLiteral("120"));
        QCOMPARE(g.value(6), QStringLiteral("3"));
        QCOMPARE(g.cursor(), QPoint(5, 2));
    }

    // Enter on the grid itself, by column and line flag, in either window;
    // Enter in the editor goes one line down whatever the flag.
    void enterOnTheGrid_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("column");
        QTest::addColumn<QPoint>("reached");
        QTest::newRow("columns 1 to 5: one line down") << "FRMHIST" << " " << 3 << QPoint(5, 3);
        QTest::newRow("on a heading, columns 1 to 5") << "FRMHIST" << "Y" << 1 << QPoint(5, 1);
        QTest::newRow("column 6: the same line's value") << "FRMHIST" << "N" << 6 << QPoint(4, 2);
        QTest::newRow("column 6 of a heading: the next line's value") << "FRMHIST" << "Y" << 6 << QPoint(5, 2);
        QTest::newRow("a jump flag means nothing here") << "FRMHIST" << "J" << 3 << QPoint(5, 3);
        QTest::newRow("blood picture, columns 1 to 5") << "FRMRPBR" << " " << 3 << QPoint(5, 3);
        QTest::newRow("blood picture, a jump line") << "FRMRPBR" << " j " << 1 << QPoint(6, 1);
        QTest::newRow("blood picture, column 6") << "FRMRPBR" << "Y" << 6 << QPoint(5, 2);
        QTest::newRow("blood picture, column 6 of a jump line") << "FRMRPBR" << "J" << 6 << QPoint(6, 2);
    }
    void enterOnTheGrid()
    {
        QFETCH(QString, window);
        QFETCH(QString, flag);
        QFETCH(int, column);
        QFETCH(QPoint, reached);
        GridSession g(window);
        g.setLine(4, {"LINE", "V", "", " ", "", flag});
        g.at(4, column);
        QTest::keyClick(g.window->MF3, Qt::Key_Return);
        QCOMPARE(g.cursor(), reached);
        QVERIFY(!g.window->TEXT2->isVisible());
        if (ReportLineGrid::isHeading(flag))
            return; // a heading's value is not typed
        g.at(4, 2);
        QTest::keyClicks(g.window->MF3, "1");
        QTest::keyClick(g.window->TEXT2, Qt::Key_Return);
        QCOMPARE(g.value(4), QStringLiteral("V1"));
        QCOMPARE(g.cursor(), QPoint(5, 2));
    }

    // A heading line is passed over by typing; F6 and F9 still blank it.
    void aHeadingIsPassedOver()
    {
        GridSession g;
        g.setLine(4, {"MICROSCOPY", "SEEN", "-", " ", "", "Y"});
        g.at(4, 3);
        QTest::keyClicks(g.window->MF3, "x");
        QVERIFY(!g.window->TEXT2->isVisible());
        QCOMPARE(g.cursor(), QPoint(5, 3));
        QCOMPARE(g.value(4), QStringLiteral("SEEN"));
        g.grid().editor().setCurrentCell(4, 3);
        QTest::keyClick(g.window->MF3, Qt::Key_F6);
        QCOMPARE(g.grid().text(4, 3), QString());
        QTest::keyClick(g.window->MF3, Qt::Key_F9);
        QCOMPARE(g.grid().text(4, 1), QString());
        QCOMPARE(g.value(4), QString());
        QCOMPARE(g.grid().text(4, 6), QStringLiteral("Y")); // the line itself stays
        QCOMPARE(g.cursor(), QPoint(4, 2));
    }

    // Escape on a remark line writes the four remarks on it and 3, 6 and 7
    // lines below; near the end a move past the last line does not happen.
    void escapeWritesTheRemarks_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QList<int>>("written"); // where R1..R4 end up, 0: overwritten
        QTest::newRow("room below") << 3 << QList<int>{3, 6, 9, 10};
        QTest::newRow("near the end") << 13 << QList<int>{13, 16, 0, 19};
    }
    void escapeWritesTheRemarks()
    {
        QFETCH(int, line);
        QFETCH(QList<int>, written);
        GridSession g;
        g.setLine(line, {"REMARK", "OLD", "", "ESC", "", " "});
        g.at(line, 1);
        QTest::keyClick(g.window->MF3, Qt::Key_Escape);
        QVERIFY(!g.window->TEXT2->isVisible());
        for (int k = 0; k < 4; ++k)
            if (written.at(k) > 0)
                QCOMPARE(g.value(written.at(k)), QStringLiteral("R%1").arg(k + 1));
        QCOMPARE(g.cursor(), QPoint(written.at(3), 2));
        g.grid().editor().setCurrentCell(line, 1);
        QTest::keyClicks(g.window->MF3, "k"); // any other key on a remark line opens the editor
        QVERIFY(g.window->TEXT2->isVisible());
    }

    // A list line opens the value pick list on the line's key; the value
    // picked lands once in the line it was opened on, and the pick is over.
    void aValueFromTheList()
    {
        GridSession g;
        g.at(2, 4);
        QTest::keyClicks(g.window->MF3, "l");
        Session &s = g.s.session();
        QCOMPARE(s.GRID_TEXT[4], QStringLiteral("GRADE"));
        QCOMPARE(s.WI_TEXT, QStringLiteral("l"));
        auto *list = qobject_cast<FRMWI *>(g.s.context.windows.existing(QStringLiteral("FRMWI")));
        QVERIFY(list && list->isVisible());
        QCOMPARE(selected(list->LISTWI), QStringLiteral("LOW GRADE"));
        QApplication::setActiveWindow(list);
        QTRY_VERIFY(list->txtwis->hasFocus());
        QTest::keyClick(list->txtwis, Qt::Key_Return);
        QTRY_COMPARE(g.value(2), QStringLiteral("LOW GRADE"));
        QVERIFY(!s.WI_PICKED);
        QTRY_VERIFY(g.window->MF3->hasFocus());
        QCOMPARE(g.cursor(), QPoint(2, 2));
        g.grid().setText(2, Column::Value, QStringLiteral("HIGH GRADE"));
        g.window->TXTINV->setFocus(Qt::OtherFocusReason); // the grid left and come back to
        g.at(3, 1);
        QCOMPARE(g.value(2), QStringLiteral("HIGH GRADE"));
        QCOMPARE(g.value(3), QString());
    }

    // F10 goes to PRINT; Page Up empties the doctor and goes back to its box.
    void keysLeavingTheGrid()
    {
        GridSession g;
        g.at(3, 2);
        QTest::keyClick(g.window->MF3, Qt::Key_F10);
        QTRY_VERIFY(g.window->Command1->hasFocus());
        g.window->doctorPicker().show(QStringLiteral("Dr. AB"));
        g.at(3, 2);
        QTest::keyClick(g.window->MF3, Qt::Key_PageUp);
        QVERIFY(g.window->doctorTyping().CUR_DOCTOR.isEmpty());
        QCOMPARE(g.window->TXTDR->text(), QString());
        QTRY_VERIFY(g.window->TXTDR->hasFocus());
    }

    // A test with more lines than the grid shows grows the grid.
    void moreLinesThanTheGrid()
    {
        GridSession g;
        for (int n = 4; n <= 25; ++n)
            report_fixture::addLine(g.data(), "HISTOPATH", "300", n, {QStringLiteral("LINE %1").arg(n), "", "", " ", "", " "});
        QTest::mouseClick(g.window->Command4, Qt::LeftButton);
        g.open();
        QCOMPARE(g.grid().lineCount(), 25);
        QCOMPARE(g.grid().text(25, 1), QStringLiteral("LINE 25"));
        QCOMPARE(g.grid().text(25, 0).trimmed(), QStringLiteral("25"));
    }
};

PATHLAB_TEST(ReportLineGridTest)
#include "report_line_grid_test.moc"

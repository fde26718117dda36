/*
 * Builds a small window with a table, a cell editor and a search box, types into the box, presses
 * Return and checks where the search ends. Each data row gives the search column's texts, the
 * typed text and the expected line. A hit moves the editor to that line, hides the box and gives
 * the table the focus; a miss leaves the box as it was.
 */
#include "data/session.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"
#include "ui/grid_find.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

// The grid search box: the first line whose search column begins with the typed text.
class GridFindTest : public QObject
{
    Q_OBJECT

    struct Grid
    {
        QWidget window;
        QTableWidget *table = nullptr;
        QLineEdit *box = nullptr;
        GridCellEditor *editor = nullptr;
        Session session;
        GridFind *find = nullptr;

        explicit Grid(const QStringList &searchColumn)
        {
            auto *layout = new QVBoxLayout(&window);
            table = new QTableWidget(&window);
            auto *cellBox = new QLineEdit(&window);
            box = new QLineEdit(&window);
            layout->addWidget(table);
            layout->addWidget(box);
            GridCellEditor::Config config;
            config.lines = 10;
            config.columns = 4;
            editor = new GridCellEditor(table, cellBox, config);
            for (int line = 1; line <= searchColumn.size(); ++line)
                editor->setText(line, 2, searchColumn.at(line - 1));
            find = new GridFind(box, editor, 2, session);
            window.show();
            QApplication::setActiveWindow(&window);
            box->setFocus();
        }
    };

private slots:
    void search_data()
    {
        QTest::addColumn<QStringList>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line"); // 0: no match
        QTest::newRow("blanks and case do not count") << QStringList{"XYZ", " ABC "} << "ab" << 2;
        QTest::newRow("an empty box finds line 1") << QStringList{"XYZ", "ABC"} << "" << 1;
        QTest::newRow("the end line itself is found") << QStringList{"XYZ", "END", "ENDO"} << "en" << 2;
        QTest::newRow("the end line ends the search") << QStringList{"XYZ", "end", "ABC"} << "ab" << 0;
        QTest::newRow("leading blanks need the whole text") << QStringList{"ABCD", "AB"} << "  ab" << 2;
        QTest::newRow("nothing found") << QStringList{"XYZ", "ABC"} << "q" << 0;
    }
    void search()
    {
        QFETCH(QStringList, column);
        QFETCH(QString, typed);
        QFETCH(int, line);
        Grid grid(column);
        // The focus checks below hold only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&grid.window, generous_waits::Milliseconds));
        QTest::keyClicks(grid.box, typed);
        QTest::keyClick(grid.box, Qt::Key_Return);
        // The length is that of the raw text, blanks included: 4 for the two blanks and "ab", 0
        // for an empty box.
        QCOMPARE(grid.session.TA_LEN, qint16(typed.size()));
        if (line > 0) {
            QCOMPARE(grid.editor->currentRow(), line);
            QCOMPARE(grid.editor->currentColumn(), 2);
            QVERIFY(!grid.box->isVisible());
            // Polled, as the focus may reach the table only after Return is handled.
            QTRY_VERIFY(grid.table->hasFocus());
        } else {
            QVERIFY(grid.box->isVisible());
            QVERIFY(grid.box->hasFocus());
            QCOMPARE(grid.box->text(), typed);
        }
    }
};

PATHLAB_TEST(GridFindTest)
#include "grid_find_test.moc"

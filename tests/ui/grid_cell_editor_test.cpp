/*
 * Exercises a GridCellEditor that joins a table and one floating line edit into an editable grid,
 * using simulated keys and reading back cells, colours and the cursor. A key on the grid first
 * passes a guard, then runs a key action, moves the cursor or opens the box over the current cell.
 * Enter in the box writes the cell and moves on; until then the cell keeps its old text. Lines and
 * columns count from 1 in the editor, with 0 for headings and line numbers. Each test calls show()
 * to build its form, then usually focuses the grid, which places the cursor.
 */
#include "support/bare_context.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A grid window of the usual shape: 5 lines, 4 data columns (column 4 a price),
// a floating box, and a second field to click away to.
class GridForm : public FormBase
{
public:
    GridForm(Context &context, const GridCellEditor::Colours &colours, const QSet<int> &editable, bool typingReplaces)
        : FormBase(context, "GRIDFORM")
    {
        auto *layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        grid = new QTableWidget(this);
        layout->addWidget(other);
        layout->addWidget(grid);
        box = new QLineEdit(this);
        installConventions();
        GridCellEditor::Config config;
        config.lines = 5;
        config.columns = 4;
        config.firstRow = 1;
        config.firstColumn = 3;
        // Column 4 is rewritten as a number when a line is moved by a delete or an insert. Typing
        // into it is not restricted by this.
        config.numberColumns = {4};
        // An empty set leaves the columns open to typing; a filled one admits just the columns it
        // names.
        config.editable = editable;
        config.typingReplaces = typingReplaces;
        config.colours = colours;
        editor = new GridCellEditor(grid, box, config);
        editor->setHeadings({"CODE", "NAME", "NOTE", "PRICE"});
        editor->numberLines();
        // Counts before it answers, so dropped keys are counted too.
        editor->setKeyGuard([this] {
            ++guardCalls;
            return guardPasses;
        });
        // The actions ask for the current cell when the key arrives, not when they are set, so
        // they follow the cursor.
        editor->setKeyAction(Qt::Key_F6, [this] { editor->clearCell(editor->currentRow(), editor->currentColumn()); });
        editor->setKeyAction(Qt::Key_F9, [this] { editor->deleteLine(editor->currentRow()); });
        editor->setKeyAction(Qt::Key_F5, [this] { insertAnswer = editor->insertLine(editor->currentRow()); });
        resize(600, 400);
    }

    QLineEdit *other;
    QTableWidget *grid;
    QLineEdit *box;
    GridCellEditor *editor;
    int guardCalls = 0;
    bool guardPasses = true;
    // Stays empty until F5 has run, which keeps a refused insert (false) apart from a key that
    // never reached the action.
    std::optional<bool> insertAnswer;
};

} // namespace

class GridCellEditorTest : public QObject
{
    Q_OBJECT

    BareContext bare;
    Context &context = bare.context;
    std::unique_ptr<GridForm> form;

    // Called by each test instead of an init, because colours, editable columns and the typing
    // mode are fixed when the form is built. The defaults give white left cells, open columns and
    // typing that appends.
    void show(const GridCellEditor::Colours &colours = {}, const QSet<int> &editable = {}, bool typingReplaces = false)
    {
        form = std::make_unique<GridForm>(context, colours, editable, typingReplaces);
        form->open();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), generous_waits::Milliseconds));
    }

    void focusGrid()
    {
        form->grid->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(form->grid->hasFocus());
    }

    // Needs show() first, since there is no form to reach through until then.
    GridCellEditor &editor() { return *form->editor; }

    void fill(const QList<QStringList> &lines)
    {
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c)
                editor().setText(r + 1, c + 1, lines[r][c]);
    }

    QStringList line(int row)
    {
        QStringList cells;
        for (int c = 1; c <= 4; ++c)
            cells << editor().text(row, c);
        return cells;
    }

    // Where the box must stand: over the current cell, in its parent's coordinates.
    QRect currentCellRect()
    {
        // visualItemRect answers in coordinates of the table's viewport, while the box is placed
        // in those of the form. Going through screen coordinates accounts for the table's position
        // and its headers.
        const QRect cell = form->grid->visualItemRect(form->grid->currentItem());
        return QRect(form->mapFromGlobal(form->grid->viewport()->mapToGlobal(cell.topLeft())), cell.size());
    }

private slots:
    void cleanup() { form.reset(); }

    void headingsAndLineNumbersAreTheFixedRowAndColumn()
    {
        show();
        QCOMPARE(editor().text(0, 2), QStringLiteral("NAME"));
        QCOMPARE(editor().text(3, 0), QStringLiteral(" 3"));
        QCOMPARE(form->grid->rowCount(), 5);
        QCOMPARE(form->grid->columnCount(), 4);
    }

    void firstFocusPlacesTheCursorOnceAndPaintsIt()
    {
        show();
        focusGrid();
        QCOMPARE(editor().currentRow(), 1);
        QCOMPARE(editor().currentColumn(), 3);
        QCOMPARE(editor().background(1, 3), FormBase::FocusRed);
        QTest::keyClick(form->grid, Qt::Key_Down);
        QCOMPARE(editor().currentRow(), 2);
        QCOMPARE(editor().background(1, 3), FormBase::White);
        QCOMPARE(editor().background(2, 3), FormBase::FocusRed);
        form->other->setFocus();
        QTRY_VERIFY(form->other->hasFocus());
        focusGrid();
        QCOMPARE(editor().currentRow(), 2); // later focuses leave the cursor where it was
        editor().startOver();
        form->other->setFocus();
        QTRY_VERIFY(form->other->hasFocus());
        focusGrid();
        QCOMPARE(editor().currentRow(), 1);
        QCOMPARE(editor().currentColumn(), 3);
    }

    void aTypedCharacterOpensTheBoxAfterTheCellText_data()
    {
        QTest::addColumn<bool>("replaces");
        QTest::addColumn<QString>("cell");
        // 0 means that no special key is pressed and the text in typed is sent instead.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter on empty cell") << false << "" << 0 << "A" << "A";
        QTest::newRow("digit appended, not substituted") << false << "12" << 0 << "5" << "125";
        QTest::newRow("backspace opens the box, deletes nothing") << false << "12" << int(Qt::Key_Backspace) << "" << "12";
        QTest::newRow("escape opens the box, types nothing") << false << "x" << int(Qt::Key_Escape) << "" << "x";
        // In replacing mode the old text is dropped as the box opens: 250 and a typed 5 give 5,
        // where the appending mode above turns 12 and 5 into 125.
        QTest::newRow("replacing: digit starts a new value") << true << "250" << 0 << "5" << "5";
        QTest::newRow("replacing: backspace leaves the box empty") << true << "1" << int(Qt::Key_Backspace) << "" << "";
    }
    void aTypedCharacterOpensTheBoxAfterTheCellText()
    {
        QFETCH(bool, replaces);
        QFETCH(QString, cell);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        show({}, {}, replaces);
        focusGrid();
        editor().setText(1, 3, cell);
        if (key)
            QTest::keyClick(form->grid, Qt::Key(key));
        else
            QTest::keyClicks(form->grid, typed);
        QVERIFY(editor().isEditing());
        QCOMPARE(form->box->text(), expected);
        // The cursor stands behind the last character, so further typing continues the text.
        QCOMPARE(form->box->cursorPosition(), int(expected.size()));
        QVERIFY(form->box->hasFocus());
        QCOMPARE(form->box->geometry(), currentCellRect());
        QCOMPARE(editor().text(1, 3), cell); // the cell changes only on Enter
        // Enter writes whatever the box holds, also nothing: in the replacing backspace row the
        // cell goes from 1 to empty.
        QTest::keyClick(form->box, Qt::Key_Return);
        QCOMPARE(editor().text(1, 3), expected);
    }

    void enterInTheBoxWritesTheCellAndMovesOn_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextColumn");
        QTest::newRow("inside a line") << 2 << 2 << 2 << 3;
        QTest::newRow("last column") << 2 << 4 << 3 << 1;
        QTest::newRow("last column of the last line") << 5 << 4 << 5 << 1;
    }
    void enterInTheBoxWritesTheCellAndMovesOn()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, nextRow);
        QFETCH(int, nextColumn);
        show();
        focusGrid();
        editor().setCurrentCell(row, column);
        // The first character goes to the grid and opens the box; the rest goes to the box itself.
        // Two of the rows do this in column 4, which shows that letters typed into the number
        // column are stored as they are.
        QTest::keyClicks(form->grid, "J");
        QTest::keyClicks(form->box, "affe's µl");
        QTest::keyClick(form->box, Qt::Key_Return);
        QCOMPARE(editor().text(row, column), QStringLiteral("Jaffe's µl"));
        QCOMPARE(editor().currentRow(), nextRow);
        QCOMPARE(editor().currentColumn(), nextColumn);
        QVERIFY(!editor().isEditing());
        QVERIFY(form->box->text().isEmpty());
        QVERIFY(form->grid->hasFocus());
        QCOMPARE(editor().background(row, column), FormBase::White);
        QCOMPARE(editor().background(nextRow, nextColumn), FormBase::FocusRed);
        // The box is closed and empty here, yet it has already been moved along with the cursor.
        QCOMPARE(form->box->geometry(), currentCellRect()); // ready over the new cell
        QTest::keyClicks(form->grid, "z"); // the next character edits the new cell
        QCOMPARE(form->box->text(), QStringLiteral("z"));
    }

    void enterOnTheGridOnlyMoves()
    {
        show();
        focusGrid();
        fill({{"a", "b", "c", "d"}});
        editor().setCurrentCell(1, 4);
        QTest::keyClick(form->grid, Qt::Key_Return);
        QCOMPARE(editor().currentRow(), 2);
        QCOMPARE(editor().currentColumn(), 1);
        QCOMPARE(line(1), (QStringList{"a", "b", "c", "d"}));
        QVERIFY(form->grid->hasFocus());
    }

    void anAbandonedEditChangesNothing()
    {
        show();
        focusGrid();
        editor().setText(1, 3, "old");
        // The box now holds oldx, and oldxyz after the next line; none of it may reach the cell.
        QTest::keyClicks(form->grid, "x");
        QTest::keyClicks(form->box, "yz");
        QTest::mouseClick(form->other, Qt::LeftButton);
        QTRY_VERIFY(form->other->hasFocus());
        QCOMPARE(editor().text(1, 3), QStringLiteral("old"));
        QVERIFY(editor().isEditing()); // left standing, inert
        focusGrid();
        // This Enter goes to the grid, not to the box: it ends the edit left standing and throws
        // its text away.
        QTest::keyClick(form->grid, Qt::Key_Return);
        QVERIFY(!editor().isEditing());
        QCOMPARE(editor().text(1, 3), QStringLiteral("old"));
    }

    void theKeyTableIgnoresShiftCtrlAndAlt_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("plain") << int(Qt::NoModifier);
        QTest::newRow("shift") << int(Qt::ShiftModifier);
        QTest::newRow("ctrl") << int(Qt::ControlModifier);
        QTest::newRow("alt") << int(Qt::AltModifier);
    }
    void theKeyTableIgnoresShiftCtrlAndAlt()
    {
        QFETCH(int, modifiers);
        show();
        focusGrid();
        fill({{"a", "b", "c", "d"}});
        // The first focus left the cursor on column 3, so F6 empties the c and nothing else.
        QTest::keyClick(form->grid, Qt::Key_F6, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(line(1), (QStringList{"a", "b", "", "d"}));
        QVERIFY(!editor().isEditing());
    }

    void theGuardRunsBeforeEveryKeyAndCanDropIt()
    {
        show();
        focusGrid();
        fill({{"a", "b", "c", "d"}});
        form->guardPasses = false;
        QTest::keyClicks(form->grid, "q");
        QTest::keyClick(form->grid, Qt::Key_F6);
        QTest::keyClick(form->grid, Qt::Key_Return);
        QTest::keyClick(form->grid, Qt::Key_Down);
        // One call for each of the four keys: a character, a key action, Enter and an arrow.
        // Releasing a key adds none.
        QCOMPARE(form->guardCalls, 4);
        QVERIFY(!editor().isEditing());
        QCOMPARE(line(1), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(editor().currentRow(), 1);
        QCOMPARE(editor().currentColumn(), 3);
        form->guardPasses = true;
        QTest::keyClicks(form->grid, "q");
        QVERIFY(editor().isEditing());
    }

    // The set limits typing, not the cursor: the first focus still lands on column 3, which is
    // closed here.
    void aColumnThatIsNotEditableTakesNoTyping()
    {
        show({}, {1, 2});
        focusGrid();
        QCOMPARE(editor().currentColumn(), 3);
        QTest::keyClicks(form->grid, "x");
        QVERIFY(!editor().isEditing());
        editor().setCurrentCell(1, 2);
        QTest::keyClicks(form->grid, "x");
        QVERIFY(editor().isEditing());
        QCOMPARE(form->box->text(), QStringLiteral("x"));
    }

    void deletingALineMovesTheOthersUp()
    {
        show();
        focusGrid();
        fill({{"1", "one", "", "10"}, {"2", "two", "", "150.50"}, {"3", "three", "", "abc"}, {"4", "four", "", ""}});
        editor().setCurrentCell(2, 3);
        QTest::keyClick(form->grid, Qt::Key_F9);
        QCOMPARE(line(1), (QStringList{"1", "one", "", "10"}));
        QCOMPARE(line(2), (QStringList{"3", "three", "", ""})); // not a number: arrives empty
        QCOMPARE(line(3), (QStringList{"4", "four", "", ""}));
        QVERIFY(editor().lineIsEmpty(4));
        QCOMPARE(editor().lastFilledLine(), 3);
        editor().setCurrentCell(5, 1);
        QTest::keyClick(form->grid, Qt::Key_F9); // the last line only empties
        QCOMPARE(editor().lastFilledLine(), 3);
    }

    void insertingALineMovesTheOthersDownAsNumbers()
    {
        show();
        focusGrid();
        fill({{"1", "one", "", "10"}, {"2", "two", "", "150.50"}, {"3", "three", "", ""}});
        editor().setCurrentCell(2, 2);
        QTest::keyClick(form->grid, Qt::Key_F5);
        QCOMPARE(form->insertAnswer, std::optional<bool>(true));
        QCOMPARE(line(1), (QStringList{"1", "one", "", "10"}));
        QVERIFY(editor().lineIsEmpty(2));
        QCOMPARE(line(3), (QStringList{"2", "two", "", "150.5"}));
        QCOMPARE(line(4), (QStringList{"3", "three", "", ""}));
    }

    void aFullGridRefusesAnInsertAndKeepsEveryLine()
    {
        show();
        focusGrid();
        fill({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
        editor().setCurrentCell(2, 1);
        QTest::keyClick(form->grid, Qt::Key_F5);
        QCOMPARE(form->insertAnswer, std::optional<bool>(false));
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(editor().text(r, 1), QString::number(r));
    }

    void billGridsPaintLeftCellsPaleYellow()
    {
        GridCellEditor::Colours colours;
        colours.left = FormBase::PaleYellow;
        // Makes the current cell take the left colour when the focus leaves the grid, not just
        // when the cursor moves off it: column 4 is red until the other field gets the focus.
        colours.leftColourOnFocusLoss = true;
        show(colours);
        focusGrid();
        QTest::keyClick(form->grid, Qt::Key_Right);
        QCOMPARE(editor().background(1, 3), FormBase::PaleYellow);
        QCOMPARE(editor().background(1, 4), FormBase::FocusRed);
        QCOMPARE(editor().background(2, 2), FormBase::White); // never visited
        form->other->setFocus();
        QTRY_VERIFY(form->other->hasFocus());
        QCOMPARE(editor().background(1, 4), FormBase::PaleYellow);
    }
};

PATHLAB_TEST(GridCellEditorTest)
#include "grid_cell_editor_test.moc"

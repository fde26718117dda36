#pragma once
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_lines.h"
#include "support/test_context.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

// A window with an item grid (MF2, its box TEXT2, items()) on a fresh data
// folder, driven from the keyboard.
template <typename Window>
struct GridWindowSession
{
    explicit GridWindowSession(const QString &engine) : context(engine) {}
    explicit GridWindowSession(const TestContext::MainAt &main) : context(main) {}
    virtual ~GridWindowSession() { form.reset(); }

    Database &db() { return context.main(); }
    Window &window() { return *form; }
    ScriptedMessages &messages() { return context.messages; }

    // Opens the window and waits until it is the active window.
    void open()
    {
        form->open();
        activate();
    }
    // Makes the window the active one and waits for it, as the person turns (back) to it.
    void activate()
    {
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), generous_waits::Milliseconds));
    }
    // Gives a control the focus and waits for it.
    void focus(QWidget *control)
    {
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }
    // Types `text` into the focused box or grid, then Enter.
    void type(QWidget *control, const QString &text)
    {
        QTest::keyClicks(control, text);
        QTest::keyClick(control, Qt::Key_Return);
        settle();
    }
    // Gives the grid the focus with the cursor on (row, column).
    void toCell(int row, int column)
    {
        focus(form->MF2);
        form->items().cells().setCurrentCell(row, column);
    }
    // Writes the cells of a line, columns 1 on, as a stored line shows them.
    void fill(int row, const QStringList &texts)
    {
        for (int column = 1; column <= texts.size(); ++column)
            form->items().cells().setText(row, column, texts.at(column - 1));
    }
    // Takes a raw material on the cursor's line: its first letters typed on
    // the grid and Enter in the box.
    void pick(const QString &letters) { enterCell(letters); }
    // Types `text` on the cursor's cell and Enter in the box.
    void enterCell(const QString &text)
    {
        QTest::keyClicks(form->MF2, text.left(1));
        QTest::keyClicks(form->TEXT2, text.mid(1));
        QTest::keyClick(form->TEXT2, Qt::Key_Return);
    }
    QStringList cells(int row) // columns 1 to 5
    {
        QStringList cells;
        for (int column = 1; column <= purchase_lines::Columns; ++column)
            cells << form->items().cells().text(row, column);
        return cells;
    }
    // Lets queued handlers run.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    TestContext context;
    std::unique_ptr<Window> form;
};

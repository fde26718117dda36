#pragma once
#include "billing/pickers/frmda.h"
#include "reports/list/report_list_fixture.h"
#include "reports/descriptive/frmhist.h"
#include "reports/results/frmrp.h"
#include "reports/list/frmrpl.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/typing.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The report list's window tests' session.
namespace list_session {

inline const QStringList WindowNames{"FRMRPL", "FRMRP", "FRMHIST", "FRMGN", "FRMUT", "FRMI", "FRMNT", "FRMDA"};

template <typename Window>
WindowDirectory::Factory make()
{
    return [](Context &c) { return new Window(c); };
}

// The report list with the report windows it opens and theirs, stand-ins for
// the main screen, the utilities list and the general report, on a fresh
// data folder holding the report list's patients, for a user of `loginType`.
struct ListSession
{
    explicit ListSession(const QString &engine, const QString &loginType = QStringLiteral("ADM")) : t(engine)
    {
        using K = WindowDirectory::Kind;
        t.windows.add("FRMRPL", K::Child, make<FRMRPL>(), WindowDirectory::Life::UnloadedOnClose);
        t.windows.add("FRMRP", K::Child, make<FRMRP>());
        t.windows.add("FRMHIST", K::TopLevel, make<FRMHIST>());
        t.windows.add("FRMNT", K::TopLevel, make<FRMNT>());
        t.windows.add("FRMDA", K::TopLevel, make<FRMDA>());
        for (const QString &name : {QStringLiteral("FRMUT"), QStringLiteral("FRMI")})
            t.windows.add(name, K::Child, [name](Context &c) { return new StandInWindow(c, name); });
        t.windows.add("FRMGN", K::TopLevel, [this](Context &c) { return new StandInWindow(c, "FRMGN", &generalOpenings); });
        t.session.LOGIN_USER = QStringLiteral("ASHOK");
        t.session.LOGIN_TYPE = loginType;
        t.session.ADM_USER = QStringLiteral("ASHOK");
        t.session.SESSION_START = -1;
        report_list_fixture::seedPatients(t.main());
    }
    ~ListSession()
    {
        for (const QString &name : WindowNames)
            delete t.windows.existing(name);
    }

    FRMRPL &open()
    {
        list = qobject_cast<FRMRPL *>(t.windows.show("FRMRPL"));
        activate(list);
        return *list;
    }
    void activate(QWidget *window)
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window, generous_waits::Milliseconds));
    }
    // Types `text` over what `box` holds and presses Enter.
    void searchIn(QLineEdit *box, const QString &text)
    {
        typing::typeOver(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString line(int row) const
    {
        QStringList cells;
        for (int column = 1; column <= 8; ++column)
            cells << list->grid().text(row, column);
        return cells.join(QLatin1Char('|'));
    }
    QStringList lines(int count) const
    {
        QStringList all;
        for (int row = 1; row <= count; ++row)
            all << line(row);
        return all;
    }
    // The grid gets the focus from the person and the cursor is put on `row`, `column`.
    void onCell(int row, int column)
    {
        list->MF3->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->MF3->hasFocus());
        list->grid().setCurrentCell(row, column);
    }
    bool listOpen() const
    {
        const FormBase *window = t.windows.existing("FRMRPL");
        return window && window->isVisible();
    }

    TestContext t;
    FRMRPL *list = nullptr;
    int generalOpenings = 0;
};

inline const QString Row1 = QStringLiteral("||BILL DETAILS|||||");

} // namespace list_session

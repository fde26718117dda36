#pragma once
#include "output/layouts/layout_render.h"
#include "output/print/preview_window.h"
#include "purchase/stock/frmstock.h"
#include "support/test_context.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The stock register on a fresh data folder, opened through the window directory.
struct StockSession
{
    explicit StockSession(const QString &engine = QStringLiteral("sqlite")) : context(engine)
    {
        context.settings.D_COMP_NAME = QStringLiteral(" CITY LAB ");
        context.windows.add(QStringLiteral("FRMSTOCK"), WindowDirectory::Kind::TopLevel,
                            [](Context &c) { return new FRMSTOCK(c); });
    }
    ~StockSession() { delete context.windows.existing(QStringLiteral("FRMSTOCK")); }

    Database &db() { return context.main(); }
    ScriptedMessages &messages() { return context.messages; }

    FRMSTOCK &open()
    {
        auto *w = qobject_cast<FRMSTOCK *>(context.windows.show(QStringLiteral("FRMSTOCK")));
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w, generous_waits::Milliseconds))
            qWarning("the stock register did not become active");
        return *w;
    }
    FRMSTOCK *existing() { return qobject_cast<FRMSTOCK *>(context.windows.existing(QStringLiteral("FRMSTOCK"))); }

    void focus(QWidget *control)
    {
        if (!control->window()->isActiveWindow()) {
            QApplication::setActiveWindow(control->window());
            QVERIFY(QTest::qWaitForWindowActive(control->window(), generous_waits::Milliseconds));
        }
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }
    // Types a short date into a date box: the overlay opens on the first character; Enter completes it.
    void typeDate(QLineEdit *box, const QString &typed)
    {
        focus(box);
        QTest::keyClicks(box, typed.left(1));
        QLineEdit *overlay = existing()->TXTRDTW;
        QTest::keyClicks(overlay, typed.mid(1));
        QTest::keyClick(overlay, Qt::Key_Return);
    }
    // Rubs out what a box holds, as a person does, and types `text`.
    void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        QTest::keyClick(box, Qt::Key_End);
        for (qsizetype n = box->text().size(); n > 0; --n)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Presses a button from the keyboard.
    void press(QPushButton *button)
    {
        focus(button);
        QTest::keyClick(button, Qt::Key_Space);
    }
    // The one preview open, or null.
    PreviewWindow *preview()
    {
        const auto previews = existing()->findChildren<PreviewWindow *>();
        return previews.size() == 1 ? previews.front() : nullptr;
    }
    // DISPLAY pressed: the first page of the one preview it opened with
    // nothing told; null otherwise.
    const RenderedPage *displayed()
    {
        press(existing()->Command1);
        const PreviewWindow *shown = preview();
        return messages().shown.isEmpty() && shown ? &shown->report().pages.front() : nullptr;
    }

    TestContext context;
};

// The texts of a page's items of that name, top to bottom.
QStringList texts(const RenderedPage &page, const QString &name);

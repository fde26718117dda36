/*
 * Acts out the named ways of leaving a report window with real key presses, clicks and a close
 * call. addWays turns the names into data rows, and leaveBy matches the name fetched from such a
 * row.
 */
#include "leaving.h"

#include "support/queued_events.h"
#include "ui/form_base.h"

#include <QPushButton>
#include <QTest>

namespace leaving {

QStringList ways()
{
    return {"close box", "tab from CHANGE", "QUIT", "Enter on QUIT"};
}

void addWays()
{
    QTest::addColumn<QString>("way");
    for (const QString &way : ways())
        QTest::newRow(qPrintable(way)) << way;
}

void leaveBy(FormBase &window, const QString &way)
{
    auto *change = window.findChild<QPushButton *>(QStringLiteral("Command5"));
    auto *quit = window.findChild<QPushButton *>(QStringLiteral("Command4"));
    // The close box needs neither button, so this way works without them.
    if (way == QLatin1String("close box")) {
        window.close();
    } else if (way == QLatin1String("tab from CHANGE")) {
        change->setFocus(Qt::OtherFocusReason);
        // Focus may arrive late, and Tab moves on from the widget that holds it.
        QTRY_VERIFY(change->hasFocus());
        QTest::keyClick(change, Qt::Key_Tab);
        runQueuedEvents(); // QUIT answers the focus once the focus change is over
    } else if (way == QLatin1String("Enter on QUIT")) {
        quit->setFocus(Qt::OtherFocusReason); // as a message box closing gives it back
        QTRY_VERIFY(quit->hasFocus());
        QTest::keyClick(quit, Qt::Key_Return);
    } else {
        // Takes "QUIT" and any name not matched above.
        QTest::mouseClick(quit, Qt::LeftButton);
    }
}

} // namespace leaving

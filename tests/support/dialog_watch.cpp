/*
 * Polls the top-level windows every 20 ms from a timer, which also fires inside the event loop of
 * a modal dialog's exec(), and so closes a dialog that would otherwise block the test.
 */
#include "support/dialog_watch.h"

#include <QApplication>
#include <QDialog>

DialogWatch::DialogWatch()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &DialogWatch::closeWhatOpened);
    m_timer.start();
}

QStringList DialogWatch::seen()
{
    // Catches a dialog opened since the last tick.
    closeWhatOpened();
    return m_seen;
}

void DialogWatch::closeWhatOpened()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !(window->isModal() || qobject_cast<QDialog *>(window)))
            continue;
        m_seen << QStringLiteral("%1 \"%2\"").arg(QLatin1String(window->metaObject()->className()), window->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }
}

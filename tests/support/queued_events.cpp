/*
 * Drains the event queue in ten rounds, each lasting until its own queued mark has run.
 */
#include "support/queued_events.h"

#include <QCoreApplication>

void runQueuedEvents()
{
    // Each round's mark is queued behind everything queued before it.
    constexpr int Rounds = 10;
    for (int round = 0; round < Rounds; ++round) {
        bool reached = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
        while (!reached)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents can leave deleteLater deletions pending, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

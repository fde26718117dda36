#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches, while it lives, for any dialog or other modal window the code
// under test opens (a print dialog, a message box): records its title and
// closes it, so the test goes on and can fail instead of waiting for a
// person who is not there.
class DialogWatch : public QObject
{
public:
    DialogWatch();

    // The dialogs seen so far, those open now included, in order.
    QStringList seen();

private:
    void closeWhatOpened();

    QTimer m_timer;
    QStringList m_seen;
};

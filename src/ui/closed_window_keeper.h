#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QWidget;

// A top-level window of the program that closes while it has the display's
// focus stays (hidden) until the display's focus is on another shown window
// of the program: the keys the display sent it before that, typed after the
// key that closed it, are read by then, and the key gate hands them on.
// Deleted sooner, its keys still on their way would be lost with it. It
// stays at most a bound; the log says when the bound ended it.
class ClosedWindowKeeper : public QObject
{
    Q_OBJECT
public:
    ClosedWindowKeeper();
    // The windows kept whose deletion was asked go with it.
    ~ClosedWindowKeeper() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Kept
    {
        QPointer<QWidget> window;
        bool deleteAsked = false;
    };

    void keep(QWidget *window);
    // Lets every window kept go; those whose deletion was asked are deleted.
    void releaseAll();

    std::vector<Kept> m_kept;
    QTimer m_bound;
};

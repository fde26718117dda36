#pragma once
#include "ui/form_base.h"

#include <QPointer>
#include <array>
#include <functional>

class QLineEdit;

// The notes window: ten note lines of a test or a report, one box each. It
// shows the lines of the window that opened it last, and hands each change
// to that window alone.
class FRMNT : public FormBase
{
    Q_OBJECT
public:
    using Lines = std::array<QString, 11>; // [1]..[10]

    explicit FRMNT(Context &context);

    // Shows `lines`, owned by `opener`; every change is handed to `changed`
    // until another window opens the notes. Enter in the tenth box closes
    // the window and hands back to the opener through `backToOpener`.
    void openFor(QObject *opener, const Lines &lines, std::function<void(const Lines &)> changed,
                 std::function<void()> backToOpener);
    // Where the window shows `opener`'s lines, shows `lines` in their place.
    void showAgain(const QObject *opener, const Lines &lines);

    std::array<QLineEdit *, 11> TXTNT{}; // TXTNT1 .. TXTNT10 at [1]..[10]

protected:
    // Fills the boxes from the opener's lines.
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void fill(const Lines &lines);
    void handOver();

    QPointer<QObject> m_opener;
    Lines m_shown;
    bool m_showing = false; // the boxes being filled: no change of the person's
    std::function<void(const Lines &)> m_changed;
    std::function<void()> m_backToOpener;
};

#pragma once
#include "ui/form_base.h"

#include <array>
#include <functional>

class QLineEdit;

// The notes window: ten note lines of a test or a report, one box each.
// The boxes and Session::NOTE_LINE hold the same lines at every moment, so
// a saver reads NOTE_LINE whether this window is open or not.
class FRMNT : public FormBase
{
    Q_OBJECT
public:
    explicit FRMNT(Context &context);

    // Shows the window with the note lines; Enter in the tenth box closes it
    // and hands back to the opener through `backToOpener`.
    void openFrom(std::function<void()> backToOpener);

    std::array<QLineEdit *, 11> TXTNT{}; // TXTNT1 .. TXTNT10 at [1]..[10]

protected:
    // Fills the boxes from the note lines.
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    std::function<void()> m_backToOpener;
};

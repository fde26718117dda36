#pragma once
#include "ui/context.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class WindowScroller;

// What every window repeats: the focused field turns red and white again when
// it leaves; Enter and the arrows move along the window's own order, and Enter
// on a focused button presses it, as Space does; F10 goes
// to the save or print button; q on SAVE goes to QUIT; QUIT closes the window
// on a click or, where the window says so, when the person moves onto it;
// Escape may ask before leaving; the window is placed in twips each time it
// becomes active, and a placed window scrolls where the screen or the main
// frame is too small for it.
class FormBase : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor FocusRed{255, 100, 100};
    static inline const QColor White{255, 255, 255};
    static inline const QColor PaleYellow{255, 255, 200};

    enum class QuitAnswers { Click, ClickAndFocus };

    FormBase(Context &context, const QString &name, QWidget *parent = nullptr);

    Context &context() const { return m_context; }

    // Runs the window's load and shows it, active (unless another program
    // has the display's focus: then it waits for the person to come back);
    // each opening loads again. The control the load left the focus on has
    // it once the window shows. What the person types first into that text
    // box replaces its text, keys typed before the window was active
    // included.
    void open();
    // QUIT: closes the window and goes to its home window.
    void quitForm();

    // Where QUIT leads; nothing set: only closes.
    void setHome(std::function<void()> home) { m_home = std::move(home); }

    // Placement in twips, applied each time the window becomes active;
    // an unset value is left as it is.
    struct Placement
    {
        std::optional<int> top, left, height, width;
    };
    void setPlacement(const Placement &placement) { m_placement = placement; }

    static int twipsToPixels(int twips, int dotsPerInch);

    // True while the person, not a hidden or disabled control, moves the focus.
    bool personMovingFocus() const { return m_personMoving; }
    // Moves the focus as the person's own move (Enter, arrows, Tab, q).
    void focusByPerson(QWidget *target);

signals:
    void closed();

protected:
    // The window's load: fills its controls; runs at each opening.
    virtual void load() {}
    // The window became active coming from another window (not from one of
    // its own message boxes).
    virtual void activated() {}
    // A key on one of the window's controls, before the conventions see it;
    // true when the window handled it.
    virtual bool keyPressOn(QWidget *control, QKeyEvent *event);
    // Asked before the window is left (QUIT, its close box, a window's own
    // way out); false keeps it open.
    virtual bool mayQuit() { return true; }

    // Call once the controls exist: paints the focus on every text box,
    // button and list below the window, unless a control has the property
    // "noFocusPaint".
    void installConventions();
    void setEnterNext(QWidget *from, QWidget *to);
    void setArrowTargets(QWidget *from, QWidget *up, QWidget *down);
    void setQuitButton(QPushButton *quit, QuitAnswers answers);
    void setSaveButton(QPushButton *save);
    void setF10Target(QWidget *target) { m_f10Target = target; }
    void setEscapeAsksToQuit(bool asks) { m_escapeAsks = asks; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's frame: its sub-window in the main frame, or itself.
    QWidget *windowFrame();
    void applyPlacement();
    bool handleKey(QWidget *control, QKeyEvent *event);

    Context &m_context;
    std::function<void()> m_home;
    std::optional<Placement> m_placement;
    QPointer<WindowScroller> m_scroller;
    QHash<QWidget *, QPointer<QWidget>> m_enterNext;
    QHash<QWidget *, QPointer<QWidget>> m_upTarget;
    QHash<QWidget *, QPointer<QWidget>> m_downTarget;
    QPointer<QPushButton> m_quit;
    QuitAnswers m_quitAnswers = QuitAnswers::Click;
    QPointer<QPushButton> m_save;
    QPointer<QWidget> m_f10Target;
    bool m_escapeAsks = false;
    bool m_personMoving = false;
    bool m_quitting = false;
};

// Paints a control's background.
void paintBackground(QWidget *control, const QColor &colour);
QColor backgroundOf(const QWidget *control);

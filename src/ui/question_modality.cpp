#include "ui/question_modality.h"

#include "ui/kept_in_front.h"
#include "ui/question_panel.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <memory>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace {

// Whether `widget` is `panel` or stands in it (a list dropped down from it too).
bool within(const QWidget *widget, const QuestionPanel *panel)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == panel)
            return true;
    return false;
}

bool isPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

class InputKeeper : public QObject
{
public:
    QList<QPointer<QuestionPanel>> panels; // the latest last
    KeptInFront front;                     // the window of the latest
    bool forwarding = false;               // a key goes on to the question

    QuestionPanel *top() const
    {
        for (auto it = panels.crbegin(); it != panels.crend(); ++it)
            if (*it)
                return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QuestionPanel *panel = top();
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!panel || !widget)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride) {
            // No shortcut of a window acts: the key comes as a key press,
            // which goes to the question.
            event->accept();
            return true;
        }
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        if (const QString why = key && !forwarding ? front.outOfSight() : QString(); !why.isEmpty()) {
            // Typed at another window the person brought over the question's,
            // or with one over it: it answers nothing the person cannot see.
            if (type == QEvent::KeyPress)
                qCInfo(lcUi).noquote() << "a key typed while a question was out of sight was dropped:" << why;
            front.bringBack();
            return true;
        }
        if (within(widget, panel))
            return false;
        if (key) {
            const std::unique_ptr<QEvent> copy(event->clone());
            const bool wasForwarding = std::exchange(forwarding, true);
            QCoreApplication::sendEvent(panel->keyTarget(), copy.get());
            forwarding = wasForwarding;
            return true;
        }
        if (isPointerInput(type))
            return true;
        if (type == QEvent::Close && event->spontaneous() && widget->isWindow()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Filters the program's input only while a question is up.
InputKeeper &keeper()
{
    static InputKeeper *const one = new InputKeeper;
    return *one;
}

} // namespace

namespace question_modality {

void begin(QuestionPanel *panel)
{
    if (keeper().panels.isEmpty())
        qApp->installEventFilter(&keeper());
    keeper().panels.append(panel);
    keeper().front.keep(panel->window());
}

void end(QuestionPanel *panel)
{
    keeper().panels.removeAll(panel);
    keeper().panels.removeAll(nullptr);
    QuestionPanel *top = keeper().top();
    keeper().front.keep(top ? top->window() : nullptr);
    if (keeper().panels.isEmpty())
        qApp->removeEventFilter(&keeper());
}

QuestionPanel *current()
{
    return keeper().top();
}

} // namespace question_modality

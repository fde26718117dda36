#include "ui/question_modality.h"

#include "ui/question_panel.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <memory>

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
        if (within(widget, panel))
            return false;
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const std::unique_ptr<QEvent> key(event->clone());
            QCoreApplication::sendEvent(panel->keyTarget(), key.get());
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
}

void end(QuestionPanel *panel)
{
    keeper().panels.removeAll(panel);
    keeper().panels.removeAll(nullptr);
    if (keeper().panels.isEmpty())
        qApp->removeEventFilter(&keeper());
}

QuestionPanel *current()
{
    return keeper().top();
}

} // namespace question_modality

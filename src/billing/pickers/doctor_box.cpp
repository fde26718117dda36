/*
 * Routes the key presses of a doctor text box and its list to the handlers a derived picker
 * supplies, while a type-ahead search works on the same two widgets. A handler's true ends the key
 * there; false lets it go on. A doctor stored in the quick-add comes back through takeAdded(),
 * also supplied by the derived picker.
 */
#include "billing/pickers/doctor_box.h"

#include "ui/form_base.h"
#include "ui/window_frames.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

DoctorBox::DoctorBox(FormBase &window, QLineEdit *box, QListWidget *list, const TypeAheadPicker::Options &search)
    : QObject(&window), m_window(window), m_box(box), m_list(list),
      m_search(new TypeAheadPicker(box, list, window.context().session, search))
{
    // Installed after the type-ahead's, so the picker sees each key first.
    box->installEventFilter(this);
    list->installEventFilter(this);
}

Context &DoctorBox::context() const
{
    return m_window.context();
}

bool DoctorBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_box)
        return boxKey(key);
    if (watched == m_list)
        return listKey(key);
    return false;
}

QString DoctorBox::selectedEntry() const
{
    const QListWidgetItem *selected = m_list->currentItem();
    return selected ? selected->text() : QString();
}

void DoctorBox::openQuickAdd(QWidget *returnTo)
{
    // A QPointer turns null when its widget is destroyed, so the callback, which may run much
    // later, can test self before touching any member.
    QPointer<QWidget> target = returnTo;
    QPointer<DoctorBox> self = this; // the window may have closed meanwhile
    FRMDA::openFor(context(), [self, target](const FRMDA::AddedDoctor &added) {
        if (!self)
            return;
        self->m_list->hide();
        self->takeAdded(added);
        window_frames::activate(&self->m_window);
        self->m_window.focusByPerson(target);
    });
}

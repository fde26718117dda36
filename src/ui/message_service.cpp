#include "ui/message_service.h"

#include "output/print/output_prompts.h"
#include "ui/display_focus.h"
#include "ui/held_keys.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QAbstractButton>

Q_LOGGING_CATEGORY(lcUi, "pathlab.ui")

void MessageService::failure(const QString &text, const QString &detail)
{
    qCWarning(lcUi).noquote() << text << "--" << detail;
    inform(text);
}

void MessageService::note(const QString &text)
{
    if (m_noticeBoard)
        m_noticeBoard(text);
}

void MessageService::noteSaved(const QString &what)
{
    note(what + QStringLiteral(" SAVED"));
}

namespace {

// A question or message on screen that, answered, goes by hiding and keeps
// its window until it is deleted. A dialog that closes loses its window on
// the display at once, and with it the keys the display still sends there,
// typed after the answer before the window manager has given the focus back.
template <typename Dialog>
class Question : public Dialog
{
public:
    using Dialog::Dialog;

    void done(int answer) override
    {
        this->setResult(answer);
        this->hide();
        if (QWidget *under = this->parentWidget())
            focusDisplayOn(under->window());
        emit this->finished(answer);
    }
};

// The window a question is put over: the active one, unless that is a
// question already answered.
QWidget *windowAsked()
{
    QWidget *window = QApplication::activeWindow();
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

// A message box answered by a button's key (n for No) the moment the key is
// pressed, as by Enter, Space or Escape, rather than after the button is shown
// pressed: the keys typed after the answer belong to what comes after the
// question, never to the question.
class QuestionBox : public Question<QMessageBox>
{
public:
    QuestionBox(const QString &title, const QString &text, StandardButtons buttons, StandardButton preset)
        : Question(buttons == Ok ? Information : QMessageBox::Question, title, text, buttons, windowAsked())
    {
        setDefaultButton(preset);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            const auto all = buttons();
            for (QAbstractButton *button : all) {
                const QKeySequence shortcut = button->shortcut();
                if (!shortcut.isEmpty() && shortcut[0].key() == event->key()) {
                    button->click();
                    return;
                }
            }
        }
        QMessageBox::keyPressEvent(event);
    }
};

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}

// Once a question is answered, the window it was put over is active again.
// A question answered by keys typed ahead can go the moment it shows, before
// the window manager has moved the display's focus to it (the program takes
// it for active on its own request): the display's focus then stays on the
// window, the window manager tells of no change, and the program would be
// left with no active window. The window asks for the focus itself.
void keepFocusOn(QWidget *window)
{
    if (window && window->isVisible())
        window->activateWindow();
}

// Puts the question up and waits for its answer. The keys typed after the
// key that asked, before the question is active, go to it once it is; those
// typed after the answer, to the window active next once it is. The question
// goes once those keys are handed on; read what it holds before that.
int answerOf(QDialog *question)
{
    auto *keys = new HeldKeys(question);
    keys->holdFor(question);
    keys->holdPastAnswer(question);
    // Keys the display sent before the question shows reach the window they
    // were typed in only until the question blocks it.
    QCoreApplication::processEvents();
    const QPointer<QDialog> asked(question);
    const int answer = question->exec();
    if (!asked)
        return answer;
    keepFocusOn(question->parentWidget());
    if (keys->holding())
        QObject::connect(keys, &HeldKeys::released, question, &QObject::deleteLater);
    else
        question->deleteLater();
    return answer;
}

} // namespace

void DialogMessageService::inform(const QString &text, const QString &title)
{
    answerOf(new QuestionBox(titleOr(title), text, QMessageBox::Ok, QMessageBox::Ok));
}

bool DialogMessageService::ask(const QString &text, const QString &title, Default preset)
{
    return answerOf(new QuestionBox(titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                                    preset == Default::No ? QMessageBox::No : QMessageBox::Yes))
           == QMessageBox::Yes;
}

QString DialogMessageService::choosePdfPath(const QString &suggestedPath)
{
    return choosePdfPathWithDialog(QApplication::activeWindow(), suggestedPath);
}

int DialogMessageService::choose(const QString &text, const QStringList &options)
{
    auto *choice = new Question<QInputDialog>(windowAsked());
    choice->setWindowTitle(QApplication::applicationName());
    choice->setLabelText(text);
    choice->setComboBoxItems(options);
    choice->setComboBoxEditable(false);
    choice->setTextValue(options.value(0));
    if (answerOf(choice) != QDialog::Accepted)
        return -1;
    return int(options.indexOf(choice->textValue()));
}

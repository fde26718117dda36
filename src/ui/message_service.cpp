#include "ui/message_service.h"

#include "output/print/output_prompts.h"
#include "ui/key_pacing.h"
#include "ui/question_panel.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QAbstractButton>
#include <optional>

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

// A question or message in a window of its own, for when no window of the
// program is active to draw it in (at the start, before any window shows).
// Answered, it goes by hiding and keeps its window until it is deleted: a
// dialog that closes loses its window on the display at once, and with it
// the keys the display still sends there, typed after the answer before
// another window has the focus.
template <typename Dialog>
class OwnWindow : public Dialog
{
public:
    using Dialog::Dialog;

    void done(int answer) override
    {
        this->setResult(answer);
        this->hide();
        emit this->finished(answer);
    }
};

// A message box answered by a button's key (n for No) the moment the key is
// pressed, as by Enter, Space or Escape, rather than after the button is shown
// pressed: the keys typed after the answer belong to what comes after the
// question, never to the question.
class QuestionBox : public OwnWindow<QMessageBox>
{
public:
    explicit QuestionBox(const QuestionPanel::Question &question)
        : OwnWindow(question.buttons == QDialogButtonBox::Ok ? Information : QMessageBox::Question, question.title,
                    question.text, StandardButtons(int(question.buttons)))
    {
        setDefaultButton(StandardButton(question.preset));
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

// The window a question is drawn in: the active one, unless that is a
// question of its own already answered; none when no window is active.
QWidget *windowAsked()
{
    QWidget *window = QApplication::activeWindow();
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

struct Answer
{
    QuestionPanel::Button button = QDialogButtonBox::NoButton;
    int chosen = -1;
};

// The question drawn in `window`. The keys typed after the answering key
// wait from the answer until the code that asked has run, then go to the
// focus that code leaves.
Answer answerInWindow(QWidget *window, const QuestionPanel::Question &question)
{
    auto *panel = new QuestionPanel(window, question);
    std::optional<KeyPacing::Hold> keysAfterTheAnswer;
    QObject::connect(panel, &QuestionPanel::answered, panel, [&keysAfterTheAnswer] { keysAfterTheAnswer.emplace(); });
    const QPointer<QuestionPanel> asked(panel);
    Answer answer{panel->exec()};
    if (asked) {
        answer.chosen = panel->chosen();
        delete panel;
    }
    return answer;
}

// The question in a window of its own. The keys typed after the key that
// asked, before the question is active, go to it once it is; those typed
// after the answer, to the window active next once it is (the key gate sees
// to both). Read what the question holds before it goes.
Answer answerInOwnWindow(const QuestionPanel::Question &question)
{
    QDialog *dialog = nullptr;
    OwnWindow<QInputDialog> *choice = nullptr;
    if (question.options.isEmpty()) {
        dialog = new QuestionBox(question);
    } else {
        dialog = choice = new OwnWindow<QInputDialog>;
        choice->setWindowTitle(question.title);
        choice->setLabelText(question.text);
        choice->setComboBoxItems(question.options);
        choice->setComboBoxEditable(false);
        choice->setTextValue(question.options.value(0));
    }
    // Keys the display sent before the question shows reach the window they
    // were typed in only until the question blocks it.
    QCoreApplication::processEvents();
    const QPointer<QDialog> asked(dialog);
    std::optional<KeyPacing::FreshQuestion> fresh;
    if (question.fresh)
        fresh.emplace(dialog);
    const int result = dialog->exec();
    if (!asked)
        return {question.escape};
    Answer answer;
    if (!choice)
        answer.button = QuestionPanel::Button(result);
    else if (result == QDialog::Accepted)
        answer = {QDialogButtonBox::Ok, int(question.options.indexOf(choice->textValue()))};
    else
        answer.button = QDialogButtonBox::Cancel;
    dialog->deleteLater(); // the key gate keeps it while the display still sends it keys
    return answer;
}

Answer answerOf(QuestionPanel::Question question)
{
    if (question.title.isEmpty())
        question.title = QApplication::applicationName();
    if (QWidget *window = windowAsked())
        return answerInWindow(window, question);
    return answerInOwnWindow(question);
}

// A question with Yes and No, `enter` what Enter alone answers.
bool answeredYes(const QString &text, const QString &title, QuestionPanel::Button enter, bool fresh)
{
    return answerOf({title, text, QStyle::SP_MessageBoxQuestion, QDialogButtonBox::Yes | QDialogButtonBox::No, enter,
                     QDialogButtonBox::No, {}, fresh})
               .button
           == QDialogButtonBox::Yes;
}

} // namespace

void DialogMessageService::inform(const QString &text, const QString &title)
{
    answerOf({title, text, QStyle::SP_MessageBoxInformation, QDialogButtonBox::Ok, QDialogButtonBox::Ok,
              QDialogButtonBox::Ok, {}});
}

bool DialogMessageService::ask(const QString &text, const QString &title, Default preset)
{
    return answeredYes(text, title, preset == Default::No ? QDialogButtonBox::No : QDialogButtonBox::Yes, false);
}

bool DialogMessageService::askUnforeseen(const QString &text)
{
    return answeredYes(text, QString(), QDialogButtonBox::No, true);
}

QString DialogMessageService::choosePdfPath(const QString &suggestedPath)
{
    return choosePdfPathWithDialog(QApplication::activeWindow(), suggestedPath);
}

int DialogMessageService::choose(const QString &text, const QStringList &options)
{
    const Answer answer = answerOf({QString(), text, QStyle::SP_CustomBase, QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                    QDialogButtonBox::Ok, QDialogButtonBox::Cancel, options});
    return answer.button == QDialogButtonBox::Ok ? answer.chosen : -1;
}

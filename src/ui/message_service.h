#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box and question of the system goes through here, so tests
// can answer them.
class MessageService
{
public:
    virtual ~MessageService() = default;
    // A message with an OK button.
    virtual void inform(const QString &text, const QString &title = QString()) = 0;
    // The answer a question takes when the person presses Enter at once.
    enum class Default { Yes, No };
    // A question with Yes and No buttons; true for Yes.
    virtual bool ask(const QString &text, const QString &title = QString(), Default preset = Default::Yes) = 0;
    // A question whose Yes deletes, cancels, purges, clears or restores:
    // Enter alone answers No.
    bool askDefaultNo(const QString &text) { return ask(text, QString(), Default::No); }
    // A question the person's typing cannot have foreseen, whose answer
    // gives what was typed to another patient or throws it or another desk's
    // work away (a report typed for one patient and another's bill, a report
    // saved on another desk), or cancels or deletes a bill: only the keys
    // typed once it shows answer it; those typed before go nowhere once it is
    // answered, so that none reaches a record. Enter alone answers No.
    virtual bool askUnforeseen(const QString &text) { return askDefaultNo(text); }
    // The quit question "DO WANT TO QUIT ": where leaving throws away work
    // typed and not saved (`losesWork`), Enter alone answers No.
    bool askToQuit(bool losesWork)
    {
        const QString question = QStringLiteral("DO WANT TO QUIT ");
        return losesWork ? askDefaultNo(question) : ask(question);
    }
    // Where to save a PDF, proposed `suggestedPath`; empty when the person cancelled.
    virtual QString choosePdfPath(const QString &suggestedPath) = 0;
    // One of `options`, the first proposed; its position, or -1 when the person cancelled.
    virtual int choose(const QString &text, const QStringList &options) = 0;
    // A failure the user must know of; the detail goes to the log only.
    void failure(const QString &text, const QString &detail);
    // A notice that asks nothing and stops no work (which printer took a
    // print): shown on the board the main frame puts up, if any.
    virtual void note(const QString &text);
    // The notice of a save that ends with no message of its own: "<what> SAVED".
    void noteSaved(const QString &what);
    void setNoticeBoard(std::function<void(const QString &text)> board) { m_noticeBoard = std::move(board); }

private:
    std::function<void(const QString &text)> m_noticeBoard;
};

// The real boxes, on screen: drawn inside the active window of the program
// (ui/question_panel.h), or a window of their own when none is active.
class DialogMessageService : public MessageService
{
public:
    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title, Default preset) override;
    bool askUnforeseen(const QString &text) override;
    QString choosePdfPath(const QString &suggestedPath) override;
    int choose(const QString &text, const QStringList &options) override;
};

#pragma once
#include <QObject>

class QLineEdit;
class QListWidget;
struct Session;

// Chooses a list entry by typing its first letters: each typed character
// extends the search text (Session::PICK_TEXT) and selects the first entry,
// from `firstSearched` on, that begins with it, letters compared without
// regard to case; a character that would match nothing is dropped. Down moves
// into the list. Enter and function keys are left to the owning window.
class TypeAheadPicker : public QObject
{
    Q_OBJECT
public:
    // Where a picker departs from the canonical one.
    struct Options
    {
        int firstSearched = 1;
        QString *buffer = nullptr;   // the search text; nothing: Session::PICK_TEXT
        QString *accepted = nullptr; // the last accepted search text; nothing: Session::PICK_PREFIX
        // A refused character: the buffer goes back to the accepted text, or it
        // loses its last character counted without leading and trailing blanks
        // (back to the accepted text when nothing is left).
        enum class Refusal { BackToAccepted, DropLastCharacter } refusal = Refusal::BackToAccepted;
        bool handlesDown = true; // false: Down is left to the owning window
    };

    TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, int firstSearched = 1);
    TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, const Options &options);

    QLineEdit *box() const { return m_box; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeCharacter(const QString &character);
    void backspace();
    void showBuffer();
    void selectLastMatch();

    void refuse();

    QLineEdit *m_box;
    QListWidget *m_list;
    Session &m_session;
    Options m_options;
    QString &m_buffer;
    QString &m_accepted;
    bool m_showing = false;
};

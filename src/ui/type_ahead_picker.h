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
    TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, int firstSearched = 1);

    QLineEdit *box() const { return m_box; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeCharacter(const QString &character);
    void backspace();
    void showBuffer();
    void selectLastMatch();

    QLineEdit *m_box;
    QListWidget *m_list;
    Session &m_session;
    int m_firstSearched;
    bool m_showing = false;
};

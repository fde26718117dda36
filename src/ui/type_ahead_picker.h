#pragma once
#include <QObject>
#include <functional>

class QLineEdit;
class QListWidget;
struct Session;

// Chooses a list entry by typing its first letters: each typed character
// extends the search text and selects the first entry, from `firstSearched`
// on, that begins with it (or, where the picker says so, holds it anywhere),
// letters compared without regard to case; a character that would match
// nothing is dropped (or, where the picker says so, kept).
// The search text never grows longer than the box can hold. Down moves into
// the list. Enter and function keys are left to the owning window.
//
// The typing (search text, last accepted text, last match) is the picker's
// own unless the window gives it places of its own: never a program-wide
// value, so that another window's typing or pick never reaches it.
class TypeAheadPicker : public QObject
{
    Q_OBJECT
public:
    // Where a picker departs from the canonical one.
    struct Options
    {
        int firstSearched = 1;
        QString *buffer = nullptr;   // the search text; nothing: the picker's own
        QString *accepted = nullptr; // the last accepted search text; nothing: the picker's own
        // A refused character: the buffer goes back to the accepted text, or it
        // loses its last character counted without leading and trailing blanks
        // (back to the accepted text when nothing is left), or it keeps the
        // character and the list's first entry is selected.
        enum class Refusal { BackToAccepted, DropLastCharacter, Keep } refusal = Refusal::BackToAccepted;
        // After each typed character the list takes the focus, so that the
        // person goes on in the list.
        bool listTakesFocus = false;
        // With listTakesFocus: a refused character leaves the focus in the box.
        bool refusedStaysInBox = false;
        bool handlesDown = true; // false: Down is left to the owning window
        // Where the search text may stand in an entry: at its start, or anywhere in it.
        enum class Match { Start, Anywhere } match = Match::Start;
        qint16 *lastMatch = nullptr; // the list position of the last match; nothing: the picker's own
        std::function<int()> downEntry; // the entry Down selects; nothing: the last match
        bool showsBufferOnFocus = false;
        // false: only the picker's own typing rewrites the box, and a refused
        // character stays in view after the accepted text until the next key
        // (unless showsRefusedCharacter is false).
        bool showsBufferOnChange = true;
        bool showsRefusedCharacter = true;
        // Each character starts a new search on itself alone; only a search
        // text of blanks alone is extended.
        bool oneCharacter = false;
        // While it answers false the box is an ordinary text box (a grid's
        // cell box off its search column).
        std::function<bool()> active;

        // A picker finding the typed text anywhere in an entry, from the
        // first entry on, with a search text of its own that its box shows
        // when focused; a refused character is dropped.
        static Options containing(QString &buffer, QString &accepted)
        {
            Options options;
            options.firstSearched = 0;
            options.buffer = &buffer;
            options.accepted = &accepted;
            options.refusal = Refusal::DropLastCharacter;
            options.match = Match::Anywhere;
            options.showsBufferOnFocus = true;
            return options;
        }
    };

    TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, int firstSearched = 1);
    TypeAheadPicker(QLineEdit *box, QListWidget *list, Session &session, const Options &options);

    QLineEdit *box() const { return m_box; }
    QListWidget *list() const { return m_list; }

    // Takes `character` as if typed into the box, matched as `match` says;
    // whether an entry matched.
    bool type(const QString &character, Options::Match match);
    // Puts the search text into the box, the caret after it.
    void showBuffer();
    // The list position of the last match.
    int lastMatch() const { return m_lastMatch; }
    // Typing starts from nothing, as in a window opened afresh: the search
    // text, the accepted text and the last match are emptied, and so is the box.
    void startOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isActive() const { return !m_options.active || m_options.active(); }
    bool matches(const QString &entry, const QString &wanted, Options::Match match) const;
    void backspace();
    void select(int index);

    void refuse(const QString &character);

    QLineEdit *m_box;
    QListWidget *m_list;
    Session &m_session;
    Options m_options;
    struct Typing
    {
        QString text;
        QString accepted;
        qint16 lastMatch = 0;
    } m_own; // where the window gives the picker no places of its own
    QString &m_buffer;
    QString &m_accepted;
    qint16 &m_lastMatch;
    bool m_showing = false;
};

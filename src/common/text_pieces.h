#pragma once
#include <QString>
#include <QStringList>

// Text longer than a field holds, stored as several rows: the text parted
// into pieces of at most a field's length, at a blank where the piece has
// one, and never inside a character (a character above U+FFFF, or a letter
// with its accents, stays whole).
namespace text_pieces {

// What becomes of the blank a text is parted at.
enum class AtBlank {
    Dropped, // the pieces are printed as lines of their own: the blank goes
    Kept     // the pieces are joined again: the blank ends the piece before it
};

// The pieces of `text`, each at most `limit` UTF-16 units long; a text that
// fits is one piece, an empty text one empty piece. With AtBlank::Kept the
// pieces joined give the text back.
QStringList split(const QString &text, qsizetype limit, AtBlank atBlank);

// A text stored in pieces read back: the pieces split() gave with
// AtBlank::Kept, in order, joined into the text they were parted from.
QString join(const QStringList &pieces);

} // namespace text_pieces

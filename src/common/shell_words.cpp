/*
 * Walks the text once, character by character, with the open quote as its state. Characters gather
 * in one word until a blank outside quotes or the end of the text closes it. A flag kept apart
 * from the word's text tells an empty quoted word from no word at all.
 */
#include "common/shell_words.h"

namespace shell_words {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The characters a backslash inside double quotes stands before.
bool escapedInDoubleQuotes(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`');
}

} // namespace

std::optional<QStringList> split(const QString &commandLine)
{
    enum class Quote { None, Single, Double };
    QStringList words;
    QString word;
    bool inWord = false; // a word has begun, though it may still be empty ('')
    Quote quote = Quote::None;
    const qsizetype n = commandLine.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = commandLine.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            continue;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                // Closing a quote does not end the word: in "b c"d the d still joins it.
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < n && escapedInDoubleQuotes(commandLine.at(i + 1))) {
                word += commandLine.at(++i);
            } else if (c == QLatin1Char('\\') && i + 1 < n && commandLine.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            } else {
                // A backslash before any other character is kept: "\d" gives both characters.
                word += c;
            }
            continue;
        case Quote::None:
            break;
        }
        if (isBlank(c)) {
            // Blanks at the start or several together add no empty words.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (++i == n)
                return std::nullopt;
            if (commandLine.at(i) == QLatin1Char('\n'))
                continue; // a line end after a backslash only joins the lines
            word += commandLine.at(i);
        } else if (c == QLatin1Char('\'')) {
            quote = Quote::Single;
        } else if (c == QLatin1Char('"')) {
            quote = Quote::Double;
        } else {
            word += c;
        }
        // Set at an opening quote too, so '' counts as a word; a joined line end skips this and
        // begins none.
        inWord = true;
    }
    if (quote != Quote::None)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

} // namespace shell_words

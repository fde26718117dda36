#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// A command line parted into its words as a POSIX shell parts it, without
// any expansion ($, ~, * and the like stay as they are).
namespace shell_words {

// Blanks (spaces, tabs, line ends) outside quotes part the words. Within a
// word: text in single quotes stands as it is; text in double quotes stands
// as it is but for a backslash before ", \, $ or ` (which stands for that
// character) or before a line end (which joins the lines); outside quotes a
// backslash stands for the character after it. Quotes take nothing away
// from a word: '' is an empty word, a'b c'd the word "ab cd".
// `/opt/my browser/run --kiosk` quoted as '/opt/my browser/run' --kiosk,
// "/opt/my browser/run" --kiosk or /opt/my\ browser/run --kiosk gives the
// same two words. Nothing when a quote is left open or a backslash ends the
// text.
std::optional<QStringList> split(const QString &commandLine);

} // namespace shell_words

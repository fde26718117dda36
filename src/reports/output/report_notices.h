#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The web pages the report window opens for the patient: the web-mail start
// page, the chat service's click-to-chat page for the patient's mobile
// number and a fixed web page, in the configured browser or, when none is
// configured, through the desktop.
namespace report_notices {

QString webMailPage();
QString webPage();
// The click-to-chat address: the chat service's base, "91" and the trimmed number.
QString chatLink(const QString &mobile);

// A mobile number the SMS and the chat link take: ten digits, blanks around allowed.
bool isMobileNumber(const QString &text);

// The browser setting (D_CROM_FL) as the program and its arguments: split
// as a shell splits a command line (shell_words: single quotes, double
// quotes and backslashes keep blanks inside a word). Where the first word
// names no program file, the longest part of the setting before a blank that
// does (an unquoted path with blanks) is the program, what follows its
// arguments. A setting a shell cannot split (a quote left open) and that
// names no program file is the program as it stands, which then fails to
// start. Empty when nothing is set.
QStringList browserCommand(const QString &setting);

// Opens `address`: with the browser command `browser` (D_CROM_FL, the
// address its last argument) when one is set, else through the desktop's
// opener. The failure in the person's words, if any.
std::optional<QString> open(const QString &browser, const QString &address);

} // namespace report_notices

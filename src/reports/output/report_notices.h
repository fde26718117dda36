#pragma once
#include <QString>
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

// Opens `address`: with the browser program `browser` (D_CROM_FL, the address
// its argument) when one is set, else through the desktop's opener. The
// failure in the person's words, if any.
std::optional<QString> open(const QString &browser, const QString &address);

} // namespace report_notices

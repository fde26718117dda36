#include "reports/output/report_notices.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

Q_LOGGING_CATEGORY(lcNotices, "pathlab.reports.notices")

namespace report_notices {

QString webMailPage()
{
    return QStringLiteral("https://mail.google.com/");
}

QString webPage()
{
    return QStringLiteral("https://www.google.com/");
}

QString chatLink(const QString &mobile)
{
    return QStringLiteral("https://wa.me/") + QStringLiteral("91") + mobile.trimmed();
}

bool isMobileNumber(const QString &text)
{
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    return tenDigits.match(text.trimmed()).hasMatch();
}

std::optional<QString> open(const QString &browser, const QString &address)
{
    const QString program = browser.trimmed();
    if (program.isEmpty()) {
        if (QDesktopServices::openUrl(QUrl(address)))
            return std::nullopt;
        qCWarning(lcNotices).noquote() << "the desktop did not open" << address;
        return QStringLiteral("THE PAGE COULD NOT BE OPENED : %1").arg(address);
    }
    if (QProcess::startDetached(program, {address}))
        return std::nullopt;
    qCWarning(lcNotices).noquote() << "the browser" << program << "did not start for" << address;
    return QStringLiteral("THE BROWSER COULD NOT BE STARTED : %1").arg(program);
}

} // namespace report_notices

/*
 * Works out which program opens a web page and hands it the address. open() passes the setting
 * through browserCommand(), and an empty command sends the address to the desktop's opener
 * instead. Either way success is an empty optional; a failure is logged with the address and
 * returned as text for the person.
 */
#include "reports/output/report_notices.h"

#include "common/shell_words.h"

#include <QDesktopServices>
#include <QFileInfo>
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

// The number is trimmed but not checked, so isMobileNumber(), which trims the same way, has to be
// asked first.
QString chatLink(const QString &mobile)
{
    return QStringLiteral("https://wa.me/") + QStringLiteral("91") + mobile.trimmed();
}

bool isMobileNumber(const QString &text)
{
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    return tenDigits.match(text.trimmed()).hasMatch();
}

namespace {

bool namesAProgram(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

} // namespace

QStringList browserCommand(const QString &setting)
{
    const QString whole = setting.trimmed();
    const std::optional<QStringList> words = shell_words::split(whole);
    // An empty list is returned as it is, since open() takes it to mean that no browser is set.
    if (words && (words->isEmpty() || namesAProgram(words->first())))
        return *words;
    // An unquoted path with blanks: the longest part before a blank that
    // names a program file is the program, the rest its arguments.
    for (qsizetype blank = whole.size(); blank > 0; blank = whole.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        // The first pass tries the whole setting, each later one stops a blank earlier. For
        // "/opt/my browser/run --new" the second pass finds the program "/opt/my browser/run" and
        // leaves "--new" as its argument.
        const QString program = whole.left(blank).trimmed();
        if (!namesAProgram(program))
            continue;
        if (const std::optional<QStringList> arguments = shell_words::split(whole.mid(blank)))
            return QStringList{program} + *arguments;
    }
    // A program found on the search path, or none: starting it tells which.
    return words ? *words : QStringList{whole};
}

std::optional<QString> open(const QString &browser, const QString &address)
{
    QStringList command = browserCommand(browser);
    if (command.isEmpty()) {
        if (QDesktopServices::openUrl(QUrl(address)))
            return std::nullopt;
        qCWarning(lcNotices).noquote() << "the desktop did not open" << address;
        return QStringLiteral("THE PAGE COULD NOT BE OPENED : %1").arg(address);
    }
    // Taking the program off leaves only its arguments, so the address can be appended as the last
    // one.
    const QString program = command.takeFirst();
    if (QProcess::startDetached(program, command << address))
        return std::nullopt;
    qCWarning(lcNotices).noquote() << "the browser" << program << "did not start for" << address;
    return QStringLiteral("THE BROWSER COULD NOT BE STARTED : %1").arg(browser.trimmed());
}

} // namespace report_notices

#include "ui/message_service.h"

#include "output/print/output_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcUi, "pathlab.ui")

void MessageService::failure(const QString &text, const QString &detail)
{
    qCWarning(lcUi).noquote() << text << "--" << detail;
    inform(text);
}

void MessageService::note(const QString &text)
{
    if (m_noticeBoard)
        m_noticeBoard(text);
}

void MessageService::noteSaved(const QString &what)
{
    note(what + QStringLiteral(" SAVED"));
}

void DialogMessageService::inform(const QString &text, const QString &title)
{
    QMessageBox::information(QApplication::activeWindow(), title.isEmpty() ? QApplication::applicationName() : title, text);
}

bool DialogMessageService::ask(const QString &text, const QString &title, Default preset)
{
    return QMessageBox::question(QApplication::activeWindow(), title.isEmpty() ? QApplication::applicationName() : title,
                                 text, QMessageBox::Yes | QMessageBox::No,
                                 preset == Default::No ? QMessageBox::No : QMessageBox::Yes)
           == QMessageBox::Yes;
}

QString DialogMessageService::choosePdfPath(const QString &suggestedPath)
{
    return choosePdfPathWithDialog(QApplication::activeWindow(), suggestedPath);
}

int DialogMessageService::choose(const QString &text, const QStringList &options)
{
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(QApplication::activeWindow(), QApplication::applicationName(), text, options, 0, false, &ok);
    return ok ? int(options.indexOf(chosen)) : -1;
}

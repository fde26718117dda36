/*
 * Routes Qt's log messages through one handler that writes each line to standard error and, when
 * it could be opened, to a file. installLogFile() settles the file first and installs the handler
 * last.
 */
#include "app/log_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <cstdio>

static QFile *logFile = nullptr;
static QMutex logMutex;

static void writeLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Indexed by QtMsgType, whose values put info last: 4 gives "info".
    static const char *const levels[] = {"debug", "warning", "critical", "fatal", "info"};
    const QString line = QStringLiteral("%1 %2 %3: %4\n")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                  QLatin1String(levels[qBound(0, int(type), 4)]),
                                  QLatin1String(context.category ? context.category : "default"), message);
    // Messages may come from several threads. The mutex is not recursive, so nothing below may log
    // through Qt.
    QMutexLocker lock(&logMutex);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    if (logFile) {
        logFile->write(line.toUtf8());
        // Flushed per line, so the last messages are in the file even if the program stops
        // abruptly.
        logFile->flush();
    }
}

void installLogFile(const QString &dataFolder)
{
    QDir().mkpath(dataFolder);
    logFile = new QFile(QDir(dataFolder).filePath(QStringLiteral("pathlab.log")));
    const bool writable = logFile->open(QIODevice::Append | QIODevice::Text);
    if (!writable) {
        delete logFile;
        logFile = nullptr;
    }
    qInstallMessageHandler(writeLog);
    // Logged only now, so that it goes through the new handler.
    if (!writable)
        qWarning().noquote() << "the log file pathlab.log cannot be written in" << dataFolder
                             << "; the log goes to standard error only";
}

/*
 * Puts a handler in front of Qt's current message handler that stores each message and passes it
 * on; the list and the previous handler are static, so only one CapturedLog may live at a time.
 */
#include "support/captured_log.h"

#include <QMutex>
#include <QtGlobal>

static QMutex capturedMutex;
static QtMessageHandler previousHandler = nullptr;

static void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // Any thread may log, so the append is locked; the lock is released before the previous
        // handler runs.
        QMutexLocker lock(&capturedMutex);
        CapturedLog::lines() << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

QStringList &CapturedLog::lines()
{
    static QStringList all;
    return all;
}

CapturedLog::CapturedLog()
{
    lines().clear();
    previousHandler = qInstallMessageHandler(capture);
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

/*
 * Gives a test its own CUPS queue by running the printer system's command-line tools. The
 * constructor checks the environment and adds the queue; what stops it is kept in m_failure, which
 * the destructor reads to know whether there is a queue to remove. Progress is read by polling
 * lpstat. The jobs of a queue write to one path, so a test takes each output away before it prints
 * the next.
 */
#include "support/print_queue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

const QString PdfPrinterDescription = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

struct Run
{
    bool ok = false;
    QString output;
};

// A printer system command on the private server; its output, or its
// error output when it failed.
Run cupsCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), PrintQueue::server());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {false, program + QStringLiteral(" did not finish")};
    // An exit code means something only after a normal exit, so a crash counts as a failure
    // whatever the code.
    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return {ok, QString::fromLocal8Bit(ok ? process.readAllStandardOutput() : process.readAllStandardError())};
}

QStringList jobIds(const QString &queue, const QString &which)
{
    const Run listed = cupsCommand(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), queue});
    QStringList ids;
    if (!listed.ok)
        return ids;
    // The closing dash keeps similar names apart: "pathlab-test-7-1-" matches job
    // pathlab-test-7-1-12 but not pathlab-test-7-10-3.
    const QString prefix = queue + QLatin1Char('-');
    for (const QString &line : listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString id = line.section(QLatin1Char(' '), 0, 0);
        if (id.startsWith(prefix))
            ids << id;
    }
    return ids;
}

QString outputPath(const QTemporaryDir &folder)
{
    return QDir(folder.path()).filePath(QStringLiteral("job.pdf"));
}

} // namespace

QString PrintQueue::server()
{
    return qEnvironmentVariable("PATHLAB_TEST_CUPS");
}

const QString &PrintQueue::description()
{
    return PdfPrinterDescription;
}

PrintQueue::PrintQueue(const QString &pageSize)
{
    // Counts the queues of this process; with the process id, the second queue of process 4711 is
    // pathlab-test-4711-2.
    static int added = 0;
    m_name = QStringLiteral("pathlab-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++added);
    if (server().isEmpty()) {
        m_failure = QStringLiteral("no private print server (PATHLAB_TEST_CUPS)");
        return;
    }
    // cupsCommand sets the variable for its own child processes only; printing from within this
    // process follows the process's own CUPS_SERVER.
    if (qEnvironmentVariable("CUPS_SERVER") != server()) {
        m_failure = QStringLiteral("CUPS_SERVER does not name the private print server");
        return;
    }
    // -E has to follow -p: there it enables the queue and lets it accept jobs, while ahead of it
    // lpadmin would read it as a request for encryption.
    QStringList arguments{QStringLiteral("-p"), m_name, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("file://") + outputPath(m_folder), QStringLiteral("-P"), PdfPrinterDescription};
    if (!pageSize.isEmpty())
        arguments << QStringLiteral("-o") << QStringLiteral("PageSize=") + pageSize;
    const Run adding = cupsCommand(QStringLiteral("lpadmin"), arguments);
    if (!adding.ok)
        m_failure = QStringLiteral("lpadmin could not add %1: %2").arg(m_name, adding.output);
}

PrintQueue::~PrintQueue()
{
    if (m_failure.isEmpty())
        cupsCommand(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
}

bool PrintQueue::setAcceptingJobs(bool accepting)
{
    return cupsCommand(accepting ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {m_name}).ok;
}

QStringList PrintQueue::jobsOn(const QString &queue)
{
    return jobIds(queue, QStringLiteral("all"));
}

bool PrintQueue::waitUntilPrinted(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // One job too many is a failure, not a success: waiting for 1 with 2 jobs printed returns
        // false at once.
        if (jobs().size() >= count && jobIds(m_name, QStringLiteral("not-completed")).isEmpty())
            return jobs().size() == count;
        QThread::msleep(100);
    }
    return false;
}

QString PrintQueue::takeOutput()
{
    // QFile::rename does not replace an existing file, so each take needs a new number.
    const QString taken = QDir(m_folder.path()).filePath(QStringLiteral("taken-%1.pdf").arg(++m_taken));
    return QFile::rename(outputPath(m_folder), taken) ? taken : QString();
}

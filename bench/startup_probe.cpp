// Preloaded (LD_PRELOAD) into a program whose start-up is measured. When the
// first window is painted it writes "painted <monotonic ns> <shared objects
// mapped>" on standard output. With STARTUP_PROBE_USER and
// STARTUP_PROBE_PASSWORD set it then logs in and opens the billing window;
// once that is painted (or at once without them) it writes "rss <kB>" and
// ends the program.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <unistd.h>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Distinct shared objects in this process's address space.
int sharedObjectsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash > 0 && line.contains(".so"))
            files.insert(line.mid(slash));
    }
    return int(files.size());
}

// With STARTUP_PROBE_MAPS naming a file, the resident memory of each mapped
// file (and of the anonymous memory, as "[anonymous]") is written there, the
// largest first: what the memory goes to.
void writeResidentByFile()
{
    const QString target = qEnvironmentVariable("STARTUP_PROBE_MAPS");
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile out(target);
    if (target.isEmpty() || !smaps.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return;
    QHash<QByteArray, long> byFile;
    QByteArray current;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words.at(0).contains('-')) // a mapping's heading
            current = words.size() >= 6 ? words.at(5) : QByteArray("[anonymous]");
        else if (words.value(0) == "Rss:")
            byFile[current] += words.value(1).toLong();
    }
    QList<std::pair<long, QByteArray>> sorted;
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const auto &[kb, file] : sorted)
        out.write(QByteArray::number(qlonglong(kb)) + ' ' + file + '\n');
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

[[noreturn]] void finish(const QByteArray &line, int code)
{
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    _exit(code);
}

QWidget *visibleNamed(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

class Probe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched)->window();
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { firstPaint(); });
        } else if (m_waitingFor == window->objectName()) {
            m_waitingFor.clear();
            QTimer::singleShot(300, this, [] { tellMemory(); });
        }
        return false;
    }

private:
    void firstPaint()
    {
        std::printf("painted %lld %d\n", monotonicNs(), sharedObjectsMapped());
        std::fflush(stdout);
        const QString user = qEnvironmentVariable("STARTUP_PROBE_USER");
        if (user.isEmpty())
            tellMemory();
        QTimer::singleShot(30000, this, [] {
            QByteArray shown;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->isVisible())
                    shown += ' ' + widget->objectName().toUtf8();
            finish("failed: the billing window did not open; shown:" + shown + '\n', 1);
        });
        auto *name = qobject_cast<QLineEdit *>(visibleNamed(QStringLiteral("TXTUSER")));
        auto *password = qobject_cast<QLineEdit *>(visibleNamed(QStringLiteral("TXTPASS")));
        if (!name || !password)
            finish("failed: no login window\n", 1);
        m_waitingFor = QStringLiteral("FRMBILL");
        // As a person does: the name and Enter, the password and Enter, then OK.
        name->setText(user);
        pressEnter(name);
        password->setText(qEnvironmentVariable("STARTUP_PROBE_PASSWORD"));
        pressEnter(password);
        name->window()->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
        openBilling();
    }

    static void pressEnter(QWidget *box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    }

    // The main screen comes up after the login; its first button opens the billing window.
    void openBilling()
    {
        QWidget *screen = visibleNamed(QStringLiteral("FRMI"));
        auto *button = screen ? screen->findChild<QAbstractButton *>(QStringLiteral("Command1")) : nullptr;
        if (!button || !button->isVisible()) {
            QTimer::singleShot(10, this, [this] { openBilling(); });
            return;
        }
        button->click();
    }

    static void tellMemory()
    {
        writeResidentByFile();
        char line[64];
        std::snprintf(line, sizeof line, "rss %ld\n", residentKb());
        finish(line, 0);
    }

    bool m_painted = false;
    QString m_waitingFor;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

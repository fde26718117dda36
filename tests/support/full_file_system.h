#pragma once
#include <QString>
#include <QTemporaryDir>

// A small file system of the test's own (tmpfs), mounted on a temporary
// folder and unmounted at the end; fill() then takes up the bytes left.
// Mounting needs root's rights.
class FullFileSystem
{
public:
    explicit FullFileSystem(qint64 bytes);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    // Why it could not be mounted; empty once it is.
    QString failure() const { return m_failure; }
    QString path() const { return m_mountPoint.path(); }
    // Fills the room left with a file but `left` bytes; false when more
    // than those are left.
    bool fill(qint64 left = 0);
    // Gives back the room fill() took.
    void makeRoom();

private:
    QString fillerPath() const;

    QTemporaryDir m_mountPoint;
    QString m_failure;
    bool m_mounted = false;
};

#pragma once
#include <QString>
#include <future>

// A file's data written onto the disk on a thread of its own, while the
// caller goes on with other work.
class BackgroundFlush
{
public:
    // Starts writing the file at `path` onto the disk. The file is opened
    // here and closed only when this object goes, so it must be made before,
    // and go after, any database connection to the same file (closing a file
    // drops the process's locks on it).
    explicit BackgroundFlush(const QString &path);
    // Waits for the flush to finish, if not waited for yet.
    ~BackgroundFlush();
    BackgroundFlush(const BackgroundFlush &) = delete;
    BackgroundFlush &operator=(const BackgroundFlush &) = delete;

    // Waits until the data is on the disk. Throws DbError when it could not be
    // written there.
    void wait();

private:
    QString m_path;
    int m_fd = -1;
    std::future<int> m_done; // 0, or the system's error number
};

#pragma once
#include <QString>

// A file offered to restore, read through a private copy: the offered file
// itself is never opened as a database nor written.
class RestoreCopy
{
public:
    // Copies `offered` (with its write-ahead log, when it has one) to
    // `copyPath` and checks the copy before anything is replaced: a database
    // of this program, whole, at a version this program reads (an older one
    // is brought up to date in the copy), with every table and column of the
    // schema and one settings row. Throws DbError with a message that names
    // the offered file and says the data is not restored; then no copy stays.
    RestoreCopy(const QString &offered, const QString &copyPath);
    ~RestoreCopy();
    RestoreCopy(const RestoreCopy &) = delete;
    RestoreCopy &operator=(const RestoreCopy &) = delete;

    QString path() const { return m_path; }
    QString offered() const { return m_offered; }

private:
    void check();
    void remove();

    QString m_offered;
    QString m_path;
};

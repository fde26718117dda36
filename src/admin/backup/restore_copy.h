#pragma once
#include <QString>
#include <QtGlobal>

// A file offered to restore, read through a private copy: the offered file
// itself is never opened as a database nor written.
class RestoreCopy
{
public:
    // Copies `offered` (with its write-ahead log, when it has one) to
    // `copyPath` and checks the copy before anything is replaced: a database
    // of this program, whole, at a version this program reads (an older one
    // is brought up to date in the copy), with every table and column of the
    // schema and one settings row. The checked copy is on the disk when this
    // returns. Throws DbError with a message that names the offered file and
    // says the data is not restored; then no copy stays.
    RestoreCopy(const QString &offered, const QString &copyPath);
    // Removes the copy, unless it was put in place or kept.
    ~RestoreCopy();
    RestoreCopy(const RestoreCopy &) = delete;
    RestoreCopy &operator=(const RestoreCopy &) = delete;

    QString path() const { return m_path; }
    QString offered() const { return m_offered; }
    // The backup's stamp (backup_stamp.h) the offered file carries.
    qint32 stamp() const { return m_stamp; }
    // The main database the settings row of the copy names (D_DATA_FL).
    QString mainLocation() const { return m_mainLocation; }

    // Moves the copy to `live`, where no file is, to be the live database
    // itself. Throws DbError.
    void putAt(const QString &live);
    // Leaves the copy where it is when this object goes.
    void keep() { m_kept = true; }

    // Removes a copy left by a restore that did not finish.
    static void discard(const QString &copyPath);

private:
    void check();

    QString m_offered;
    QString m_path;
    qint32 m_stamp = 0;
    QString m_mainLocation;
    bool m_kept = false;
};

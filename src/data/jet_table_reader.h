#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class JetFile;

// Reads the tables of an old Jet database file (.mdb) through libmdb (in a
// module loaded on first use).
// Rows come back in the file's order. A Null is an invalid QVariant; text is
// a QString exactly as stored; whole-number columns are qint64, fractional
// ones double. Every failure throws DbError with a message for the user.
class JetTableReader
{
public:
    explicit JetTableReader(const QString &path);
    ~JetTableReader();
    JetTableReader(const JetTableReader &) = delete;
    JetTableReader &operator=(const JetTableReader &) = delete;

    // True when the file begins like a Jet or ACE database.
    static bool looksLikeJetFile(const QString &path);

    QString path() const { return m_path; }
    QStringList tableNames() const;

    struct Table
    {
        QStringList columns; // in the stored order
        QList<QVariantList> rows;

        // The column's position, letters compared without regard to case; -1 when missing.
        int columnIndex(const QString &name) const;
        // The value of `column` in row `row`; throws DbError when the table has no such column.
        QVariant value(int row, const QString &column) const;
    };

    // Every row of `table` (name compared without regard to case).
    Table read(const QString &table) const;

private:
    QString m_path;
    std::unique_ptr<JetFile> m_file;
};

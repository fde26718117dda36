#pragma once
#include "testdefs/report_lines.h"

#include <QList>
#include <QStringList>

class Database;

// Where report lines are copied from: the main database, or the old data.
class LineSource
{
public:
    virtual ~LineSource() = default;
    // Every billable name (BNMK), in name order.
    virtual QStringList billableNames() = 0;
    // The lines of the test named `name`; when there are none, every line
    // described `name`; in line order.
    virtual QList<report_lines::StoredLine> linesFor(const QString &name) = 0;
};

// Lines of a database of this system.
class DatabaseLineSource : public LineSource
{
public:
    explicit DatabaseLineSource(Database &db) : m_db(db) {}

    QStringList billableNames() override;
    QList<report_lines::StoredLine> linesFor(const QString &name) override;
    // Only the lines of the test named `name`, in line order.
    QList<report_lines::StoredLine> linesOfTest(const QString &name);

private:
    QList<report_lines::StoredLine> linesWhere(const QString &column, const QString &text);

    Database &m_db;
};

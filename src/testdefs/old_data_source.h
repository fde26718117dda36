#pragma once
#include "data/jet_table_reader.h"
#include "testdefs/line_source.h"

#include <memory>

class DatabaseRoles;

// Lines of an old Jet file, compared and ordered as Jet does: names without
// regard to case, lines by their number.
class JetLineSource : public LineSource
{
public:
    explicit JetLineSource(const QString &path) : m_reader(path) {}

    QStringList billableNames() override;
    QList<report_lines::StoredLine> linesFor(const QString &name) override;

private:
    JetTableReader m_reader;
};

namespace old_data {

// The old-data database of the data folder: OLABSTOR.mdb, read as a Jet file
// or, when it is one, as a database of this system; else OLABSTOR.db.
// Throws DbError when there is none or it cannot be read.
std::unique_ptr<LineSource> open(DatabaseRoles &databases);

} // namespace old_data

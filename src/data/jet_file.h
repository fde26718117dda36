#pragma once
#include "data/jet_table_reader.h"

#include <memory>
#include <optional>

// Why an old data file cannot be read: words for the user and the detail for the log.
struct JetFailure
{
    QString message;
    QString detail;
};

// An open Jet database file read through libmdb, in the module "jet" loaded
// on first use.
class JetFile
{
public:
    virtual ~JetFile() = default;
    virtual QStringList tableNames() const = 0;
    // Every row of `table` (name compared without regard to case) into
    // `into`; the failure, if any.
    virtual std::optional<JetFailure> read(const QString &table, JetTableReader::Table &into) const = 0;
};

class JetFiles
{
public:
    virtual ~JetFiles() = default;
    // The file at `path`, already found to look like a Jet file; null when it
    // cannot be opened, with the reason in `failure`.
    virtual std::unique_ptr<JetFile> open(const QString &path, JetFailure &failure) const = 0;
};

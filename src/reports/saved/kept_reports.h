#pragma once
#include "reports/saved/report_owner.h"

#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The histopathology and general reports kept apart: on no bill (saved
// before reports carried their bill's number, typed for a reference that
// named no bill of their patient, or taken off a bill by an upgrade) under a
// name that no stored bill of their reference, made within the days a
// laboratory takes to report before them, carries; or taken off a bill by
// an upgrade, whatever bill carries their name. No bill's line reads them
// (report_owner); each is found under its own name or reference, shown and
// printed as saved by its number, and becomes a bill's only by the person's
// choice.
namespace kept_reports {

struct Report
{
    QString table;               // PERH_DT or PERG_DT
    report_owner::Report saved;  // its number, reference, day and name
    QString testName;            // TEST_NAME (histopathology) or PAD (general)
    QString investigation;       // INV
    QString user, time;          // who saved it and when, where the table keeps them

    // The rows of its table that hold reports of its kind: a general report's test.
    report_owner::Rows within() const;
};

enum class By { Reference, Name };

// The reports kept apart whose reference is the number `key` (By::Reference)
// or whose name is `key` as typed (By::Name), one line for each, both tables
// together, by day, reference, name and table. Throws DbError.
QList<Report> find(Database &db, By by, const QVariant &key);

} // namespace kept_reports

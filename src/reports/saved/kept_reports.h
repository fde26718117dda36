#pragma once
#include "reports/saved/report_owner.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The histopathology and general reports kept apart: saved without a bill
// number (before reports carried one, or typed for a reference that named no
// bill of their patient) under a name that no stored bill of their
// reference, made within the days a laboratory takes to report before them,
// carries. No bill's line reads them (report_owner); each is found under its
// own name or reference, shown and printed as saved by its reference and
// day, and becomes a bill's only by the person's choice.
namespace kept_reports {

struct Report
{
    QString table;          // PERH_DT or PERG_DT
    qint64 reference = 0;   // the number its reference is
    QString storedDay;      // REC_DT as stored
    QDate day;              // its day
    QString name;           // P_NAME as stored
    QString testName;       // TEST_NAME (histopathology) or PAD (general)
    QString investigation;  // INV
    QString user, time;     // who saved it and when, where the table keeps them

    // The rows of its table that hold reports of its kind: a general report's test.
    report_owner::Rows within() const;
    // As a report a bill may take (report_owner::claim).
    report_owner::Unclaimed unclaimed() const;
};

enum class By { Reference, Name };

// The reports kept apart whose reference is the number `key` (By::Reference)
// or whose name is `key` as typed (By::Name), one for each reference, day,
// name and test, both tables together, by day, reference, name and table.
// Throws DbError.
QList<Report> find(Database &db, By by, const QVariant &key);

} // namespace kept_reports

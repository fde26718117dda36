#pragma once
#include "reports/saved/report_bill.h"
#include "reports/results/result_rows.h"
#include "reports/saved/saved_results.h"
#include "reports/saved/saved_versions.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class Database;

// Everything the report window shows of a bill, read in one go so that a
// failure leaves the screen as it was: the bill, its result rows and notes.
namespace report_load {

struct Report
{
    report_bill::Bill bill;
    qint64 referenceNumber = 0;
    result_rows::Filled filled;
    std::array<QString, 11> notes; // [1]..[10]: the saved report's notes, else the last test's default notes
    // The saved report as it stood when its results were read: a save
    // replaces it unasked only while it is still that one.
    saved_versions::Version savedVersion;
};

struct Outcome
{
    enum class Kind {
        NoReference, // the reference does not begin with a number above 0
        NotFound,    // no bill of that reference on that day
        Cancelled,
        Loaded,
    } kind = Kind::NoReference;
    Report report; // when Loaded
};

// Which of the saves the results of bill `billNumber` stand under
// (`saved.saves`, the one written last first) the report shows: asked only
// of a bill of more than one, which an earlier version left.
using ChooseSave = std::function<qsizetype(qint64 billNumber, const saved_results::Saved &saved)>;

// The bill `reference` names on `day`, with the results of the save `choose`
// takes (without it, the save written last). Throws DbError when the
// database fails.
Outcome load(Database &db, const QDate &day, const QString &reference, const ChooseSave &choose = {});

} // namespace report_load

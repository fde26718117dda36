#pragma once
#include "reports/saved/saved_results.h"

#include <QString>
#include <QStringList>

// The question that lets the person choose which save a bill's results are
// shown from, where an earlier version left the rows of more than one save
// of the bill (saved_results::SaveKey).
namespace save_choice {

QString question();

// An option for each of `saved.saves`, in their order: its reference and
// day, the first marked as saved last, and its first results, so that the
// saves can be told apart.
QStringList options(const saved_results::Saved &saved);

} // namespace save_choice

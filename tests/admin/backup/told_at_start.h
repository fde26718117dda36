#pragma once
#include <QString>
#include <QStringList>

// What the start of a desk after an interrupted restore says and leaves.
namespace told_at_start {

// The messages a new desk shows when it starts on the data folder `folder`.
QStringList messages(const QString &folder);
// Their kind: "FINISHED", "PUT BACK", "BEFORE IT CHANGED ANY DATA",
// "NEITHER FINISHED NOR UNDONE", or "nothing told".
QString kind(const QStringList &messages);
// The moment (TwoMoments::momentIn) each told kind leaves the data at; empty
// for nothing told (the restore had not begun, or had ended).
QString momentAfter(const QString &kind);
// The files a restore left in `folder` that no finished restore leaves.
QStringList leftOver(const QString &folder);

} // namespace told_at_start

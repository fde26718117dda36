#pragma once
#include <QString>

// Stored texts are padded with blanks (the space character only, as the
// old tables pad them); these take the padding off one end.
namespace blanks {

// The text without the blanks it begins with.
QString withoutLeading(const QString &text);
// The text without the blanks it ends with.
QString withoutTrailing(const QString &text);

} // namespace blanks

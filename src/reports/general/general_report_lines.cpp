/*
 * Converts grid lines to the types and row texts that are stored, and works out average glucose.
 * lineText undoes the split made by lineParts, so the two must change together.
 */
#include "reports/general/general_report_lines.h"

#include "common/blanks.h"
#include "common/text_pieces.h"
#include "data/database.h"
#include "reports/shared/result_numbers.h"

#include <cmath>

namespace general_report {

bool isEndLine(const QString &description)
{
    const QString text = description.trimmed();
    return text == QLatin1String("END") || text == QLatin1String("End") || text == QLatin1String("end");
}

float lineType(const QString &code)
{
    bool ok = false;
    const float number = code.trimmed().toFloat(&ok);
    // toFloat also accepts "nan" and "inf"; the finite test turns these into 0 too.
    return ok && std::isfinite(number) ? number : 0.0f;
}

QStringList lineParts(const QString &text)
{
    if (text.isEmpty())
        return {QStringLiteral(" ")};
    return text_pieces::split(text, Database::TextLimit, text_pieces::AtBlank::Kept);
}

QString lineText(const QStringList &parts, bool trimmedWhenSaved)
{
    // A text that took one row comes back untouched, blanks included; only joined texts are
    // trimmed.
    if (parts.size() == 1)
        return parts.front();
    const QString text = text_pieces::join(parts);
    const QString saved = trimmedWhenSaved ? text.trimmed() : blanks::withoutTrailing(text);
    return saved.isEmpty() ? QStringLiteral(" ") : saved;
}

std::optional<float> averageGlucose(float hba1c)
{
    // The factor of each whole part from 4 to 12.
    static const float factors[] = {68, 100, 135, 170, 208, 240, 275, 310, 345};
    const float whole = std::floor(hba1c);
    // Written as a negation so that NaN, which fails both comparisons, also gives nothing.
    if (!(whole >= 4 && whole <= 12))
        return std::nullopt;
    // For 6.5 the whole part 6 picks 135, and 6.5 * 135 / 7 is about 125.36.
    return hba1c * factors[int(whole) - 4] / (whole + 1);
}

void GLCH(QList<GridLine> &lines)
{
    std::optional<float> hba1c;
    for (GridLine &line : lines) {
        const QString code = line[6].trimmed();
        if (code == QLatin1String("GHP")) {
            hba1c = float(result_numbers::lenient(line[2]));
        } else if (code == QLatin1String("GHA")) {
            const std::optional<float> average = hba1c ? averageGlucose(*hba1c) : std::nullopt;
            line[2] = average ? result_numbers::upToTwoDecimals(*average) : QString();
        }
    }
}

} // namespace general_report

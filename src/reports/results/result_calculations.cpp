/*
 * Works out result lines of a report from other lines of it, finding them by test code or by their
 * distance from a given row. The scanning calculations pass down the rows once, remember the
 * inputs they meet and write or withdraw the computed lines, so an input must stand above the
 * lines that use it. Kept carries figures between calls: redCellIndices leaves the red cells for
 * fillRemarks, and takeLeucocytes must run before checkDifferential, whose counts absoluteCount
 * then writes. The answers give a row number, with a message beside it from checkDifferential.
 */
#include "reports/results/result_calculations.h"

#include "reports/shared/result_numbers.h"

namespace result_calculations {

namespace {

using namespace result_numbers;

// Takes a code all in capitals or all in small letters: "NTO" and "nto" match, "Nto" does not.
bool isCode(const QString &code, const char *upper)
{
    const QString wanted = QString::fromLatin1(upper);
    return code == wanted || code == wanted.toLower();
}

// A result line takes a computed value while it is empty or holds a number.
void put(Lines &lines, int row, const QString &text, bool checked)
{
    // Words in a result line are kept as they stand, and the line is then not checked either.
    const QString now = lines.value(row);
    if (!now.trimmed().isEmpty() && !strict(now))
        return;
    lines.write(row, text);
    if (checked)
        lines.check(row);
}

// A result line the inputs no longer give: emptied when a calculation wrote
// what it holds, so that no figure of a gone input stays on the report.
void withdraw(Lines &lines, int row, bool checked)
{
    if (!lines.holdsCalculated(row) || lines.value(row).isEmpty())
        return;
    lines.write(row, QString());
    if (checked)
        lines.check(row);
}

// A value rounded through a pattern, as single precision, in plain number text.
QString roundedPlain(const QString &patternText)
{
    return plainSingle(float(roundedThrough(patternText)));
}

std::optional<float> single(std::optional<double> value)
{
    return value ? std::optional<float>(float(*value)) : std::nullopt;
}

// A missing, zero or negative figure fails, so a divisor tested by this is never zero.
bool positive(const std::optional<float> &value)
{
    return value && *value > 0.0f;
}

// Visits the rows of a scan window, from `above` rows over the trigger line
// to the last row, with each row's trimmed code; the visitor answers false to end the scan.
template <typename Visit>
bool scan(Lines &lines, int trigger, int above, Visit visit)
{
    // Rows count from 1: trigger 4 with `above` 6 starts at row 1, not -2. True means the visitor
    // ended the scan, false that the rows ran out; redCellIndices chooses its answer by this.
    for (int row = qMax(1, trigger - above); row <= lines.lastRow(); ++row)
        if (!visit(row, lines.code(row).trimmed()))
            return true;
    return false;
}

} // namespace

// With tc 200, tg 150 and hdl 50, NL gets 200 - (50 + 30) = 120, NV 30, NTCH 4 and NLDHD 2.4.
// NLDHD ends the scan and the row after it is returned; without that line it is one past the last
// row.
int lipidProfile(Lines &lines, int trigger, int above)
{
    std::optional<float> tc, tg, hdl, vldl, ldl;
    int next = lines.lastRow() + 1;
    scan(lines, trigger, above, [&](int row, const QString &code) {
        if (isCode(code, "NTO")) {
            tc = single(leading(lines.value(row)));
        } else if (isCode(code, "NT")) {
            tg = single(leading(lines.value(row)));
        } else if (isCode(code, "NH")) {
            hdl = single(leading(lines.value(row)));
        } else if (isCode(code, "NL")) {
            // `vldl` is set at the NL line, so NV is filled only when it stands below NL. It needs
            // tg alone: with tc or hdl missing, NL is withdrawn but NV still gets its figure.
            vldl = positive(tg) ? std::optional<float>(*tg / 5.0f) : std::nullopt;
            ldl.reset();
            if (positive(tc) && positive(hdl) && vldl) {
                ldl = *tc - (*hdl + *vldl);
                put(lines, row, plainSingle(*ldl), true);
            } else {
                withdraw(lines, row, true);
            }
        } else if (isCode(code, "NV")) {
            if (positive(vldl))
                put(lines, row, plainSingle(*vldl), true);
            else
                withdraw(lines, row, true);
        } else if (isCode(code, "NTCH")) {
            if (positive(tc) && positive(hdl))
                put(lines, row, roundedPlain(oneDecimal(*tc / *hdl)), true);
            else
                withdraw(lines, row, true);
        } else if (isCode(code, "NLDHD")) {
            if (positive(ldl) && positive(hdl))
                put(lines, row, roundedPlain(oneDecimal(*ldl / *hdl)), true);
            else
                withdraw(lines, row, true);
            next = row + 1;
            return false;
        }
        return true;
    });
    return next;
}

// A total of 1.2 and a direct of 0.4 give 0.8 on the NINDB line. The total must be above 0, while
// a direct of 0 counts as an input.
int bilirubin(Lines &lines, int trigger, int above)
{
    const int start = trigger - above;
    std::optional<float> total, direct;
    int next = lines.lastRow() + 1;
    scan(lines, trigger, above, [&](int row, const QString &code) {
        if (isCode(code, "NTB")) {
            total = single(strict(lines.value(row)));
        } else if (isCode(code, "NDB")) {
            direct = single(strict(lines.value(row)));
        } else if (isCode(code, "NINDB")) {
            if (positive(total) && direct) {
                put(lines, row, roundedPlain(oneDecimal(*total - *direct)), true);
                next = row + 1;
            } else {
                withdraw(lines, row, true);
                // Without a result the answer is counted from the top of the window: trigger 10
                // and `above` 3 give 7 + 3 = 10.
                next = start + 3;
            }
            return false;
        }
        return true;
    });
    return next;
}

int proteins(Lines &lines, int trigger, int above)
{
    const int start = trigger - above;
    std::optional<float> total, albumin, globulin;
    int next = lines.lastRow() + 1;
    scan(lines, trigger, above, [&](int row, const QString &code) {
        if (isCode(code, "NTP")) {
            total = single(strict(lines.value(row)));
        } else if (isCode(code, "NALB")) {
            albumin = single(strict(lines.value(row)));
        } else if (isCode(code, "NGLB")) {
            if (!positive(total) || !albumin) {
                // No globulin: the ratio below has none either.
                withdraw(lines, row, true);
                globulin.reset();
                next = start + 3;
                // The scan goes on here, as the NAGR line further down must still be withdrawn.
                return true;
            }
            // Rounded before it is kept, so that the ratio is worked out from the same globulin
            // the report shows.
            globulin = float(roundedThrough(oneDecimal(*total - *albumin)));
            put(lines, row, plainSingle(*globulin), true);
            next = row + 1;
        } else if (isCode(code, "NAGR")) {
            if (positive(albumin) && positive(globulin)) {
                put(lines, row, roundedPlain(oneDecimal(*albumin / *globulin)), true);
                next = row + 1;
            } else {
                withdraw(lines, row, true);
                next = (globulin ? next : start) + 3;
            }
            return false;
        }
        return true;
    });
    return next;
}

// With rbc 5, hb 15 and pcv 45, NMCV gets 45 / 5 * 10 = 90, NMCH 15 / 5 * 10 = 30 and NMCHC 15 *
// 100 / 45 = 33.33. Each needs only its own two inputs, so one missing input does not empty all
// three.
int redCellIndices(Lines &lines, int trigger, int above, Kept &kept)
{
    std::optional<float> rbc, pcv;
    std::optional<double> hb;
    int next = trigger - above;
    // A line counts when it begins with a positive number and is a number as a whole.
    const auto input = [&](int row) -> std::optional<double> {
        if (lenient(lines.value(row)) <= 0.0)
            return std::nullopt;
        return strict(lines.value(row));
    };
    const bool ended = scan(lines, trigger, above, [&](int row, const QString &code) {
        if (isCode(code, "NRBC")) {
            rbc = single(input(row));
            // Set even when the line holds no usable number, so that fillRemarks does not write an
            // earlier count.
            kept.redCells = rbc;
        } else if (isCode(code, "NHB")) {
            hb = input(row);
        } else if (isCode(code, "NPCV")) {
            pcv = single(input(row));
        } else if (isCode(code, "NMCV")) {
            if (pcv && rbc)
                put(lines, row, roundedPlain(twoDecimalsGrouped(*pcv / *rbc * 10.0f)), true);
            else
                withdraw(lines, row, true);
        } else if (isCode(code, "NMCH")) {
            next = row + 1;
            if (hb && rbc)
                put(lines, row, roundedPlain(twoDecimalsGrouped(float(*hb / double(*rbc) * 10.0))), true);
            else
                withdraw(lines, row, true);
        } else if (isCode(code, "NMCHC")) {
            if (hb && pcv)
                put(lines, row, roundedPlain(twoDecimalsGrouped(float(*hb * 100.0 / double(*pcv)))), true);
            else
                withdraw(lines, row, true);
            return false;
        }
        return true;
    });
    // When NMCHC ended the scan this is the row after NMCH, or the top of the window if no NMCH
    // line was met.
    return ended ? next : lines.lastRow() + 1;
}

// An hba1c of 6 gives 28.7 * 6 - 46.7 = 125.5. The codes match in capitals only, and a GHA line
// above the GHP line is withdrawn, as no input is known there yet.
int averageGlucose(Lines &lines, int trigger, int above)
{
    std::optional<double> hba1c;
    scan(lines, trigger, above, [&](int row, const QString &code) {
        if (code == QLatin1String("GHP"))
            hba1c = leading(lines.value(row));
        else if (code == QLatin1String("GHA") && hba1c)
            put(lines, row, upToTwoDecimals(28.7 * *hba1c - 46.7), false);
        else if (code == QLatin1String("GHA"))
            withdraw(lines, row, false);
        return true;
    });
    return trigger - above;
}

// Rewrites the NHB line just above the trigger: 12 with `hundredPercent` 16 becomes 12 gm/dl
// followed by 75 %. The line then is no longer a plain number, so a second call leaves it alone.
int haemoglobinPercent(Lines &lines, int trigger, bool converting, float hundredPercent)
{
    const int row = trigger - 1;
    if (row >= 1 && converting && hundredPercent != 0.0f && isCode(lines.code(row).trimmed(), "NHB")) {
        const QString hbText = lines.value(row);
        if (const std::optional<double> hb = strict(hbText)) {
            const float percent = float(*hb / double(hundredPercent) * 100.0);
            const float rounded = float(roundedThrough(twoDecimalsGrouped(percent)));
            lines.write(row, hbText + QStringLiteral("  gm/dl") + QStringLiteral("    ") + plainSingle(rounded)
                                 + QStringLiteral(" %"));
        }
    }
    return trigger + 1;
}

int egfr(Lines &lines, int trigger, int above, const QString &age)
{
    // The age comes from the caller, so the NGAG line is an output here and is not read as an
    // input.
    const std::optional<double> years = leading(age);
    std::optional<double> weight, creatinine;
    scan(lines, trigger, above, [&](int row, const QString &code) {
        if (code == QLatin1String("NGAG")) {
            if (years)
                put(lines, row, plain(*years), false);
            else
                withdraw(lines, row, false);
        } else if (code == QLatin1String("NGWT")) {
            weight = leading(lines.value(row));
        } else if (code == QLatin1String("NGC")) {
            creatinine = leading(lines.value(row));
        } else if (code == QLatin1String("NGGFR")) {
            if (years && weight && creatinine && *creatinine != 0.0)
                put(lines, row, oneDecimal((*years + *weight) / *creatinine), true);
            else
                withdraw(lines, row, true);
        }
        return true;
    });
    return trigger - above;
}

int bloodSchedule(Lines &lines, int trigger, int above)
{
    std::optional<double> first, second;
    scan(lines, trigger, above, [&](int row, const QString &code) {
        if (code == QLatin1String("NBIR"))
            first = leading(lines.value(row));
        else if (code == QLatin1String("NBFR"))
            second = leading(lines.value(row));
        else if (code == QLatin1String("NBLSCH") && first && second && *second != 0.0)
            put(lines, row, oneDecimal((*first + 100.0) / *second), true);
        else if (code == QLatin1String("NBLSCH"))
            withdraw(lines, row, true);
        return true;
    });
    return trigger - above;
}

// Reads the third row above the heading, so heading 8 takes row 5. Too near the top, the kept
// count is cleared instead of left from an earlier call.
int takeLeucocytes(Lines &lines, int heading, Kept &kept)
{
    const int row = heading - 3;
    kept.leucocytes = row >= 1 ? single(leading(lines.value(row))) : std::nullopt;
    return heading + 1;
}

Check checkDifferential(Lines &lines, int checkLine, Kept &kept)
{
    const int first = checkLine - 5;
    if (first < 1)
        return {checkLine + 1, QString()};
    double total = 0.0;
    std::array<float, 5> counts{};
    for (int i = 0; i < 5; ++i) {
        const float percent = float(lenient(lines.value(first + i)));
        total += percent;
        // With 8000 leucocytes, 60 percent gives a count of 4800.
        if (kept.leucocytes)
            counts[size_t(i)] = *kept.leucocytes / 100.0f * percent;
    }
    kept.absoluteCounts = kept.leucocytes ? std::optional(counts) : std::nullopt;
    // Rounding to two decimals keeps tiny binary fractions in the sum from failing the exact
    // comparison with 100.
    const double rounded = roundedThrough(twoDecimalsGrouped(total));
    if (rounded == 100.0)
        return {checkLine + 1, QString()};
    return {first, QStringLiteral("Your Differenetial Count must be 100") + plain(rounded)};
}

// `number` runs from 1 to 5 in the order of the rows checkDifferential read; any other number
// withdraws the line.
int absoluteCount(Lines &lines, int row, int number, const Kept &kept)
{
    if (kept.absoluteCounts && number >= 1 && number <= 5)
        put(lines, row, plainSingle((*kept.absoluteCounts)[size_t(number - 1)]), false);
    else
        withdraw(lines, row, false);
    return row + 1;
}

// Writes over whatever the lines hold, unlike put(). From row 20 the remarks go to rows 23, 26 and
// 27; with a last row of 25 only the first is written and 25 is returned.
int fillRemarks(Lines &lines, int row, const Kept &kept, const std::array<QString, 3> &remarks)
{
    if (kept.redCells)
        lines.write(row, plainSingle(*kept.redCells));
    const int offsets[] = {3, 6, 7};
    for (size_t k = 0; k < 3; ++k)
        if (row + offsets[k] <= lines.lastRow())
            lines.write(row + offsets[k], remarks[k]);
    return qMin(row + 7, lines.lastRow());
}

} // namespace result_calculations

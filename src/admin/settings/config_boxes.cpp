/*
 * Drives a configuration window from one table: each row ties a text box to a settings column,
 * with one rule for filling the box and another for reading it back. On opening, shownText() turns
 * the stored value into text, and for several rules falls back on the running settings when the
 * row has nothing usable. On saving, read() walks the same table, puts each text through its rule
 * and gathers new copies and column values in a Reading. It neither writes to the database nor
 * alters the running settings, so a caller can drop the result. One refused text ends the whole
 * reading.
 */
#include "admin/settings/config_boxes.h"

#include "common/numbers.h"

#include <cmath>
#include <limits>

namespace config_boxes {

using L = Load;
using S = Save;

// The order of the rows matters: read() relies on TXT_PRINT_PLAIN standing before TXT_RPT, and the
// window stacks the boxes of an area in the order they have here.
const std::vector<Box> &boxes()
{
    // Built once at the first call and never changed, so the pointers that find() hands out stay
    // valid. Tab place 5 is left free because the window gives it to its UPDATE button. An enterTo
    // must be the name of another row or "Command7", since the window looks it up by that name.
    static const std::vector<Box> all{
        {"TXT_LOGO_TOP", "TOP", 'A', "D_LOGO_TOP", L::Whole16, S::P, nullptr, 48},
        {"TXT_LOGO_H", "HEIGHT", 'A', "D_LOGO_HT", L::Whole16, S::P, nullptr, 47},
        {"TXT_LOGO_W", "WIDTH", 'A', "D_LOGO_WD", L::Whole16, S::P, nullptr, 46},
        {"TXT_LOGO_L", "LEFT", 'A', "D_LOGO_LEFT", L::Whole16, S::P, nullptr, 45},
        {"TXT_BILL_IMG", "BILL HEADING IMAGE", 'A', "D_BILL_IMG", L::Whole16, S::W, nullptr, 73},
        {"TXT_DG_TOP", "TOP", 'A', "D_DG_TOP", L::Whole16, S::P, nullptr, 41},
        {"TXT_DG_H", "HEIGHT", 'A', "D_DG_HT", L::Whole16, S::P, nullptr, 42},
        {"TXT_DG_W", "WIDTH", 'A', "D_DG_WD", L::Whole16, S::P, nullptr, 43},
        {"TXT_DG_L", "LEFT", 'A', "D_DG_LEFT", L::Whole16, S::P, nullptr, 44},

        {"TXT_TP_M", "TOP MARGINE", 'B', "DTPM", L::Whole16, S::W, "TXT_BT_M", 15},
        {"TXT_BT_M", "BOTTOM MARGINE", 'B', "DftM", L::Whole16, S::W, "TXT_LF_M", 14},
        {"TXT_LF_M", "LEFT MARGINE", 'B', "DlFM", L::Whole16, S::W, "TXT_RT_M", 13},
        {"TXT_RT_M", "RIGHT MARGINE", 'B', "DrTM", L::Whole16, S::W, "TXT_LN_PG", 11},
        {"TXT_LN_PG", "LINES PER PAGE", 'B', "DBDL", L::Value, S::N, "TXT_RPT_I_LN", 12},
        {"TXT_RPT_I_LN", "PRINT TIME IN REPORT", 'B', "D_TM_SHOW", L::Whole16, S::W, "TXT_RPT_US_LN", 10},
        {"TXT_RPT_US_LN", "PRINT PATHOLOGIST DETAILS", 'B', "D_PATH_DET", L::Whole16, S::W, "TXT_RPT_LIP_LN", 9},
        {"TXT_RPT_LIP_LN", "DPP MODE", 'B', "D_P_P", L::Whole16, S::W, "TXT_RPT_CU_LN", 8},
        {"TXT_RPT_CU_LN", "LIC MODE", 'B', "D_LIC_MOD", L::Whole16, S::W, "TXT_RPT_BIO_LN", 7},
        {"TXT_RPT_BIO_LN", "REQUISITION MOD", 'B', "D_REQ_P", L::Whole16, S::W, "TXT_LINE_1", 6},
        {"TXT_LINE_1", "HEADER LINE1 ", 'B', "D_LN1_SHOW", L::Whole16, S::W, "TXT_LINE_2", 4},
        {"TXT_LINE_2", "HEADER LINE2", 'B', "D_LN2_SHOW", L::Whole16, S::W, "TXT_LINE_3", 3},
        {"TXT_LINE_3", "HEADER LINE3", 'B', "D_LN3_SHOW", L::Whole16, S::W, "TXT_LINE_4", 2},
        {"TXT_LINE_4", "HEADER LINE4", 'B', "D_LN4_SHOW", L::Whole16, S::W, "TXT_FRM_CL", 1},
        {"TXT_FRM_CL", "DC", 'B', "D_FRM_CL_SHOW", L::Text, S::C, "TXT_FRM_LOGIN", 18},
        {"TXT_FRM_LOGIN", "LOGIN", 'B', "D_FRM_LOGIN", L::Value, S::N, "TXT_MED_DT", 16},
        {"TXT_MED_DT", "MEDICAL DATE IN BILL", 'B', "D_MED_DT", L::Whole16, S::W, "TXT_GP", 17},
        {"TXT_SL", "SL6 FILE LOCATION", 'B', nullptr, L::Empty, S::None, nullptr, 19},
        {"TXT_FT_ST1", "FOOTER STATEMENT", 'B', "D_FT_ST1", L::TextBlank, S::U, "TXT_FT_ST2", 39},
        {"TXT_FT_ST2", "FOOTER STATEMENT", 'B', "D_FT_ST2", L::TextBlank, S::U, "TXT_FT_ST3", 38},
        {"TXT_FT_ST3", "FOOTER STATEMENT", 'B', "D_FT_ST3", L::TextBlank, S::U, "Command7", 37},

        {"TXT_GP", "TEST GROUP IN BILL", 'C', "D_TEST_GP", L::Whole16, S::W, "TXT_PRINT_PLAIN", 20},
        {"TXT_PRINT_PLAIN", "PRINTED LETTER HEAD", 'C', "D_RPT_TY", L::Paper, S::W, "TXT_COMP_NAME", 21},
        {"TXT_COMP_NAME", "COMP NAME", 'C', "D_COMP_NAME", L::Text, S::T, "TXT_COMP_AD1", 22},
        {"TXT_COMP_AD1", "COMP AD1", 'C', "D_COMP_AD1", L::TextBlank, S::T, "TXT_COMP_AD2", 23},
        {"TXT_COMP_AD2", "COMP AD2", 'C', "D_COMP_AD2", L::TextBlank, S::T, "TXT_COMP_AD3", 24},
        {"TXT_COMP_AD3", "COMP AD3", 'C', "D_COMP_AD3", L::TextBlank, S::T, "TXT_COMP_AD4", 25},
        {"TXT_COMP_AD4", "COMP AD4", 'C', "D_COMP_AD4", L::TextBlank, S::T, "TXT_RPT", 26},
        {"TXT_RPT", "REPORT TYPE", 'C', "D_RPT_TY", L::Paper, S::W, "TXT_RPT_GN_LN", 27},
        {"TXT_RPT_GN_LN", "DISCOUNT %", 'C', "D_DIS_PER", L::Whole16, S::W, "TXT_SIG_CHECK", 28},
        {"TXT_SIG_CHECK", "FOOTER SIGNATURE", 'C', "D_RPT_CHECK", L::Value, S::N, "TXT_DIGIT_SIG", 33},
        {"TXT_DIGIT_SIG", "DIGITAL SIGNATURE", 'C', "D_DIGT_SIG", L::Whole16, S::W, "TXT_LOGO", 30},
        {"TXT_LOGO", "LOGO ", 'C', "D_LOGO_PRINT", L::Whole16, S::W, "TXT_LOGO_FL", 29},
        {"TXT_LOGO_FL", "LOGO1 FILE NAME", 'C', "D_LOGO_FL", L::TextBlank, S::U, "TXT_DIGIT_SIG_FL", 32},
        {"TXT_DIGIT_SIG_FL", "LOGO2 FILE NAME", 'C', "D_DIGIT_SIG_FL", L::TextBlank, S::U, "TXT_FT_PRINT", 31},
        {"TXT_FT_PRINT", "FOOTER PRINT", 'C', "D_FOOTER_PRINT", L::Whole16, S::W, "TXT_FONT", 34},
        {"TXT_FONT", "FONT SIZE", 'C', "D_FT_SZ", L::Whole16, S::W, "TXT_MTHD", 35},
        {"TXT_MTHD", "METHOD", 'C', "D_MTHD_SHOW", L::Whole16, S::W, "TXT_FT_ST1", 36},
        {"TXT_E_RPT", "END OF REPORT", 'C', "D_END_RPT", L::Whole16, S::S, nullptr, 51},
        {"TXT_REF_DT", "REF DATE WISE", 'C', "D_REF_DT", L::Whole16, S::P, nullptr, 49},
        {"TXT_PRINT_MOD", "PRINT MODE", 'C', "D_PRINT_MOD", L::Text, S::M, nullptr, 50},
        {"TXT_UN", "VALUE WITH  UNIT", 'C', "D_VL_UN", L::Whole16, S::S, nullptr, 52},
        {"TXT_CBC", "CALCULATION ON CBC", 'C', "D_CBC_CAL_YN", L::Whole16, S::S, nullptr, 53},
        {"TXT_CBC_LN", "CBC ON", 'C', "D_HEAMTA_CAL", L::Whole16, S::S, nullptr, 54},
        {"TXT_OTH_FLD", "OTHER FIELDS", 'C', "D_OTH_FLD", L::Text, S::T, nullptr, 64},
        {"TXT_LEFT_CHW", "LEFT  CHOOSE WINDOW", 'C', "D_LEFT_CHW", L::Whole32, S::W, nullptr, 78},
        {"TXT_H_CHW", "HEIGHT  CHOOSE WINDOW", 'C', "D_H_CHW", L::Whole16, S::W, nullptr, 87},
        {"TXT_TOP_CHW", "TOP  CHOOSE WINDOW", 'C', "D_TOP_CHW", L::Whole16, S::W, nullptr, 86},
        {"TXT_HB_P", "HB %", 'C', "D_HB_P", L::Single, S::L, nullptr, 88},
        {"TXT_HB_CNVF", "HB CNV", 'C', "D_HB_CNVF", L::Single, S::F, nullptr, 89},

        {"TXT_RPT_SINGLE", "SINGLE REPORT", 'D', "D_RPT_SINGLE", L::Whole16, S::W, nullptr, 65},
        {"TXT_HD_ALIN", "HEADER CENTRE", 'D', "D_HD_ALIN", L::Whole16, S::P, nullptr, 40},
        {"TXT_NETWORK_KOT", "REPORT ON NETWORK PRINTER", 'D', "d_kot_print_network", L::Whole16, S::W, nullptr, 61},
        {"TXT_NETWORK_BILL", "BILL ON NETWORK PRINTER", 'D', "d_bill_print_network", L::Whole16, S::W, nullptr, 60},
        {"TXT_SEX", "AGE &  SEX IN SALE REPORT", 'D', "D_AGE_SEX_SALE", L::Whole16, S::W, nullptr, 62},
        {"TXT_OTH_FLD_RPT", "OTHER FIELDS IN SALE REPORT", 'D', "D_OTH_FLD_RPT", L::Whole16, S::W, nullptr, 63},
        {"TXT_BILIRU", "BILRUBIN  ON", 'D', "D_BILRU_CAL", L::Whole16, S::S, nullptr, 55},
        {"TXT_GLAB", "GLABILINE  ON", 'D', "D_GLALR_CAL", L::Whole16, S::S, nullptr, 56},
        {"TXT_LIPID", "LIPID ON", 'D', "D_LIPID_CAL", L::Whole16, S::S, nullptr, 57},
        {"TXT_AGE", "AGE SHOW IN BILL", 'D', "D_AGE_BL", L::Whole16, S::S, nullptr, 58},
        {"TXT_BILL_PP", "BILL PRINT PREVIEW", 'D', "D_BILL_PP", L::Whole16, S::S, nullptr, 59},
        {"TXT_EGFR", "EGFR ON", 'D', "D_EGFR", L::Whole16, S::R, nullptr, 90},
        {"TXT_BLD_SCH", "BLOOD SCH ON", 'D', "D_BLD_SCH", L::Whole16, S::R, nullptr, 91},

        {"TXT_BILL_LEFT", "BILL  LEFT MARGIN", 'E', "D_BILL_LEFTM", L::Whole16, S::W, nullptr, 71},
        {"TXT_BILL_LINE", "BILL  NO  OF TEST", 'E', nullptr, L::Empty, S::None, nullptr, 72},
        {"TXT_DISCOUNT_RPT", "DISCOUNT IN SALE REPORT", 'E', "D_DISCOUNT_RPT", L::Whole16, S::W, nullptr, 67},
        {"TXT_CASH_RPT", "CASH DUES IN SALE REPORT", 'E', "D_CASH_RPT", L::Whole16, S::W, nullptr, 68},
        {"TXT_SALES_PER_RPT", "SALES PERSON IN SALE REPORT", 'E', "D_SALES_PER_RPT", L::Whole16, S::W, nullptr, 66},
        {"TXT_DR_SALES_RPT", "DOCTOR IN SALES REPORT", 'E', "D_DR_SALES_RPT", L::Whole16, S::W, nullptr, 69},
        {"TXT_MOB_RPT", "MOBILE NO SALE REPORT", 'E', "D_MOB_RPT", L::Whole16, S::W, nullptr, 70},
        {"TXT_TOP_MRJ_WHD", "TOP MARJIN WITH  HEADER", 'E', "D_TOP_MRJ_WHD", L::Whole16, S::W, nullptr, 77},
        {"TXT_BOTT_MRJ_WHD", "BOTT MARJIN WITH HEADER", 'E', "D_BOTT_MRJ_WHD", L::Whole16, S::W, nullptr, 76},
        {"TXT_LEFT_MRJ_WHD", "LEFT MARJIN WITH HEADER", 'E', "D_LEFT_MRJ_WHD", L::Whole16, S::W, nullptr, 75},
        {"TXT_RPT_RNTM", "PRINT MODE  AT RUN TIME", 'E', "D_RPT_TY_RNTM", L::Whole16, S::W, nullptr, 74},
        {"TXT_HD_FNT_SZ", "BL HD1 FONT SZ", 'E', "D_HD_FNT_SZ", L::Whole16, S::W, nullptr, 82},
        {"TXT_HD2_FNT_SZ", "", 'E', "D_HD2_FNT_SZ", L::Whole16, S::W, nullptr, 81},
        {"TXT_HD3_FNT_SZ", "", 'E', "D_HD3_FNT_SZ", L::Whole16, S::W, nullptr, 83},
        {"TXT_HD4_FNT_SZ", "", 'E', "D_HD4_FNT_SZ", L::Whole16, S::W, nullptr, 84},
        {"TXT_HD5_FNT_SZ", "", 'E', "D_HD5_FNT_SZ", L::Whole16, S::W, nullptr, 85},
        {"TXT_HD_TOP", "HEADING TOP", 'E', "D_BL_HD_TOP", L::Whole16, S::W, nullptr, 79},
        {"TXT_HD_H", "HEADING HEIGHT", 'E', "D_BL_HD_H", L::Whole16, S::W, nullptr, 80},
        // Where text messages go: the gateway's address and its key.
        {"TXT_SMS_URL", "SMS GATEWAY", 'E', "D_SMS_URL", L::Text, S::M, nullptr, 92},
        {"TXT_SMS_KEY", "SMS KEY", 'E', "D_SMS_KEY", L::Text, S::M, nullptr, 93},
    };
    return all;
}

// The match is exact, case included. A name outside the table, such as that of the UPDATE button,
// gives nullptr, which callers must test for.
const Box *find(const QString &name)
{
    for (const Box &box : boxes())
        if (name == QLatin1String(box.name))
            return &box;
    return nullptr;
}

namespace {

// Looks a column up in the settings list without regard to case, so names written in lower case
// here, such as "d_kot_print_network", match however the list spells them.
const settings::Column *settingColumn(const char *name)
{
    for (const settings::Column &column : settings::columns())
        if (qstricmp(column.name, name) == 0)
            return &column;
    return nullptr;
}

// The running copy of a setting as the box shows it.
QString copyText(const Settings &running, const char *columnName)
{
    const settings::Column *column = settingColumn(columnName);
    // A column that the settings list does not know has no running copy to show, so the box stays
    // empty.
    if (!column)
        return QString();
    // The column's member is a variant of pointers into Settings, and the branch is chosen at
    // compile time by the pointer's type. The float case must come before the last one:
    // QString::number would accept a float too, and the text would then not go through singleText.
    // A monostate marks a column with no member in Settings.
    return std::visit([&](auto pointer) -> QString {
        using P = decltype(pointer);
        if constexpr (std::is_same_v<P, std::monostate>)
            return QString();
        else if constexpr (std::is_same_v<P, float Settings::*>)
            return numbers::singleText(running.*pointer);
        else if constexpr (std::is_same_v<P, QString Settings::*>)
            return running.*pointer;
        else
            return QString::number(running.*pointer);
    }, column->member);
}

// A column missing from the settings list is passed over silently here; read() still hands its
// value on for the settings row.
void setCopy(Settings &copies, const char *columnName, const QVariant &value)
{
    if (const settings::Column *column = settingColumn(columnName))
        settings::assign(copies, column->member, value);
}

// Floating-point values go through numberText so that they read like the other numbers of the
// program; the remaining types use the text QVariant gives them.
QString storedText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::Float)
        return numbers::numberText(stored.toDouble());
    return stored.toString();
}

} // namespace

QString shownText(const Box &box, const std::optional<QSqlRecord> &row, const std::optional<QVariant> &paperType,
                  const Settings &running)
{
    // Must stay ahead of everything that uses box.column, because the rows with this rule have
    // nullptr there.
    if (box.load == L::Empty)
        return QString();
    // The paper type is passed in apart from the settings row. When it is absent, Null or not
    // convertible to 16 bits, the running copy is shown; the D_RPT_TY column of the row is not
    // consulted.
    if (box.load == L::Paper) {
        if (paperType && !paperType->isNull())
            if (const auto converted = settings::convert(*paperType, settings::Kind::Int16))
                return QString::number(converted->toLongLong());
        return copyText(running, box.column);
    }
    const QString column = QString::fromLatin1(box.column);
    // A missing row, a missing column and a stored Null all end as a null QVariant, so the rules
    // below treat the three alike.
    const bool present = row && row->indexOf(column) >= 0;
    const QVariant stored = present ? row->value(column) : QVariant();
    switch (box.load) {
    // Unlike the other rules that read the row, this one never turns to the running copy: no value
    // means an empty box.
    case L::Value:
        return stored.isNull() ? QString() : storedText(stored);
    // Differs from Text only for a Null, which gives one blank instead of the running copy. Past
    // this test the value is not null, so falling through simply returns the stored text.
    case L::TextBlank:
        if (stored.isNull())
            return QStringLiteral(" ");
        [[fallthrough]];
    case L::Text:
        return stored.isNull() ? copyText(running, box.column) : stored.toString();
    case L::Whole16:
    case L::Whole32:
    case L::Single: {
        // The rule picks the width, and with it whether a stored number that does not fit is
        // replaced by the running copy.
        const auto kind = box.load == L::Whole16   ? settings::Kind::Int16
                          : box.load == L::Whole32 ? settings::Kind::Int32
                                                   : settings::Kind::Single;
        const auto converted = stored.isNull() ? std::nullopt : settings::convert(stored, kind);
        if (!converted)
            return copyText(running, box.column);
        return kind == settings::Kind::Single ? numbers::singleText(converted->toFloat())
                                              : QString::number(converted->toLongLong());
    }
    // Both were answered before the switch; they are listed so that it names each Load value and a
    // newly added one can be noticed.
    case L::Paper:
    case L::Empty:
        break;
    }
    return QString();
}

namespace {

// True only for a text of length zero. A box holding three blanks is not empty by this test but is
// by onlyBlanks(), and the save rules differ on exactly that point.
bool noCharacter(const QString &text)
{
    return text.isEmpty();
}

bool onlyBlanks(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The strict reading: the whole text, blanks around it aside, is a number.
std::optional<double> strictNumber(const QString &text)
{
    // Blanks alone are no number here. A caller that wants them to count as 0 has to test for them
    // first, as rule S does.
    if (onlyBlanks(text))
        return std::nullopt;
    return numbers::typedAmount(text);
}

std::optional<qint64> wholeWithin(std::optional<double> value, qint64 low, qint64 high)
{
    // Infinity, NaN and huge values must go before the rounding, since a double outside the range
    // of qint64 has no defined conversion. NaN needs isfinite() because it would pass a plain
    // comparison. The bound also lies below 2^53, up to which a double holds whole numbers
    // exactly.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 9.0e15)
        return std::nullopt;
    const qint64 whole = numbers::roundHalfEven(*value);
    if (whole < low || whole > high)
        return std::nullopt;
    return whole;
}

// The limit is tested before the cast to float, because narrowing a double beyond the float range
// is undefined.
std::optional<QVariant> singleWithin(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || std::fabs(*value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    // Going through float and back gives the value the precision its setting has: 0.1 becomes
    // about 0.100000001, so the column and the running copy receive the same number.
    return QVariant(double(float(*value)));
}

// The value a box gives by its rule; nothing when the rule refuses the text.
std::optional<QVariant> boxValue(const Box &box, const QString &text)
{
    // Only this column has a 32-bit range, matching its Whole32 load rule: 40000 is taken for
    // TXT_LEFT_CHW but refused for TXT_TOP_CHW. A further 32-bit box would need adding here as
    // well as in the table.
    const bool wide = qstrcmp(box.column, "D_LEFT_CHW") == 0;
    const qint64 low = wide ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint16>::min();
    const qint64 high = wide ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint16>::max();
    // Shared by the whole-number rules, so each one differs only in how it gets a number from the
    // text and what it makes of an empty box.
    auto whole = [&](std::optional<double> value) -> std::optional<QVariant> {
        if (const auto w = wholeWithin(value, low, high))
            return QVariant(*w);
        return std::nullopt;
    };
    switch (box.save) {
    // numberOf() gives a plain double with no way to report failure, so a text is refused here
    // only for its range, not for its wording.
    case S::W:
        return noCharacter(text) ? QVariant(0) : whole(numbers::numberOf(text));
    // A negative number is raised to 0 instead of being refused: "-5" is saved as 0. The upper
    // limit still applies, so 40000 is refused.
    case S::P: {
        const double leading = numbers::numberOf(text);
        return whole(leading < 0 ? 0.0 : leading);
    }
    // Empty and blank boxes both count as 0; anything else must be a number as a whole.
    case S::S:
        return onlyBlanks(text) ? QVariant(0) : whole(strictNumber(text));
    // As S, except that only a truly empty box counts as 0: blanks alone reach strictNumber() and
    // are refused.
    case S::R:
        return noCharacter(text) ? QVariant(0) : whole(strictNumber(text));
    // F and L both give a single-precision value and 0 for an empty box, but F demands that the
    // whole text be a number while L takes what numberOf() makes of it.
    case S::F:
        return noCharacter(text) ? QVariant(0.0) : singleWithin(strictNumber(text));
    case S::L:
        return noCharacter(text) ? QVariant(0.0) : singleWithin(numbers::numberOf(text));
    // The three text rules differ in their blanks. T keeps the text exactly as typed, U and M trim
    // it. A box of blanks alone stays as it is under T, becomes an empty text under U and a single
    // blank under M.
    case S::T:
        return QVariant(noCharacter(text) ? QStringLiteral(" ") : text);
    case S::U:
        return QVariant(noCharacter(text) ? QStringLiteral(" ") : text.trimmed());
    case S::M:
        return QVariant(onlyBlanks(text) ? QStringLiteral(" ") : text.trimmed());
    // The column holds text, yet the content is treated as a number: it is read and written out
    // again in the program's number format, and an empty box gives "0".
    case S::C:
        return QVariant(noCharacter(text) ? QStringLiteral("0") : numbers::numberText(numbers::numberOf(text)));
    // No range is tested at this point; read() rounds or words the number to suit its column
    // through ownValueForColumn().
    case S::N:
        return QVariant(noCharacter(text) ? 0.0 : numbers::numberOf(text));
    case S::None:
        break;
    }
    return std::nullopt;
}

// LINES PER PAGE: nothing typed is 0, anything else a whole number that its
// 16-bit setting holds ("25.5" and "25 lines" are refused, not rounded or cut).
std::optional<QVariant> linesPerPage(const QString &text)
{
    // Only an empty box counts as 0; blanks alone are refused by strictNumber().
    if (noCharacter(text))
        return QVariant(0.0);
    const std::optional<double> value = strictNumber(text);
    // The fraction must be tested before wholeWithin(), which would otherwise round 25.5 to 26 and
    // accept it.
    if (!value || std::trunc(*value) != *value)
        return std::nullopt;
    if (const auto lines = wholeWithin(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()))
        return QVariant(double(*lines));
    return std::nullopt;
}

// A value of the save's own (N) as its column keeps it: a whole-number
// column takes it rounded half to even, a text column its decimal text.
QVariant ownValueForColumn(const char *columnName, double value)
{
    // A column the settings list does not know is treated as a whole-number one: 2.5 is stored as
    // 2 and 3.5 as 4.
    const settings::Column *column = settingColumn(columnName);
    if (column && column->kind == settings::Kind::RowText)
        return numbers::numberText(value);
    return QVariant(numbers::roundHalfEven(value));
}

} // namespace

std::optional<Reading> read(const QHash<QString, QString> &texts, const Settings &running, QString *failedBox)
{
    // Starts from the running settings, so those that no box covers keep their present values when
    // the copies replace them.
    Reading reading{running, {}, 0};
    std::optional<qint64> paper;
    for (const Box &box : boxes()) {
        // These boxes have no column, so they must be skipped before anything below uses
        // box.column.
        if (box.save == S::None)
            continue;
        // A box name missing from `texts` reads as an empty text and so gets its rule's value for
        // an empty box; it is not reported.
        const QString text = texts.value(QString::fromLatin1(box.name));
        // Lines per page keeps a copy the settings load must take again.
        const bool lines = qstrcmp(box.column, "DBDL") == 0;
        const std::optional<QVariant> value = lines ? linesPerPage(text) : boxValue(box, text);
        if (!value) {
            // Some boxes have no caption, such as TXT_HD2_FNT_SZ, and are reported by their object
            // name. `failedBox` may be null when the caller does not need to know.
            if (failedBox)
                *failedBox = *box.caption ? QString::fromLatin1(box.caption).trimmed() : QString::fromLatin1(box.name);
            return std::nullopt;
        }
        // Two boxes share D_RPT_TY, so its value is held back until after the loop; adding it here
        // would assign the column twice. Both texts have passed their rule by now, so a bad one in
        // either box stops the save.
        if (box.load == L::Paper) {
            paper = value->toLongLong(); // REPORT TYPE, read after PRINTED LETTER HEAD, is the one kept
            continue;
        }
        // Numbers of this rule go to the settings row only. The running copy keeps its old value,
        // with DBDL as the one exception.
        if (box.save == S::N) {
            const QVariant stored = ownValueForColumn(box.column, value->toDouble());
            reading.columns.emplace_back(QString::fromLatin1(box.column), stored);
            // The narrowing loses nothing, because linesPerPage() has already held the value to
            // whole 16-bit numbers.
            if (lines)
                reading.copies.DBDL = qint16(value->toDouble());
            continue;
        }
        // The same value goes to the running copy and to the column, so the two agree once the
        // caller has saved and taken over the copies.
        setCopy(reading.copies, box.column, *value);
        reading.columns.emplace_back(QString::fromLatin1(box.column), *value);
    }
    // The one paper type goes three ways: to the running copy, to the separate paperType and,
    // once, to the settings row. It fits qint16 because boxValue() checked it against the 16-bit
    // limits.
    if (paper) {
        reading.copies.D_RPT_TY = qint16(*paper);
        reading.paperType = *paper;
        reading.columns.emplace_back(QStringLiteral("D_RPT_TY"), QVariant(*paper));
    }
    return reading;
}

} // namespace config_boxes

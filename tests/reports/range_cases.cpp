/*
 * Supplies test cases for reading normal ranges: a range text, the patient's sex, a result and the
 * verdict "in", "out" or "none". forms() is the table of texts with the bounds that men and women
 * should get from each. cases() walks it, and resultsFor() turns each set of bounds into results
 * close around them, so a new text needs only one line in the table. groups() lists the keys by
 * which callers can take the table in parts, and adult() gives the patient that goes with a case.
 */
#include "range_cases.h"

#include <optional>

namespace range_cases {

namespace {

// A bound that is not set leaves its side open, and with neither set the text gives no range. The
// two flags matter only where their bound is set; a Bounds made without them counts both bounds as
// in range.
struct Bounds
{
    std::optional<double> lower, upper;
    bool lowerLeftOut = false, upperLeftOut = false; // the bound itself is out of range
    bool isEmpty() const { return !lower && !upper; }
};

// The number itself is in range: for 60 the results are 59.99 out, 60.00 in and 60.01 in.
Bounds atLeast(double lower)
{
    return {lower, std::nullopt};
}

// The mirror of atLeast: for 5 the results are 4.99 in, 5.00 in and 5.01 out.
Bounds atMost(double upper)
{
    return {std::nullopt, upper};
}

// A bound that leaves its number out: "> 40", "Above 40".
Bounds above(double lower)
{
    // Differs from atLeast only at the bound itself: for 40, 39.99 and 40.00 are out and 40.01 is
    // in.
    return {lower, std::nullopt, true, false};
}

// "< 200", "Less than 200".
Bounds below(double upper)
{
    // For 200, 199.99 is in while 200.00 and 200.01 are out.
    return {std::nullopt, upper, false, true};
}

// Both ends are in range: 13 to 17 gives 12.99 out, 13.00, 15.00 and 17.00 in, and 17.01 out.
Bounds from(double lower, double upper)
{
    return {lower, upper};
}

// Expected for a text that must not be read, and also for one sex alone: "Female: 12-15" gives men
// no range, so their results are judged "none".
const Bounds Nothing{};

// One line of the table. The two sets of bounds are kept apart even where they are equal, so that
// cases() can treat each text alike.
struct Form
{
    const char *group;
    // Held as UTF-8, because some texts contain signs beyond ASCII such as the one for "at least".
    // cases() therefore decodes it with fromUtf8, while the group names are plain ASCII.
    const char *text;
    Bounds men, women;
};

// A text whose range is everybody's.
Form both(const char *group, const char *text, const Bounds &bounds)
{
    return {group, text, bounds, bounds};
}

// These names are both the tag on each form and the key that cases() compares. A new one must also
// go into groups(), or a caller who walks the groups would pass over its forms.
const char *const FromBelow = "bounds from below";
const char *const FromAbove = "bounds from above";
const char *const LabelsAfter = "sex labels after their ranges";
const char *const LabelsBefore = "sex labels before their ranges";
const char *const Units = "units";
const char *const Kinds = "kinds of result";
const char *const NotRead = "texts not read";

// The first argument decides the group, not the place in the table: some lower-bound and sex-label
// texts stand among the upper-bound ones. Where a text names several kinds of result, the expected
// range is that of the normal kind, so "Positive > 1.1 Negative < 0.9" expects below 0.9, while
// "Positive: > 1.1" alone expects none. Texts that allow more than one reading, such as two ranges
// for men or separate age groups without an adult one for each sex, expect none as well.
QList<Form> forms()
{
    // Numbers that belong to a name or a unit must not become bounds: the 12 of "Vitamin B12", the
    // 1 of "HbA1c", the 1.73 of "mL/min/1.73m2" and the 10^3 of a cell count. Longer wordings must
    // win over the shorter ones inside them: "Not less than 60" is a lower bound although it
    // contains "less than", and "Less than or equal to 5" keeps 5 in range. A children's range
    // beside those of men and women is passed over.
    return {
        both(FromBelow, ">= 60", atLeast(60)),
        both(FromBelow, "\u2265 60", atLeast(60)),
        both(FromBelow, "> 40", above(40)),
        both(FromBelow, ">40", above(40)),
        both(FromBelow, "=> 60", atLeast(60)),
        both(FromBelow, "Above 40", above(40)),
        both(FromBelow, "More than 40", above(40)),
        both(FromBelow, "Greater than 40", above(40)),
        both(FromBelow, "Over 40", above(40)),
        both(FromBelow, "Min 60", atLeast(60)),
        both(FromBelow, "Min. 60", atLeast(60)),
        both(FromBelow, "Minimum: 60", atLeast(60)),
        both(FromBelow, "At least 60", atLeast(60)),
        both(FromBelow, "Not less than 60", atLeast(60)),
        both(FromBelow, "More than or equal to 60", atLeast(60)),
        both(FromBelow, "60 and above", atLeast(60)),
        both(FromBelow, "Higher than 40", above(40)),
        both(FromBelow, "> = 60", atLeast(60)),
        both(FromBelow, "40 or more", atLeast(40)),
        both(FromBelow, "40 & above", atLeast(40)),
        both(FromBelow, "Normal: >= 60", atLeast(60)),
        both(FromBelow, "Desirable - Above 40 mg/dl", above(40)),

        both(FromAbove, "< 200", below(200)),
        both(FromAbove, "<= 5", atMost(5)),
        both(FromAbove, "\u2264 5", atMost(5)),
        both(FromAbove, "=< 5", atMost(5)),
        both(FromAbove, "Less than 200", below(200)),
        both(FromAbove, "Less than 200 mg/dL", below(200)),
        both(FromAbove, "Below 5", below(5)),
        both(FromAbove, "Under 5", below(5)),
        both(FromAbove, "Up to 40", atMost(40)),
        both(FromAbove, "Upto 40 U/L", atMost(40)),
        both(FromAbove, "Up-to 40", atMost(40)),
        both(FromAbove, "Max 5", atMost(5)),
        both(FromAbove, "Max. 5 /hpf", atMost(5)),
        both(FromAbove, "Maximum 5", atMost(5)),
        both(FromAbove, "Not more than 5", atMost(5)),
        both(FromAbove, "5 or less", atMost(5)),
        both(FromAbove, "Lower than 200", below(200)),
        both(FromAbove, "<200 mg/dL (Desirable)", below(200)),
        both(FromAbove, "Less than 1.0", below(1)),
        both(FromAbove, "< =5", atMost(5)),
        both(FromAbove, "\u2264 200", atMost(200)),
        both(FromBelow, "Greater than or equal to 60", atLeast(60)),
        both(FromBelow, "More than 60 mL/min/1.73m2", above(60)),
        {LabelsAfter, "> 40 mg/dl (Male), > 50 mg/dl (Female)", above(40), above(50)},
        {LabelsAfter, "0.5 - 1.5 mg/dL (M), 0.4 - 1.2 mg/dL (F)", from(0.5, 1.5), from(0.4, 1.2)},
        {LabelsBefore, "Men: Above 40; Women: Above 50", above(40), above(50)},
        both(FromAbove, "Less than or equal to 5", atMost(5)),
        both(FromAbove, "Desirable: < 200", below(200)),
        both(FromAbove, "HbA1c < 5.7 %", below(5.7)),
        both(FromAbove, "Type 2 diabetes: not more than 6.5", atMost(6.5)),
        both(FromAbove, "Upto40", atMost(40)),
        both(FromAbove, "C-Reactive Protein: < 6 mg/L", below(6)),
        both(FromAbove, "Cardiac risk ratio: < 4.5", below(4.5)),
        both(FromAbove, "Max5 /hpf", atMost(5)),

        {LabelsAfter, "Adult: 13-17 (M), 12-15 (F)", from(13, 17), from(12, 15)},
        {LabelsAfter, "Normal: 13.0-17.0 (Male) 12.0-15.0 (Female)", from(13, 17), from(12, 15)},
        {LabelsAfter, "Hb: 13-17 M; 12-15 F", from(13, 17), from(12, 15)},
        {LabelsAfter, "Range: 13-17 M, 12-15 F", from(13, 17), from(12, 15)},
        {LabelsAfter, "13-17 g/dL (Male), 12-15 g/dL (Female)", from(13, 17), from(12, 15)},
        {LabelsAfter, "Adult: 13 - 17 (Men) / 12 - 15 (Women)", from(13, 17), from(12, 15)},
        {LabelsAfter, "Ref: 0.7-1.3 (M) 0.6-1.1 (F) mg/dL", from(0.7, 1.3), from(0.6, 1.1)},
        {LabelsAfter, "Creatinine: 0.7 - 1.3 males, 0.6 - 1.1 females", from(0.7, 1.3), from(0.6, 1.1)},
        {LabelsAfter, "> 40 (M), > 50 (F)", above(40), above(50)},
        {LabelsAfter, "Normal: 13-17 (Adult Male) 12-15 (Adult Female)", from(13, 17), from(12, 15)},
        {LabelsAfter, "13-17 (M) and 12-15 (F)", from(13, 17), from(12, 15)},
        {LabelsAfter, "13.0 - 17.0 g/dL Male 12.0 - 15.0 g/dL Female 11.0 - 13.0 g/dL Children", from(13, 17),
         from(12, 15)},

        {LabelsBefore, "Male: > 40, Female: > 50", above(40), above(50)},
        {LabelsBefore, "M: <0.9 F: <0.85", below(0.9), below(0.85)},
        {LabelsBefore, "Men 13-17 g/dL; Women 12-15 g/dL", from(13, 17), from(12, 15)},
        {LabelsBefore, "Adult Male: 13-17, Adult Female: 12-15", from(13, 17), from(12, 15)},
        {LabelsBefore, "Hb (M): 13-17, Hb (F): 12-15", from(13, 17), from(12, 15)},
        {LabelsBefore, "Males 0.7 - 1.3, Females 0.6 - 1.1", from(0.7, 1.3), from(0.6, 1.1)},
        {LabelsBefore, "Male 13-17 g/dl Female 12-15 g/dl", from(13, 17), from(12, 15)},
        {LabelsBefore, "Child (1-5 yrs): 11-13, Male: 13-17, Female: 12-15", from(13, 17), from(12, 15)},
        {LabelsBefore, "Female - 12-15 and Male - 13-17", from(13, 17), from(12, 15)},
        {LabelsBefore, "Female: 12-15", Nothing, from(12, 15)},
        {LabelsBefore, "Child 11-13 M 13-17 F 12-15", from(13, 17), from(12, 15)},
        {LabelsBefore, "Male (age 20-50 yrs): 13-17, Female (age 20-50 yrs): 12-15", from(13, 17), from(12, 15)},
        {LabelsBefore, "HDL (High Density Lipoprotein): Male > 40, Female > 50", above(40), above(50)},

        both(Units, "> 90 mL/min/1.73m2", above(90)),
        both(Units, ">60 mL/min/1.73 m\u00b2", above(60)),
        both(Units, "> 60 mL/min/1.73 sq.m", above(60)),
        both(Units, "90 - 120 mL/min/1.73m2", from(90, 120)),
        both(Units, ">= 60 mL/min per 1.73 m2", atLeast(60)),
        both(Units, "> 60 mL/min/1.73 m", above(60)),
        both(Units, "4.0-11.0 x10^3/uL", from(4, 11)),
        both(Units, "150-450 x10^9/L", from(150, 450)),
        both(Units, "4.5 - 5.5 10^6/uL", from(4.5, 5.5)),
        both(Units, "70-110 mg/dL", from(70, 110)),
        both(Units, "0-5/hpf", from(0, 5)),
        both(Units, "36.1 - 37.2 \u00b0F", from(36.1, 37.2)),
        {Units, "Male: 13-17 g/dL Female: 12-15 g/dL", from(13, 17), from(12, 15)},
        {Units, "M: > 90 mL/min/1.73m2, F: > 80 mL/min/1.73m2", above(90), above(80)},
        both(Units, "Vitamin B12 200-900 pg/mL", from(200, 900)),
        both(Units, "T3: 0.8 - 2.0 ng/mL", from(0.8, 2)),
        both(Units, "30-40 cm3/hr", from(30, 40)),
        both(Units, "1.5 - 4.5 lakhs/cumm", from(1.5, 4.5)),
        both(Units, "Base excess: -2 to +2 mmol/L", from(-2, 2)),

        both(Kinds, "Deficient: < 20 ng/mL; Insufficient: 20-29; Sufficient: 30-100; Toxic: > 100", from(30, 100)),
        both(Kinds, "Positive > 1.1 Negative < 0.9", below(0.9)),
        both(Kinds, "Negative: < 0.9, Equivocal: 0.9 - 1.1, Positive: > 1.1", below(0.9)),
        both(Kinds, "Desirable: < 200 mg/dL, Borderline high: 200-239 mg/dL, High: >= 240 mg/dL", below(200)),
        both(Kinds, "< 200 Desirable 200-239 Borderline High >= 240 High", below(200)),
        both(Kinds, "Optimal: < 100; Near optimal/above optimal: 100-129; Borderline high: 130-159; High: 160-189; "
                    "Very high: >= 190",
             below(100)),
        both(Kinds, "Non-diabetic: < 5.7 %; Pre-diabetic: 5.7 - 6.4 %; Diabetic: >= 6.5 %", below(5.7)),
        both(Kinds, "Normal: < 5.7; Prediabetes: 5.7-6.4; Diabetes: >= 6.5", below(5.7)),
        both(Kinds, "Non Reactive: < 1.0, Reactive: >= 1.0", below(1)),
        both(Kinds, "Reactive > 1.0 / Non-reactive < 1.0", below(1)),
        both(Kinds, "Less than 1.0 : Negative", below(1)),
        both(Kinds, "Less than 1.0 : Negative, 1.0 - 1.5 : Equivocal, More than 1.5 : Positive", below(1)),
        both(Kinds, "Euthyroid: 0.4 - 4.0; Hyperthyroid: < 0.4; Hypothyroid: > 4.0", from(0.4, 4)),
        both(Kinds, "0.4 - 4.0 (Euthyroid), < 0.4 (Hyperthyroid), > 4.0 (Hypothyroid)", from(0.4, 4)),
        both(Kinds, "Not detected: < 10; Detected: >= 10", below(10)),
        both(Kinds, "Biological reference interval: 70-110", from(70, 110)),
        {Kinds, "Normal: Male 13-17, Female 12-15; Anaemia: < 12", from(13, 17), from(12, 15)},
        {Kinds, "13-17 (M), 12-15 (F) normal; below 11 severe anaemia", from(13, 17), from(12, 15)},

        both(NotRead, "13,5 - 17,5", Nothing),
        both(NotRead, "13-17,12-15", Nothing),
        both(NotRead, "1,2,3 - 5", Nothing),
        both(NotRead, "17 - 13", Nothing),
        both(NotRead, "10 \u00b1 2", Nothing),
        both(NotRead, "1.5 lakh - 4.5 lakh", Nothing),
        both(NotRead, "Male: 13-17, Male: 14-18", Nothing),
        both(NotRead, "mL/min/1.73m2", Nothing),
        both(NotRead, "x10^9/L", Nothing),
        both(NotRead, "NEGATIVE", Nothing),
        both(NotRead, "1:80", Nothing),
        both(NotRead, "1 : 160", Nothing),
        both(NotRead, "< 1:20", Nothing),
        both(NotRead, "Positive: > 1.1", Nothing),
        both(NotRead, "High: >= 240", Nothing),
        both(NotRead, "Low: < 40, Normal: 40-60, High (Desirable): > 60", Nothing),
        both(NotRead, "Low risk: < 1.0; Average risk: 1.0 - 3.0; High risk: > 3.0", Nothing),
        both(NotRead, "Normal fasting: 70-100; Normal post meal: < 140", Nothing),
        both(NotRead, "Smokers: < 5.0; Non-smokers: < 3.0", Nothing),
        both(NotRead, "(1-5): 11-13, (6-12): 12-14", Nothing),
        both(NotRead, "Adolescent: 12-16, Adult: 13-17", Nothing),
    };
}

// Two decimals match the step used in resultsFor; with one, 59.99 would be written as 60.0 and
// land on the bound. Rounding also hides the small errors of binary fractions. Bounds in the table
// must therefore have no more than two decimals, as 0.85 has.
QString written(double value)
{
    return QString::number(value, 'f', 2);
}

// Just below, at and just above each bound, and one between or beyond them
// on the side that is in range; two results for a text that gives no range.
QList<std::pair<QString, QString>> resultsFor(const Bounds &bounds)
{
    // The smallest distance that written() can still show, so the outer results lie as close to a
    // bound as the text allows.
    constexpr double Step = 0.01;
    // Without a range the size of the result must make no difference, so two unlike numbers both
    // expect "none".
    if (bounds.isEmpty())
        return {{"5", "none"}, {"50", "none"}};
    QList<std::pair<QString, QString>> results;
    // The verdict exactly on a bound depends on whether the text leaves its number out.
    const auto atBound = [](bool leftOut) { return leftOut ? QStringLiteral("out") : QStringLiteral("in"); };
    // This asks whether a bound is set, not whether it is other than zero. The 0 of "0-5/hpf" is
    // thus a real bound and gives -0.01 out and 0.00 in.
    if (bounds.lower)
        results << std::pair{written(*bounds.lower - Step), QStringLiteral("out")}
                << std::pair{written(*bounds.lower), atBound(bounds.lowerLeftOut)};
    // With two bounds the midpoint stands for the inside: -2 to +2 gives 0.00. With one bound the
    // result lies a single step within it, so a range open on one side yields three results and a
    // closed one five.
    if (bounds.lower && bounds.upper)
        results << std::pair{written((*bounds.lower + *bounds.upper) / 2), QStringLiteral("in")};
    else if (bounds.lower)
        results << std::pair{written(*bounds.lower + Step), QStringLiteral("in")};
    else
        results << std::pair{written(*bounds.upper - Step), QStringLiteral("in")};
    // Comes last so that the results run upwards from below the lower bound to above the upper
    // one.
    if (bounds.upper)
        results << std::pair{written(*bounds.upper), atBound(bounds.upperLeftOut)}
                << std::pair{written(*bounds.upper + Step), QStringLiteral("out")};
    return results;
}

} // namespace

QStringList groups()
{
    return {FromBelow, FromAbove, LabelsAfter, LabelsBefore, Units, Kinds, NotRead};
}

// An empty group selects the whole table, and a name that matches no group gives an empty list.
// The cases keep the order of the table.
QList<Case> cases(const QString &group)
{
    QList<Case> all;
    for (const Form &form : forms()) {
        if (!group.isEmpty() && group != QLatin1String(form.group))
            continue;
        // Each text is tried for men first and then for women, even where their bounds are equal,
        // so that a range meant for everybody is proved for both. "> 40" thus gives six cases,
        // 39.99, 40.00 and 40.01 for each sex, and a text that is not read gives four.
        for (const bool female : {false, true})
            for (const auto &[result, judged] : resultsFor(female ? form.women : form.men))
                all << Case{QString::fromLatin1(form.group), QString::fromUtf8(form.text), female, result, judged};
    }
    return all;
}

// The patient to judge a case with; pass the female flag of that case, or the verdict may belong
// to the other sex's range.
normal_range::Patient adult(bool female)
{
    // The age has to fit the table, which expects the adult ranges: 34 lies within the "age 20-50
    // yrs" of some texts and outside the children's "1-5 yrs". The sex is given by the letter
    // after the slash.
    return normal_range::patientOf(QStringLiteral("34"), female ? QStringLiteral("Yrs./F") : QStringLiteral("Yrs./M"));
}

} // namespace range_cases

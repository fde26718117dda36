/*
 * Sorts the words of a range's label by fixed word lists: whom it is for, which ages, under which
 * condition, and whether the result is normal or flagged. Matching is exact and case-sensitive
 * against lower-case lists, so words must arrive in lower case. ageGroupOf() and the names
 * functions judge one word, while conditionOf() and categoryOf() read a run's words together, and
 * categoryOf() depends on their order. describingRuns() combines these answers into a Description;
 * namesALabel() asks the same questions of a single word.
 */
#include "reports/ranges/label_words.h"

#include "reports/ranges/ages.h"

#include <algorithm>

namespace label_words {

namespace {

bool oneOf(const QString &word, const QStringList &words)
{
    return words.contains(word);
}

// Bounds in days from ages in years; without `below` the range has no upper end, and the last flag
// is set only when there is one. years(1, 13) runs from 365.25 to 4748.25 days.
normal_range::Bounds years(double lower, std::optional<double> below)
{
    return {lower * ages::DaysInYear, below ? std::optional(*below * ages::DaysInYear) : std::nullopt, false,
            below.has_value()};
}

} // namespace

bool namesMen(const QString &word)
{
    static const QStringList words{"m", "male", "males", "man", "men", "gents"};
    return oneOf(word, words);
}

bool namesWomen(const QString &word)
{
    static const QStringList words{"f", "female", "females", "woman", "women", "ladies"};
    return oneOf(word, words);
}

bool namesAge(const QString &word)
{
    return oneOf(word, {"age", "aged", "ages"});
}

// The groups whose ages are widely understood: a newborn in the first 28
// days, an infant before the first birthday, a child from 1 to 12 years, an
// adult from 18, the elderly from 60; cord blood is a newborn's first day.
// Groups whose ages laboratories draw differently (adolescents, toddlers,
// the young), and babies born early or at term, whose birth the report does
// not know, cannot be placed.
AgeGroup ageGroupOf(const QString &word)
{
    using K = AgeGroup::Kind;
    static const QStringList newborns{"newborn", "newborns", "neonate", "neonates", "neonatal"};
    // Cord blood is taken at birth.
    static const QStringList births{"cord"};
    static const QStringList infants{"infant", "infants", "infancy"};
    static const QStringList children{"child",      "children",    "childhood", "paediatric",
                                      "pediatric",  "paediatrics", "pediatrics"};
    // Adults and the elderly overlap from 60 on, yet their bounds differ, so a run naming both,
    // such as "Elderly adult", ends up in readAgeGroup() with ages that cannot be placed.
    static const QStringList adults{"adult", "adults"};
    static const QStringList elderly{"elderly", "geriatric", "senior", "seniors"};
    static const QStringList unplaced{"adolescent", "adolescents", "adolescence", "teen",      "teens",    "teenager",
                                      "teenagers",  "toddler",     "toddlers",    "young",     "older",    "puberty",
                                      "pubertal",   "prepubertal", "school",      "preschool", "juvenile", "youth",
                                      "kid",        "kids",        "premature",   "preterm",   "term"};
    if (oneOf(word, newborns))
        return {K::Placed, {0.0, 28.0}};
    if (oneOf(word, births))
        return {K::Placed, {0.0, 1.0}};
    if (oneOf(word, infants))
        return {K::Placed, years(0, 1)};
    if (oneOf(word, children))
        return {K::Placed, years(1, 13)};
    if (oneOf(word, adults))
        return {K::Placed, years(18, std::nullopt)};
    if (oneOf(word, elderly))
        return {K::Placed, years(60, std::nullopt)};
    // Unplaced differs from no group: it makes the run an age label whose ages cannot be told,
    // where an unknown word says nothing about age.
    if (oneOf(word, unplaced))
        return {K::Unplaced, {}};
    return {};
}

// Groups that cannot be placed count as people too. readAges() relies on this to take a range
// without a unit as years once such a word has come before it in the run.
bool namesPeople(const QString &word)
{
    return namesMen(word) || namesWomen(word) || ageGroupOf(word).kind != AgeGroup::Kind::None;
}

Condition conditionOf(const QStringList &words)
{
    static const QStringList samples{"fasting",   "fbs",      "fbg",         "fpg",        "prandial", "postprandial",
                                     "pp",        "ppbs",     "ppbg",        "meal",       "meals",    "random",
                                     "rbs",       "trough",   "peak",        "predose",    "morning",  "evening",
                                     "midnight",  "am",       "pm",          "supine",     "upright",  "recumbent",
                                     "therapeutic", "therapy", "anticoagulant", "anticoagulation", "anticoagulated"};
    static const QStringList womens{"pregnant",   "pregnancy",      "trimester",     "menopause", "menopausal",
                                    "postmenopausal", "premenopausal", "perimenopausal", "follicular", "luteal",
                                    "ovulation",  "ovulatory",      "midcycle",      "cycle",     "lactating",
                                    "lactation"};
    static const QStringList anyones{"smoker", "smokers", "smoking", "nonsmoker", "nonsmokers"};
    Condition condition = Condition::None;
    // Between sample and women's words std::max keeps the greater enumerator whichever comes
    // first, so the order of Condition's enumerators matters. Description::add() joins conditions
    // by the same rule.
    for (const QString &word : words) {
        if (oneOf(word, samples))
            condition = std::max(condition, Condition::Sample);
        if (oneOf(word, womens))
            condition = std::max(condition, Condition::Women);
        if (oneOf(word, anyones))
            condition = Condition::Anyone;
    }
    return condition;
}

// "Non" and "not" turn the word after them round ("Non-reactive", "Not
// detected"); "near", "sub", "pre", "above" and "below" make a normal word
// after them name a flagged kind ("Near optimal", "Above normal"). Words of
// a test's name ("C-Reactive Protein", "High Density Lipoprotein", "Risk
// ratio") name no kind.
Category categoryOf(const QStringList &words)
{
    static const QStringList names{"protein",     "proteins", "density", "sensitivity", "sensitive",
                                   "lipoprotein", "lipoproteins", "ratio", "index"};
    // One such word anywhere silences the whole run; otherwise "high" in "High Density
    // Lipoprotein" would make it a flagged label.
    if (std::any_of(words.begin(), words.end(), [](const QString &word) { return names.contains(word); }))
        return Category::None;
    // "nonreactive" and "nondiabetic" are listed whole because the turning words below act only as
    // words of their own, as in the split "non", "reactive".
    static const QStringList normals{"normal",    "normals",  "sufficient", "sufficiency", "desirable",  "optimal",
                                     "optimum",   "ideal",    "negative",   "absent",      "nil",        "reference",
                                     "ref",       "healthy",  "adequate",   "euthyroid",   "acceptable",
                                     "wnl",       "nonreactive", "nondiabetic"};
    static const QStringList flagged{
        "deficient",  "deficiency",   "insufficient",   "insufficiency", "inadequate",  "toxic",       "toxicity",
        "high",       "low",          "positive",       "reactive",      "borderline",  "diabetic",    "diabetics",
        "prediabetic", "prediabetes", "equivocal",      "indeterminate", "intermediate", "inconclusive", "doubtful",
        "elevated",   "raised",       "increased",      "decreased",     "reduced",     "abnormal",    "risk",
        "severe",     "moderate",     "mild",           "critical",      "panic",
        "overweight", "obese",        "obesity",        "underweight",   "hypothyroid", "hypothyroidism",
        "hyperthyroid", "hyperthyroidism", "subclinical", "anaemia",     "anemia",      "anaemic",     "anemic",
        "poor",       "detected",     "present",        "trace",         "weak",        "undesirable", "suboptimal",
        "impaired",   "hyperglycaemia", "hyperglycemia", "hypoglycaemia", "hypoglycemia", "uncontrolled", "grey",
        "gray",       "unsatisfactory", "dangerous",    "alert"};
    static const QStringList turning{"non", "not"};
    // BoundMark is what wordsOf() puts in the list for a bound's mark that bounds no number, so
    // "Above normal" arrives as BoundMark, "normal".
    static const QStringList lessening{"near", "sub", "pre", BoundMark};
    bool normal = false, flags = false;
    bool turned = false, lessened = false;
    for (const QString &word : words) {
        // Skipping to the next word keeps the marks set, so turning and lessening words can follow
        // one another: "not near normal" reaches "normal" with both and is flagged.
        if (oneOf(word, turning)) {
            turned = true;
            continue;
        }
        if (oneOf(word, lessening)) {
            lessened = true;
            continue;
        }
        // "non", "reactive" sets normal, and "near", "optimal" sets flags. Lessening leaves a
        // flagged word flagged: "pre", "diabetic" still sets flags.
        if (oneOf(word, normals))
            (turned || lessened ? flags : normal) = true;
        else if (oneOf(word, flagged))
            (turned ? normal : flags) = true;
        // The marks reach only the next word that is neither turning nor lessening, whether or not
        // a list holds it. In "not detected high", "detected" counts as normal and "high" is
        // flagged again.
        turned = lessened = false;
    }
    // Both kinds in one run, as in "Normal to borderline", cannot be settled for either, so
    // neither wins.
    if (normal && flags)
        return Category::Mixed;
    return normal ? Category::Normal : flags ? Category::Flagged : Category::None;
}

// The word is judged without its neighbours: "non" alone or "protein" is no label, and neither is
// "age", which namesPeople() does not cover.
bool namesALabel(const QString &word)
{
    return namesPeople(word) || conditionOf({word}) != Condition::None || categoryOf({word}) != Category::None;
}

} // namespace label_words

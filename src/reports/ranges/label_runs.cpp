#include "reports/ranges/label_runs.h"

#include "reports/ranges/ages.h"

#include <algorithm>

namespace normal_range {

using K = Token::Kind;
using label_words::Category;
using label_words::Condition;

bool Description::describes() const
{
    return category != Category::None || ages || agesUnplaced || condition != Condition::None;
}

bool Description::overlaps(const Description &other) const
{
    return (category != Category::None && other.category != Category::None)
           || ((ages || agesUnplaced) && (other.ages || other.agesUnplaced))
           || (condition != Condition::None && other.condition != Condition::None);
}

void Description::add(const Description &other)
{
    if (category == Category::None || other.category == Category::Mixed)
        category = other.category;
    else if (other.category != Category::None && other.category != category)
        category = Category::Mixed;
    if (ages && other.ages && !(*ages == *other.ages))
        agesUnplaced = true;
    else if (other.ages)
        ages = other.ages;
    agesUnplaced = agesUnplaced || other.agesUnplaced;
    condition = std::max(condition, other.condition);
}

namespace {

// What each token of a text is part of.
enum class Part { Free, Item, Qualifier, Stray };

struct Parts
{
    QList<Part> of;
    QList<qsizetype> qualifier; // the qualifier a token is part of, or -1
};

Parts partsOf(const QList<Token> &t, const Ranges &ranges)
{
    Parts parts{QList<Part>(t.size(), Part::Free), QList<qsizetype>(t.size(), -1)};
    const auto mark = [&parts](const Item &item, Part part, qsizetype qualifier) {
        for (qsizetype at = item.first; at <= item.last; ++at) {
            parts.of[at] = part;
            parts.qualifier[at] = qualifier;
        }
    };
    for (const Item &item : ranges.judged)
        mark(item, Part::Item, -1);
    for (const Item &item : ranges.strays)
        mark(item, Part::Stray, -1);
    for (qsizetype k = 0; k < ranges.qualifiers.size(); ++k)
        mark(ranges.qualifiers.at(k), Part::Qualifier, k);
    return parts;
}

bool isBoundMark(const Token &token)
{
    return token.kind == K::Upper || token.kind == K::Lower || token.kind == K::UpperAfter
           || token.kind == K::LowerAfter;
}

// A token a label's run goes on through: a word, a bracket, a label's range,
// a bound's mark that bounds no number, and a dash or "to" between them
// ("Non-reactive", "1 month - 1 yr").
bool inRun(const QList<Token> &t, const Parts &parts, qsizetype at)
{
    if (at < 0 || at >= t.size())
        return false;
    if (parts.of.at(at) == Part::Qualifier)
        return true;
    if (parts.of.at(at) != Part::Free)
        return false;
    const Token &token = t.at(at);
    if (token.kind == K::Word || token.kind == K::Open || token.kind == K::Close || isBoundMark(token))
        return true;
    const auto wordOrQualifier = [&](qsizetype k) {
        return k >= 0 && k < t.size()
               && (parts.of.at(k) == Part::Qualifier || (parts.of.at(k) == Part::Free && t.at(k).kind == K::Word));
    };
    return (token.kind == K::Dash || token.kind == K::To) && wordOrQualifier(at - 1) && wordOrQualifier(at + 1);
}

// The runs of label tokens; runs parted only by separators and "and" are one.
QList<Span> spansOf(const QList<Token> &t, const Parts &parts)
{
    QList<Span> spans;
    for (qsizetype at = 0; at < t.size(); ++at) {
        if (!inRun(t, parts, at))
            continue;
        qsizetype last = at;
        while (inRun(t, parts, last + 1))
            ++last;
        const auto parting = [](const Token &token) { return token.kind == K::Separator || token.kind == K::And; };
        const bool joined = !spans.isEmpty() && at > spans.last().last + 1
                            && std::all_of(t.begin() + spans.last().last + 1, t.begin() + at, parting);
        if (joined)
            spans.last().last = last;
        else
            spans.append({at, last});
        at = last;
    }
    return spans;
}

QStringList wordsOf(const QList<Token> &t, const Parts &parts, const Span &span)
{
    QStringList words;
    for (qsizetype at = span.first; at <= span.last; ++at) {
        if (parts.of.at(at) != Part::Free)
            continue;
        if (t.at(at).kind == K::Word)
            words << t.at(at).word;
        else if (isBoundMark(t.at(at)))
            words << label_words::BoundMark;
    }
    return words;
}

Bounds inDays(const Bounds &bounds, double days)
{
    Bounds scaled = bounds;
    scaled.lower = bounds.lower.value_or(0) * days;
    if (bounds.upper)
        scaled.upper = *bounds.upper * days;
    return scaled;
}

// The ages a run's ranges give: one range, an age with a bound after its
// unit ("60 yrs and above"), or two ages joined by a dash or "to" ("1 month
// - 1 yr"); an age alone cannot be told. A range without a unit is in years after "age" or
// a word for people; else it is no age when a lone number ("Type 2"), and an
// age that cannot be told when a range ("(1-5):"). Hours time a test ("2 hrs
// after glucose", "mm in 1 hr"): they are no age.
void readAges(const QList<Token> &t, const Parts &parts, const Span &span, const QList<Item> &qualifiers,
              Description &description)
{
    struct Age
    {
        Bounds days;
        bool alone = false;
        qsizetype last = 0;
    };
    QList<Age> found;
    bool people = false;
    for (qsizetype at = span.first; at <= span.last; ++at) {
        if (parts.of.at(at) == Part::Free && t.at(at).kind == K::Word)
            people = people || label_words::namesAge(t.at(at).word) || label_words::namesPeople(t.at(at).word);
        if (parts.of.at(at) != Part::Qualifier)
            continue;
        const Item &item = qualifiers.at(parts.qualifier.at(at));
        at = item.last;
        qsizetype next = item.last + 1;
        while (is(t, next, K::Close))
            ++next;
        std::optional<double> unit = is(t, next, K::Word) ? ages::daysIn(t.at(next).word) : std::nullopt;
        if (unit && *unit < 1)
            continue;
        Bounds bounds = item.bounds;
        bool alone = standsAlone(item);
        if (unit && alone) {
            // "60 yrs and above", "1 yr or less"
            const qsizetype bound = next + 1;
            if (is(t, bound, K::LowerAfter) || is(t, bound, K::UpperAfter)) {
                bounds = is(t, bound, K::LowerAfter) ? Bounds{bounds.upper, std::nullopt} : bounds;
                alone = false;
            }
        }
        if (!unit && people)
            unit = ages::DaysInYear;
        if (unit)
            found << Age{inDays(bounds, *unit), alone, item.last};
        else if (!standsAlone(item))
            description.agesUnplaced = true;
    }
    if (found.size() == 2 && found.at(0).alone && found.at(1).alone) {
        const auto joined = std::any_of(t.begin() + found.at(0).last + 1, t.begin() + found.at(1).last,
                                        [](const Token &token) { return token.kind == K::Dash || token.kind == K::To; });
        if (joined)
            found = {Age{{found.at(0).days.upper, found.at(1).days.upper}, false, found.at(1).last}};
    }
    // An age alone ("60 yrs:", "1 week:") says neither up to it nor from it.
    if (found.size() == 1 && !found.first().alone)
        description.ages = found.first().days;
    else if (!found.isEmpty())
        description.agesUnplaced = true;
}

// The age group the words name, where the run gives no age in numbers.
void readAgeGroup(const QStringList &words, Description &description)
{
    using AK = label_words::AgeGroup::Kind;
    std::optional<Bounds> group;
    for (const QString &word : words) {
        const label_words::AgeGroup named = label_words::ageGroupOf(word);
        if (named.kind == AK::Unplaced || (named.kind == AK::Placed && group && !(*group == named.days)))
            description.agesUnplaced = true;
        else if (named.kind == AK::Placed)
            group = named.days;
    }
    if (!description.agesUnplaced)
        description.ages = group;
}

} // namespace

QList<Run> describingRuns(const QList<Token> &t, const Ranges &ranges)
{
    const Parts parts = partsOf(t, ranges);
    QList<Run> runs;
    for (const Span &span : spansOf(t, parts)) {
        const QStringList words = wordsOf(t, parts, span);
        Description description;
        description.category = label_words::categoryOf(words);
        description.condition = label_words::conditionOf(words);
        readAges(t, parts, span, ranges.qualifiers, description);
        if (!description.ages && !description.agesUnplaced)
            readAgeGroup(words, description);
        if (description.describes())
            runs << Run{span, description};
    }
    return runs;
}

} // namespace normal_range

#include "reports/ranges/normal_range.h"

#include "reports/ranges/ages.h"
#include "reports/ranges/label_runs.h"
#include "reports/ranges/range_labels.h"
#include "reports/shared/result_numbers.h"

#include <algorithm>

namespace normal_range {

namespace {

using K = Token::Kind;
using label_words::Category;
using label_words::Condition;

QList<Span> spansOf(const QList<SexLabel> &labels)
{
    QList<Span> spans;
    for (const SexLabel &label : labels)
        spans << label.span;
    return spans;
}

// The one range of several that are all the same; none where they differ.
template <typename List, typename BoundsOf>
QList<Bounds> sameRange(const List &list, BoundsOf boundsOf)
{
    if (list.isEmpty())
        return {};
    const Bounds bounds = boundsOf(list.first());
    const bool same = std::all_of(list.begin(), list.end(), [&](const auto &each) { return boundsOf(each) == bounds; });
    return same ? QList<Bounds>{bounds} : QList<Bounds>{};
}

// A text whose only labels name sexes: without them its one range is
// everybody's, and several ranges under words that do not say whom each is
// for ("Stage 1: 140-159, Stage 2: >= 160") cannot be told apart; with them
// each sex's labels bind to one range, and a sex the text names no range
// for has none.
QList<Bounds> bySexAlone(const QList<Item> &items, const QList<SexLabel> &labels, const std::optional<Binding> &sexes,
                         bool female)
{
    if (labels.isEmpty())
        return sameRange(items, [](const Item &item) { return item.bounds; });
    std::optional<qsizetype> men, women;
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const qsizetype item = sexes->items.at(k);
        for (auto [names, taken] : {std::pair{labels.at(k).men, &men}, std::pair{labels.at(k).women, &women}}) {
            if (!names)
                continue;
            if (*taken && **taken != item)
                return {};
            *taken = item;
        }
    }
    const std::optional<qsizetype> theirs = female ? women : men;
    return theirs ? QList<Bounds>{items.at(*theirs).bounds} : QList<Bounds>{};
}

// A range of the text, with whom its labels say it is for.
struct Entry
{
    Bounds bounds;
    bool men = false;   // a label names men
    bool women = false; // a label names women
    Description description;
};

// A run before a colon or dash whose next range carries a sex's label heads
// the ranges from there on ("Adult: 13-17 (M), 12-15 (F)"); the first of
// them, when it does.
std::optional<qsizetype> headedFrom(const QList<Token> &t, const QList<Item> &items, const QList<Entry> &entries,
                                    const Span &run)
{
    qsizetype next = run.last + 1;
    while (is(t, next, K::Close))
        ++next;
    if (!is(t, next, K::Link) && !is(t, next, K::Dash))
        return std::nullopt;
    for (qsizetype k = 0; k < items.size(); ++k)
        if (items.at(k).first > run.last)
            return entries.at(k).men || entries.at(k).women ? std::optional(k) : std::nullopt;
    return std::nullopt;
}

// Whom each range is for, from all its labels: a run with a word for a sex
// says it of the range its sex label binds to; a heading, of the ranges it
// heads up to the next heading or to one that says the same kind of thing
// itself; any other run, of the range it binds to. Nothing when a run
// cannot be told its range.
std::optional<QList<Entry>> entriesOf(const QList<Token> &t, const QList<Item> &items, const QList<SexLabel> &labels,
                                      const std::optional<Binding> &sexes, const QList<Run> &runs)
{
    QList<Entry> entries;
    for (const Item &item : items)
        entries << Entry{item.bounds, false, false, {}};
    for (qsizetype k = 0; k < labels.size(); ++k) {
        entries[sexes->items.at(k)].men |= labels.at(k).men;
        entries[sexes->items.at(k)].women |= labels.at(k).women;
    }
    QList<Description> own(items.size());
    QList<std::pair<qsizetype, Description>> headings;
    QList<Span> loose;
    QList<Description> looseSay;
    for (const Run &run : runs) {
        std::optional<qsizetype> sexed;
        for (qsizetype k = 0; k < labels.size(); ++k) {
            if (labels.at(k).span.first < run.span.first || labels.at(k).span.last > run.span.last)
                continue;
            if (sexed && *sexed != sexes->items.at(k))
                return std::nullopt;
            sexed = sexes->items.at(k);
        }
        if (sexed)
            own[*sexed].add(run.description);
        else if (const std::optional<qsizetype> first = headedFrom(t, items, entries, run.span))
            headings << std::pair{*first, run.description};
        else {
            loose << run.span;
            looseSay << run.description;
        }
    }
    if (!loose.isEmpty()) {
        const std::optional<Binding> binding =
            bindLabels(t, items, loose, sexes ? std::optional(sexes->after) : std::nullopt);
        if (!binding)
            return std::nullopt;
        for (qsizetype k = 0; k < loose.size(); ++k)
            own[binding->items.at(k)].add(looseSay.at(k));
    }
    for (qsizetype k = 0; k < headings.size(); ++k) {
        const auto &[first, say] = headings.at(k);
        const qsizetype end = k + 1 < headings.size() ? headings.at(k + 1).first : items.size();
        for (qsizetype i = first; i < end && !own.at(i).overlaps(say); ++i)
            entries[i].description.add(say);
    }
    for (qsizetype i = 0; i < items.size(); ++i)
        entries[i].description.add(own.at(i));
    return entries;
}

template <typename Test>
bool anyOf(const QList<Entry> &entries, Test test)
{
    return std::any_of(entries.begin(), entries.end(), test);
}

// The ranges whose ages hold the patient's; a range without ages is an
// adult's. Of two that hold it, one ending at the patient's age and one
// starting there ("0-1 yr", "1-12 yrs" for one of a year), the one starting
// there; of ranges whose ages nest, the narrowest ("Adult", "Elderly");
// none where they overlap otherwise.
void narrowToAge(QList<Entry> &entries, double age)
{
    const Bounds adult = label_words::ageGroupOf(QStringLiteral("adult")).days;
    for (Entry &entry : entries)
        if (!entry.description.ages)
            entry.description.ages = adult;
    entries.removeIf([age](const Entry &entry) { return !entry.description.ages->holds(age); });
    if (anyOf(entries, [age](const Entry &entry) { return entry.description.ages->lower == age; }))
        entries.removeIf([age](const Entry &entry) {
            return entry.description.ages->upper == age && entry.description.ages->lower != age;
        });
    const auto narrowest = std::find_if(entries.begin(), entries.end(), [&entries](const Entry &entry) {
        return std::all_of(entries.begin(), entries.end(), [&entry](const Entry &other) {
            return entry.description.ages->within(*other.description.ages);
        });
    });
    if (narrowest == entries.end()) {
        entries.clear();
        return;
    }
    const Bounds ages = *narrowest->description.ages;
    entries.removeIf([&ages](const Entry &entry) { return !(*entry.description.ages == ages); });
}

// Whether the text holds a word that is no label, unit or age unit the
// reader knows ("Diabetes", "overload"): a kind of result it cannot tell.
bool holdsUnknownWords(const QList<Token> &t)
{
    static const QStringList fillers{"range", "ranges", "value", "values", "level", "levels",
                                     "of",    "in",     "for",   "is",     "the",   "a"};
    return std::any_of(t.begin(), t.end(), [](const Token &token) {
        return token.kind == K::Word && !label_words::namesALabel(token.word) && !fillers.contains(token.word)
               && !ages::daysIn(token.word);
    });
}

// The ranges left for the patient, of several states the report does not
// know: ranges for ways the sample is taken stand for the ways the test is
// done; a range for a condition the patient may not have is one state, and
// the range of a patient without it must be left too. Ranges left for no
// condition are one state: they must be the same, or all of the normal kind
// ("Normal fasting: 70-100; Normal post meal: < 140"). None where these do
// not hold.
QList<Bounds> ofTheStates(const QList<Entry> &entries)
{
    const bool patientsCondition = anyOf(entries, [](const Entry &entry) {
        return entry.description.condition == Condition::Women || entry.description.condition == Condition::Anyone;
    });
    QList<Entry> withoutCondition = entries;
    withoutCondition.removeIf([](const Entry &entry) { return entry.description.condition != Condition::None; });
    if (patientsCondition && withoutCondition.isEmpty())
        return {};
    const bool allNormal = std::all_of(withoutCondition.begin(), withoutCondition.end(), [](const Entry &entry) {
        return entry.description.category == Category::Normal;
    });
    const auto boundsOf = [](const Entry &entry) { return entry.bounds; };
    const bool oneState = allNormal || !sameRange(withoutCondition, boundsOf).isEmpty();
    if (!withoutCondition.isEmpty() && !oneState)
        return {};
    QList<Bounds> ranges;
    for (const Entry &entry : entries)
        if (!ranges.contains(entry.bounds))
            ranges << entry.bounds;
    return ranges;
}

// The ranges the labels leave for the patient: of their sex (or for both),
// of no condition only a woman can have when the patient is a man, of their
// age, of the normal kind of result where the text names one (else of no
// named kind, where the text has no words the reader does not know: one of
// them may name the kind); a range for a condition that names no kind is
// that condition's normal one. Empty where none is left.
QList<Bounds> choose(QList<Entry> entries, const Patient &patient, bool unknownWords)
{
    if (anyOf(entries, [](const Entry &entry) { return entry.description.agesUnplaced; }))
        return {};
    const bool withAges = anyOf(entries, [](const Entry &entry) { return entry.description.ages.has_value(); });
    const bool withKinds =
        anyOf(entries, [](const Entry &entry) { return entry.description.category != Category::None; });
    entries.removeIf([&patient](const Entry &entry) {
        const bool sexed = entry.men || entry.women;
        return sexed && !(patient.female ? entry.women : entry.men);
    });
    if (!patient.female)
        entries.removeIf([](const Entry &entry) { return entry.description.condition == Condition::Women; });
    if (withAges) {
        if (!patient.ageInDays)
            return {};
        narrowToAge(entries, *patient.ageInDays);
    }
    if (withKinds) {
        if (anyOf(entries, [](const Entry &entry) { return entry.description.category == Category::Mixed; }))
            return {};
        const Category judgedBy =
            anyOf(entries, [](const Entry &entry) { return entry.description.category == Category::Normal; })
                ? Category::Normal
                : Category::None;
        if (judgedBy == Category::None && unknownWords)
            return {};
        entries.removeIf([judgedBy](const Entry &entry) {
            const Description &said = entry.description;
            return said.category != judgedBy && !(said.category == Category::None && said.condition != Condition::None);
        });
    }
    return ofTheStates(entries);
}

} // namespace

Patient patientOf(const QString &age, const QString &ageSex)
{
    return {isFemale(ageSex), ages::ofPatient(age, ageSex)};
}

QList<Bounds> applying(const QString &rangeText, const Patient &patient)
{
    const QList<Token> tokens = range_tokens::read(rangeText);
    const std::optional<Ranges> ranges = rangesOf(tokens);
    if (!ranges || ranges->judged.isEmpty())
        return {};
    const QList<Item> &items = ranges->judged;
    const QList<SexLabel> labels = sexLabelsOf(tokens);
    const std::optional<Binding> sexes = labels.isEmpty() ? std::nullopt : bindLabels(tokens, items, spansOf(labels));
    if (!labels.isEmpty() && !sexes)
        return {};
    const QList<Run> runs = describingRuns(tokens, *ranges);
    if (runs.isEmpty())
        return bySexAlone(items, labels, sexes, patient.female);
    const std::optional<QList<Entry>> entries = entriesOf(tokens, items, labels, sexes, runs);
    return entries ? choose(*entries, patient, holdsUnknownWords(tokens)) : QList<Bounds>{};
}

std::optional<bool> outOfRange(const QString &result, const QString &rangeText, const Patient &patient)
{
    const std::optional<double> value = result_numbers::strict(result);
    const QList<Bounds> ranges = applying(rangeText, patient);
    if (!value || ranges.isEmpty())
        return std::nullopt;
    const auto holds = [&](const Bounds &range) { return range.holds(*value); };
    // Outside every range, on whichever side, the result is out of range
    // whichever state the patient is in.
    if (std::none_of(ranges.begin(), ranges.end(), holds))
        return true;
    if (std::all_of(ranges.begin(), ranges.end(), holds))
        return false;
    return std::nullopt;
}

bool isFemale(const QString &ageSex)
{
    return ageSex.contains(QLatin1Char('F'));
}

} // namespace normal_range

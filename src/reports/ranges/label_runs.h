#pragma once
#include "reports/ranges/label_words.h"
#include "reports/ranges/range_labels.h"

#include <QList>
#include <optional>

// The labels of a text in words: runs of words, brackets and ranges that say
// whom a range is for ("Child (1-5 yrs)", "Adult Male", "Men over 50") or
// which kind of result it holds ("Desirable", "Borderline high",
// "Non-reactive"), and what they say.
namespace normal_range {

// What labels say of a range.
struct Description
{
    label_words::Category category = label_words::Category::None;
    std::optional<Bounds> ages; // in days
    bool agesUnplaced = false;  // an age label whose ages cannot be told
    label_words::Condition condition = label_words::Condition::None;

    bool describes() const;
    // Whether both say something of the same kind: a category, ages, a condition.
    bool overlaps(const Description &other) const;
    // What both say together; a range of two categories is of both, of two
    // different ages of none that can be told.
    void add(const Description &other);
};

struct Run
{
    Span span;
    Description description;
};

// The runs of a text that say something of their range. Runs parted only by
// a separator or "and" ("Near optimal/above optimal") are one; a hyphenated
// word is read in its parts. The age in a label's range is in its unit, or
// in years after "age" or a word for people, and wins over the age group a
// word names.
QList<Run> describingRuns(const QList<Token> &t, const Ranges &ranges);

} // namespace normal_range

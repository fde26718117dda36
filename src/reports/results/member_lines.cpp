/*
 * Finds which lines of a multi test, as it stands now, belong to each member on a bill. The
 * distinct billed members are matched against the present lines; Finder then widens a matched line
 * to those sharing its line code and, for a grouped member, to those grouped under it. The answers
 * point into the caller's `lines`, which must stay alive and unchanged while they are used.
 */
#include "reports/results/member_lines.h"

#include "testdefs/description_match.h"

namespace member_lines {

namespace {

using report_definitions::Line;

class Finder
{
public:
    explicit Finder(const QList<Line> &lines) : m_lines(lines) {}

    // The member's own lines: every line of the line code of the line found for it.
    QList<const Line *> own(qsizetype found) const
    {
        // A line without a code stands alone, or the code-less lines would be lumped together. The
        // list holds at least the found line, which group() needs for front().
        const std::optional<qint64> code = m_lines.at(found).lineCode;
        if (!code)
            return {&m_lines.at(found)};
        QList<const Line *> lines;
        for (const Line &line : m_lines)
            if (line.lineCode == code)
                lines << &line;
        return lines;
    }

    QList<const Line *> group(const QList<const Line *> &own, qint64 billedCode) const
    {
        const std::optional<qint64> code = own.front()->lineCode;
        const QString first = own.front()->description;
        QList<const Line *> lines;
        if (code)
            lines = groupedUnder(*code, first);
        // An empty `code` differs from `billedCode` too, so a line without one falls back on the
        // code it was billed by.
        if (lines.isEmpty() && code != billedCode)
            lines = groupedUnder(billedCode, first);
        return lines;
    }

private:
    // The lines grouped under line code `code`, except those described as `first`.
    QList<const Line *> groupedUnder(qint64 code, const QString &first) const
    {
        const QString group = QString::number(code);
        QList<const Line *> lines;
        for (const Line &line : m_lines)
            if (line.groupLineCode.trimmed() == group && line.description.compare(first, Qt::CaseInsensitive) != 0)
                lines << &line;
        return lines;
    }

    const QList<Line> &m_lines;
};

} // namespace

QList<Lines> of(const QList<Billed> &billed, const QList<Line> &lines, const description_match::RenamesOf &renames)
{
    // Each member once, though billed twice.
    QList<description_match::Line> then;
    // The index in `then` for each bill line: A, B, A with equal codes give 0, 1, 0.
    QList<qsizetype> memberOf;
    for (const Billed &member : billed) {
        const description_match::Line line{description_match::keyOf(member.item), member.lineCode, true, QString()};
        qsizetype at = 0;
        while (at < then.size() && (then.at(at).key != line.key || then.at(at).lineCode != line.lineCode))
            ++at;
        if (at == then.size())
            then << line;
        memberOf << at;
    }
    // A line grouped under another line's code is that line's group line, never a member's own.
    QList<description_match::Line> now;
    now.reserve(lines.size());
    for (const Line &line : lines) {
        const QString group = line.groupLineCode.trimmed();
        // Code 3 with group "3" is still an own line; with group "5" it is a group line.
        const bool groupLine = !group.isEmpty() && !(line.lineCode && group == QString::number(*line.lineCode));
        now.append({description_match::keyOf(line.description), line.lineCode, true,
                    groupLine ? QStringLiteral("GROUP") : QString()});
    }
    const QList<std::optional<qsizetype>> found = description_match::match(then, now, renames);
    const Finder finder(lines);
    QList<Lines> members;
    members.reserve(billed.size());
    for (qsizetype b = 0; b < billed.size(); ++b) {
        Lines member;
        // A member without a match keeps an empty entry, so the answers stay in step with
        // `billed`.
        if (const std::optional<qsizetype> line = found.at(memberOf.at(b))) {
            member.own = finder.own(*line);
            if (billed.at(b).grouped)
                member.group = finder.group(member.own, billed.at(b).lineCode);
        }
        members << member;
    }
    return members;
}

} // namespace member_lines

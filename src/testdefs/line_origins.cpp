/*
 * Keeps a list of unchanging length in step with the grid: a deletion or insertion removes one
 * entry and adds one, so index line - 1 stays valid for every line.
 */
#include "testdefs/line_origins.h"

LineOrigins::LineOrigins(int lines) : m_origins(lines) {}

void LineOrigins::clear()
{
    m_origins.fill(std::nullopt);
}

void LineOrigins::loaded(int first, const QList<QString> &descriptions)
{
    // Descriptions that would run past the last line are dropped.
    for (qsizetype at = 0; at < descriptions.size() && first - 1 + at < m_origins.size(); ++at)
        m_origins[first - 1 + at] = descriptions.at(at);
}

void LineOrigins::filledFromElsewhere(int first, int count)
{
    for (int line = first; line < first + count && line <= m_origins.size(); ++line)
        m_origins[line - 1].reset();
}

void LineOrigins::deleted(int line)
{
    if (line < 1 || line > m_origins.size())
        return;
    m_origins.removeAt(line - 1);
    m_origins.append(std::nullopt);
}

void LineOrigins::inserted(int line)
{
    if (line < 1 || line > m_origins.size())
        return;
    // With A, B, C, inserting at 2 gives A, none, B.
    m_origins.insert(line - 1, std::nullopt);
    m_origins.removeLast();
}

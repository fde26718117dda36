/*
 * Edits a loaded list in memory and saves the difference, keeping lines and origins in step so
 * that each line still names the loaded row it came from, or -1 if it was added.
 */
#include "masters/lists/open_list.h"

#include <QTest>

OpenList::OpenList(Database &db, const master_table::Shape &shape)
    : shape(shape), loaded(master_table::read(db, shape)), lines(loaded.lines)
{
    for (int row = 0; row < lines.size(); ++row)
        origins << row;
}

void OpenList::add(const master_grid::Line &line)
{
    lines << line;
    origins << -1;
}

void OpenList::remove(const master_grid::Line &line)
{
    const qsizetype at = lines.indexOf(line);
    QVERIFY2(at >= 0, qPrintable(line.join('|')));
    lines.removeAt(at);
    origins.removeAt(at);
}

void OpenList::change(const master_grid::Line &from, const master_grid::Line &to)
{
    const qsizetype at = lines.indexOf(from);
    QVERIFY2(at >= 0, qPrintable(from.join('|')));
    // The origin stays as it was, so the new text still belongs to the same loaded row.
    lines[at] = to;
}

master_table::Outcome OpenList::save(Database &db, const QVariantList &stamp)
{
    return master_table::save(db, shape, loaded, master_table::editsOf(shape, loaded, lines, origins), stamp);
}

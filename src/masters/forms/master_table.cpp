#include "masters/forms/master_table.h"

#include "data/database.h"
#include "data/schema.h"

#include <QSqlRecord>

namespace master_table {

using master_grid::Line;
using master_grid::Lines;

namespace {

const QStringList StampColumns{QStringLiteral("USER_NAME"), QStringLiteral("USER_PASS"), QStringLiteral("USER_TYPE"),
                               QStringLiteral("SAVE_TIME")};

QString columnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << schema::columnSql(column);
    return quoted.join(QStringLiteral(", "));
}

// A row's place in its table, which the statements of one save point at:
// SQLite's rowid; a server's ctid, which a change of the row moves.
QString placeSql(Engine engine)
{
    return engine == Engine::Sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

QString atPlaceSql(Engine engine)
{
    return engine == Engine::Sqlite ? QStringLiteral("rowid = ?") : QStringLiteral("ctid = CAST(? AS tid)");
}

// Two stored values alike exactly: texts with their letter case, numbers by value.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.typeId() == b.typeId() && a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

bool sameValues(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameValue(a.at(i), b.at(i)))
            return false;
    return true;
}

QVariantList valuesOf(const QSqlRecord &record, int first)
{
    QVariantList values;
    for (int i = first; i < record.count(); ++i)
        values << record.value(i);
    return values;
}

Line lineOfValues(const QVariantList &values, const QStringList &nullTexts)
{
    Line line;
    for (qsizetype i = 0; i < values.size(); ++i)
        line << master_grid::cellText(values.at(i), nullTexts.value(i));
    return line;
}

// A row of the table as it stands at the save.
struct Standing
{
    QVariant place;
    QVariantList values;
    bool read = false;  // stands for one of the rows the load read
    bool taken = false; // an edit of this save has changed, removed or found it
};

class Writer
{
public:
    Writer(Database &db, const Shape &shape, const QList<QVariantList> &loaded, const QVariantList &stamp)
        : m_db(db), m_shape(shape), m_stamp(stamp)
    {
        const auto rows = db.rows(
            QStringLiteral("SELECT %1, %2 FROM %3").arg(placeSql(db.engine()), columnList(shape.columns), shape.table));
        for (const QSqlRecord &row : rows)
            m_standing.append({row.value(0), valuesOf(row, 1)});
        // Each row the load read stands for one row that holds its values still.
        for (const QVariantList &values : loaded)
            if (Standing *row = untaken(values, false))
                row->read = true;
    }

    // Makes the person's change or deletion of a loaded row on the row that
    // still holds what the load read; false when there is none.
    bool apply(const Loaded &loaded, const Edit &edit)
    {
        Standing *row = untaken(loaded.values.at(edit.row), true);
        if (!row)
            return false;
        row->taken = true;
        return edit.line ? change(row->place, loaded.lines.at(edit.row), *edit.line) : remove(row->place);
    }

    // Whether a row stored since the load already holds what `line` stores,
    // and no edit found it yet; it counts as found.
    bool findStoredSince(const Line &line)
    {
        Standing *row = untaken(*m_shape.valuesOf(line), false);
        if (row)
            row->taken = true;
        return row;
    }

    // The rows stored since the load that no edit found, as the grid shows them.
    Lines storedSince() const
    {
        Lines lines;
        for (const Standing &row : m_standing)
            if (!row.read && !row.taken)
                lines << lineOfValues(row.values, m_shape.nullTexts);
        return lines;
    }

    void add(const Line &line)
    {
        QStringList columns = m_shape.columns;
        QVariantList values = *m_shape.valuesOf(line);
        if (m_shape.stamped) {
            columns += StampColumns;
            values += m_stamp;
        }
        for (const auto &[column, value] : m_shape.fresh) {
            columns << column;
            values << value;
        }
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        m_db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_shape.table, columnList(columns), marks),
                 values);
    }

private:
    // The first row holding `values` that no edit took, among the rows the
    // load read (`read`) or those stored since.
    Standing *untaken(const QVariantList &values, bool read)
    {
        for (Standing &row : m_standing)
            if (row.read == read && !row.taken && sameValues(row.values, values))
                return &row;
        return nullptr;
    }

    // Writes the cells of `line` that differ from `loaded` into the row at
    // `place`; false when the row is no longer there.
    bool change(const QVariant &place, const Line &loaded, const Line &line)
    {
        const QVariantList typed = *m_shape.valuesOf(line);
        QStringList assignments;
        QVariantList values;
        for (qsizetype c = 0; c < m_shape.columns.size(); ++c)
            if (line.value(c) != loaded.value(c)) {
                assignments << schema::columnSql(m_shape.columns.at(c)) + QStringLiteral(" = ?");
                values << typed.at(c);
            }
        if (m_shape.stamped) {
            for (const QString &column : StampColumns)
                assignments << column + QStringLiteral(" = ?");
            values += m_stamp;
        }
        values << place;
        return m_db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_shape.table, assignments.join(QStringLiteral(", ")), atPlaceSql(m_db.engine())),
                        values)
               == 1;
    }

    bool remove(const QVariant &place)
    {
        return m_db.run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_shape.table, atPlaceSql(m_db.engine())),
                        {place})
               == 1;
    }

    Database &m_db;
    const Shape &m_shape;
    const QVariantList &m_stamp;
    QList<Standing> m_standing;
};

QString lineText(const Line &line)
{
    QStringList cells;
    for (const QString &cell : line)
        cells << cell.trimmed();
    return cells.join(QStringLiteral(" | "));
}

} // namespace

Loaded read(Database &db, const Shape &shape)
{
    Loaded loaded;
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                  .arg(columnList(shape.columns), shape.table, schema::columnSql(shape.order)));
    for (const QSqlRecord &row : rows) {
        loaded.values << valuesOf(row, 0);
        loaded.lines << lineOfValues(loaded.values.last(), shape.nullTexts);
    }
    return loaded;
}

QList<Edit> editsOf(const Shape &shape, const Loaded &loaded, const Lines &lines, const QList<int> &origins)
{
    QList<Edit> edits;
    QList<bool> kept(loaded.lines.size(), false);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        const int row = origins.value(i, -1);
        const bool written = shape.valuesOf(line).has_value();
        if (row < 0) {
            if (written)
                edits.append({-1, line});
            continue;
        }
        if (line == loaded.lines.at(row)) {
            kept[row] = true;
        } else if (written) {
            kept[row] = true;
            edits.append({row, line});
        }
    }
    for (int row = 0; row < kept.size(); ++row)
        if (!kept.at(row))
            edits.append({row, std::nullopt});
    return edits;
}

Outcome save(Database &db, const Shape &shape, const Loaded &loaded, const QList<Edit> &edits, const QVariantList &stamp)
{
    Transaction tx(db, Transaction::Mode::Writing);
    Writer writer(db, shape, loaded.values, stamp);
    QList<Edit> unmade;
    for (const Edit &edit : edits) {
        if (edit.row < 0)
            writer.add(*edit.line);
        else if (!writer.apply(loaded, edit))
            unmade.append(edit);
    }
    // A line the person typed may stand already, stored since the load.
    unmade.removeIf([&](const Edit &edit) { return edit.line && writer.findStoredSince(*edit.line); });
    Outcome outcome;
    outcome.storedSince = writer.storedSince();
    for (const Edit &edit : unmade) {
        // A row the person deleted that is gone, with nothing stored in its
        // place, is simply gone.
        if (edit.line || !outcome.storedSince.isEmpty())
            outcome.clashes.append({loaded.lines.at(edit.row), edit.line});
    }
    tx.commit();
    return outcome;
}

QString clashMessage(const Outcome &outcome)
{
    const bool storedSince = !outcome.storedSince.isEmpty();
    QStringList text{QStringLiteral("ANOTHER DESK CHANGED OR REMOVED THESE LINES SINCE THE LIST WAS OPENED :")};
    for (const Clash &clash : outcome.clashes) {
        const QString loaded = lineText(clash.loaded);
        if (!clash.typed)
            text << QStringLiteral("%1 : NOT DELETED, LEFT AS THE OTHER DESK LEFT IT").arg(loaded);
        else if (storedSince)
            text << QStringLiteral("%1 : YOUR LINE %2 IS NOT SAVED, LEFT AS THE OTHER DESK LEFT IT")
                        .arg(loaded, lineText(*clash.typed));
        else
            text << QStringLiteral("%1 : REMOVED BY THE OTHER DESK, YOUR LINE %2 IS NOT SAVED")
                        .arg(loaded, lineText(*clash.typed));
    }
    if (storedSince) {
        text << QStringLiteral("LINES THE OTHER DESK SAVED, AS THEY NOW STAND :");
        for (const Line &line : outcome.storedSince)
            text << lineText(line);
    }
    text << QStringLiteral("PLEASE CHECK THE LIST");
    return text.join(QLatin1Char('\n'));
}

} // namespace master_table

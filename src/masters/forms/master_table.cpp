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

// A row of the table as it stands at the save.
struct Standing
{
    QVariant place;
    QVariantList values;
    bool taken = false; // an edit of this save has claimed it
};

class Writer
{
public:
    Writer(Database &db, const Shape &shape, const QVariantList &stamp) : m_db(db), m_shape(shape), m_stamp(stamp)
    {
        const auto rows = db.rows(
            QStringLiteral("SELECT %1, %2 FROM %3").arg(placeSql(db.engine()), columnList(shape.columns), shape.table));
        for (const QSqlRecord &row : rows)
            m_standing.append({row.value(0), valuesOf(row, 1), false});
    }

    // The place of a row still holding `values` that no edit claimed yet.
    std::optional<QVariant> claim(const QVariantList &values)
    {
        for (Standing &row : m_standing)
            if (!row.taken && sameValues(row.values, values)) {
                row.taken = true;
                return row.place;
            }
        return std::nullopt;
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

private:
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
        loaded.lines << master_grid::lineOf(row, shape.nullTexts);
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

QList<Clash> save(Database &db, const Shape &shape, const Loaded &loaded, const QList<Edit> &edits,
                  const QVariantList &stamp)
{
    QList<Clash> clashes;
    Transaction tx(db, Transaction::Mode::Writing);
    Writer writer(db, shape, stamp);
    for (const Edit &edit : edits) {
        if (edit.row < 0) {
            writer.add(*edit.line);
            continue;
        }
        const Line &was = loaded.lines.at(edit.row);
        const std::optional<QVariant> place = writer.claim(loaded.values.at(edit.row));
        const bool done = place && (edit.line ? writer.change(*place, was, *edit.line) : writer.remove(*place));
        if (done)
            continue;
        clashes.append({was, edit.line});
        if (edit.line)
            writer.add(*edit.line);
    }
    tx.commit();
    return clashes;
}

QString clashMessage(const QList<Clash> &clashes)
{
    QStringList text{QStringLiteral("ANOTHER DESK CHANGED OR REMOVED THESE LINES SINCE THE LIST WAS OPENED :")};
    for (const Clash &clash : clashes)
        text << (clash.typed ? QStringLiteral("%1 : YOUR LINE %2 IS SAVED AS A NEW LINE, THE OTHER DESK'S IS KEPT")
                                   .arg(lineText(clash.loaded), lineText(*clash.typed))
                             : QStringLiteral("%1 : NOT DELETED, LEFT AS THE OTHER DESK LEFT IT").arg(lineText(clash.loaded)));
    text << QStringLiteral("PLEASE CHECK THE LIST");
    return text.join(QLatin1Char('\n'));
}

} // namespace master_table

#pragma once
#include "data/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

// Which report a desk is saving over. A window knows the saved report it
// loaded or last stored by a fingerprint of its rows; a save replaces what is
// stored only while the stored rows are still those, checked inside the
// saving transaction, so that a report another desk saved meanwhile is never
// replaced unasked.
namespace saved_versions {

// A saved report's rows in an order of their own, each whole (of()) or as
// the one value rowSql() reads of it: alike in whatever order they are read.
// Empty: nothing is stored.
using Version = QByteArray;

// The version of the whole rows `sql` selects. Throws DbError.
Version of(Database &db, const QString &sql, const QVariantList &params = {});

// A table's rows read as one value each, which the database gives of the
// row: one value read a row costs far less than every value of it. Each
// engine gives what it gives fastest. SQLite gives the bytes of the row's
// values (data/sqlite_row_bytes.h), equal exactly when the rows hold the
// same values. A server gives the number of the transaction that wrote the
// row as it stands (xmin), which it keeps with the row: a row changed, or
// deleted and written again, is another transaction's, even with the same
// values, and the rows of a report another desk saved are that desk's.
// SQL of the value of a row of `table`, for the engine.
QString rowSql(Engine engine, const QString &table);
// A row as a statement gives rowSql()'s value of it.
QByteArray rowRead(const QVariant &value);
// The version of rows as rowRead() gives them, in any order.
Version ofRows(const QList<QByteArray> &rows);

// Whether a save that knows `expected` may replace `found`: nothing is
// stored, or what is stored is what the window knows.
bool mayReplace(const Version &found, const Version &expected);

// What a save did: stored, and the version now stored; or not stored,
// because another report than the one expected is stored, and its version;
// or refused, with the message, when the report may not be saved at all.
struct Outcome
{
    bool stored = false;
    Version version;
    std::optional<QString> refusal;
};

// The saved reports a window knows, each under its key with its version;
// a report the window does not know is expected to be missing.
template <typename Key>
class Known
{
public:
    Version expected(const Key &key) const
    {
        for (const auto &[known, version] : m_known)
            if (known == key)
                return version;
        return {};
    }
    void remember(const Key &key, const Version &version)
    {
        m_known.removeIf([&](const auto &entry) { return entry.first == key; });
        m_known.append({key, version});
    }
    void clear() { m_known.clear(); }

private:
    QList<std::pair<Key, Version>> m_known;
};

} // namespace saved_versions

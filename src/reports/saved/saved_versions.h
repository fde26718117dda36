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

// A saved report's rows, whole, in an order of their own: equal exactly when
// they hold the same values, in whatever order they are read. Empty: nothing
// is stored.
using Version = QByteArray;

// The version of the whole rows `sql` selects. Throws DbError.
Version of(Database &db, const QString &sql, const QVariantList &params = {});

// The version of rows read one at a time, each row's values from column
// `first` to the last its statement selects: of() for the rows of a
// statement that selects other columns before them.
class Collector
{
public:
    void add(const Database::Row &row, int first = 0);
    Version version() const;

private:
    QList<QByteArray> m_rows;
    int m_columns = -1;
};

// The version `rows` have once written whole into a table of whole-number
// and text columns, each row's values in the table's column order: what of()
// reads back with "SELECT *", without reading it (a null text is stored as
// a Null).
Version ofWritten(const QList<QVariantList> &rows);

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

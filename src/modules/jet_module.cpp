// The module "jet": old Jet database files read through libmdb.
#include "common/on_demand.h"
#include "data/jet_file.h"

#include <QFile>
#include <QStringDecoder>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace {

// The position bits of a row offset on a data page; the high bits are flags.
constexpr int RowOffsetMask = 0x1fff;

// Thrown while reading and caught before the module's answer.
[[noreturn]] void fail(const QString &message, const QString &detail)
{
    throw JetFailure{message, detail};
}

// libmdb hands text over in the character set it was configured for
// (UTF-8 unless its environment says otherwise).
class TextDecoder
{
public:
    // UTF-8 needs no QStringDecoder, so one is built only for another character set, and a set Qt
    // does not know fails here, before a row is read.
    explicit TextDecoder(MdbHandle *mdb, const QString &path)
    {
        const QByteArray charset = mdb_target_charset(mdb);
        m_utf8 = charset.compare("UTF-8", Qt::CaseInsensitive) == 0 || charset.compare("UTF8", Qt::CaseInsensitive) == 0;
        if (!m_utf8) {
            m_decoder = QStringDecoder(charset.constData());
            if (!m_decoder.isValid())
                fail(QStringLiteral("The old data file %1 cannot be read: its text comes in the unknown character set %2.")
                         .arg(path, QString::fromLatin1(charset)),
                     QStringLiteral("libmdb target charset %1").arg(QString::fromLatin1(charset)));
        }
    }

    QString decode(const char *bytes, int length)
    {
        const QByteArrayView view(bytes, length);
        return m_utf8 ? QString::fromUtf8(view) : m_decoder.decode(view);
    }

private:
    bool m_utf8 = true;
    QStringDecoder m_decoder;
};

bool isWholeNumberType(int type)
{
    return type == MDB_BOOL || type == MDB_BYTE || type == MDB_INT || type == MDB_LONGINT;
}

bool isFractionType(int type)
{
    return type == MDB_FLOAT || type == MDB_DOUBLE || type == MDB_MONEY || type == MDB_NUMERIC;
}

// Picks the value's type from the column's: "12" in an MDB_LONGINT column becomes a qint64, "2.5"
// in an MDB_MONEY column a double, and "007" in a text column stays text. A number that does not
// parse is kept as text, not turned into zero.
QVariant typedValue(int type, const QString &text)
{
    bool ok = false;
    if (isWholeNumberType(type)) {
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return value;
    } else if (isFractionType(type)) {
        const double value = text.toDouble(&ok);
        if (ok)
            return value;
    }
    return text;
}

struct TableDefDeleter
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

QStringList userTables(MdbHandle *mdb)
{
    QStringList names;
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

// Finds the table, binds one buffer to each column, then fetches row after row into those buffers
// and copies the values out. Each fail comes before the first append to result, so a refused table
// leaves it untouched; columns and rows are added to what result already holds.
void readTable(MdbHandle *mdb, const QString &path, const QString &tableName, JetTableReader::Table &result)
{
    MdbCatalogEntry *found = nullptr;
    // Takes the first table whose name matches in any letter case. System tables are not filtered
    // out here as they are in userTables.
    for (guint i = 0; i < mdb->num_catalog && !found; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE
            && QString::fromUtf8(entry->object_name).compare(tableName, Qt::CaseInsensitive) == 0)
            found = entry;
    }
    if (!found)
        fail(QStringLiteral("The old data file %1 has no table %2.").arg(path, tableName),
             QStringLiteral("no catalog entry"));

    std::unique_ptr<MdbTableDef, TableDefDeleter> table(mdb_read_table(found));
    if (!table || !mdb_read_columns(table.get()))
        fail(QStringLiteral("The table %1 of the old data file %2 cannot be read.").arg(tableName, path),
             QStringLiteral("mdb_read_table failed"));

    TextDecoder decoder(mdb, path);
    const unsigned columnCount = table->num_cols;
    // libmdb keeps the addresses bound below and writes to them on each fetch, so buffers and
    // lengths get their full size now and must not grow or be replaced while rows are read.
    std::vector<QByteArray> buffers(columnCount);
    std::vector<int> lengths(columnCount, 0);
    std::vector<int> types(columnCount, 0);
    for (unsigned i = 0; i < columnCount; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        result.columns << decoder.decode(column->name, int(qstrlen(column->name)));
        types[i] = column->col_type;
        buffers[i] = QByteArray(int(mdb->bind_size) + 1, '\0');
        // libmdb counts bound columns from 1, so index 0 is bound as column 1.
        mdb_bind_column(table.get(), int(i) + 1, buffers[i].data(), &lengths[i]);
    }

    mdb_rewind_table(table.get());
    // Sized for the most columns libmdb allows, since mdb_crack_row fills it without being told
    // its length.
    std::vector<MdbField> fields(MDB_MAX_COLS);
    while (mdb_fetch_row(table.get())) {
        // Bound values show a Null as an empty text; the row's own field list tells them apart.
        std::vector<bool> isNull(columnCount, false);
        int start = 0;
        size_t size = 0;
        // The fetch has moved cur_row past the row just read, so its index is one less. If the row
        // cannot be found or cracked, isNull stays false throughout and Nulls come out as empty
        // texts.
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) == 0) {
            // With the flags masked off, a start of 0x4123 becomes the offset 0x0123.
            const int cracked = mdb_crack_row(table.get(), start & RowOffsetMask, size, fields.data());
            for (int f = 0; f < cracked; ++f)
                if (fields[size_t(f)].colnum >= 0 && unsigned(fields[size_t(f)].colnum) < columnCount)
                    isNull[size_t(fields[size_t(f)].colnum)] = fields[size_t(f)].is_null != 0;
        }
        QVariantList row;
        row.reserve(int(columnCount));
        for (unsigned i = 0; i < columnCount; ++i) {
            if (isNull[i]) {
                row << QVariant();
                continue;
            }
            row << typedValue(types[i], decoder.decode(buffers[i].constData(), lengths[i]));
        }
        result.rows << row;
    }
}

// Owns the open handle and closes it when destroyed; copying is ruled out because two owners would
// close it twice.
class MdbFile : public JetFile
{
public:
    MdbFile(MdbHandle *mdb, QString path) : m_mdb(mdb), m_path(std::move(path)) {}
    ~MdbFile() override { mdb_close(m_mdb); }
    MdbFile(const MdbFile &) = delete;
    MdbFile &operator=(const MdbFile &) = delete;

    QStringList tableNames() const override { return userTables(m_mdb); }

    std::optional<JetFailure> read(const QString &table, JetTableReader::Table &into) const override
    {
        // A JetFailure thrown in readTable goes back to the caller as a value; an empty answer
        // means the table was read.
        try {
            readTable(m_mdb, m_path, table, into);
            return std::nullopt;
        } catch (const JetFailure &failure) {
            return failure;
        }
    }

private:
    MdbHandle *m_mdb;
    QString m_path;
};

class MdbFiles : public JetFiles
{
public:
    std::unique_ptr<JetFile> open(const QString &path, JetFailure &failure) const override
    {
        MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!mdb) {
            failure = {QStringLiteral("The old data file %1 cannot be opened.").arg(path), QStringLiteral("mdb_open failed")};
            return nullptr;
        }
        // tableNames and read both search the catalog, so it is loaded before an MdbFile exists.
        // Until then nothing owns the handle, which is why a failure here closes it by hand.
        if (!mdb_read_catalog(mdb, MDB_TABLE)) {
            mdb_close(mdb);
            failure = {QStringLiteral("The old data file %1 cannot be read: its table list is damaged.").arg(path),
                       QStringLiteral("mdb_read_catalog failed")};
            return nullptr;
        }
        return std::make_unique<MdbFile>(mdb, path);
    }
};

// Holds no state; whatever belongs to one open file lives in its MdbFile.
MdbFiles jetFiles;

} // namespace

extern "C" PATHLAB_MODULE_ENTRY(JetFiles, jetFiles)

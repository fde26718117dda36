#include "data/jet_table_reader.h"

#include "data/database.h"
#include "data/log.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace {

// The position bits of a row offset on a data page; the high bits are flags.
constexpr int RowOffsetMask = 0x1fff;

MdbHandle *handleOf(void *handle)
{
    return static_cast<MdbHandle *>(handle);
}

[[noreturn]] void fail(const QString &message, const QString &detail)
{
    qCWarning(lcDb).noquote() << message << "--" << detail;
    throw DbError(message, detail);
}

// libmdb hands text over in the character set it was configured for
// (UTF-8 unless its environment says otherwise).
class TextDecoder
{
public:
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

} // namespace

JetTableReader::JetTableReader(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("The old data file %1 does not exist.").arg(path), QStringLiteral("missing file"));
    if (!info.isReadable() || !looksLikeJetFile(path))
        fail(QStringLiteral("The old data file %1 cannot be read: it is not a readable Jet database.").arg(path),
             QStringLiteral("unreadable or not a Jet file"));
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        fail(QStringLiteral("The old data file %1 cannot be opened.").arg(path), QStringLiteral("mdb_open failed"));
    m_handle = mdb;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        m_handle = nullptr;
        fail(QStringLiteral("The old data file %1 cannot be read: its table list is damaged.").arg(path),
             QStringLiteral("mdb_read_catalog failed"));
    }
}

JetTableReader::~JetTableReader()
{
    if (m_handle)
        mdb_close(handleOf(m_handle));
}

bool JetTableReader::looksLikeJetFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(32);
    return head.size() >= 19 && head.startsWith(QByteArrayView("\x00\x01\x00\x00", 4))
           && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

QStringList JetTableReader::tableNames() const
{
    MdbHandle *mdb = handleOf(m_handle);
    QStringList names;
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

JetTableReader::Table JetTableReader::read(const QString &tableName) const
{
    MdbHandle *mdb = handleOf(m_handle);
    MdbCatalogEntry *found = nullptr;
    for (guint i = 0; i < mdb->num_catalog && !found; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE
            && QString::fromUtf8(entry->object_name).compare(tableName, Qt::CaseInsensitive) == 0)
            found = entry;
    }
    if (!found)
        fail(QStringLiteral("The old data file %1 has no table %2.").arg(m_path, tableName),
             QStringLiteral("no catalog entry"));

    std::unique_ptr<MdbTableDef, TableDefDeleter> table(mdb_read_table(found));
    if (!table || !mdb_read_columns(table.get()))
        fail(QStringLiteral("The table %1 of the old data file %2 cannot be read.").arg(tableName, m_path),
             QStringLiteral("mdb_read_table failed"));

    TextDecoder decoder(mdb, m_path);
    const unsigned columnCount = table->num_cols;
    Table result;
    std::vector<QByteArray> buffers(columnCount);
    std::vector<int> lengths(columnCount, 0);
    std::vector<int> types(columnCount, 0);
    for (unsigned i = 0; i < columnCount; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        result.columns << decoder.decode(column->name, int(qstrlen(column->name)));
        types[i] = column->col_type;
        buffers[i] = QByteArray(int(mdb->bind_size) + 1, '\0');
        mdb_bind_column(table.get(), int(i) + 1, buffers[i].data(), &lengths[i]);
    }

    mdb_rewind_table(table.get());
    std::vector<MdbField> fields(MDB_MAX_COLS);
    while (mdb_fetch_row(table.get())) {
        // Bound values show a Null as an empty text; the row's own field list tells them apart.
        std::vector<bool> isNull(columnCount, false);
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) == 0) {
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
    return result;
}

int JetTableReader::Table::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant JetTableReader::Table::value(int row, const QString &column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        fail(QStringLiteral("The old data has no column %1.").arg(column), QStringLiteral("missing column"));
    return rows.at(row).at(index);
}

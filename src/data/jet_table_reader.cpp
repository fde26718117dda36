/*
 * Gives access to the tables of an old data file, turning each failure into a logged DbError. The
 * constructor checks the file, obtains the "jet" module and opens the file through it, so a
 * constructed reader always has an m_file for tableNames() and read() to use. Table is a plain
 * copy of the rows and does not need the reader afterwards.
 */
#include "data/jet_table_reader.h"

#include "common/on_demand.h"
#include "data/database.h"
#include "data/jet_file.h"
#include "data/log.h"

#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void fail(const QString &message, const QString &detail)
{
    qCWarning(lcDb).noquote() << message << "--" << detail;
    throw DbError(message, detail);
}

} // namespace

JetTableReader::JetTableReader(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("The old data file %1 does not exist.").arg(path), QStringLiteral("missing file"));
    // Checked before the module is asked for, since JetFiles::open() expects a file already found
    // to look like Jet.
    if (!info.isReadable() || !looksLikeJetFile(path))
        fail(QStringLiteral("The old data file %1 cannot be read: it is not a readable Jet database.").arg(path),
             QStringLiteral("unreadable or not a Jet file"));
    QString missing;
    const JetFiles *files = onDemand<JetFiles>("jet", &missing);
    if (!files)
        fail(QStringLiteral("The old data file %1 cannot be read: the program's reader of old data is missing.").arg(path),
             missing);
    JetFailure failure;
    m_file = files->open(path, failure);
    if (!m_file)
        fail(failure.message, failure.detail);
}

// Defined here, where JetFile is a complete type, as m_file needs for its deletion.
JetTableReader::~JetTableReader() = default;

bool JetTableReader::looksLikeJetFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(32);
    // The signature is 4 fixed bytes followed by a 15-character name, hence at least 19 bytes; a
    // shorter or empty file gives false.
    return head.size() >= 19 && head.startsWith(QByteArrayView("\x00\x01\x00\x00", 4))
           && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

QStringList JetTableReader::tableNames() const
{
    return m_file->tableNames();
}

JetTableReader::Table JetTableReader::read(const QString &table) const
{
    Table result;
    if (auto failure = m_file->read(table, result))
        fail(failure->message, failure->detail);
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
    // Only the column is checked: `row` must lie between 0 and rows.size() - 1.
    return rows.at(row).at(index);
}

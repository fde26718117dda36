/*
 * Makes the positive number that marks the files of one backup, either at random or from a dump's
 * SHA-256 hash.
 */
#include "admin/backup/backup_stamp.h"

#include "admin/backup/backup_failure.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

namespace backup_stamp {

namespace {

// A stamp from any 32 bits: positive, never 0.
qint32 fromBits(quint32 bits)
{
    // Clearing the top bit rules out negatives; 0x80000000 then leaves 0, which marks an unstamped
    // copy, so it becomes 1.
    const auto stamp = qint32(bits & 0x7fffffff);
    return stamp == 0 ? 1 : stamp;
}

} // namespace

qint32 fresh()
{
    return fromBits(QRandomGenerator::system()->generate());
}

QByteArray writingSql(qint32 stamp)
{
    return "PRAGMA user_version = " + QByteArray::number(stamp);
}

QString readingSql()
{
    return QStringLiteral("PRAGMA user_version");
}

qint32 ofDump(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        backupFailure(QStringLiteral("THE FILE %1 CANNOT BE READ").arg(path), file.errorString());
    // The first four hash bytes, read big-endian, give one stamp whatever the machine's byte
    // order.
    return fromBits(qFromBigEndian<quint32>(hash.result().constData()));
}

} // namespace backup_stamp

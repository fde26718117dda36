/*
 * Builds a desk with two databases, backs it up, changes both and sets copies of the changed files
 * aside. Tests put those copies in a data folder, restore there, and ask which moment it holds,
 * told by the company name in one database and the bill count in the other.
 */
#include "two_moments.h"

#include "data/data_folder.h"

#include <QDir>
#include <QFile>

using namespace backup_fixture;

namespace {

const QStringList Files{QStringLiteral("LABSTOR.db"), QStringLiteral("MAIN.db")};

void setCompany(TestContext &t, const QString &name)
{
    t.program().run("UPDATE RPTSS SET D_COMP_NAME = ?", {name});
}

} // namespace

TwoMoments::TwoMoments(const QString &backupName)
    : folder(t.folder.path()), source(QDir(backups.path()).filePath(backupName)),
      besideSource(QDir(backups.path()).filePath(QStringLiteral("MAIN.db")))
{
    // One statement writes all the bills. Each name is padded with zeros to 200 digits, so 20000
    // rows hold about 4 MB of names.
    t.main().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO DSALE (BILL_NO, BILL_DT, name) "
                                 "SELECT i, '2024-03-01', printf('PATIENT %0200d', i) FROM n")
                      .arg(Bills));
    setCompany(t, QStringLiteral("AT THE BACKUP"));
    taken = backUp(t, source);
    saveBill(t.main(), Bills + 1);
    setCompany(t, QStringLiteral("LATER"));
    // The databases are copied as plain files below, so their connections are closed first.
    t.databases->closeAll();
    for (const QString &file : Files)
        QFile::copy(QDir(folder).filePath(file), QDir(m_later.path()).filePath(file));
}

void TwoMoments::putLaterFilesIn(const QString &dataFolder) const
{
    QDir(dataFolder).removeRecursively();
    QDir().mkpath(dataFolder);
    for (const QString &file : Files)
        QFile::copy(QDir(m_later.path()).filePath(file), QDir(dataFolder).filePath(file));
}

QString TwoMoments::momentIn(const QString &dataFolder)
{
    const QString company = companyName(data_folder::programDatabase(dataFolder));
    Database main(QDir(dataFolder).filePath(QStringLiteral("MAIN.db")), QStringLiteral("reader"));
    const qint64 bills = main.scalar(QStringLiteral("SELECT COUNT(*) FROM DSALE")).toLongLong();
    // Both must agree: a restored program database beside 20001 bills gives "mixed (AT THE BACKUP,
    // 20001 bills)".
    if (company == QLatin1String("AT THE BACKUP") && bills == Bills)
        return QStringLiteral("backup");
    if (company == QLatin1String("LATER") && bills == Bills + 1)
        return QStringLiteral("later");
    return QStringLiteral("mixed (%1, %2 bills)").arg(company).arg(bills);
}

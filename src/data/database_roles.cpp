/*
 * Hands out database connections by role. program(), main(), print() and at() all end in open(),
 * which turns a location into one key and looks it up first among the remembered failures, then
 * among the open connections. program() and main() also pass their connection through upToDate(),
 * and print() first has to query main() for its location. The references returned point into
 * m_open, so they last until closeAll() or the end of this object.
 */
#include "data/database_roles.h"

#include "data/data_folder.h"
#include "data/provisioning.h"
#include "data/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>

DatabaseRoles::DatabaseRoles(const QString &dataFolder, const Settings &settings)
    : m_folder(dataFolder), m_settings(settings), m_actionScope(std::make_unique<QObject>())
{
}

// Defined here because the header only declares QObject, and destroying m_actionScope needs the
// complete type.
DatabaseRoles::~DatabaseRoles() = default;

Database &DatabaseRoles::program()
{
    const QString path = data_folder::programDatabase(m_folder);
    return upToDate(open(path, QStringLiteral("program"), Database::Opening::Existing), QFileInfo(path).fileName());
}

Database &DatabaseRoles::main()
{
    const QString location = m_settings.D_DATA_FL.trimmed();
    if (location.isEmpty())
        throw DbError(QStringLiteral("No main database is set: the setting D_DATA_FL is empty. Name the main database "
                                     "in the configuration."),
                      QStringLiteral("empty D_DATA_FL"));
    return upToDate(open(location, QStringLiteral("main"), Database::Opening::MayBeNew), location);
}

Database &DatabaseRoles::upToDate(Database &db, const QString &ownLocation)
{
    if (!m_upToDate.contains(&db)) {
        const QString key = data_folder::locate(m_folder, db.location());
        try {
            provisioning::prepare(db, ownLocation);
        } catch (const DbError &error) {
            // remember() throws, so the insert below is skipped: the connection stays in m_open,
            // and its preparation is tried again once the failure is forgotten.
            remember(key, error);
        }
        m_upToDate.insert(&db);
    }
    return db;
}

Database &DatabaseRoles::print()
{
    const QVariant location = main().scalar(QStringLiteral("SELECT D_PRINT_FL FROM RPTSS"));
    if (location.isNull() || location.toString().trimmed().isEmpty())
        return main();
    return open(location.toString(), QStringLiteral("print"), Database::Opening::Existing);
}

Database &DatabaseRoles::at(const QString &location)
{
    return open(location, QStringLiteral("other"), Database::Opening::Existing);
}

Database &DatabaseRoles::open(const QString &location, const QString &role, Database::Opening opening)
{
    const QString key = data_folder::locate(m_folder, location);
    const auto failed = m_failed.find(key);
    if (failed != m_failed.end())
        throw DbError(failed->second.message(), failed->second.detail(), true);
    auto found = m_open.find(key);
    if (found != m_open.end())
        return *found->second;
    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(key, role, opening);
    } catch (const DbError &error) {
        remember(key, error);
    }
    Database &ref = *db;
    m_open.emplace(key, std::move(db));
    return ref;
}

void DatabaseRoles::closeAll()
{
    // These are bare addresses: one left behind could match a later Database at the same address,
    // which would then skip its preparation.
    m_upToDate.clear();
    m_failed.clear();
    m_open.clear();
}

void DatabaseRoles::remember(const QString &key, const DbError &error)
{
    // Only the first failure queues the clearing, which covers those that follow in the same turn.
    // With m_actionScope as context, a call still pending when this object ends is dropped instead
    // of touching freed members.
    if (m_failed.empty())
        QMetaObject::invokeMethod(m_actionScope.get(), [this] { m_failed.clear(); }, Qt::QueuedConnection);
    m_failed.insert_or_assign(key, error);
    throw error;
}

#include "data/database_roles.h"

#include "data/data_folder.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/settings.h"

DatabaseRoles::DatabaseRoles(const QString &dataFolder, const Settings &settings)
    : m_folder(dataFolder), m_settings(settings)
{
}

DatabaseRoles::~DatabaseRoles() = default;

Database &DatabaseRoles::program()
{
    return upToDate(at(data_folder::programDatabase(m_folder)));
}

Database &DatabaseRoles::main()
{
    if (m_settings.D_DATA_FL.trimmed().isEmpty())
        throw DbError(QStringLiteral("No main database is set (D_DATA_FL is empty)."), QStringLiteral("empty D_DATA_FL"));
    return upToDate(at(m_settings.D_DATA_FL));
}

Database &DatabaseRoles::upToDate(Database &db)
{
    if (!m_upToDate.contains(&db)) {
        schema::create(db);
        m_upToDate.insert(&db);
    }
    return db;
}

Database &DatabaseRoles::print()
{
    const QVariant location = main().scalar(QStringLiteral("SELECT D_PRINT_FL FROM RPTSS"));
    if (location.isNull() || location.toString().trimmed().isEmpty())
        return main();
    return at(location.toString());
}

Database &DatabaseRoles::at(const QString &location)
{
    const QString key = data_folder::locate(m_folder, location);
    auto found = m_open.find(key);
    if (found != m_open.end())
        return *found->second;
    auto db = std::make_unique<Database>(key, QStringLiteral("role"));
    Database &ref = *db;
    m_open.emplace(key, std::move(db));
    return ref;
}

/*
 * Fills the in-memory settings copies from the first RPTSS row. The macro list of columns becomes
 * a table giving each column its kind, its rule for a Null and a pointer to its Settings member,
 * and the loads walk that table. Each wanted value is converted and assigned to a scratch copy,
 * which replaces the caller's settings only after the last column has passed. A failure is logged
 * and returned as text.
 */
#include "data/settings.h"

#include "common/numbers.h"
#include "data/database.h"
#include "data/log.h"

#include <QSqlRecord>
#include <cmath>
#include <limits>


namespace settings {

// An invalid QVariant, which loadColumns() tells from a default by isValid(). QVariant(QString())
// is valid, so a Null D_SMS_URL loads as empty text.
#define NO_NULL_RULE QVariant()
#define PATHLAB_MEMBER_Int16(name) Member{&Settings::name}
#define PATHLAB_MEMBER_Int32(name) Member{&Settings::name}
#define PATHLAB_MEMBER_Single(name) Member{&Settings::name}
#define PATHLAB_MEMBER_Text(name) Member{&Settings::name}
// Row kinds have no Settings member, so their Member stays monostate and the loads pass them by,
// even DURINE, which is marked MainScreen.
#define PATHLAB_MEMBER_RowInt(name) Member{}
#define PATHLAB_MEMBER_RowText(name) Member{}
#define PATHLAB_COLUMN(name, kind, whenNull, who) \
    Column{#name, Kind::kind, whenNull, CopiedBy::who, PATHLAB_MEMBER_##kind(name)},

const std::vector<Column> &columns()
{
    static const std::vector<Column> all{PATHLAB_RPTSS_COLUMNS(PATHLAB_COLUMN)};
    return all;
}

#undef PATHLAB_COLUMN
#undef NO_NULL_RULE

// Number text is trimmed and read in the C locale: " 12 " gives 12, while "1,5" or a blank text
// gives nothing.
static std::optional<double> numericValue(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString().trimmed();
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return value;
    }
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Rounds before the range check: 2.5 gives 2 and 3.5 gives 4, while 32767.5 rounds to 32768 and is
// refused for an Int16. Text such as "inf" parses as a number, so the finite test has to come
// before the rounding.
static std::optional<QVariant> wholeInRange(const QVariant &stored, qint64 low, qint64 high)
{
    const auto value = numericValue(stored);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const qint64 whole = numbers::roundHalfEven(*value);
    if (whole < low || whole > high)
        return std::nullopt;
    return QVariant(whole);
}

std::optional<QVariant> convert(const QVariant &stored, Kind kind)
{
    switch (kind) {
    case Kind::Int16:
        return wholeInRange(stored, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case Kind::Int32:
        return wholeInRange(stored, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case Kind::Single: {
        const auto value = numericValue(stored);
        if (!value || std::fabs(*value) > double(std::numeric_limits<float>::max()))
            return std::nullopt;
        return QVariant(float(*value));
    }
    case Kind::Text:
        if (stored.typeId() == QMetaType::Double)
            return QVariant(numbers::numberText(stored.toDouble()));
        return QVariant(stored.toString());
    case Kind::RowInt:
    case Kind::RowText:
        return stored;
    }
    return std::nullopt;
}

// Casts without a range check, so a value has to come through convert() or be a column's default.
// A monostate member matches no branch and sets nothing.
void assign(Settings &target, const Member &member, const QVariant &value)
{
    std::visit([&](auto pointer) {
        using P = decltype(pointer);
        if constexpr (std::is_same_v<P, qint16 Settings::*>)
            target.*pointer = qint16(value.toLongLong());
        else if constexpr (std::is_same_v<P, qint32 Settings::*>)
            target.*pointer = qint32(value.toLongLong());
        else if constexpr (std::is_same_v<P, float Settings::*>)
            target.*pointer = value.toFloat();
        else if constexpr (std::is_same_v<P, QString Settings::*>)
            target.*pointer = value.toString();
    }, member);
}

template <typename Wanted>
static std::optional<QString> loadColumns(Database &db, Settings &target, Wanted wanted)
{
    try {
        const auto row = db.firstRow(QStringLiteral("SELECT * FROM RPTSS"));
        if (!row)
            return std::nullopt;
        Settings loaded = target;
        for (const Column &column : columns()) {
            if (!wanted(column) || std::holds_alternative<std::monostate>(column.member))
                continue;
            const QString name = QString::fromLatin1(column.name);
            // Tested apart from Null because QSqlRecord gives an invalid value for an unknown
            // name, which would pass for a Null and quietly take the default.
            if (row->indexOf(name) < 0)
                return QStringLiteral("The settings row has no column %1.").arg(name);
            const QVariant stored = row->value(name);
            QVariant value;
            if (stored.isNull()) {
                // A Null D_DIS_PER becomes 0, but a Null DTPM ends the load.
                if (!column.whenNull.isValid())
                    return QStringLiteral("The setting %1 is empty.").arg(name);
                value = column.whenNull;
            } else {
                const auto converted = convert(stored, column.kind);
                if (!converted)
                    return QStringLiteral("The setting %1 holds \"%2\", which is not a valid value.")
                        .arg(name, stored.toString());
                value = *converted;
            }
            assign(loaded, column.member, value);
        }
        target = loaded;
        return std::nullopt;
    } catch (const DbError &error) {
        return error.message();
    }
}

std::optional<QString> load(Database &db, Settings &target, CopiedBy who)
{
    auto failure = loadColumns(db, target, [who](const Column &c) { return c.copiedBy == who; });
    if (failure)
        qCWarning(lcDb).noquote() << "settings load failed:" << *failure;
    return failure;
}

// D_FRM_CL_SHOW is marked MainScreen, so it has to be asked for by name here; a MainScreen load
// copies it again.
std::optional<QString> loadStartUp(Database &db, Settings &target)
{
    auto failure = loadColumns(db, target, [](const Column &c) {
        return c.copiedBy == CopiedBy::StartUp || qstrcmp(c.name, "D_FRM_CL_SHOW") == 0;
    });
    if (failure)
        qCWarning(lcDb).noquote() << "start-up settings read failed:" << *failure;
    return failure;
}

} // namespace settings

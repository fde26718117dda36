#pragma once
#include "data/settings_columns.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <variant>
#include <vector>

class Database;

// The settings copies: one program-wide value per settings column, named as
// the column, 0 or empty until the first load.
struct Settings
{
#define PATHLAB_SETTING_MEMBER_Int16(name) qint16 name = 0;
#define PATHLAB_SETTING_MEMBER_Int32(name) qint32 name = 0;
#define PATHLAB_SETTING_MEMBER_Single(name) float name = 0.0f;
#define PATHLAB_SETTING_MEMBER_Text(name) QString name;
#define PATHLAB_SETTING_MEMBER_RowInt(name)
#define PATHLAB_SETTING_MEMBER_RowText(name)
#define PATHLAB_SETTING_MEMBER(name, kind, whenNull, who) PATHLAB_SETTING_MEMBER_##kind(name)
    PATHLAB_RPTSS_COLUMNS(PATHLAB_SETTING_MEMBER)
#undef PATHLAB_SETTING_MEMBER
};

namespace settings {

enum class Kind { Int16, Int32, Single, Text, RowInt, RowText };
enum class CopiedBy { MainScreen, StartUp, Row };

using Member = std::variant<std::monostate, qint16 Settings::*, qint32 Settings::*, float Settings::*,
                            QString Settings::*>;

struct Column
{
    const char *name;
    Kind kind;
    QVariant whenNull; // invalid: a Null is a failure
    CopiedBy copiedBy;
    Member member;
};

// Every RPTSS column in table order.
const std::vector<Column> &columns();

// Converts one stored value to its copy's type by the load's rules: numbers or
// number text for numeric copies, a fraction rounded half to even, a whole
// number outside the copy's range refused; text copies take the value as text.
// Nothing when the value does not convert.
std::optional<QVariant> convert(const QVariant &stored, Kind kind);

// Sets one copy to a value already converted to its type.
void assign(Settings &target, const Member &member, const QVariant &value);

// Loads the copies that `who` takes from the first RPTSS row of `db`.
// All or nothing: on any failure `target` is left exactly as it was and the
// reason is returned. An empty table changes nothing and is no failure.
std::optional<QString> load(Database &db, Settings &target, CopiedBy who);

// The start-up's copies: DTCU, D_MK_MD and a first D_FRM_CL_SHOW.
std::optional<QString> loadStartUp(Database &db, Settings &target);

} // namespace settings

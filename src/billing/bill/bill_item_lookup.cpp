/*
 * Reads tests from BNMK and turns one into a line of the bill. A caller finds a record with
 * testNamed or testCoded, takes a price from it with rateFor, and passes both to lineFor, which
 * makes no query of its own. The group and head lookups give names only, each of which can then go
 * to testNamed.
 */
#include "billing/bill/bill_item_lookup.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QVariant>

namespace bill_item_lookup {

namespace {

// Every column that rateFor, shortNameOf and lineFor read must be in this list. QSqlRecord gives
// an invalid value for a name it does not hold, which counts as null, so a missing column would
// silently read as empty or 0.
const QString Columns = QStringLiteral(
    "TEST_NAME, PRICE, PRICE_CGS, PRICE_LAB, TS_CODE, GS_CODE, TS_TYPE, T_CODE, DLINE, TEST_HEADING, TEST_GROUP, "
    "TEST_GROUP_CODE, DSHORT_DES, TEST_PLACE");

QString textOr(const QSqlRecord &test, const char *column, const QString &whenNull)
{
    const QVariant value = test.value(QLatin1String(column));
    return value.isNull() ? whenNull : value.toString();
}

QString numberOr0(const QSqlRecord &test, const char *column)
{
    const QVariant value = test.value(QLatin1String(column));
    return numbers::singleText(value.isNull() ? 0.0f : value.toFloat());
}

} // namespace

std::optional<QSqlRecord> testNamed(Database &db, const QString &name)
{
    return db.firstRow(QStringLiteral("SELECT %1 FROM BNMK WHERE TEST_NAME = ?").arg(Columns), {name});
}

std::optional<QSqlRecord> testCoded(Database &db, const QString &code)
{
    return db.firstRow(QStringLiteral("SELECT %1 FROM BNMK WHERE TEST_CODE = ?").arg(Columns), {code});
}

QStringList testsOfGroup(Database &db, const QString &group)
{
    QStringList names;
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT TEST_NAME FROM BNMK WHERE TEST_GROUP = ? ORDER BY TEST_NAME"), {group}))
        names << row.value(0).toString();
    return names;
}

// An unknown head gives nothing, while a known head without tests gives an empty list, so a caller
// can tell the two apart.
std::optional<QStringList> testsOfHead(Database &db, const QString &head)
{
    const std::optional<QSqlRecord> row = db.firstRow(QStringLiteral("SELECT T_CODE FROM TNMK WHERE TEST_NAME = ?"), {head});
    if (!row)
        return std::nullopt;
    QStringList names;
    for (const QSqlRecord &test : db.rows(QStringLiteral("SELECT TEST_NAME FROM BNMK WHERE TS_CODE = ? ORDER BY TEST_NAME"),
                                          {row->value(0).toString()}))
        names << test.value(0).toString();
    return names;
}

float rateFor(const QSqlRecord &test, const QString &patientType)
{
    const QString type = patientType.trimmed();
    // " CGS " is trimmed and reads PRICE_CGS; "cgs" matches no type, leaves the pointer null and
    // gives 0.
    const char *column = type == QLatin1String("GENERAL") ? "PRICE"
                         : type == QLatin1String("CGS")   ? "PRICE_CGS"
                         : type == QLatin1String("LAB")   ? "PRICE_LAB"
                                                          : nullptr;
    if (!column)
        return 0.0f;
    const QVariant price = test.value(QLatin1String(column));
    return price.isNull() ? 0.0f : price.toFloat();
}

QString shortNameOf(const QSqlRecord &test)
{
    return textOr(test, "DSHORT_DES", QString());
}

// The rate is taken as given, not read from the test's prices. Cell 0 stays empty, as the grid's
// columns start at 1.
bill_lines::Line lineFor(const QSqlRecord &test, float rate, qint16 doctorPercent)
{
    using namespace bill_lines;
    const float quantity = 1.0f;
    const QString blank = QStringLiteral(" ");
    Line line;
    line[TestName] = textOr(test, "TEST_NAME", QString());
    line[Qty] = numbers::singleText(quantity);
    line[Rate] = numbers::singleText(rate);
    // With the quantity fixed at 1 the amount equals the rate: 250 gives 250.
    line[Amount] = numbers::singleText(quantity * rate);
    line[TsCode] = textOr(test, "TS_CODE", QString());
    line[GsCode] = textOr(test, "GS_CODE", QString());
    line[TsType] = textOr(test, "TS_TYPE", QString());
    line[TCode] = numberOr0(test, "T_CODE");
    line[DoctorPercent] = QString::number(doctorPercent);
    line[DLine] = numberOr0(test, "DLINE");
    line[TestHeading] = textOr(test, "TEST_HEADING", blank);
    line[TestGroup] = textOr(test, "TEST_GROUP", blank);
    line[GroupCode] = textOr(test, "TEST_GROUP_CODE", QStringLiteral("0"));
    // A blank here, where shortNameOf gives an empty text for the same null.
    line[ShortName] = textOr(test, "DSHORT_DES", blank);
    line[TestPlace] = textOr(test, "TEST_PLACE", blank);
    return line;
}

} // namespace bill_item_lookup

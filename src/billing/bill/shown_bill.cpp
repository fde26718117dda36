#include "billing/bill/shown_bill.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "data/schema.h"

#include <QSqlRecord>
#include <algorithm>
#include <tuple>

namespace shown_bill {

namespace {

// The columns of SALES an identity is read from, in this order.
const QStringList IdentityColumns{"DREF", "BILL_DT", "WT_NAME", "S_NAME", "AGE", "SEX"};

// What a view leaves out of a line besides the patient: the stamp of the
// last save, and the printed and cancelled marks (a cancel is told apart).
const QStringList Unviewed{"BILL_NO", "USER_NAME", "USER_PASS", "USER_TYPE", "TIME", "RPT_REM"};

// The columns of a view, the line's place (SL) first.
const QStringList &viewColumns(View view)
{
    static const QStringList tests{"SL", "ITEM", "TS_CODE", "TS_TYPE", "T_CODE", "GS_CODE", "TEST_GROUP_CODE", "DLINE"};
    static const QStringList report = tests + QStringList{"DUE_AMT"};
    static const QStringList whole = [] {
        QStringList columns{"SL"};
        for (const schema::Column &column : schema::find(QStringLiteral("SALES"))->columns)
            if (!columns.contains(column.name) && !IdentityColumns.contains(column.name) && !Unviewed.contains(column.name))
                columns << column.name;
        return columns;
    }();
    switch (view) {
    case View::Tests: return tests;
    case View::Report: return report;
    case View::Whole: return whole;
    }
    return tests;
}

// The identity's columns, then the view's when one is asked for, of the lines of one bill.
QString selectLines(const std::optional<View> &view)
{
    QStringList columns = IdentityColumns;
    if (view)
        columns += viewColumns(*view);
    return QStringLiteral("SELECT %1 FROM SALES WHERE BILL_NO = ? ORDER BY SL").arg(columns.join(QStringLiteral(", ")));
}

// The identity of bill `number` from the values of its columns, `value(k)`
// giving column k of IdentityColumns.
template <typename Value>
Identity identityOf(qint64 number, const Value &value)
{
    auto text = [&](int column) { return value(column).toString(); };
    return {number, text(0), dates::fromIso(text(1)).value_or(QDate()), text(2), text(3), text(4), text(5), {}};
}

Identity identityAt(qint64 number, const Database::Row &line)
{
    return identityOf(number, [&](int column) { return line.value(column); });
}

// The same bill and patient, whatever the contents.
bool samePatient(const Identity &a, const Identity &b)
{
    return std::tie(a.number, a.reference, a.date, a.name, a.title, a.age, a.ageSex)
           == std::tie(b.number, b.reference, b.date, b.name, b.title, b.age, b.ageSex);
}

std::optional<Identity> dated(const Identity &identity)
{
    return identity.date.isValid() ? std::optional<Identity>(identity) : std::nullopt;
}

qint64 placeOf(const QVariantList &line)
{
    return line.value(0).toLongLong();
}

QString textOf(const QVariantList &line)
{
    QStringList texts;
    for (const QVariant &value : line)
        texts << (value.isNull() ? QStringLiteral("\x01") : value.toString());
    return texts.join(QLatin1Char('\x1f'));
}

} // namespace

Taking::Taking(View view, const QStringList &readColumns) : m_view(view)
{
    // A server gives the names of a read of every column in lower case.
    for (const QString &column : viewColumns(view))
        m_positions << int(std::find_if(readColumns.begin(), readColumns.end(),
                                        [&](const QString &read) { return read.compare(column, Qt::CaseInsensitive) == 0; })
                           - readColumns.begin());
}

void Taking::add(const Database::Row &line)
{
    add([&](int column) { return line.value(column); });
}

void Taking::add(const std::function<QVariant(int column)> &value)
{
    QVariantList values;
    values.reserve(m_positions.size());
    for (const int position : m_positions)
        values << value(position);
    m_lines << values;
}

Contents Taking::contents(const Receipts &receipts) const
{
    Contents taken{m_view, m_lines, m_view == View::Whole ? receipts : Receipts{}};
    // Lines of the same place (an old bill's) are put in the order of their values.
    const auto before = [](const QVariantList &a, const QVariantList &b) {
        const qint64 placeA = placeOf(a), placeB = placeOf(b);
        return placeA != placeB ? placeA < placeB : textOf(a) < textOf(b);
    };
    // Lines read in their order, as most reads give them, are left as they are.
    const auto notAfter = [](const QVariantList &a, const QVariantList &b) { return placeOf(a) >= placeOf(b); };
    if (std::adjacent_find(taken.lines.cbegin(), taken.lines.cend(), notAfter) != taken.lines.cend())
        std::stable_sort(taken.lines.begin(), taken.lines.end(), before);
    return taken;
}

std::optional<Identity> of(const QSqlRecord &line)
{
    return dated(identityOf(line.value(QStringLiteral("BILL_NO")).toLongLong(),
                            [&](int column) { return line.value(IdentityColumns.at(column)); }));
}

Receipts receipts(Database &db, qint64 number)
{
    const std::optional<QSqlRecord> row = db.firstRow(
        QStringLiteral("SELECT COUNT(*), SUM(DUES_RECE), SUM(CASE WHEN DUES_RECE < 0 THEN -DUES_RECE ELSE 0 END) "
                       "FROM RECEIVE WHERE DREC_NO = ?"),
        {number});
    return row ? Receipts{row->value(0).toLongLong(), row->value(1).toLongLong(), row->value(2).toLongLong()}
               : Receipts{};
}

std::optional<Identity> stored(Database &db, qint64 number, std::optional<View> view)
{
    std::optional<Identity> first;
    std::optional<Taking> taking;
    if (view)
        taking.emplace(*view, IdentityColumns + viewColumns(*view));
    db.eachRow(selectLines(view), {number}, [&](const Database::Row &line) {
        if (!first)
            first = identityAt(number, line);
        if (taking)
            taking->add(line);
    });
    if (!first)
        return std::nullopt;
    if (taking)
        first->contents = taking->contents(*view == View::Whole ? receipts(db, number) : Receipts{});
    return dated(*first);
}

std::optional<QString> refusal(Database &db, const Identity &shown, Cancelled cancelled)
{
    std::optional<View> view;
    std::optional<Taking> taking;
    if (shown.contents) {
        view = shown.contents->view;
        taking.emplace(*view, IdentityColumns + viewColumns(*view));
    }
    bool found = false;
    bool same = true;
    db.eachRow(selectLines(view), {shown.number}, [&](const Database::Row &line) {
        found = true;
        same = same && samePatient(identityAt(shown.number, line), shown);
        if (taking)
            taking->add(line);
    });
    if (!found || !same)
        return changedMessage();
    // A bill cancelled since is told as such, however the cancel changed its lines.
    if (cancelled == Cancelled::Refused && bill_cancel::isCancelled(db, shown.number))
        return bill_cancel::cancelledMessage();
    if (taking && taking->contents(*view == View::Whole ? receipts(db, shown.number) : Receipts{}) != *shown.contents)
        return changedMessage();
    return std::nullopt;
}

std::optional<QString> refusal(Database &db, const std::optional<Identity> &shown, Cancelled cancelled)
{
    return shown ? refusal(db, *shown, cancelled) : std::nullopt;
}

QString changedMessage()
{
    return QStringLiteral("THE BILL ON THE SCREEN WAS CHANGED OR REMOVED SINCE IT WAS LOADED (ON ANOTHER DESK, OR BY "
                          "A RESTORE OF THE DATA): NOTHING WAS DONE. LOAD THE BILL AGAIN.");
}

QString goneMessage()
{
    return QStringLiteral("THE BILL ON THE SCREEN IS NO LONGER STORED: IT WAS DELETED ON ANOTHER DESK OR BY A RESTORE OF "
                          "THE DATA. NOTHING WAS SAVED.");
}

bool standsAsShown(Database &db, const Identity &shown, std::optional<bool> shownCancelled)
{
    return !refusal(db, shown, Cancelled::Allowed)
           && (!shownCancelled || bill_cancel::isCancelled(db, shown.number) == *shownCancelled);
}

} // namespace shown_bill

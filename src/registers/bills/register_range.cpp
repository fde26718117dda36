#include "registers/bills/register_range.h"

#include "common/dates.h"
#include "data/session.h"
#include "ui/context.h"
#include "ui/message_service.h"

#include <QLocale>

namespace register_range {

std::optional<Range> read(const QString &fromBox, const QString &toBox)
{
    const std::optional<QDate> from = dates::parseDayMonthYear(fromBox);
    const std::optional<QDate> to = dates::parseDayMonthYear(toBox);
    if (!from || !to)
        return std::nullopt;
    return Range{fromBox, toBox, *from, *to};
}

std::optional<Range> take(Context &context, const QString &fromBox, const QString &toBox)
{
    const std::optional<Range> range = read(fromBox, toBox);
    if (!range) {
        context.messages.inform(NotADate);
        return std::nullopt;
    }
    context.session.DATE_FROM = handedOn(range->from);
    context.session.DATE_TO = handedOn(range->to);
    return range;
}

QString handedOn(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace register_range

/*
 * Reads the two date boxes in turn and passes the range on, both as the return value and through
 * the session.
 */
#include "registers/bills/register_range.h"

#include "data/session.h"
#include "ui/context.h"
#include "ui/date_box.h"

#include <QLocale>

namespace register_range {

std::optional<Range> take(Context &context, const QLineEdit *fromBox, const QLineEdit *toBox)
{
    const std::optional<QDate> from = date_box::take(context.messages, fromBox);
    const std::optional<QDate> to = from ? date_box::take(context.messages, toBox) : std::nullopt;
    if (!from || !to)
        return std::nullopt;
    // Written only once both dates are there, so a refused box leaves the session's earlier range
    // as it was.
    context.session.DATE_FROM = handedOn(*from);
    context.session.DATE_TO = handedOn(*to);
    return Range{fromBox->text(), toBox->text(), *from, *to};
}

QString handedOn(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace register_range

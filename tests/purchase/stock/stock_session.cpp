/*
 * Gathers item texts in the order `named` gives, without sorting.
 */
#include "purchase/stock/stock_session.h"

QStringList texts(const RenderedPage &page, const QString &name)
{
    QStringList all;
    for (const PlacedItem *item : page.named(name))
        all << item->text;
    return all;
}

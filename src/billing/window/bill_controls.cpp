/*
 * Builds the boxes, captions, lists and buttons of the bill windows, each named and then placed by
 * measures in twips. Every widget is created as a child of the given parent, which owns it under
 * Qt's rules, so a caller keeps the returned pointer without deleting it.
 */
#include "billing/window/bill_controls.h"

#include "ui/date_box.h"
#include "ui/named.h"
#include "ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace bill_controls {

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *control = named(new QLineEdit(parent), name);
    placeTwips(control, left, top, width, height);
    return control;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *label = named(new QLabel(text, parent), name);
    // Captions share one height; 1440 twips make an inch.
    placeTwips(label, left, top, width, 315);
    return label;
}

QListWidget *list(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *control = named(new QListWidget(parent), name);
    placeTwips(control, left, top, width, height);
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                    int height)
{
    auto *control = named(new QPushButton(text, parent), name);
    placeTwips(control, left, top, width, height);
    return control;
}

QLineEdit *dateBox(QWidget *parent, const char *name, const QString &dateName, int left, int top)
{
    // Returned as a plain QLineEdit, so callers need not know the masked type.
    auto *date = named(new MaskedDateBox(parent), name);
    placeTwips(date, left, top, 1335, 375);
    date_box::setName(date, dateName);
    return date;
}

} // namespace bill_controls

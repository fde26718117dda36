#include "billing/window/bill_controls.h"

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

// A date box typed day first over a fixed "##/##/####" with a blank prompt.
QLineEdit *dateBox(QWidget *parent, const char *name, int left, int top)
{
    QLineEdit *date = box(parent, name, left, top, 1335);
    date->setInputMask(QStringLiteral("00/00/0000; "));
    return date;
}

} // namespace bill_controls

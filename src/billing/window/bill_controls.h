#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The controls of the bill windows, named and placed in twips.
namespace bill_controls {

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height = 375);
QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width);
QListWidget *list(QWidget *parent, const char *name, int left, int top, int width, int height);
QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                    int height = 495);
// A masked date box (MaskedDateBox) that its messages call `dateName`.
QLineEdit *dateBox(QWidget *parent, const char *name, const QString &dateName, int left, int top);

} // namespace bill_controls

#pragma once
#include <QString>

class QLineEdit;

// Moves to `box` as a person does with the mouse, rubs out what it holds
// (End, then Backspace over each character) and types `text`.
void retype(QLineEdit *box, const QString &text);

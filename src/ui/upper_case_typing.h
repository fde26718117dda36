#pragma once

class QLineEdit;

// Turns every character typed into the box to upper case, keeping the caret.
void upperCaseTyping(QLineEdit *box);

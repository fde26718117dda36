#pragma once

class QuestionPanel;

// While a question is drawn in a window, the program's input is the
// question's, as a modal message box's would be: a key the display sends to
// any other control of the program, in that window or another, goes to the
// question; clicks, the wheel, shortcuts and closing a window by its frame
// do nothing. The window the question is asked over stays in front of the
// program's other windows, brought back at once when another is activated,
// raised or shown; a key typed at another window meanwhile (the person
// clicked it, and the window manager put it over the question) answers
// nothing. A question asked while another is up stacks on it and takes the
// input until it is answered.
namespace question_modality {

void begin(QuestionPanel *panel);
void end(QuestionPanel *panel);
// The question that takes the input now; null when none is up.
QuestionPanel *current();

} // namespace question_modality

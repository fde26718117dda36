#pragma once
#include <QString>
#include <functional>

class QWidget;

// What the output layers need of the person at the desk. The program wires
// these to its message service; tests answer them from a script.
struct OutputPrompts
{
    std::function<void(const QString &text)> tell;      // a message with an OK button
    std::function<bool(const QString &question)> ask;   // Yes and No; true for Yes
    // The path to save a PDF under, proposed `suggestedPath`; empty when the
    // person cancelled.
    std::function<QString(const QString &suggestedPath)> choosePdfPath;
    // A notice that asks nothing (which printer took how many pages); may be unset.
    std::function<void(const QString &text)> note;
};

// The save dialog for a PDF file: the suggested name, in the documents folder.
QString choosePdfPathWithDialog(QWidget *parent, const QString &suggestedPath);

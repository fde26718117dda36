#pragma once
#include <QObject>
#include <QString>
#include <functional>

class FormBase;
class QKeyEvent;
class QLineEdit;
class QuickDateBox;
class QWidget;

// The patient header of a report-entry window: the reference, received
// date (typed short in its quick-date box), name, age, specimen,
// investigation and doctor boxes, and where Enter, Up and Down take the
// focus among them. An empty reference, or an empty date, keeps the focus
// where the window's rule says one is needed; F7 in the date box deletes the
// date for this and every later report window; Escape in the reference box
// leaves the window. Where the windows differ is in the rules below.
class ReportHeader : public QObject
{
    Q_OBJECT
public:
    struct Boxes
    {
        QLineEdit *reference, *date, *quickDate, *name;
        QLineEdit *age; // none: the window has no age box
        QLineEdit *specimen, *investigation, *doctor;
    };

    struct Rules
    {
        // What the reference and date rules look at: the test name the window
        // was opened for, or the text of the specimen box.
        enum class Subject { TestName, Specimen } subject = Subject::TestName;
        // The test name the window was opened for, the window's own.
        std::function<QString()> testName;
        // The test or specimen whose report cannot go on without a reference.
        QString referenceWord;
        // Enter from the date box into the name box, and from the specimen box
        // into the investigation box, puts the caret at the start.
        bool caretToStart = false;
        // CUR_REF_NO, CUR_NAME and CUR_AGE follow the reference, name and age boxes.
        bool keepsCarriers = false;
        // The boxes where typing replaces the character after the caret while
        // OVERTYPE is set: a sum of Overtyped.
        enum Overtyped { OvertypeName = 1, OvertypeInvestigation = 2, OvertypeReference = 4, OvertypeAge = 8 };
        int overtype = 0;
        // Enter in the reference box; none: on to the date box.
        std::function<void()> referenceEntered;
        // Enter and Escape in the date box; none: Enter goes on to the name
        // box, Escape is left to the window.
        std::function<void()> dateEntered, dateEscaped;
        // A character typed in the date box opens the quick date in its
        // place; otherwise the box itself is typed in.
        bool quickDate = true;
        // A date entered, by Enter in the date box or through the quick
        // date, once the focus has moved on: the reference and date boxes
        // may name a bill the window takes up.
        std::function<void()> dateTaken;
        // Enter in the age box; none: on to the specimen box.
        std::function<void()> ageEntered;
        // Up in the age box goes back to the name box.
        bool ageUpToName = false;
        // The most characters the investigation and doctor boxes take; 0: no limit.
        int typedLimit = 0;
        // Enter in the investigation box; none: the focus goes on to the doctor box.
        std::function<void()> investigationEntered;
    };

    ReportHeader(FormBase &window, const Boxes &boxes, const Rules &rules);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool key(QLineEdit *box, QKeyEvent *event);
    bool referenceKey(QKeyEvent *event);
    bool overtypes(const QLineEdit *box) const;
    bool dateKey(QKeyEvent *event);
    QString ruleSubject() const;
    bool referenceMissing() const;
    bool dateMissing() const;
    // Moves the focus to `box`, its caret first when `caretFirst`.
    void moveTo(QWidget *box, bool caretFirst = false);

    FormBase &m_window;
    Boxes m_boxes;
    Rules m_rules;
    QuickDateBox *m_quickDate;
};

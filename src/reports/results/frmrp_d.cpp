/*
 * Sets up a test chooser on top of TestChooserForm, adding a paper choice and signature boxes to
 * the inherited text box and list. The constructor places the inherited controls, creates the
 * choices, then chains the tab order; load() clears the choices before the base class loads. The
 * overrides supply the database and decide what a chosen test opens. The choices are held only as
 * the checked state of the widgets.
 */
#include "reports/results/frmrp_d.h"

#include "data/database_roles.h"
#include "ui/guarded.h"
#include "ui/twips.h"
#include "ui/window_directory.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

const QColor WindowBlue(128, 128, 255);

void embolden(QWidget *control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, int left, int top, int width)
{
    auto *box = placed<QCheckBox>(parent, QString::fromLatin1(name), left, top, width, 495, caption);
    embolden(box);
    return box;
}

} // namespace

FRMRP_D::FRMRP_D(Context &context)
    : TestChooserForm(context, QStringLiteral("FRMRP_D"), legacy_test_chooser::descriptiveChooser())
{
    paintWindowBack(this, WindowBlue);
    placeTwips(Label1, 240, 240, 1815, 255);
    embolden(Label1);
    placeTwips(Text1, 240, 720, 3495, 492);
    placeTwips(List1, 240, 1320, 3495, 7560);
    QFont listFont = List1->font();
    listFont.setPointSizeF(12);
    List1->setFont(listFont);
    // Must come before the tab order below, which reads the option and check box pointers that are
    // first assigned here.
    buildChoices();
    installConventions();
    setPlacement({1, 100, 10000, 7000});
    // Each pass links one neighbouring pair, so ten controls take nine calls, starting with Text1
    // to List1.
    const QList<QWidget *> tabOrder{Text1, List1, Option1, Option2, Check1, Check2, Check3, Check4, Check5, Check6};
    for (qsizetype k = 1; k < tabOrder.size(); ++k)
        QWidget::setTabOrder(tabOrder.at(k - 1), tabOrder.at(k));
}

void FRMRP_D::buildChoices()
{
    Frame1 = placed<QGroupBox>(this, QStringLiteral("Frame1"), 4080, 2160, 2295, 1215, QStringLiteral("Report Type"));
    Option1 = placed<QRadioButton>(Frame1, QStringLiteral("Option1"), 240, 360, 1695, 255, QStringLiteral("On Printed Paper"));
    Option2 = placed<QRadioButton>(Frame1, QStringLiteral("Option2"), 240, 720, 1815, 255, QStringLiteral("On Plain Paper"));
    Frame2 = placed<QGroupBox>(this, QStringLiteral("Frame2"), 3840, 3720, 4335, 3615, QStringLiteral("Signature"));
    for (QGroupBox *frame : {Frame1, Frame2})
        embolden(frame);
    // Positions here count from the frame's corner: left 3840 + 480 = 4320 and top 3720 + 2280 =
    // 6000, which continues the column of the four window-level boxes at steps of 480 after Check4
    // at 5520.
    Check5 = checkBox(Frame2, "Check5", QStringLiteral(" None"), 480, 2280, 2535);
    Check6 = checkBox(Frame2, "Check6", QStringLiteral("( Consultant Pathologist )"), 480, 2760, 2655);
    // The first four stand on the window, over the frame.
    Check1 = checkBox(this, "Check1", QStringLiteral(" ( Technologist )"), 4320, 4080, 1815);
    Check2 = checkBox(this, "Check2", QStringLiteral(" ( Pathologist )"), 4320, 4560, 1815);
    Check3 = checkBox(this, "Check3", QStringLiteral(" ( Lab Incharge )"), 4320, 5040, 2295);
    Check4 = checkBox(this, "Check4", QStringLiteral(" ( Authorised Signatory )"), 4320, 5520, 2535);
    for (QCheckBox *box : {Check1, Check2, Check3, Check4}) {
        box->raise();
        // clicked fires for the person's action but not for setChecked(), so clearing the other
        // boxes or resetting them in load() does not come back here. Unchecking a box leaves the
        // rest alone, so all four may be empty.
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
            if (checked)
                signatureChecked(box);
        });
    }
    connect(Option2, &QRadioButton::clicked, this, [this] { focusByPerson(List1); });
}

void FRMRP_D::load()
{
    setWindowTitle(QString());
    for (QCheckBox *box : {Check1, Check2, Check3, Check4, Check5, Check6})
        box->setChecked(false);
    // Neither paper option is selected at opening.
    for (QRadioButton *option : {Option1, Option2}) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so
        // exclusivity is lifted while it is cleared and restored afterwards.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    TestChooserForm::load();
}

void FRMRP_D::signatureChecked(QCheckBox *checked)
{
    for (QCheckBox *box : {Check1, Check2, Check3, Check4})
        if (box != checked)
            box->setChecked(false);
}

Database &FRMRP_D::testsDatabase()
{
    return context().databases.main();
}

// A test opens the general report window only when it has report lines.
void FRMRP_D::chooseTest(const QString &name, bool byKey)
{
    bool hasLines = false;
    // If the guarded query fails, the choice ends here, so a failure is not taken for a test
    // without lines.
    if (!guarded(context().messages, [&] { hasLines = legacy_test_chooser::hasReportLines(context().databases.main(), name); }))
        return;
    if (hasLines)
        context().windows.show(QStringLiteral("FRMGN"));
    else if (byKey)
        context().messages.inform(name);
}

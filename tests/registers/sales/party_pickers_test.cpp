/*
 * Drives the doctor and sales person boxes of the sales register by keyboard and checks what the
 * keys leave behind: the text of the box, the entry of the list both boxes share, the focus and
 * the doctor's percent. openOnDoctors stores two doctors and opens the register with the focus on
 * the doctor box; press then plays a key script written as one string. The data-driven tests run
 * one script per row in a fresh session, and the last test follows F3 into the form that adds a
 * doctor and back.
 */
#include "registers/register_fixture.h"
#include "registers/register_session.h"

#include "billing/pickers/frmda.h"
#include "data/session.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

namespace {

// Characters typed, {Enter}, {Esc}, {BS}, {Down}, {F3} pressed, each on the control with the focus.
void press(const QString &keys)
{
    static const QHash<QString, Qt::Key> named{{"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
                                               {"BS", Qt::Key_Backspace}, {"Down", Qt::Key_Down},
                                               {"F3", Qt::Key_F3}};
    // Either a name in braces, caught in group 1, or a run of other characters: "cd{Down}{Enter}"
    // gives three steps, the text cd, then Down, then Enter.
    static const QRegularExpression token(QStringLiteral("\\{(\\w+)\\}|[^{]+"));
    for (const QRegularExpressionMatch &m : token.globalMatch(keys)) {
        if (m.captured(1).isEmpty())
            typeKeys(m.captured(0));
        else
            typeKeys({}, {named.value(m.captured(1))});
    }
}

QString selected(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->text() : QStringLiteral("<none>");
}

// The register over the doctors ABCDE and XCDY, the doctor's percent 99 before,
// the focus on the doctor box after Enter in the second date box.
FRMSLR &openOnDoctors(RegisterSession &s)
{
    addDoctor(s.db(), "ABCDE", "Dr.", 12.5);
    addDoctor(s.db(), "XCDY", "Prof.", 13.5);
    s.settings().D_SLREG_DR = 1;
    FRMSLR &w = s.open();
    // No doctor here has 99 percent, so a 99 after the keys shows that none was taken.
    w.party.CUR_DR_CPER = 99;
    s.focus(w.txtdt2);
    press(QStringLiteral("{Enter}"));
    return w;
}

} // namespace

// The doctor and sales person boxes over the list "", SELF, ABCDE (Dr., 12.5 %), XCDY (Prof., 13.5 %).
class PartyPickersTest : public QObject
{
    Q_OBJECT
private slots:
    void doctorBox_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("percent"); // CUR_DR_CPER, 99 before
        // Both doctors hold CD inside their names, and the first match in list order is selected.
        // The y of "cdy" leaves only XCDY.
        QTest::newRow("c d selects ABCDE") << "cd" << "cd" << "ABCDE" << true << "TXTINV" << 99;
        QTest::newRow("capitals too") << "CD" << "CD" << "ABCDE" << true << "TXTINV" << 99;
        QTest::newRow("c d y selects XCDY") << "cdy" << "cdy" << "XCDY" << true << "TXTINV" << 99;
        QTest::newRow("a key no entry holds is dropped") << "cdz" << "cd" << "ABCDE" << true << "TXTINV" << 99;
        QTest::newRow("Escape only opens the list") << "c{Esc}" << "c" << "ABCDE" << true << "TXTINV" << 99;
        QTest::newRow("Backspace on the empty box") << "{BS}" << "" << "<none>" << true << "TXTINV" << 99;
        // 12.5 becomes 12 and, in the next row, 13.5 becomes 14: a half goes to the even number.
        QTest::newRow("Enter takes the doctor with the percent")
            << "cd{Enter}" << "Dr. ABCDE" << "ABCDE" << false << "TXT_SALES_PER" << 12;
        QTest::newRow("13.5 is 14 whole") << "xc{Enter}" << "Prof. XCDY" << "XCDY" << false << "TXT_SALES_PER" << 14;
        // The blank entry is current, so no doctor is taken: the percent stays, and so does the
        // open list, while the focus moves on.
        QTest::newRow("Enter on the empty box goes on")
            << "{Enter}" << "" << "" << true << "TXT_SALES_PER" << 99;
        // The list has SELF but the doctor table does not, so Enter neither completes the text nor
        // moves the focus.
        QTest::newRow("SELF has no doctor row") << "se{Enter}" << "se" << "SELF" << true << "TXTINV" << 99;
        // The selection stands on ABCDE and Down moves one entry on, to XCDY, while the box still
        // reads cd.
        QTest::newRow("Down goes past the last match into the list")
            << "cd{Down}" << "cd" << "XCDY" << true << "DLIST" << 99;
        QTest::newRow("Down on a hidden list stays") << "{Down}" << "" << "SELF" << false << "TXTINV" << 99;
        // Taken from the list, the doctor sends the focus to Command6, past the sales person box
        // where Enter in the doctor box leads.
        QTest::newRow("Enter in the list takes its doctor")
            << "cd{Down}{Enter}" << "Prof. XCDY" << "XCDY" << false << "Command6" << 14;
    }
    void doctorBox()
    {
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(int, percent);
        RegisterSession s;
        FRMSLR &w = openOnDoctors(s);
        QCOMPARE(focusName(), QStringLiteral("TXTINV"));
        press(keys);
        QCOMPARE(w.TXTINV->text(), box);
        // The fetched variable hides the helper of the same name, hence the ::.
        QCOMPARE(::selected(w.DLIST), selected);
        QCOMPARE(w.DLIST->isVisible(), listShown);
        QCOMPARE(focusName(), focus);
        QCOMPARE(w.party.CUR_DR_CPER, percent);
    }

    void salesPersonBox_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Enter on the empty box") << "{Enter}" << "" << false << "Command6";
        QTest::newRow("Enter takes the sales person") << "cd{Enter}" << "Dr. ABCDE" << false << "Command6";
        QTest::newRow("the list's Enter") << "cd{Down}{Enter}" << "Prof. XCDY" << true << "Command6";
        QTest::newRow("a name of no row stays") << "sel{Enter}" << "sel" << true << "TXT_SALES_PER";
    }
    void salesPersonBox()
    {
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        RegisterSession s;
        FRMSLR &w = openOnDoctors(s);
        // An empty doctor box lets Enter through, so the sales person box gets the focus with no
        // doctor chosen; the last two checks rely on that.
        press(QStringLiteral("{Enter}"));
        QCOMPARE(focusName(), QStringLiteral("TXT_SALES_PER"));
        press(keys);
        QCOMPARE(w.TXT_SALES_PER->text(), box);
        QCOMPARE(w.party.SP_TEXT, box);
        QCOMPARE(w.DLIST->isVisible(), listShown);
        QCOMPARE(focusName(), focus);
        QCOMPARE(w.party.CUR_DR_CPER, 99); // a sales person leaves the doctor's percent
        QVERIFY(w.party.CUR_DOCTOR.isEmpty());
    }

    // F3 on the list adds a doctor, who comes back into the doctor box.
    void quickAddFromTheList()
    {
        RegisterSession s;
        FRMSLR &w = openOnDoctors(s);
        press(QStringLiteral("ab{Down}{F3}"));
        auto *add = qobject_cast<FRMDA *>(s.context.windows.existing(QStringLiteral("FRMDA")));
        QVERIFY(add && add->isVisible());
        QVERIFY(w.party.FROM_MASTER);
        // The focus may settle only once events are processed, so this waits; keys pressed sooner
        // could reach another control.
        QTRY_COMPARE(focusName(), QStringLiteral("TXTD"));
        press(QStringLiteral("NEW DOC{Enter}{Enter}{Enter}"));
        QVERIFY(!add->isVisible());
        QTRY_COMPARE(focusName(), QStringLiteral("TXTINV"));
        QCOMPARE(w.TXTINV->text(), w.party.CUR_DOCTOR);
        QVERIFY(w.TXTINV->text().endsWith(QStringLiteral(" NEW DOC")));
        // Taken as it stands: Enter goes on to the sales person.
        press(QStringLiteral("{Enter}"));
        QCOMPARE(focusName(), QStringLiteral("TXT_SALES_PER"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the whole
// class; without it the meta-object would be undefined at link time.
PATHLAB_TEST(PartyPickersTest)
#include "party_pickers_test.moc"

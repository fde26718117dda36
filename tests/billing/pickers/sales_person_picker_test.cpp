#include "billing/picker_fixture.h"

#include "data/session.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(FRMBILL::Mode)

namespace {

// The window with the doctor list's selection on MESH, as a doctor just taken
// leaves it, and the payment boxes holding 5.
void openAtTheSalesPerson(PickerSession &s, int handOffToPreview, const QString &salesPerson)
{
    seedDoctors(s.db());
    s.settings().D_P_P = qint16(handOffToPreview);
    s.open();
    FRMBILL &b = s.bill();
    b.party.SP_TEXT = salesPerson;
    b.party.CUR_DOCTOR = QStringLiteral("Dr. ANKA");
    b.party.CUR_DR_CPER = 12;
    b.DLIST->setCurrentRow(2);
    for (QLineEdit *box : {b.txtdisp, b.TXTCOL_CH, b.txtpay})
        box->setText(QStringLiteral("5"));
    s.focus(b.TXT_SALES_PER);
}

} // namespace

// The sales person box over the doctor list " SELF", ANKA, MESH, SHOL.
class SalesPersonPickerTest : public QObject
{
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<int>("handOffToPreview"); // the setting D_P_P
        QTest::addColumn<QString>("before");       // SP_TEXT, the previous bill's sales person
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("zeroed"); // discount, collection charge and paid set to 0

        struct Case
        {
            const char *name;
            int dpp;
            const char *before, *keys, *box, *selected;
            bool listShown;
            const char *focus;
            bool zeroed;
            // Where edit mode differs: Enter keeps the text as it stands.
            const char *editBox, *editSelected;
            bool editListShown;
        };
        const Case cases[] = {
            {"typing selects the entry holding the text", 0, "", "es", "es", "MESH", true, "TXT_SALES_PER", false,
             nullptr, nullptr, true},
            {"a letter no name holds is dropped", 0, "", "esz", "es", "MESH", true, "TXT_SALES_PER", false, nullptr,
             nullptr, true},
            {"Enter after typing", 0, "", "es{Enter}", "Prof. MESH", "MESH", false, "txtdisp", false, "es", nullptr,
             true},
            {"Enter on the empty box takes SELF", 0, "", "{Enter}", " SELF", " SELF", false, "txtdisp", false, nullptr,
             nullptr, false},
            {"with D_P_P on to PRINT PREVIEW, nothing paid", 1, "", "{Enter}", " SELF", " SELF", false, "Command6",
             true, nullptr, nullptr, false},
            // The sales person the box shows stays, whatever entry the doctor list shows selected.
            {"Enter without typing keeps the sales person shown", 0, "Dr. ANKA", "{Enter}", "Dr. ANKA", "MESH", false,
             "txtdisp", false, nullptr, nullptr, false},
            // New bills: letters typed over a sales person search afresh; edit mode drops them.
            {"letters over a sales person search afresh", 0, "Dr. ANKA", "sho{Enter}", " SHOL", "SHOL", false,
             "txtdisp", false, "Dr. ANKA", " SELF", true},
            {"a blank box is empty in new bills", 0, " ", "{Enter}", " SELF", " SELF", false, "txtdisp", false, " ",
             "MESH", false},
            {"Escape only opens the list", 0, "", "{Esc}", "", "MESH", true, "TXT_SALES_PER", false, nullptr, nullptr,
             true},
            {"Down without a match selects the first entry", 0, "", "{Down}", "", " SELF", true, "DLIST", false,
             nullptr, nullptr, true},
            {"Down goes past the last match", 0, "", "es{Down}", "es", "SHOL", true, "DLIST", false, nullptr, nullptr,
             true},
            {"Enter in the list takes a doctor", 0, "", "es{Down}{Up}{Enter}", "Prof. MESH", "MESH", false, "txtdisp",
             false, nullptr, nullptr, false},
            {"SELF from the list", 1, "", "{Down}{Enter}", " SELF", " SELF", false, "Command6", true, nullptr, nullptr,
             false},
            {"a doctor without title from the list", 0, "", "sho{Down}{Enter}", " SHOL", "SHOL", false, "txtdisp",
             false, nullptr, nullptr, false},
        };
        for (const FRMBILL::Mode mode : {FRMBILL::Mode::NewBill, FRMBILL::Mode::EditAndCancel}) {
            const bool edit = mode == FRMBILL::Mode::EditAndCancel;
            for (const Case &c : cases)
                QTest::addRow("%s, %s", edit ? "edit" : "new bill", c.name)
                    << mode << c.dpp << c.before << c.keys << (edit && c.editBox ? c.editBox : c.box)
                    << (edit && c.editSelected ? c.editSelected : c.selected)
                    << (edit ? c.editListShown : c.listShown) << c.focus << c.zeroed;
        }
    }
    void keys()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(int, handOffToPreview);
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, box);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(bool, zeroed);
        PickerSession s(QStringLiteral("sqlite"), mode);
        openAtTheSalesPerson(s, handOffToPreview, before);
        FRMBILL &b = s.bill();

        pressKeys(keys);
        QCOMPARE(b.TXT_SALES_PER->text(), box);
        QCOMPARE(b.party.SP_TEXT, box);
        QCOMPARE(selectedText(b.DLIST), selected);
        QCOMPARE(b.DLIST->isVisible(), listShown);
        QTRY_COMPARE(focusName(), focus);
        QCOMPARE(b.txtpay->text(), zeroed ? QStringLiteral("0") : QStringLiteral("5"));
        QCOMPARE(b.txtdisp->text(), zeroed ? QStringLiteral("0") : QStringLiteral("5"));
        QCOMPARE(b.party.DLIST_MODE, QStringLiteral("SALE"));
        // The doctor and the percent of the bill lines stay as they were.
        QCOMPARE(b.party.CUR_DOCTOR, QStringLiteral("Dr. ANKA"));
        QCOMPARE(b.party.CUR_DR_CPER, qint16(12));
    }

    // A new bill starts without a sales person, the window opened again or
    // made ready for the next bill: the box shows none and stores a blank.
    void aNewBillStartsWithoutASalesPerson()
    {
        PickerSession s;
        seedDoctors(s.db());
        s.open();
        FRMBILL &b = s.bill();
        b.party.SP_TEXT = QStringLiteral("Dr. ANKA"); // as an earlier bill left it
        s.open();                                     // the window opened again
        s.focus(b.TXT_SALES_PER);
        QCOMPARE(b.TXT_SALES_PER->text(), QString());
        pressKeys("sho{Enter}");
        QCOMPARE(b.TXT_SALES_PER->text(), QStringLiteral(" SHOL"));
        b.CLEAR_FIELDS();
        QVERIFY(b.party.SP_TEXT.isEmpty());
        QCOMPARE(b.TXT_SALES_PER->text(), QString());
        s.focus(b.TXT_SALES_PER);
        QCOMPARE(b.TXT_SALES_PER->text(), QString());
    }

    // Leaving the box hands the bill on in edit mode only.
    void leavingTheBox_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("paid");
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill << "cmd_clear" << "5";
        QTest::newRow("edit") << FRMBILL::Mode::EditAndCancel << "Command6" << "0";
    }
    void leavingTheBox()
    {
        QFETCH(FRMBILL::Mode, mode);
        QFETCH(QString, focus);
        QFETCH(QString, paid);
        PickerSession s(QStringLiteral("sqlite"), mode);
        openAtTheSalesPerson(s, 1, QStringLiteral("Dr. ANKA"));
        FRMBILL &b = s.bill();
        b.party.DLIST_MODE = QStringLiteral("DOCTOR");
        pressKeys("{Tab}");
        QTRY_COMPARE(focusName(), focus);
        QCOMPARE(b.txtpay->text(), paid);
        QCOMPARE(b.party.DLIST_MODE, QStringLiteral("SALE"));
    }
};

PATHLAB_TEST(SalesPersonPickerTest)
#include "sales_person_picker_test.moc"

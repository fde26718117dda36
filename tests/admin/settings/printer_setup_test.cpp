#include "admin/settings/frmprinter.h"
#include "admin/admin_fixture.h"
#include "data/data_folder.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using admin_fixture::storedSetting;

class PrinterSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void chosenPrintersAreSavedAndShownAgain_data() { PATHLAB_ENGINE_ROWS() }
    void chosenPrintersAreSavedAndShownAgain()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        t.printers.names = {"RECEPTION LASER", "BILL THERMAL", "LAB INKJET"};
        {
            Database other(data_folder::programDatabase(t.folder.path()), "other desk");
            other.run("UPDATE RPTSS SET d_kot_printer = ?, d_bill_printer = NULL", {QStringLiteral("OLD REPORT")});
        }
        auto *w = qobject_cast<FRMPRINTER *>(admin_fixture::open(t, "FRMPRINTER"));
        QCOMPARE(w->TXT_KOT->text(), QStringLiteral("OLD REPORT"));
        QVERIFY(w->TXT_BILL->text().isEmpty());
        QCOMPARE(t.settings.d_bill_printer, QStringLiteral(" "));
        QCOMPARE(w->List2->count(), 3);
        QVERIFY(w->List2->hasFocus());

        // With REPORT chosen, Enter fills only the report box.
        QTest::keyClick(w->List2, Qt::Key_Down);
        QTest::keyClick(w->List2, Qt::Key_Down);
        QTest::keyClick(w->List2, Qt::Key_Return);
        QCOMPARE(w->TXT_KOT->text(), QStringLiteral("LAB INKJET"));
        QVERIFY(w->TXT_BILL->text().isEmpty());
        // With BILL chosen, only the bill box.
        w->Option2->click();
        w->List2->setFocus();
        QTest::keyClick(w->List2, Qt::Key_Up);
        QTest::keyClick(w->List2, Qt::Key_Return);
        QCOMPARE(w->TXT_BILL->text(), QStringLiteral("BILL THERMAL"));
        QCOMPARE(w->TXT_KOT->text(), QStringLiteral("LAB INKJET"));

        w->Command1->click();
        QCOMPARE(t.messages.shown, QStringList{"PRINTER SETUP UPDATED"});
        QCOMPARE(t.settings.d_kot_printer, QStringLiteral("LAB INKJET"));
        QCOMPARE(t.settings.d_bill_printer, QStringLiteral("BILL THERMAL"));
        for (const QString &location : {data_folder::programDatabase(t.folder.path()), t.main().location()}) {
            QCOMPARE(storedSetting(location, "d_kot_printer").toString(), QStringLiteral("LAB INKJET"));
            QCOMPARE(storedSetting(location, "d_bill_printer").toString(), QStringLiteral("BILL THERMAL"));
        }

        w->close();
        w = qobject_cast<FRMPRINTER *>(admin_fixture::open(t, "FRMPRINTER"));
        QCOMPARE(w->TXT_KOT->text(), QStringLiteral("LAB INKJET"));
        QCOMPARE(w->TXT_BILL->text(), QStringLiteral("BILL THERMAL"));
        QVERIFY(w->Option1->isChecked());
    }

    // The keyboard alone: Tab from the list through SAVE and the two boxes
    // reaches REPORT, the Right arrow chooses BILL, Tab goes back to the
    // list, Enter there fills BILL PRINTER, and Tab and Enter on SAVE save.
    void theKeyboardChoosesTheBillPrinter()
    {
        TestContext t;
        t.printers.names = {"RECEPTION LASER", "BILL THERMAL"};
        auto *w = qobject_cast<FRMPRINTER *>(admin_fixture::open(t, "FRMPRINTER"));
        QVERIFY(w->List2->hasFocus());
        const auto focusedName = [] { return QApplication::focusWidget()->objectName(); };
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focusedName();
        }
        QCOMPARE(walked, (QStringList{"Command1", "TXT_BILL", "TXT_KOT", "Option1"}));
        QTest::keyClick(w->Option1, Qt::Key_Right);
        QVERIFY(w->Option2->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("List2"));
        QTest::keyClick(w->List2, Qt::Key_Down);
        QTest::keyClick(w->List2, Qt::Key_Return);
        QCOMPARE(w->TXT_BILL->text(), QStringLiteral("BILL THERMAL"));
        QTest::keyClick(w->List2, Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Command1"));
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QCOMPARE(t.messages.shown, QStringList{"PRINTER SETUP UPDATED"});
        QCOMPARE(t.settings.d_bill_printer, QStringLiteral("BILL THERMAL"));
    }

    void emptyBoxesSaveOneBlank()
    {
        TestContext t;
        t.printers.names.clear();
        auto *w = qobject_cast<FRMPRINTER *>(admin_fixture::open(t, "FRMPRINTER"));
        QTest::keyClick(w->List2, Qt::Key_Return); // an empty list empties the chosen box
        QVERIFY(w->TXT_KOT->text().isEmpty());
        w->TXT_BILL->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->TXT_BILL, Qt::Key_Backspace);
        w->Command1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->Command1, Qt::Key_Return); // SAVE acts on Enter
        QCOMPARE(t.messages.shown, QStringList{"PRINTER SETUP UPDATED"});
        QCOMPARE(storedSetting(data_folder::programDatabase(t.folder.path()), "d_kot_printer").toString(),
                 QStringLiteral(" "));
        QCOMPARE(storedSetting(data_folder::programDatabase(t.folder.path()), "d_bill_printer").toString(),
                 QStringLiteral(" "));
    }
};

PATHLAB_TEST(PrinterSetupTest)
#include "printer_setup_test.moc"

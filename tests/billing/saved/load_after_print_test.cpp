#include "billing/saved/saved_bill_session.h"
#include "data/database.h"
#include "output/print/preview_window.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Mode = FRMBILL::Mode;

struct Window
{
    const char *name;
    Mode mode;
    qint16 edfm; // D_EDFM: below 1 the edit mode only cancels
};
constexpr Window EditWindows[]{{"edit and cancel", Mode::EditAndCancel, 1}, {"bill edit", Mode::BillEdit, 1}};

// What the window did before the bill is loaded: nothing, or bill 15
// loaded and put out by PRINT or PRINT PREVIEW.
const char *const Before[]{"freshly opened", "after PRINT", "after PRINT PREVIEW"};

void loadReference(EditSession &s, const QString &reference, const QString &billNumber)
{
    s.focus(s.bill().TXTREF);
    s.loadReference(reference);
    QTRY_COMPARE(s.bill().txtkot->text(), billNumber);
}

// Bill 15 (reference 7) and 16 (reference 8), the window open; bill 15
// printed first where `before` says so.
void openAndPrintBefore(EditSession &s, const Window &window, const QString &before)
{
    s.settings().D_EDFM = window.edfm;
    store(s.db(), StoredBill{});
    store(s.db(), otherBill());
    s.open();
    FRMBILL &b = s.bill();
    if (before == QLatin1String("freshly opened"))
        return;
    loadReference(s, QStringLiteral("7"), QStringLiteral("15"));
    s.messages().answer(false); // the edit mode's PRINT PREVIEW offers the prints
    QTest::mouseClick(before == QLatin1String("after PRINT") ? b.Command3 : b.Command6, Qt::LeftButton);
    QCOMPARE(int(s.context.printers.printed.size()), before == QLatin1String("after PRINT") ? 1 : 0);
    s.context.printers.printed.clear();
    s.messages().questions.clear();
    // The preview closed, back to the window.
    for (PreviewWindow *preview : b.findChildren<PreviewWindow *>())
        preview->close();
    QApplication::setActiveWindow(&b);
    QVERIFY(QTest::qWaitForWindowActive(&b, generous_waits::Milliseconds));
}

} // namespace

// A bill loaded by its reference in an edit window after a print is the
// bill of a freshly opened window: its grid takes the corrections typed,
// and no load puts the focus on a button that prints, cancels or deletes.
class LoadAfterPrintTest : public QObject
{
    Q_OBJECT
private slots:
    // Bill 16 loaded, its ESR rate corrected to 450 and PRINT pressed: the
    // correction is stored and printed, as in a window just opened; bill 15
    // stays as it was.
    void aBillLoadedAfterAPrintTakesCorrections_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("before");
        for (const QString &engine : test_databases::engines())
            for (int w = 0; w < int(std::size(EditWindows)); ++w)
                for (const char *before : Before)
                    QTest::addRow("%s, %s, %s", qPrintable(engine), EditWindows[w].name, before)
                        << engine << w << QString::fromLatin1(before);
    }
    void aBillLoadedAfterAPrintTakesCorrections()
    {
        QFETCH(QString, engine);
        QFETCH(int, window);
        QFETCH(QString, before);
        EditSession s(engine, EditWindows[window].mode);
        openAndPrintBefore(s, EditWindows[window], before);
        FRMBILL &b = s.bill();
        const QStringList bill15 = storedColumn(s.db(), "RATE", 15);

        loadReference(s, QStringLiteral("8"), QStringLiteral("16"));
        QVERIFY(b.MF2->isEnabled());
        s.typeCell(2, bill_lines::Rate, QStringLiteral("450"));
        QCOMPARE(b.grid().text(2, bill_lines::Amount), QStringLiteral("450"));
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(storedColumn(s.db(), "RATE", 16), (QStringList{"600", "450"}));
        QCOMPARE(storedColumn(s.db(), "AMOUNT", 16), (QStringList{"600", "450"}));
        QCOMPARE(storedColumn(s.db(), "RATE", 15), bill15);
        QCOMPARE(int(s.context.printers.printed.size()), 1);
    }

    // The focus after a load is the grid's, the sample source's (the bill
    // edit and delete windows), or stays where Enter sent it where the grid
    // is closed: never on PRINT, PRINT PREVIEW, CANCEL or DELETE.
    void noLoadPutsTheFocusOnAButton_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("edfm");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("focus");
        for (const char *before : Before) {
            QTest::addRow("edit and cancel, %s", before) << Mode::EditAndCancel << 1 << before << "MF2";
            QTest::addRow("bill edit, %s", before) << Mode::BillEdit << 1 << before << "TXTSAMP";
        }
        QTest::newRow("cancelling only") << Mode::EditAndCancel << 0 << "freshly opened" << "TXTSAMP";
        QTest::newRow("bill delete") << Mode::BillDelete << 1 << "freshly opened" << "TXTSAMP";
    }
    void noLoadPutsTheFocusOnAButton()
    {
        QFETCH(Mode, mode);
        QFETCH(int, edfm);
        QFETCH(QString, before);
        QFETCH(QString, focus);
        EditSession s(QStringLiteral("sqlite"), mode);
        openAndPrintBefore(s, Window{"", mode, qint16(edfm)}, before);
        loadReference(s, QStringLiteral("8"), QStringLiteral("16"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(!qobject_cast<QPushButton *>(QApplication::focusWidget()));
    }
};

PATHLAB_TEST(LoadAfterPrintTest)
#include "load_after_print_test.moc"

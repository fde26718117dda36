/*
 * Prints purchase bills to the on-screen preview and checks the slip's contents, the state of the
 * entry window afterwards and the net amount in words. The bills are mostly typed through the real
 * boxes, stored with Enter in the GST box, loaded back by number and printed by clicking the
 * hidden button. Results are read from the preview's rendered page and from fields the window
 * keeps, such as NUMTOT and NUMP. The last test needs no window or database: it builds a bare
 * layout and fills its labels directly.
 */
#include "output/print/preview_window.h"
#include "output/layouts/report_layout.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_print.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The bill on the sample slip behind the hidden REPRINT, and the net amount in words.
class FrmpurPrintTest : public QObject
{
    Q_OBJECT

    static PreviewWindow *onlyPreview(FRMPUR &w)
    {
        // The preview is looked up among the window's children, and null comes back for none and
        // for two or more, so a print that opened a second preview fails as well.
        const auto shown = w.findChildren<PreviewWindow *>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    static QString textOf(const RenderedPage &page, const QString &name)
    {
        const auto items = page.named(name);
        return items.empty() ? QStringLiteral("<none>") : items.front()->text;
    }

private slots:
    // A reprint of a loaded bill: its number, date and stored time over one line per item; then the next bill.
    void aReprintOfALoadedBill()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        s.focus(w.MF2);
        for (int row = 1; row <= 3; ++row) {
            cells.setCurrentCell(row, 1);
            // Enter on the empty name cell opens the box without a search letter, so the list
            // stands on its first entry and the second Enter takes it.
            if (row == 2) { // ACID, the list's first entry
                QTest::keyClick(w.MF2, Qt::Key_Return);
                QTest::keyClick(w.TEXT2, Qt::Key_Return);
            } else {
                s.pick("al");
            }
        }
        s.focus(w.txtname);
        QTest::keyClicks(w.txtname, "SHARMA TRADERS");
        s.focus(w.TXTTXP);
        // Enter in the GST box stores the bill; the table then holds this one bill, so the query
        // for its time needs no condition.
        QTest::keyClick(w.TXTTXP, Qt::Key_Return);
        const QString savedAt = s.db().scalar("SELECT TIME FROM DPUR").toString();

        s.focus(w.txtkot);
        // The box holds the proposed 2; selecting it makes the typed 1 replace it instead of
        // giving 21.
        w.txtkot->selectAll();
        QTest::keyClicks(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Return);
        // KIKAF turns 1 once a stored bill is loaded. The click must wait for that, or the reprint
        // would start from a window still being loaded.
        QTRY_COMPARE(w.KIKAF, qint16(1));
        const QString date = w.txtdt->text();
        QVERIFY(!w.Command2->isVisible());
        // click() works on a hidden button, whereas a simulated mouse click needs a visible one.
        w.Command2->click();

        PreviewWindow *preview = onlyPreview(w);
        QVERIFY(preview);
        const RenderedPage &page = preview->report().pages.front();
        QCOMPARE(textOf(page, "lblkot"), QStringLiteral("1"));
        QCOMPARE(textOf(page, "lbldt"), date);
        QCOMPARE(textOf(page, "lbltm"), savedAt);
        QStringList items;
        for (const PlacedItem *item : page.named("Text3"))
            items << item->text;
        QCOMPARE(items, (QStringList{"ALUM", "ACID", "ALUM"}));
        // The party was stored with the bill, yet its name must appear nowhere on the printed
        // page.
        QVERIFY(!page.texts().join(' ').contains("SHARMA"));
        QVERIFY(w.isVisible());

        // The window stands as after a save.
        QCOMPARE(w.txtkot->text(), QStringLiteral("2"));
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        QCOMPARE(w.focusWidget(), w.txtdt); // the window's focus, whichever window is active
        QCOMPARE(w.PRINT_FLAG, qint16(-1));
    }

    // A print without the reprint's request leaves the window as it was; the words of the net amount are ready.
    void aPrintWithoutResetAndTheAmountInWords()
    {
        PurchaseSession s;
        seedNumberWords(s.db());
        s.open();
        FRMPUR &w = s.window();
        // Cells set directly bypass the keyboard handling that multiplies and totals, so sum() has
        // to follow before the figures can be worked out.
        w.items().cells().setText(1, 1, "ALUM");
        w.items().cells().setText(1, 4, "123456");
        w.items().sum();
        // The default GST would be added to the net; with 0 the net stays 123456, the figure the
        // words are checked against. Setting the text does not count as leaving the box, hence the
        // direct SUNCAL().
        w.TXTTXP->setText("0");
        w.SUNCAL();
        w.PRT();
        QCOMPARE(w.NUMTOT, qint64(123456));
        QCOMPARE(w.NUMP, QStringLiteral("One lakh Twenty Three Thousand Four Hundred Fifty Six"));
        QCOMPARE(s.cells(1).first(), QStringLiteral("ALUM"));
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
        PreviewWindow *preview = onlyPreview(w);
        QVERIFY(preview);
        QVERIFY(preview->report().pages.front().named("Text3").empty()); // nothing saved or loaded yet
    }

    // A bill typed, saved, loaded back and reprinted: its net amount in words,
    // whatever its size, from the words of NUM.
    void theNetAmountInWords_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("rates"); // a line of quantity 1 each
        QTest::addColumn<qint64>("net");
        QTest::addColumn<QString>("words");
        const struct
        {
            // Each rate becomes a line of its own, and the net is their sum: 9999999 and 2345679
            // give 12345678, read as 1 crore, 23 lakh, 45 thousand, 678.
            QStringList rates;
            qint64 net;
            const char *words;
        } bills[] = {{{"5"}, 5, "Five"},
                     {{"9"}, 9, "Nine"},
                     {{"45"}, 45, "Forty Five"},
                     {{"100000"}, 100000, "One lakh"},
                     {{"9999999", "2345679"},
                      12345678,
                      "One crore Twenty Three lakh Forty Five Thousand Six Hundred Seventy Eight"}};
        // SQLite runs all five bills; any other engine runs just the bill of 5, enough to show
        // that the words are read there too.
        for (const QString &engine : test_databases::engines())
            for (const auto &bill : bills)
                if (engine == QLatin1String("sqlite") || bill.net == 5)
                    QTest::addRow("%s, %lld", qPrintable(engine), bill.net) << engine << bill.rates << bill.net
                                                                             << bill.words;
    }
    void theNetAmountInWords()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, rates);
        QFETCH(qint64, net);
        QFETCH(QString, words);
        PurchaseSession s(engine);
        seedNumberWords(s.db());
        s.open();
        FRMPUR &w = s.window();
        // Grid row 0 holds the headings, so lines start at 1 while the list of rates starts at 0.
        for (int row = 1; row <= rates.size(); ++row) {
            s.toCell(row, 1);
            s.pick("al");
            s.enterCell("1");
            s.enterCell(rates.at(row - 1));
            // With a quantity of 1 the amount equals the rate, so the same text is expected in
            // both cells.
            QCOMPARE(s.cells(row).mid(1, 3), (QStringList{"1", rates.at(row - 1), rates.at(row - 1)}));
        }
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QVERIFY(w.txtdisp->hasFocus());
        // Discount and GST are both 0, so the stored net is the plain sum of the lines. Enter in
        // the second box stores the bill.
        s.type(w.txtdisp, "0");
        s.type(w.TXTTXP, "0");
        // Checking the stored net before the reprint tells a wrong save from wrong words.
        QCOMPARE(s.db().scalar("SELECT NET_AMOUNT FROM DPUR").toDouble(), double(net));

        s.focus(w.txtkot);
        QTest::keyClick(w.txtkot, Qt::Key_Backspace);
        QTest::keyClicks(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        QTRY_COMPARE(w.KIKAF, qint16(1));
        w.Command2->click();
        // Both fields are read after the reprint has reset the window, so the reset must leave
        // them alone.
        QCOMPARE(w.NUMTOT, net);
        QCOMPARE(w.NUMP, words);
        QVERIFY(onlyPreview(w));
        QCOMPARE(s.messages().shown, QStringList());
    }

    // The twelve captions, joined as the slip's labels take them.
    void theCaptions()
    {
        ReportLayout layout("SLIP");
        Section &header = layout.section(SectionKind::PageHeader);
        Section &footer = layout.section(SectionKind::ReportFooter);
        for (const char *name : {"lblkot", "lbldt", "LBLTBL", "lbltm", "lblwt"})
            header.addLabel(name, QRect(0, 0, 100, 100), "");
        for (const char *name : {"lbltot", "lbldisp", "lbldisam", "lbltxp", "lblsvm", "lblnump", "lblnet"})
            footer.addLabel(name, QRect(0, 0, 100, 100), "");
        // The footer gets a second label named as one in the header. If the fill searched the
        // whole layout by name, this caption would be overwritten.
        footer.addLabel("lblkot", QRect(0, 0, 100, 100), "footer");
        // The values go in by position, five for the header and then seven for the footer. They
        // are finished texts: "Forty Five" beside a net of 1,395.00 shows that nothing is worked
        // out here.
        purchase_print::fill(layout, {"7", "05-03-2024", "1", "10:15:30", "PARTY", "1234.5", "5", "61.72", "18",
                                      "222.00", "Forty Five", "1,395.00"});
        auto caption = [&](Section &section, const char *name) { return section.find(name)->caption; };
        QCOMPARE(caption(header, "lblkot"), QStringLiteral("7"));
        QCOMPARE(caption(header, "lblwt"), QStringLiteral("PARTY"));
        QCOMPARE(caption(footer, "lbltot"), QStringLiteral("1234.5"));
        // The comparison is exact, so the two spaces after "Disc." and the one before "Vat" are
        // part of what is checked.
        QCOMPARE(caption(footer, "lbldisp"), QStringLiteral("Disc.  5 %"));
        QCOMPARE(caption(footer, "lbltxp"), QStringLiteral(" Vat 18 %"));
        QCOMPARE(caption(footer, "lblnump"), QStringLiteral("Rupees Forty Five only."));
        QCOMPARE(caption(footer, "lblnet"), QStringLiteral("1,395.00"));
        QCOMPARE(caption(footer, "lblkot"), QStringLiteral("footer")); // each caption goes to its own section
    }
};

// The class is declared in a source file, so the moc output must be included after it for its
// slots to be found and linked.
PATHLAB_TEST(FrmpurPrintTest)
#include "frmpur_print_test.moc"

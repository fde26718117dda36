#include "registers/register_fixture.h"

#include "billing/dues/dues_receipt.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "registers/dues/frmdulist.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "support/xlsx_cells.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The dues list on a fresh data folder beside a stand-in utilities list.
struct DuesListSession
{
    // The factories registered here capture this session and the address of its counter, so a
    // session has to stay where it was built and must not be copied or moved.
    explicit DuesListSession(const QString &engine = QStringLiteral("sqlite")) : context(engine)
    {
        context.windows.add(QStringLiteral("FRMUT"), WindowDirectory::Kind::TopLevel, [this](Context &c) {
            return new StandInWindow(c, QStringLiteral("FRMUT"), &menuOpenings);
        });
        context.windows.add(QStringLiteral("FRMDULIST"), WindowDirectory::Kind::TopLevel,
                            [](Context &c) { return new FRMDULIST(c); });
    }
    // The windows are deleted in the destructor body, before any member goes: they were built on
    // the context, and the openWorkbook callback of the dues list writes to opened.
    ~DuesListSession()
    {
        for (const char *name : {"FRMDULIST", "FRMUT"})
            delete context.windows.existing(QString::fromLatin1(name));
    }

    // Shows the window through the window directory, as the program's other windows are shown, and
    // returns it ready for keyboard input. Whatever the test wants listed on opening has to be
    // stored before this call.
    FRMDULIST &open()
    {
        auto *w = qobject_cast<FRMDULIST *>(context.windows.show(QStringLiteral("FRMDULIST")));
        Q_ASSERT(w);
        // Replaces the opening of a finished workbook: the file's address is noted and success
        // reported, so no spreadsheet program starts and a test can count the openings.
        w->openWorkbook = [this](const QUrl &file) {
            opened << file;
            return true;
        };
        // Focus checks such as hasFocus() hold only in the active window, so the session waits for
        // activation here. A wait that runs out gives a warning and the test goes on.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w, generous_waits::Milliseconds))
            qWarning("the dues list did not become active");
        return *w;
    }

    void focus(QWidget *control)
    {
        // Focus may arrive through the event loop, hence the retrying check. The check sits in a
        // void helper because the macro returns from the function it stands in when it fails.
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }

    // The workbooks in the output folder named `prefix`.
    QStringList workbooks(const QString &prefix) const
    {
        // The pattern asks for a blank after the prefix: "AS21" finds "AS21 something.xlsx" but
        // not "AS21.xlsx".
        const QDir output(QDir(context.databases->dataFolder()).filePath(QStringLiteral("output")));
        QStringList files;
        for (const QString &name : output.entryList({prefix + QStringLiteral(" *.xlsx")}, QDir::Files))
            files << output.filePath(name);
        return files;
    }
    // The cells of the one workbook named `prefix`; none when there is none.
    QHash<QString, QString> workbook(const QString &prefix) const
    {
        // Several matching files give an empty result just as none does. The exports tested here
        // share one prefix, so a test empties the output folder before it reads the next workbook.
        const QStringList files = workbooks(prefix);
        return files.size() == 1 ? firstSheetCells(files.first()) : QHash<QString, QString>();
    }

    // Declared first and therefore destroyed last, after the counter and the list of opened files.
    TestContext context;
    int menuOpenings = 0;
    QList<QUrl> opened;
};

// Columns 1 to 9 of a grid row, counted from 1: the reference up to what was paid at billing.
// Columns 10 and 11, the later collections and the combined sum, are left out and checked singly.
QStringList lineOf(const GridCellEditor &grid, int row)
{
    QStringList texts;
    for (int column = 1; column <= 9; ++column)
        texts << grid.text(row, column);
    return texts;
}

// Types `text` a character at a time into whichever control has the focus,
// as a person does: the first character opens the typed date box.
void typeDate(const QString &text)
{
    for (const QChar c : text)
        typeKeys(QString(c));
    // Enter hands the typed text over. A good date closes the typed box and returns the focus to
    // the date box beneath; a bad one leaves the text and the focus in the typed box. Listing the
    // range takes a further Enter in the "TO" box.
    typeKeys({}, {Qt::Key_Return});
}

// The texts of the printed list's lines that hold any, each line's texts joined by "|".
QStringList printedLines(const RenderedReport &report)
{
    // Texts that share a top edge make one line, and the map's sorted keys put the lines in order
    // from top to bottom. The map is made anew for each page, since the same heights come again on
    // the next one. Empty texts are skipped, so a total line reads "TOTAL|600" with no gaps.
    QStringList lines;
    for (const RenderedPage &page : report.pages) {
        QMap<int, QStringList> byTop;
        for (const PlacedItem &item : page.items)
            if (item.section == SectionKind::Detail && !item.text.isEmpty())
                byTop[item.rect.top()] << item.text;
        for (const QStringList &line : byTop)
            lines << line.join(QLatin1Char('|'));
    }
    return lines;
}

// Counts the name boxes, which are placed on a detail line even when they hold no text. That makes
// the empty lines count, which printedLines leaves out.
int detailLineCount(const RenderedReport &report)
{
    int lines = 0;
    for (const RenderedPage &page : report.pages)
        lines += int(page.named(QStringLiteral("Text7")).size());
    return lines;
}

// Reads the title of the first page, so the report must have at least one page. Anything but
// exactly one title box gives an empty string, which then fails the comparison.
QString titleOf(const RenderedReport &report)
{
    const auto title = report.pages.front().named(QStringLiteral("lblHD"));
    return title.size() == 1 ? title.front()->text : QString();
}

} // namespace

// The dues list window driven through its controls.
class FrmdulistTest : public QObject
{
    Q_OBJECT
private slots:
    // Each heading stands whole over its column ("Net Amount", not "et Amou").
    void everyHeadingFitsItsColumn()
    {
        DuesListSession s;
        FRMDULIST &w = s.open();
        const QHeaderView *header = w.MF3->horizontalHeader();
        for (int column = 0; column < w.MF3->columnCount(); ++column) {
            const QString heading = w.MF3->horizontalHeaderItem(column)->text();
            // Two measures are taken: the header's own size hint, which includes its margins, and
            // the bare text in the grid's font, which must be strictly narrower than the column.
            QVERIFY2(header->sectionSizeHint(column) <= w.MF3->columnWidth(column), qPrintable(heading));
            QVERIFY2(w.MF3->fontMetrics().horizontalAdvance(heading) < w.MF3->columnWidth(column), qPrintable(heading));
        }
    }

    void opensOnTodaysBillsWithWhatIsStillDue_data() { PATHLAB_ENGINE_ROWS() }
    void opensOnTodaysBillsWithWhatIsStillDue()
    {
        QFETCH(QString, engine);
        DuesListSession s(engine);
        const QDate today = QDate::currentDate();
        const QString shown = today.toString(QStringLiteral("dd/MM/yyyy"));
        addLine(s.context.main(), {.bill = 1, .reference = "1", .date = today, .amount = 500, .payment = 200,
                                   .patient = "RAVI KUMAR"});
        addLine(s.context.main(), {.bill = 2, .reference = "2", .date = today, .amount = 300, .payment = 0,
                                   .patient = "ASHA DAS"});
        // This receipt lifts what bill 1 has paid from 200 to 300 and leaves 200 due, while the
        // column for payment at billing stays at 200.
        QVERIFY(dues_receipt::record(s.context.main(), 1, 100, today));

        FRMDULIST &w = s.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("DUES LIST"));
        QCOMPARE(w.TXTDT1->text(), shown);
        QCOMPARE(w.txtdt2->text(), shown);
        QVERIFY(!w.TXTRDTW->isVisible());
        // These four stay hidden here, which is why the workbook and clearing test calls their
        // handlers directly instead of clicking them.
        for (QPushButton *never : {w.Command4, w.Command5, w.Command6, w.Command7})
            QVERIFY(!never->isVisible());
        for (QPushButton *b : {w.Command1, w.Command2, w.Command3})
            QVERIFY(b->isVisible());
        const GridCellEditor &g = w.grid();
        // Header items count from 0, so item 11 is the twelfth column if the table has one;
        // otherwise the heading is read from row 0 of the grid's own numbering.
        QCOMPARE(w.MF3->horizontalHeaderItem(11) ? w.MF3->horizontalHeaderItem(11)->text() : g.text(0, 11),
                 QStringLiteral("Amount(Refund)"));
        QCOMPARE(lineOf(g, 1), QStringList({"1", shown, "RAVI KUMAR", "500", "0", "500", "300", "200", "200"}));
        QCOMPARE(lineOf(g, 2), QStringList({"2", shown, "ASHA DAS", "300", "0", "300", "0", "300", "0"}));
        // Two bills and two empty rows put the first total in row 5. The heading follows in row 6,
        // the one collection in row 7, and after two more empty rows the final total stands in row
        // 10.
        QCOMPARE(g.text(5, 6), QStringLiteral("TOTAL"));
        QCOMPARE(g.text(5, 9), QStringLiteral("200"));
        QCOMPARE(g.text(6, 3), QStringLiteral("DUES COLLECTION"));
        QCOMPARE(g.text(7, 10), QStringLiteral("100"));
        // The final total adds the dues of both bills, 200 + 300 = 500, and in column 11 the 200
        // paid at billing and the 100 collected since, 300 together.
        QCOMPARE(g.text(10, 8), QStringLiteral("500"));
        QCOMPARE(g.text(10, 11), QStringLiteral("300"));
        QCOMPARE(g.text(11, 1), QStringLiteral("END"));

        // Another desk collects more on the second bill; Enter in "TO" lists the day again.
        QVERIFY(dues_receipt::record(s.context.main(), 2, 300, today));
        s.focus(w.txtdt2);
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(lineOf(g, 2), QStringList({"2", shown, "ASHA DAS", "300", "0", "300", "300", "0", "0"}));
        QCOMPARE(g.text(10, 1), QString()); // the earlier fill's END is gone
        // The second collection pushes the final total from row 10 to row 11 and END to row 12.
        // Bill 2 now owes nothing, so the dues fall from 500 to the 200 of bill 1.
        QCOMPARE(g.text(11, 8), QStringLiteral("200"));
        QCOMPARE(g.text(12, 1), QStringLiteral("END"));
        QCOMPARE(focusName(), QStringLiteral("txtdt2"));
    }

    void datesAreTypedShortOverTheBoxes()
    {
        DuesListSession s;
        addLine(s.context.main(), {.bill = 4, .reference = "4", .date = {2024, 5, 15}, .amount = 120, .payment = 20});
        FRMDULIST &w = s.open();
        const QDate today = QDate::currentDate();

        s.focus(w.TXTDT1);
        // The first key does not go into the date box itself: the typed box takes its place,
        // already holding that character. One of the two is visible at a time.
        typeKeys(QStringLiteral("7"));
        QVERIFY(w.TXTRDTW->isVisible());
        QVERIFY(!w.TXTDT1->isVisible());
        QCOMPARE(w.TXTRDTW->text(), QStringLiteral("7"));
        typeKeys({}, {Qt::Key_Return});
        // A day alone is completed with the current month and year.
        QCOMPARE(w.TXTDT1->text(), QDate(today.year(), today.month(), 7).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(w.TXTDT1->isVisible());
        QVERIFY(!w.TXTRDTW->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TXTDT1"));

        // A date that is none: told, the typed text kept.
        typeDate(QStringLiteral("31/02/2024"));
        // The list of messages keeps growing through a test. Comparing it again further down with
        // this same single entry shows that the later dates brought no second refusal.
        QCOMPARE(s.context.messages.shown, QStringList{"DATE IS NOT CORRECT"});
        QCOMPARE(w.TXTRDTW->text(), QStringLiteral("31/02/2024"));
        QCOMPARE(focusName(), QStringLiteral("TXTRDTW"));
        // Left without Enter: dropped, the old date shows again.
        s.focus(w.MF3);
        QVERIFY(!w.TXTRDTW->isVisible());
        QVERIFY(w.TXTDT1->isVisible());
        QCOMPARE(w.TXTDT1->text(), QDate(today.year(), today.month(), 7).toString(QStringLiteral("dd/MM/yyyy")));

        // A day or month of one digit reads by its leading digits.
        s.focus(w.TXTDT1);
        typeDate(QStringLiteral("5/04/2024"));
        QCOMPARE(w.TXTDT1->text(), QStringLiteral("05/04/2024"));
        typeDate(QStringLiteral("15-5-2024"));
        QCOMPARE(w.TXTDT1->text(), QStringLiteral("15/05/2024"));
        QCOMPARE(s.context.messages.shown, QStringList{"DATE IS NOT CORRECT"});
        // A year of two digits is read as one of this century: 24 gives 2024.
        typeDate(QStringLiteral("15/05/24"));
        QCOMPARE(w.TXTDT1->text(), QStringLiteral("15/05/2024"));
        // With no typed box open, Enter in the "FROM" box moves on to "TO" and lists nothing yet.
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(focusName(), QStringLiteral("txtdt2"));
        // Day and month without a year take the current year.
        typeDate(QStringLiteral("15/5"));
        QCOMPARE(w.txtdt2->text(), QDate(today.year(), 5, 15).toString(QStringLiteral("dd/MM/yyyy")));
        s.focus(w.txtdt2);
        typeDate(QStringLiteral("15/05/2024"));
        QCOMPARE(w.txtdt2->text(), QStringLiteral("15/05/2024"));
        // Enter in "TO" lists the range. Bill 4 asks for 120 and has 20 paid, so 100 shows as due.
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(w.grid().text(1, 1), QStringLiteral("4"));
        QCOMPARE(w.grid().text(1, 8), QStringLiteral("100"));
    }

    // The same date typed into both boxes, through the typed date box, is
    // the range listed; else it is refused and no other range is listed.
    void theListIsOfTheDateTyped_data() { typed_dates::addRows(typed_dates::Box::Plain, true); }
    // Each row gives a text to type and the date it should be read as; an invalid date stands for
    // a text that must be refused. The same steps serve both outcomes, which part at the validity
    // check.
    void theListIsOfTheDateTyped()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        DuesListSession s(engine);
        addLine(s.context.main(), {.bill = 4, .reference = "4", .date = {2024, 3, 5}, .amount = 120, .payment = 20});
        FRMDULIST &w = s.open();
        // Taken after the window has opened, so that a range stored on opening is part of the
        // value a refused date must leave alone.
        const QString before = s.context.session.DATE_FROM;
        typed_dates::type(w.TXTDT1, typed);
        // A reference, not a copy: the checks below also see messages that come from the second
        // box and from the listing.
        const QStringList &shown = s.context.messages.shown;
        if (shown.isEmpty()) { // not refused where it was typed: on to the list
            typed_dates::type(w.txtdt2, typed);
            s.focus(w.txtdt2);
            QTest::keyClick(w.txtdt2, Qt::Key_Return);
        }
        if (!date.isValid()) {
            // One refusal is expected and it names the "FROM" box, since the second box is not
            // typed into once the first has refused.
            QCOMPARE(shown, QStringList{typed_dates::refusal(QStringLiteral("FROM DATE"), farYear)});
            QCOMPARE(s.context.session.DATE_FROM, before);
            return;
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('|')));
        QCOMPARE(w.TXTDT1->text(), dates::toDisplay(date));
        // The session holds its dates with month names, as in 05-Mar-2024. The C locale keeps
        // those names English whatever the desktop's language.
        QCOMPARE(s.context.session.DATE_FROM, QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy")));
        QCOMPARE(s.context.session.DATE_TO, s.context.session.DATE_FROM);
        // Compares two truth values, so it tests both ways: the bill of 5 March 2024 must be
        // listed for that date and must be absent for any other valid one.
        QCOMPARE(w.grid().text(1, 1) == QStringLiteral("4"), date == QDate(2024, 3, 5));
    }

    void f10LeavesTheGridAndQuitGoesBack()
    {
        DuesListSession s;
        FRMDULIST &w = s.open();
        s.focus(w.MF3);
        // The red background marks the current cell, which is the first one when the grid receives
        // the focus.
        QCOMPARE(w.grid().background(1, 1), FormBase::FocusRed);
        // The letter must leave no text in the cell, while the arrow key moves the red mark from
        // row 1 to row 2 and turns row 1 white again.
        typeKeys(QStringLiteral("x"), {Qt::Key_Down});
        QCOMPARE(w.grid().text(1, 1), QString());
        QCOMPARE(w.grid().background(1, 1), FormBase::White);
        QCOMPARE(w.grid().background(2, 1), FormBase::FocusRed);
        typeKeys({}, {Qt::Key_F10});
        QCOMPARE(focusName(), QStringLiteral("Command2"));
        QVERIFY(w.isVisible());
        typeKeys({}, {Qt::Key_Return}); // QUIT acts on Enter, as on a click
        QVERIFY(!w.isVisible());
        QCOMPARE(s.menuOpenings, 1);
    }

    // PRINT puts out what the grid lists, on the desktop's default printer, as often as it is
    // pressed; after another range is listed, only that. PRINT PREVIEW shows the same.
    void printsAndPreviewsTheListedRange_data() { PATHLAB_ENGINE_ROWS() }
    void printsAndPreviewsTheListedRange()
    {
        QFETCH(QString, engine);
        DuesListSession s(engine);
        s.context.settings.D_COMP_NAME = QStringLiteral("CITY LAB");
        const QDate today = QDate::currentDate();
        const QString shown = today.toString(QStringLiteral("dd/MM/yyyy"));
        for (qint64 bill : {1, 2, 3})
            addLine(s.context.main(), {.bill = bill, .reference = QString::number(bill), .date = today, .amount = 500,
                                       .payment = 200, .patient = QStringLiteral("PATIENT %1").arg(bill)});
        // A bill of another day, which must stay off the first print and is the one bill on the
        // second.
        addLine(s.context.main(), {.bill = 4, .reference = "4", .date = {2024, 5, 15}, .amount = 120, .payment = 20,
                                   .patient = "ASHA DAS"});
        FRMDULIST &w = s.open();

        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(int(s.context.printers.printed.size()), 1);
        const RecordingPrinters::Print &first = s.context.printers.printed.front();
        QCOMPARE(first.printer, QStringLiteral("DESK PRINTER"));
        QCOMPARE(titleOf(first.report), QStringLiteral("DUES LIST FROM %1 TO %1").arg(shown));
        const QStringList texts = first.report.pages.front().texts();
        for (const char *heading : {"CITY LAB", "Ref No.", "Patient Name", "Gross_Amount", "Net Amount", "Dues"})
            QVERIFY2(texts.contains(QString::fromLatin1(heading)), heading);
        // Three bills, two empty lines, the payments total, the collections' heading, the final
        // total and the empty END line.
        QCOMPARE(printedLines(first.report),
                 (QStringList{QStringLiteral("1|%1|PATIENT 1|500|0|500|200|300|200").arg(shown),
                              QStringLiteral("2|%1|PATIENT 2|500|0|500|200|300|200").arg(shown),
                              QStringLiteral("3|%1|PATIENT 3|500|0|500|200|300|200").arg(shown), "TOTAL|600",
                              "DUES COLLECTION", "TOTAL|900|0|600"}));
        // Six lines hold text. The other three are the two empty rows before the first total and
        // the END row, which prints empty.
        QCOMPARE(detailLineCount(first.report), 9);

        // The button is pressed by keyboard this time. The count of 9 is checked again because a
        // print that added to the rows of the one before would come to 18 lines.
        s.focus(w.Command1);
        QTest::keyClick(w.Command1, Qt::Key_Space);
        QCOMPARE(int(s.context.printers.printed.size()), 2);
        QCOMPARE(printedLines(s.context.printers.printed.back().report), printedLines(first.report));
        QCOMPARE(detailLineCount(s.context.printers.printed.back().report), 9);

        // Another range listed: only its bill prints, under its dates.
        s.focus(w.TXTDT1);
        typeDate(QStringLiteral("15/05/2024"));
        s.focus(w.txtdt2);
        typeDate(QStringLiteral("15/05/2024"));
        typeKeys({}, {Qt::Key_Return});
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        const RenderedReport &second = s.context.printers.printed.back().report;
        QCOMPARE(titleOf(second), QStringLiteral("DUES LIST FROM 15/05/2024 TO 15/05/2024"));
        // The bill has 120 - 20 = 100 due and no collection, so the final total carries 100, 0 and
        // the 20 paid at billing.
        QCOMPARE(printedLines(second), (QStringList{"4|15/05/2024|ASHA DAS|120|0|120|20|100|20", "TOTAL|20",
                                                    "DUES COLLECTION", "TOTAL|100|0|20"}));

        // Dates typed but not listed yet: the preview shows the list of the range the grid holds.
        s.focus(w.TXTDT1);
        // This changes the "FROM" box but does not list again, as no Enter follows in "TO". The
        // title and lines of the preview must come from the range last listed, not from the boxes.
        typeDate(shown);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        const auto previews = w.findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(titleOf(previews.front()->report()), QStringLiteral("DUES LIST FROM 15/05/2024 TO 15/05/2024"));
        QCOMPARE(printedLines(previews.front()->report()), printedLines(second));
        // Still the three prints made from the window itself: opening a preview sends nothing to
        // the printer.
        QCOMPARE(int(s.context.printers.printed.size()), 3);
        // Printed from the preview, on the same printer.
        QTest::mouseClick(previews.front()->findChild<QPushButton *>(QStringLiteral("printButton")), Qt::LeftButton);
        QCOMPARE(int(s.context.printers.printed.size()), 4);
        QCOMPARE(s.context.printers.printed.back().printer, QStringLiteral("DESK PRINTER"));
        QCOMPARE(s.context.messages.shown, QStringList());
        previews.front()->close();
    }

    // A desk without a printer is told and offered a PDF, never left without a word.
    void printWithoutAPrinterOffersAPdf()
    {
        DuesListSession s;
        // Both the list of printers and the default name are emptied, so that no name is left to
        // print on.
        s.context.printers.names.clear();
        s.context.printers.defaultName.clear();
        FRMDULIST &w = s.open();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(s.context.messages.questions, QStringList{"NO PRINTER IS INSTALLED\nSAVE THE REPORT AS PDF ?"});
        QVERIFY(s.context.printers.printed.empty());
    }

    // Whatever doctor another window last held, the names keep their heading,
    // on screen and on paper, and no doctor stands beside the first total.
    void theNamesKeepTheirHeading()
    {
        DuesListSession s;
        addLine(s.context.main(), {.bill = 1, .date = QDate::currentDate(), .patient = "ASHA"});
        addReceipt(s.context.main(), 1, "1", QDate::currentDate(), 50);
        // Set before the window opens, so that a leftover doctor is in place while the grid is
        // first filled.
        s.context.session.CUR_DOCTOR = QStringLiteral("Dr. ROY");
        FRMDULIST &w = s.open();
        QCOMPARE(w.grid().text(0, 3), QStringLiteral("Patient Name"));
        QCOMPARE(w.grid().text(1, 3), QStringLiteral("ASHA"));
        // One bill and two empty rows put the first total in row 4. Column 3 of that row, under
        // the names, has to stay empty.
        QCOMPARE(w.grid().text(4, 6), QStringLiteral("TOTAL"));
        QCOMPARE(w.grid().text(4, 3), QString());
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        const auto previews = w.findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        const RenderedReport &report = previews.front()->report();
        const auto heading = report.pages.front().named(QStringLiteral("Label12"));
        QCOMPARE(heading.size(), size_t(1));
        QCOMPARE(heading.front()->text, QStringLiteral("Patient Name"));
        for (const QString &line : printedLines(report))
            QVERIFY2(!line.contains(QStringLiteral("Dr. ROY")), qPrintable(line));
        // The report was taken from this preview, so the preview is deleted only after the last
        // look at the report.
        delete previews.front();
    }

    void workbooksAndClearing_data() { PATHLAB_ENGINE_ROWS() }
    void workbooksAndClearing()
    {
        QFETCH(QString, engine);
        DuesListSession s(engine);
        s.context.settings.D_COMP_NAME = QStringLiteral("CITY LAB");
        s.context.session.LOGIN_TYPE = QStringLiteral("SADM");
        const QDate today = QDate::currentDate();
        const QString title = QStringLiteral("SALES REPORT FROM %1 TO %1")
                                  .arg(QLocale::c().toString(today, QStringLiteral("dd-MMM-yyyy")));
        // Bill 2 is stored before bill 1, so that the order expected in the workbook shows sorting
        // by bill number and not the order of storing.
        addLine(s.context.main(), {.bill = 2, .reference = "2", .date = today, .amount = 300, .patient = "ASHA DAS",
                                   .doctor = "Dr. SEN"});
        addLine(s.context.main(), {.bill = 1, .reference = "1", .date = today, .amount = 500});
        addReceipt(s.context.main(), 1, "1", today, 100);
        FRMDULIST &w = s.open();

        w.Command5_Click();
        QHash<QString, QString> cells = s.workbook("AS21");
        QCOMPARE(cells.value("D1"), QStringLiteral("CITY LAB"));
        QCOMPARE(cells.value("C2"), title);
        QCOMPARE(cells.value("D6"), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(cells.value("D7"), QStringLiteral("ASHA DAS"));
        // The bills stand in rows 6 and 7 and the total in row 9: 500 + 300 = 800. The 100
        // collected on bill 1 does not enter into the sales.
        QCOMPARE(cells.value("E9"), QStringLiteral("800"));
        QCOMPARE(s.opened.size(), 1);
        // The next export uses the same prefix, and workbook() gives nothing when it finds two
        // files.
        QDir(QDir(s.context.databases->dataFolder()).filePath("output")).removeRecursively();

        // The doctors are the sheet's own: the doctor handed between the windows stays.
        s.context.session.CUR_DOCTOR = QStringLiteral("Dr. KAPUR");
        w.Command6_Click();
        QCOMPARE(s.context.session.CUR_DOCTOR, QStringLiteral("Dr. KAPUR"));
        cells = s.workbook("AS21");
        QCOMPARE(cells.value("F6"), QStringLiteral("Dr. ROY"));
        // The first doctor's bill is in row 6 and the sub-total in row 8; the second doctor
        // follows in rows 10 and 12. The grand total in row 14 adds the sub-totals, 500 + 300 =
        // 800.
        QCOMPARE(cells.value("E8"), QStringLiteral("500"));
        QCOMPARE(cells.value("F10"), QStringLiteral("Dr. SEN"));
        QCOMPARE(cells.value("E12"), QStringLiteral("300"));
        QCOMPARE(cells.value("E14"), QStringLiteral("800"));
        QDir(QDir(s.context.databases->dataFolder()).filePath("output")).removeRecursively();

        // The blank sheet, as the sale register writes it.
        w.Command7_Click();
        const QStringList blank = s.workbooks("AS21");
        QCOMPARE(blank.size(), 1);
        // Counts the cell elements in the sheet's raw XML, so cells without text are counted as
        // well.
        QCOMPARE(xlsxPart(blank.first(), QStringLiteral("xl/worksheets/sheet1.xml")).count("<c r="), 1200);
        // One opening for each of the three exports.
        QCOMPARE(s.opened.size(), 3);
        QCOMPARE(s.context.messages.shown, QStringList());

        // A range without bills: told, and no workbook.
        s.focus(w.TXTDT1);
        typeDate(QStringLiteral("15/05/2024"));
        s.focus(w.txtdt2);
        // No Enter follows in "TO", so the grid still lists today's bills. The export goes by the
        // dates in the boxes and finds nothing.
        typeDate(QStringLiteral("15/05/2024"));
        QDir(QDir(s.context.databases->dataFolder()).filePath("output")).removeRecursively();
        w.Command5_Click();
        QCOMPARE(s.context.messages.shown, QStringList{"NO DATA FOUND"});
        QVERIFY(s.workbook("AS21").isEmpty());

        // CLEAR DATA removes every bill and the dues collected, whatever the range; the grid stays.
        const QString listed = w.grid().text(1, 3);
        // The answer is set beforehand because the question is asked and answered within the call
        // below.
        s.context.messages.answer(true);
        w.Command4_Click();
        QCOMPARE(s.context.messages.questions, QStringList{"ARE YOU SURE TO CLEAR DATA"});
        // The question must be among those that default to No, so that a stray Enter does not
        // clear the data.
        QCOMPARE(s.context.messages.questionsDefaultNo, s.context.messages.questions);
        // The counts are read over a second connection, which sees the deletions only once they
        // are committed.
        Database other(s.context.main().location(), QStringLiteral("other"));
        for (const char *table : {"SALES", "DSALE", "RECEIVE"})
            QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
        // The window does not list again after clearing: the name of a bill that is now gone still
        // stands in the grid.
        QCOMPARE(w.grid().text(1, 3), listed);
    }
};

// Because the Q_OBJECT class is defined in a source file, its generated moc code has to be
// included after it, as on the next line.
PATHLAB_TEST(FrmdulistTest)
#include "frmdulist_test.moc"

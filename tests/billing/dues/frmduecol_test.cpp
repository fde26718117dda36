#include "billing/bill_print_screens.h"
#include "common/password_hash.h"
#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_load.h"
#include "billing/bill/shown_bill.h"
#include "billing/dues/dues_receipt.h"
#include "billing/dues/frmduecol.h"
#include "billing/billing_session.h"
#include "data/database.h"
#include "data/rows.h"
#include "billing/dues/dues_fixture.h"
#include "billing/sample_bill.h"
#include "common/dates.h"
#include "output/print/preview_window.h"
#include "support/stand_in_window.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "support/typing.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// The dues window on a fresh data folder with the masters of the billing
// tests and stand-ins for the windows it leads to.
struct DuesSession
{
    explicit DuesSession(const QString &engine = QStringLiteral("sqlite")) : context(engine)
    {
        for (const char *name : {"FRMI", "FRMUT"}) {
            const QString window = QString::fromLatin1(name);
            opened[window] = 0;
            context.windows.add(window, WindowDirectory::Kind::TopLevel, [this, window](Context &c) {
                return new StandInWindow(c, window, &opened[window]);
            });
        }
        context.session.LOGIN_TYPE = QStringLiteral("SADM");
        seedMasters(context.main());
        window = std::make_unique<FRMDUECOL>(*context.context);
    }
    ~DuesSession()
    {
        for (PreviewWindow *preview : window->findChildren<PreviewWindow *>())
            preview->close();
        window.reset();
        for (const char *name : {"FRMI", "FRMUT"})
            delete context.windows.existing(QString::fromLatin1(name));
    }

    void open()
    {
        window->open();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get(), generous_waits::Milliseconds));
    }
    void focus(QWidget *control)
    {
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }
    // Types `text` into the focused `box` as a person does and presses Enter.
    void type(QWidget *box, const QString &text)
    {
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The reference typed and the bill found; the focus on the collection date.
    void find(const QString &reference)
    {
        focus(window->TXTREF);
        type(window->TXTREF, reference);
    }
    // The window opened and the bill of reference 12 found.
    FRMDUECOL &openOnTheBill()
    {
        open();
        find(QStringLiteral("12"));
        return *window;
    }
    // The collection date and the payment typed; the focus on PRINT PREVIEW.
    void collect(const QString &day, const QString &paid)
    {
        type(window->TXTRDT1, day);
        type(window->txtpay, paid);
        QTRY_VERIFY(window->Command6->hasFocus());
    }
    QList<QVariantList> receipts()
    {
        QList<QVariantList> all;
        for (const QSqlRecord &row : context.main().rows(QStringLiteral(
                 "SELECT BL_TOT, BL_DISC, BL_NET, DUES_RECE, DUES_BAL, DREC_NO, REC_DT FROM RECEIVE ORDER BY DUES_RECE")))
            all << QVariantList{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong(),
                                row.value(3).toLongLong(), row.value(4).toLongLong(), row.value(5).toLongLong(),
                                row.value(6).toString()};
        return all;
    }
    QList<qint64> duesOfBill(qint64 bill)
    {
        QList<qint64> dues;
        for (const QSqlRecord &row : context.main().rows(QStringLiteral("SELECT DUE_AMT FROM SALES WHERE BILL_NO = ?"), {bill}))
            dues << row.value(0).toLongLong();
        return dues;
    }
    QList<PreviewWindow *> previews() { return window->findChildren<PreviewWindow *>(); }
    // The texts of the named items on the first page of the one bill printed.
    QStringList printedTexts(const QStringList &names)
    {
        if (context.printers.printed.size() != 1)
            return {QStringLiteral("%1 prints").arg(context.printers.printed.size())};
        const RenderedPage &page = context.printers.printed.front().report.pages.front();
        QStringList texts;
        for (const QString &name : names)
            texts << textOn(page, name);
        return texts;
    }

    TestContext context;
    QHash<QString, int> opened;
    std::unique_ptr<FRMDUECOL> window;
};

} // namespace

// The dues collection window, used as a person uses it.
class FrmduecolTest : public QObject
{
    Q_OBJECT
private slots:
    // A bill of 1000 with 100 off and 300 paid: 250 collected, the bill previewed with its new balance.
    void aCollectionFromLookupToPreview_data() { PATHLAB_ENGINE_ROWS() }
    void aCollectionFromLookupToPreview()
    {
        QFETCH(QString, engine);
        DuesSession s(engine);
        const qint64 bill = storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        QCOMPARE(w.TXTRDT1->displayText(), QStringLiteral("  /  /    "));
        QVERIFY(!w.txtkot->isEnabled());
        QCOMPARE(w.DLIST->item(0)->text(), QStringLiteral(" SELF"));

        s.find(QStringLiteral("12"));
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QCOMPARE(w.txtkot->text(), QString::number(bill));
        QCOMPARE(w.TXTRDT->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(w.txtname->text(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(w.TXTINV->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("1000.00"));
        QCOMPARE(w.lbldisamt->text(), QStringLiteral("100.00"));
        QCOMPARE(w.LBLDISTOT->text(), QStringLiteral("900.00"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("600"));
        QCOMPARE(w.grid().text(1, 1), QStringLiteral("CBC"));
        QCOMPARE(w.grid().text(2, 4), QStringLiteral("600"));
        QVERIFY(!w.MF2->isEnabled());
        QVERIFY(!w.LBLTOT->isEnabled());
        QVERIFY(w.txtpay->isEnabled());

        s.collect(QStringLiteral("09032024"), QStringLiteral("250"));
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.300+250"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("350"));
        QTest::keyClick(w.Command6, Qt::Key_Return);

        QCOMPARE(s.receipts(), (QList<QVariantList>{{qint64(1000), qint64(100), qint64(900), qint64(250), qint64(350),
                                                     bill, QStringLiteral("2024-03-09")}}));
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{350, 350}));
        QCOMPARE(s.previews().size(), 1);
        const RenderedPage &page = s.previews().front()->report().pages.front();
        QCOMPARE(textOn(page, QStringLiteral("lblref")), QStringLiteral("%1/12").arg(bill));
        QCOMPARE(textOn(page, QStringLiteral("lblDRm")), QStringLiteral("350"));
        QCOMPARE(textOn(page, QStringLiteral("lblDR")), QStringLiteral("Amount Due"));
        QCOMPARE(textOn(page, QStringLiteral("lblPAY")), QStringLiteral("250"));
        // Ready for the next collection; the reference stays.
        QCOMPARE(w.txtkot->text(), QStringLiteral("0"));
        QCOMPARE(w.TXTREF->text(), QStringLiteral("12"));
        QVERIFY(!w.foundBill());
        // The billing window's edit mode counts the receipt.
        QCOMPARE(bill_load::load(s.context.main(), bill)->receipts.total, qint64(250));
    }

    // PRINT twice and then PREVIEW put the bill out three times and record the payment once.
    void aPaymentIsRecordedOncePerLookup()
    {
        DuesSession s;
        const qint64 bill = storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("12"));
        s.collect(QStringLiteral("09032024"), QStringLiteral("700"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("-100"));
        QCOMPARE(w.lblrefund->text(), QStringLiteral("100"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        // 600 was due: 600 is received, the bill cleared, 100 handed back.
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.receipts().front().at(3), QVariant(qint64(600)));
        QCOMPARE(s.receipts().front().at(4), QVariant(qint64(0)));
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{0, 0}));
        QCOMPARE(int(s.context.printers.printed.size()), 2);
        const RenderedPage &printed = s.context.printers.printed.front().report.pages.front();
        QCOMPARE(textOn(printed, QStringLiteral("lblDR")), QStringLiteral("Amount to be Refund"));
        QCOMPARE(textOn(printed, QStringLiteral("lblDRm")), QStringLiteral("100"));
        QCOMPARE(s.previews().size(), 1);
        // The window is cleared: PRINT now has no bill to record or print.
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.context.messages.shown.last(), QStringLiteral("REFRENCE NO NOT FOUND PLEASE ENTER VALID REF. NO."));
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(int(s.context.printers.printed.size()), 2);
    }

    // After every lookup the bill's first lines are in view, the grid
    // scrolled to its top whatever it showed before.
    void theLinesAreInViewAfterALookup()
    {
        DuesSession s;
        storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        const auto firstLineShown = [&w] {
            const QRect cell = w.MF2->visualItemRect(w.MF2->item(0, 0));
            return w.MF2->viewport()->rect().contains(cell);
        };
        s.find(QStringLiteral("12"));
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QCOMPARE(w.grid().text(1, 1), QStringLiteral("CBC"));
        QVERIFY(firstLineShown());
        w.MF2->scrollToBottom();
        QVERIFY(!firstLineShown());
        s.focus(w.TXTREF);
        QTest::keyClick(w.TXTREF, Qt::Key_End);
        QTest::keyClick(w.TXTREF, Qt::Key_Backspace);
        s.type(w.TXTREF, QStringLiteral("2"));
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QVERIFY(firstLineShown());
    }

    // A payment typed with its thousands grouped is recorded, shown and
    // printed as the one amount it stands for.
    void aGroupedPaymentIsOneAmount()
    {
        DuesSession s;
        const qint64 bill = storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("12"));
        s.collect(QStringLiteral("09032024"), QStringLiteral("1,000"));
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.300+1000"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("-400"));
        QCOMPARE(w.lblrefund->text(), QStringLiteral("400"));
        QTest::keyClick(w.Command6, Qt::Key_Return);
        // The 600 due is received; the 400 handed back is not.
        QCOMPARE(s.receipts(), (QList<QVariantList>{{qint64(1000), qint64(100), qint64(900), qint64(600), qint64(0),
                                                     bill, QStringLiteral("2024-03-09")}}));
        QCOMPARE(s.previews().size(), 1);
        const RenderedPage &page = s.previews().front()->report().pages.front();
        QCOMPARE(textOn(page, QStringLiteral("lblPAY")), QStringLiteral("1000"));
        QCOMPARE(textOn(page, QStringLiteral("lblDR")), QStringLiteral("Amount to be Refund"));
        QCOMPARE(textOn(page, QStringLiteral("lblDRm")), QStringLiteral("400"));
    }

    // What the laboratory keeps of a payment is what is booked as received:
    // never more than the due, so the bill's receipts and its due tell what
    // the drawer holds. The receipt prints what was handed over and, above
    // the due, the amount handed back.
    void whatIsKeptIsBookedAsReceived_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("handed");
        QTest::addColumn<qint64>("received"); // DUES_RECE
        QTest::addColumn<qint64>("due");      // DUES_BAL and DUE_AMT
        QTest::addColumn<QStringList>("shown"); // the payment box, the due and refund labels once recorded
        QTest::addColumn<QStringList>("printed"); // lblPAY, lblDR, lblDRm
        for (const QString &engine : test_databases::engines()) {
            // The bill owes 600: 1000 less 100, 300 paid at billing.
            QTest::addRow("%s, part of the due", qPrintable(engine))
                << engine << "250" << qint64(250) << qint64(350) << QStringList{"250", "350", ""}
                << QStringList{"250", "Amount Due", "350"};
            QTest::addRow("%s, the whole due", qPrintable(engine))
                << engine << "600" << qint64(600) << qint64(0) << QStringList{"600", "0", ""}
                << QStringList{"600", "", ""};
            QTest::addRow("%s, above the due", qPrintable(engine))
                << engine << "1,000" << qint64(600) << qint64(0) << QStringList{"1000", "0", "400"}
                << QStringList{"1000", "Amount to be Refund", "400"};
        }
    }
    void whatIsKeptIsBookedAsReceived()
    {
        QFETCH(QString, engine);
        QFETCH(QString, handed);
        QFETCH(qint64, received);
        QFETCH(qint64, due);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, printed);
        DuesSession s(engine);
        const qint64 bill = storeDuesBill(s.context.main());
        FRMDUECOL &w = s.openOnTheBill();
        s.collect(QStringLiteral("09032024"), handed);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.receipts(), (QList<QVariantList>{{qint64(1000), qint64(100), qint64(900), received, due, bill,
                                                     QStringLiteral("2024-03-09")}}));
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{due, due}));
        QCOMPARE(bill_load::received(s.context.main(), bill), received);
        QCOMPARE((QStringList{w.txtpay->text(), w.lbldue->text(), w.lblrefund->text()}), shown);
        QCOMPARE(s.printedTexts({"lblPAY", "lblDR", "lblDRm"}), printed);

        // Found again, the bill shows what it still owes, and takes a payment only when it owes.
        s.focus(w.TXTREF);
        typing::typeOver(w.TXTREF, QStringLiteral("12"));
        QTest::keyClick(w.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QCOMPARE(w.lbldue->text(), QString::number(due));
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.%1+0").arg(300 + received));
        QCOMPARE(w.txtpay->isEnabled(), due >= 1);
    }

    void nothingIsRecordedOrPrintedWithoutAFoundBill()
    {
        DuesSession s;
        storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("99"));
        QCOMPARE(s.context.messages.shown, QStringList{"REF NO NOT FOUND"});
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(s.context.messages.shown.last(), QStringLiteral("REFRENCE NO NOT FOUND PLEASE ENTER VALID REF. NO."));
        QVERIFY(s.receipts().isEmpty());
        QVERIFY(s.previews().isEmpty());
        QVERIFY(s.context.printers.printed.empty());
    }

    // A refused save keeps what was typed, records nothing and prints nothing.
    void aRefusedSaveKeepsWhatWasTyped()
    {
        DuesSession s;
        storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("12"));
        QTest::keyClick(w.TXTRDT1, Qt::Key_Return); // no collection date
        s.type(w.txtpay, QStringLiteral("250.5"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("350")); // 349.5 to the even neighbour
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.300+250.5"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.context.messages.shown.last(), QStringLiteral("DATE IS NOT CORRECT"));
        QVERIFY(s.receipts().isEmpty());
        QVERIFY(s.context.printers.printed.empty());
        QCOMPARE(w.txtpay->text(), QStringLiteral("250.5"));
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QTest::keyClicks(w.TXTRDT1, QStringLiteral("09032024"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.receipts().front().at(3), QVariant(qint64(250)));
    }

    // The collection date typed into its blank box is the date the receipt
    // is stored on; else nothing is recorded.
    void aCollectionIsDatedAsTyped_data() { typed_dates::addRows(typed_dates::Box::MaskedBlank, true); }
    void aCollectionIsDatedAsTyped()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        DuesSession s(engine);
        // A bill older than every date typed, which a collection may then be dated.
        storeDuesBill(s.context.main(), QStringLiteral("15"), QStringLiteral("12"), QDate(2024, 2, 1));
        FRMDUECOL &w = s.openOnTheBill();
        typed_dates::type(w.TXTRDT1, typed);
        s.focus(w.txtpay);
        s.type(w.txtpay, QStringLiteral("250"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        if (!date.isValid()) {
            QCOMPARE(s.context.messages.shown,
                     QStringList{typed_dates::refusal(QStringLiteral("DUES COLLECTION DATE"), farYear)});
            QTRY_VERIFY(w.TXTRDT1->hasFocus());
            QVERIFY(s.receipts().isEmpty());
            return;
        }
        QVERIFY2(s.context.messages.shown.isEmpty(), qPrintable(s.context.messages.shown.join('|')));
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(dates::fromIso(s.receipts().front().at(6).toString()), std::optional<QDate>(date));
    }

    // Money is collected on a bill from its day up to today: a collection
    // dated before the bill or on a day to come is refused with a word,
    // nothing recorded and nothing printed, the date box ready for the day
    // of the collection; a day typed again in its place records it.
    void aCollectionIsDatedFromTheBillsDayToToday_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("refusal"); // empty: recorded on that day
        const QDate billDay(2024, 3, 5);
        const QDate today = QDate::currentDate();
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, const QDate &day, const char *refusal) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << day << QString::fromLatin1(refusal);
            };
            row("the day before the bill", billDay.addDays(-1), "DUES COLLECTION DATE IS BEFORE THE BILL DATE");
            row("a year before the bill", billDay.addYears(-1), "DUES COLLECTION DATE IS BEFORE THE BILL DATE");
            row("the bill's day", billDay, "");
            row("a day after the bill", billDay.addDays(4), "");
            row("today", today, "");
            row("tomorrow", today.addDays(1), "DUES COLLECTION DATE IS AFTER TODAY");
        }
    }
    void aCollectionIsDatedFromTheBillsDayToToday()
    {
        QFETCH(QString, engine);
        QFETCH(QDate, day);
        QFETCH(QString, refusal);
        DuesSession s(engine);
        const qint64 bill = storeDuesBill(s.context.main());
        FRMDUECOL &w = s.openOnTheBill();
        s.collect(day.toString(QStringLiteral("ddMMyyyy")), QStringLiteral("250"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        if (refusal.isEmpty()) {
            QVERIFY2(s.context.messages.shown.isEmpty(), qPrintable(s.context.messages.shown.join('|')));
            QCOMPARE(s.receipts().size(), 1);
            QCOMPARE(s.receipts().front().at(6).toString(), dates::toIso(day));
            QCOMPARE(s.duesOfBill(bill), (QList<qint64>{350, 350}));
            return;
        }
        QCOMPARE(s.context.messages.shown, QStringList{refusal});
        QVERIFY(s.receipts().isEmpty());
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{600, 600}));
        QVERIFY(s.context.printers.printed.empty());
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QCOMPARE(w.txtpay->text(), QStringLiteral("250"));
        // The day of the collection typed over the refused one.
        QTest::keyClicks(w.TXTRDT1, QStringLiteral("09032024"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.context.messages.shown, QStringList{refusal});
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.receipts().front().at(6).toString(), QStringLiteral("2024-03-09"));
        QCOMPARE(s.context.printers.printed.size(), size_t(1));
    }

    // A reference typed over the found bill's, or where references restart
    // each day a bill date typed over its date, without Enter, before the
    // payment: PRINT finds the bill they name, as Enter does, and records and
    // prints nothing; nothing is ever recorded on the bill found before. A
    // reference no bill carries is told so, again at every PRINT.
    void aReferenceTypedOverNamesTheBillCollectedOn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("perDay");     // references restart each day: bill 16 is reference 12 of 6 March
        QTest::addColumn<QString>("box");     // typed over: "reference" (12) or "date" (05/03/2024)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("found");    // the bill shown after PRINT; 0: none other found
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(engine), name) << engine;
            };
            row("the reference of another bill") << false << "reference" << "13" << qint64(16);
            row("a reference no bill carries") << false << "reference" << "99" << qint64(0);
            row("the day of another bill of the reference") << true << "date" << "06032024" << qint64(16);
            row("a day no bill of the reference has") << true << "date" << "07032024" << qint64(0);
        }
    }
    void aReferenceTypedOverNamesTheBillCollectedOn()
    {
        QFETCH(QString, engine);
        QFETCH(bool, perDay);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(qint64, found);
        DuesSession s(engine);
        s.context.settings.D_REF_DT = perDay ? 1 : 0;
        storeDuesBill(s.context.main());
        storeDuesBill(s.context.main(), QStringLiteral("16"), perDay ? QStringLiteral("12") : QStringLiteral("13"),
                      QDate(2024, 3, 6), 100);
        s.open();
        FRMDUECOL &w = *s.window;
        w.TXTRDT->setText(QStringLiteral("05/03/2024"));
        s.find(QStringLiteral("12"));
        QCOMPARE(w.foundBill(), std::optional<qint64>(15));
        s.type(w.TXTRDT1, QStringLiteral("09032024"));
        QLineEdit *typedOver = box == QLatin1String("date") ? w.TXTRDT : w.TXTREF;
        s.focus(typedOver);
        typedOver->selectAll();
        QTest::keyClicks(typedOver, typed);
        s.focus(w.txtpay);
        w.txtpay->selectAll();
        s.type(w.txtpay, QStringLiteral("250"));
        for (int print = 1; print <= (found == 0 ? 2 : 1); ++print) {
            QTest::mouseClick(w.Command3, Qt::LeftButton);
            QVERIFY(s.receipts().isEmpty());
            QVERIFY(s.context.printers.printed.empty());
            if (found == 0)
                QCOMPARE(s.context.messages.shown, QStringList(print, QStringLiteral("REF NO NOT FOUND")));
        }
        if (found == 0)
            return;
        QVERIFY2(s.context.messages.shown.isEmpty(), qPrintable(s.context.messages.shown.join('|')));
        QCOMPARE(w.foundBill(), std::optional<qint64>(found));
        QCOMPARE(w.lbldue->text(), QStringLiteral("800"));
        QCOMPARE(w.txtpay->text(), QStringLiteral("0"));
        // The payment typed again on the bill shown, and recorded on it.
        QTest::keyClick(w.TXTRDT1, Qt::Key_Return);
        s.focus(w.txtpay);
        w.txtpay->selectAll();
        s.type(w.txtpay, QStringLiteral("250"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.receipts().front().at(5), QVariant(found));
        QCOMPARE(s.duesOfBill(15), (QList<qint64>{600, 600}));
        QCOMPARE(s.context.printers.printed.size(), size_t(1));
    }

    // A cancelled bill (900 net, 300 paid) is found and told to be
    // cancelled: nothing of it is shown, collected, stored or printed.
    void aCancelledBillTakesNoCollection_data() { PATHLAB_ENGINE_ROWS() }
    void aCancelledBillTakesNoCollection()
    {
        QFETCH(QString, engine);
        DuesSession s(engine);
        Database &db = s.context.main();
        const qint64 bill = storeDuesBill(db);
        QCOMPARE(bill_cancel::cancelRemarkOnly(db, dues_receipt::storedBill(db, bill)->identity()),
                 QStringLiteral("BILL IS CANCELLED SUCCESSFULY"));
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("12"));
        QCOMPARE(s.context.messages.shown, QStringList{"THIS BILL IS CANCELLED"});
        QVERIFY(!w.foundBill());
        QVERIFY(w.txtname->text().isEmpty());
        QCOMPARE(w.grid().text(1, 1), QString());
        for (QPushButton *button : {w.Command3, w.Command6})
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(s.receipts().isEmpty());
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{600, 600}));
        QVERIFY(s.context.printers.printed.empty());
        QVERIFY(s.previews().isEmpty());
    }

    // Between the lookup and PRINT the bill found is cancelled on another
    // desk, or its number comes to name another bill (another patient's, as a
    // restore of other data can leave; the same patient's bill of another
    // day): nothing is recorded or printed, whatever is paid, and the person
    // is told. The two bills share the reference 12 on two days.
    void aBillChangedAfterTheLookupTakesNoCollection_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("message");
        for (const QString &engine : test_databases::engines())
            for (const char *paid : {"200", "0"}) {
                QTest::addRow("%s, cancelled, %s paid", qPrintable(engine), paid)
                    << engine << "cancelled" << paid << "THIS BILL IS CANCELLED";
                for (const char *change : {"another patient", "another day"})
                    QTest::addRow("%s, %s, %s paid", qPrintable(engine), change, paid)
                        << engine << change << paid << shown_bill::changedMessage();
            }
    }
    void aBillChangedAfterTheLookupTakesNoCollection()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(QString, paid);
        DuesSession s(engine);
        s.context.settings.D_REF_DT = 1;
        const qint64 bill = storeDuesBill(s.context.main(), QStringLiteral("15"), QStringLiteral("12"), QDate(2024, 3, 5));
        const qint64 sameReference =
            storeDuesBill(s.context.main(), QStringLiteral("16"), QStringLiteral("12"), QDate(2024, 3, 6));
        s.open();
        FRMDUECOL &w = *s.window;
        w.TXTRDT->setText(QStringLiteral("05/03/2024"));
        s.find(QStringLiteral("12"));
        QCOMPARE(w.foundBill(), std::optional<qint64>(bill));
        {
            Database otherDesk(s.context.main().location(), QStringLiteral("other desk"));
            if (change == QLatin1String("cancelled")) {
                QVERIFY(!bill_cancel::cancel(otherDesk, dues_receipt::storedBill(otherDesk, bill)->identity(),
                                             bill_cancel::Marking::RemarkOnly));
            } else {
                otherDesk.exec("DELETE FROM SALES WHERE BILL_NO = 15");
                otherDesk.exec("DELETE FROM DSALE WHERE BILL_NO = 15");
                storeDuesBill(otherDesk, QStringLiteral("15"), QStringLiteral("12"), QDate(2024, 3, 7));
                if (change == QLatin1String("another patient")) {
                    otherDesk.exec("UPDATE SALES SET WT_NAME = 'RAVI KUMAR', BILL_DT = '2024-03-05' WHERE BILL_NO = 15");
                    otherDesk.exec("UPDATE DSALE SET name = 'RAVI KUMAR', BILL_DT = '2024-03-05' WHERE BILL_NO = 15");
                }
            }
        }
        const QList<qint64> dues = s.duesOfBill(bill);
        s.collect(QStringLiteral("09032024"), paid);
        for (QPushButton *button : {w.Command3, w.Command6})
            QTest::mouseClick(button, Qt::LeftButton);
        QTEST(s.context.messages.shown.value(0), "message");
        QCOMPARE(s.context.messages.shown.size(), 2);
        QVERIFY(s.receipts().isEmpty());
        QCOMPARE(s.duesOfBill(bill), dues);
        QCOMPARE(s.duesOfBill(sameReference), (QList<qint64>{600, 600}));
        QVERIFY(s.context.printers.printed.empty());
        QVERIFY(s.previews().isEmpty());
    }

    // Another desk collects on the bill while this window shows it: the due
    // shown is no longer the bill's, so the receipt typed here is refused,
    // nothing recorded or printed. Found again, the bill shows the due left,
    // and the receipt typed on it counts both.
    void anotherDeskCollectsWhileTheWindowIsOpen_data() { PATHLAB_ENGINE_ROWS() }
    void anotherDeskCollectsWhileTheWindowIsOpen()
    {
        QFETCH(QString, engine);
        DuesSession s(engine);
        const qint64 bill = storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("12"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("600"));
        {
            Database otherDesk(s.context.main().location(), QStringLiteral("other desk"));
            QVERIFY(dues_receipt::record(otherDesk, bill, 200, QDate(2024, 3, 8)));
        }
        s.collect(QStringLiteral("09032024"), QStringLiteral("250"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.context.messages.shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{400, 400}));
        QVERIFY(s.context.printers.printed.empty());

        w.TXTREF->clear();
        s.find(QStringLiteral("12"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("400"));
        s.collect(QStringLiteral("09032024"), QStringLiteral("250"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.context.messages.shown, QStringList{shown_bill::changedMessage()});
        const QList<QVariantList> receipts = s.receipts();
        QCOMPARE(receipts.size(), 2);
        QCOMPARE(receipts.at(0).at(4), QVariant(qint64(400)));
        QCOMPARE(receipts.at(1).at(4), QVariant(qint64(150)));
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{150, 150}));
        QCOMPARE(w.lbldue->text(), QStringLiteral("150"));
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.500+250"));
        // The receipt adds up on paper: 250 now, 500 before (300 at billing,
        // 200 collected), 150 still due make the net of 900.
        QCOMPARE(int(s.context.printers.printed.size()), 1);
        const RenderedPage &page = s.context.printers.printed.front().report.pages.front();
        QCOMPARE(textOn(page, QStringLiteral("lblAMT")), QStringLiteral("1000.00"));
        QCOMPARE(textOn(page, QStringLiteral("lbldistot")), QStringLiteral("900.00"));
        QCOMPARE(textOn(page, QStringLiteral("lblPAY")), QStringLiteral("250"));
        QCOMPARE(textOn(page, QStringLiteral("lblrc")), QStringLiteral("Paid Before"));
        QCOMPARE(textOn(page, QStringLiteral("lblrcm")), QStringLiteral("500"));
        QCOMPARE(textOn(page, QStringLiteral("lblDR")), QStringLiteral("Amount Due"));
        QCOMPARE(textOn(page, QStringLiteral("lblDRm")), QStringLiteral("150"));
    }

    // A payment the box cannot read is refused there, naming the box: the
    // balance shown is not worked out from it, and PRINT PREVIEW records and
    // shows nothing until it is put right.
    void aMalformedPaymentIsRefusedAtItsBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        for (const QString &engine : test_databases::engines())
            for (const char *typed : {"5,00", "1,0000", "2,50.5", "5O", "4OO", "abc", "-20"})
                if (engine == QLatin1String("sqlite") || qstrcmp(typed, "5,00") == 0)
                    QTest::addRow("%s, %s", qPrintable(engine), typed) << engine << QString::fromLatin1(typed);
    }
    void aMalformedPaymentIsRefusedAtItsBox()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        DuesSession s(engine);
        const qint64 bill = storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("12"));
        s.type(w.TXTRDT1, QStringLiteral("09032024"));
        QTRY_VERIFY(w.txtpay->hasFocus());
        const QString paidCaption = w.LBL_TOT_AMT_PAID->text();
        QTest::keyClicks(w.txtpay, typed);
        QCOMPARE(w.txtpay->text(), typed);
        QTest::keyClick(w.txtpay, Qt::Key_Return);
        QCOMPARE(s.context.messages.shown, QStringList{"AMOUNT PAID IS NOT CORRECT"});
        QVERIFY(w.txtpay->hasFocus());
        QCOMPARE(w.txtpay->text(), typed);
        QCOMPARE(w.lbldue->text(), QStringLiteral("600"));
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), paidCaption);
        QTest::keyClick(w.txtpay, Qt::Key_Tab);
        QTRY_COMPARE(s.context.messages.shown.size(), 2);
        QVERIFY(w.txtpay->hasFocus());
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QTRY_COMPARE(s.context.messages.shown, QStringList(3, "AMOUNT PAID IS NOT CORRECT"));
        QVERIFY(s.receipts().isEmpty());
        QVERIFY(s.previews().isEmpty());

        // Put right, it is collected as typed.
        typing::typeOver(w.txtpay, QStringLiteral("250"));
        QTest::keyClick(w.txtpay, Qt::Key_Return);
        QTRY_VERIFY(w.Command6->hasFocus());
        QCOMPARE(w.lbldue->text(), QStringLiteral("350"));
        QTest::keyClick(w.Command6, Qt::Key_Return);
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.receipts().front().at(3), QVariant(qint64(250)));
        QCOMPARE(s.duesOfBill(bill), (QList<qint64>{350, 350}));
    }

    // What the receipt prints is what is recorded: the payment is recorded
    // as a whole amount (a half to the even neighbour), and the window and
    // the receipt then show that amount.
    void aReceiptPrintsWhatIsRecorded_data() { PATHLAB_ENGINE_ROWS() }
    void aReceiptPrintsWhatIsRecorded()
    {
        QFETCH(QString, engine);
        DuesSession s(engine);
        const qint64 bill = storeDuesBill(s.context.main());
        FRMDUECOL &w = s.openOnTheBill();
        s.collect(QStringLiteral("09032024"), QStringLiteral("250.5"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.receipts(), (QList<QVariantList>{{qint64(1000), qint64(100), qint64(900), qint64(250), qint64(350),
                                                     bill, QStringLiteral("2024-03-09")}}));
        QCOMPARE(w.txtpay->text(), QStringLiteral("250"));
        QCOMPARE(w.LBL_TOT_AMT_PAID->text(), QStringLiteral("TOTAL AMOUNT PAID  Rs.300+250"));
        QCOMPARE(w.lbldue->text(), QStringLiteral("350"));
        // Paid now, paid before, due; the bill had no collection charge:
        // neither its caption nor an amount prints.
        QCOMPARE(s.printedTexts({"lblPAY", "lblrcm", "lblDRm", "Label1", "LBL_COL_CH_AMT"}),
                 (QStringList{"250", "300", "350", "", ""}));
    }

    // A payment that would be recorded as nothing is refused at its box:
    // nothing is recorded or printed from it.
    void aPaymentRecordedAsNothingIsRefusedAtItsBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        for (const QString &engine : test_databases::engines())
            for (const char *typed : {".5", "0.49", "-0", "-0.00"})
                if (engine == QLatin1String("sqlite") || qstrcmp(typed, ".5") == 0)
                    QTest::addRow("%s, %s", qPrintable(engine), typed) << engine << QString::fromLatin1(typed);
    }
    void aPaymentRecordedAsNothingIsRefusedAtItsBox()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        DuesSession s(engine);
        storeDuesBill(s.context.main());
        FRMDUECOL &w = s.openOnTheBill();
        s.type(w.TXTRDT1, QStringLiteral("09032024"));
        QTRY_VERIFY(w.txtpay->hasFocus());
        typing::typeOver(w.txtpay, typed);
        QTest::keyClick(w.txtpay, Qt::Key_Return);
        QCOMPARE(s.context.messages.shown, QStringList{"AMOUNT PAID IS NOT CORRECT"});
        QVERIFY(w.txtpay->hasFocus());
        QCOMPARE(w.txtpay->text(), typed);
        QCOMPARE(w.lbldue->text(), QStringLiteral("600"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QTRY_COMPARE(s.context.messages.shown, QStringList(2, "AMOUNT PAID IS NOT CORRECT"));
        QVERIFY(s.receipts().isEmpty());
        QVERIFY(s.context.printers.printed.empty());
    }

    // A bill made with a collection charge: the receipt prints the charge
    // with its amount, and the net that holds it. A charge stored with paise
    // (as earlier versions stored what was typed) counts, shows and prints as
    // the bill counts it: whole rupees, a half to the even neighbour.
    void theReceiptPrintsTheCollectionChargeWithItsAmount_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<double>("stored"); // D_COL_CH; 0 leaves the charge the bill was saved with (50)
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("printed");
        for (const QString &engine : test_databases::engines()) {
            // 1005 less 100.50 is 904 (a half to the even neighbour), 900 paid at billing.
            QTest::addRow("%s, 50", qPrintable(engine)) << engine << 0.0 << "954.00" << "54" << "50";
            QTest::addRow("%s, 12.5 stored", qPrintable(engine)) << engine << 12.5 << "916.00" << "16" << "12";
            QTest::addRow("%s, 0.6 stored", qPrintable(engine)) << engine << 0.6 << "905.00" << "5" << "1";
        }
    }
    void theReceiptPrintsTheCollectionChargeWithItsAmount()
    {
        QFETCH(QString, engine);
        QFETCH(double, stored);
        QFETCH(QString, net);
        QFETCH(QString, due);
        QFETCH(QString, printed);
        DuesSession s(engine);
        QVERIFY(!saveNew(s.context.main(), sampleBill(QStringLiteral("15"), QStringLiteral("7"))).refusal);
        if (stored > 0)
            s.context.main().exec(QStringLiteral("UPDATE SALES SET D_COL_CH = ? WHERE BILL_NO = 15"), {stored});
        s.open();
        FRMDUECOL &w = *s.window;
        s.find(QStringLiteral("7"));
        QTRY_VERIFY(w.TXTRDT1->hasFocus());
        QCOMPARE(w.LBLDISTOT->text(), net);
        QCOMPARE(w.lbldue->text(), due);
        s.collect(QStringLiteral("09032024"), due);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(s.receipts().size(), 1);
        QCOMPARE(s.printedTexts({"Label1", "LBL_COL_CH_AMT", "lbldistot", "lblPAY", "lbldrm"}),
                 (QStringList{"Collection Charge", printed, net, due, QString()}));
    }

    // Escape asks whether to quit; with a payment typed on a found bill and
    // not recorded, Enter alone answers No.
    void aTypedPaymentIsKeptOnEnterAtTheQuitQuestion()
    {
        DuesSession s;
        storeDuesBill(s.context.main());
        FRMDUECOL &w = s.openOnTheBill();
        const QString quit = QStringLiteral("DO WANT TO QUIT ");
        s.focus(w.TXTRDT);
        QTest::keyClick(w.TXTRDT, Qt::Key_Escape); // answered No
        QCOMPARE(s.context.messages.questions, QStringList{quit});
        QVERIFY(s.context.messages.questionsDefaultNo.isEmpty());

        s.focus(w.TXTRDT1);
        s.collect(QStringLiteral("09032024"), QStringLiteral("250"));
        s.focus(w.TXTRDT);
        QTest::keyClick(w.TXTRDT, Qt::Key_Escape);
        QCOMPARE(s.context.messages.questions, QStringList(2, quit));
        QCOMPARE(s.context.messages.questionsDefaultNo, QStringList{quit});
        QVERIFY(w.isVisible());

        QTest::mouseClick(w.Command3, Qt::LeftButton); // recorded
        QCOMPARE(s.receipts().size(), 1);
        s.focus(w.TXTRDT);
        QTest::keyClick(w.TXTRDT, Qt::Key_Escape);
        QCOMPARE(s.context.messages.questions, QStringList(3, quit));
        QCOMPARE(s.context.messages.questionsDefaultNo, QStringList{quit});
    }

    // A test name typed under an empty line is refused, the message naming
    // the line above the empty one after a blank.
    void aNameUnderAnEmptyLine()
    {
        DuesSession s;
        s.open();
        FRMDUECOL &w = *s.window;
        s.focus(w.MF2);
        w.grid().setCurrentCell(2, 1);
        QTest::keyClicks(w.MF2, QStringLiteral("c"));
        QCOMPARE(s.context.messages.shown, QStringList{"INVALID SL.NO 0"});
        QCOMPARE(w.grid().currentRow(), 1);
        QVERIFY(!w.TEXT2->isVisible());
    }

    // Before a lookup the total and discount boxes read the same way.
    void theTotalAndDiscountBoxesReadOneWay()
    {
        DuesSession s;
        s.open();
        FRMDUECOL &w = *s.window;
        s.focus(w.LBLTOT);
        typing::typeOver(w.LBLTOT, QStringLiteral("5O"));
        QTest::keyClick(w.LBLTOT, Qt::Key_Return);
        QCOMPARE(s.context.messages.shown, QStringList{"TOTAL IS NOT CORRECT"});
        QVERIFY(w.LBLTOT->hasFocus());
        typing::typeOver(w.LBLTOT, QStringLiteral("1,000"));
        QTest::keyClick(w.LBLTOT, Qt::Key_Return);
        QCOMPARE(w.BILL_TOTAL, qint64(1000));
        QTRY_VERIFY(w.txtdisp->hasFocus());
        typing::typeOver(w.txtdisp, QStringLiteral("2,50.5"));
        QTest::keyClick(w.txtdisp, Qt::Key_Return);
        QCOMPARE(s.context.messages.shown, (QStringList{"TOTAL IS NOT CORRECT", "DISCOUNT IS NOT CORRECT"}));
        QVERIFY(w.lbldisamt->text().isEmpty());
        typing::typeOver(w.txtdisp, QStringLiteral("250.50"));
        QTest::keyClick(w.txtdisp, Qt::Key_Return);
        QCOMPARE(w.lbldisamt->text(), QStringLiteral("250.50"));
        QCOMPARE(w.LBLDISTOT->text(), QStringLiteral("750.00"));
    }

    // Before a bill is found the grid takes lines: a test typed by name, a
    // quantity over the rate, typed amounts summed, a line deleted whole.
    void theGridBeforeALookup()
    {
        DuesSession s;
        s.open();
        FRMDUECOL &w = *s.window;
        GridCellEditor &grid = w.grid();
        s.focus(w.MF2);
        grid.setCurrentCell(1, 1);
        QTest::keyClicks(w.MF2, QStringLiteral("c"));
        QTest::keyClicks(w.TEXT2, QStringLiteral("b"));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(grid.text(1, 1), QStringLiteral("CBC"));
        QCOMPARE(grid.text(1, 3), QStringLiteral("300"));
        // The rate 33.3 and then the quantity 3, typed over what the test put there.
        auto typeCell = [&](int row, int column, const QString &text) {
            s.focus(w.MF2);
            grid.setCurrentCell(row, column);
            QTest::keyClicks(w.MF2, text.left(1));
            QTest::keyClicks(w.TEXT2, text.mid(1));
            QTest::keyClick(w.TEXT2, Qt::Key_Return);
        };
        typeCell(1, 3, QStringLiteral("33.3"));
        typeCell(1, 2, QStringLiteral("3"));
        QCOMPARE(grid.text(1, 4), QStringLiteral("100"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("100.00"));

        grid.setCurrentCell(2, 1);
        QTest::keyClicks(w.MF2, QStringLiteral("e"));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        grid.setCurrentCell(3, 1);
        QTest::keyClicks(w.MF2, QStringLiteral("l"));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        typeCell(2, 4, QStringLiteral("250.5"));
        typeCell(3, 4, QStringLiteral("60"));
        s.focus(w.MF2);
        grid.setCurrentCell(3, 4);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(w.BILL_TOTAL, qint64(410));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("410.00"));

        // F7 on line 1: every column of the lines below moves up.
        const QStringList second{grid.text(2, 1), grid.text(2, 5), grid.text(2, 9)};
        s.focus(w.MF2);
        grid.setCurrentCell(1, 1);
        QTest::keyClick(w.MF2, Qt::Key_F7);
        QCOMPARE((QStringList{grid.text(1, 1), grid.text(1, 5), grid.text(1, 9)}), second);
        QCOMPARE(grid.text(1, 4), QStringLiteral("250.5"));
        QVERIFY(grid.text(3, 1).isEmpty());
        QCOMPARE(w.BILL_TOTAL, qint64(310));
    }

    // The patient header: the title gives the sex marker, the age unit goes
    // before it, the centre is taken from its list by typing, the name is
    // typed in capitals.
    void theHeaderFields()
    {
        DuesSession s;
        rows::insert(s.context.main(), "SAMPS", {1, "CITY LAB  "});
        rows::insert(s.context.main(), "SAMPS", {2, "CENTRAL"});
        s.open();
        FRMDUECOL &w = *s.window;
        QCOMPARE(w.SAMPLIST->count(), 3);
        s.focus(w.TXTSAMP);
        QTest::keyClicks(w.TXTSAMP, QStringLiteral("ci"));
        QCOMPARE(w.SAMPLIST->currentItem()->text(), QStringLiteral("CITY LAB"));
        QTest::keyClick(w.TXTSAMP, Qt::Key_Return);
        QCOMPARE(w.TXTSAMP->text(), QStringLiteral("CITY LAB"));
        QTRY_VERIFY(w.txtmr->hasFocus());
        QTest::keyClicks(w.txtmr, QStringLiteral("m"));
        QTRY_VERIFY(w.List4->hasFocus());
        w.List4->setCurrentRow(6); // "Master "
        QTest::keyClick(w.List4, Qt::Key_Return);
        QCOMPARE(w.txtyfm->text(), QStringLiteral("/M"));
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, QStringLiteral("ravi"));
        QCOMPARE(w.txtname->text(), QStringLiteral("RAVI"));
        QTest::keyClick(w.txtname, Qt::Key_Return);
        s.type(w.txtage, QStringLiteral("25"));
        QTRY_VERIFY(w.List2->hasFocus());
        QTest::keyClick(w.List2, Qt::Key_Return);
        QCOMPARE(w.txtyfm->text(), QStringLiteral("Yrs./M"));
        QCOMPARE(s.context.session.CUR_AGE_SEX, QStringLiteral("Yrs./M"));
        // Escape in the name box leaves for the main screen at once.
        s.focus(w.txtname);
        QTest::keyClick(w.txtname, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(s.opened.value(QStringLiteral("FRMI")), 1);
        QVERIFY(s.context.messages.questions.isEmpty());
    }

    // The password opens the bill-number box; a bill number typed there finds that bill.
    void theUnlockedBillNumberFindsItsBill()
    {
        DuesSession s;
        const qint64 bill = storeDuesBill(s.context.main());
        s.context.main().run(QStringLiteral("UPDATE RPT SET DPASS = ?"), {password_hash::hash(QStringLiteral("open"))});
        s.open();
        FRMDUECOL &w = *s.window;
        s.focus(w.txtname);
        QTest::keyClick(w.txtname, Qt::Key_F10);
        s.type(w.TXTPASS, QStringLiteral("wrong"));
        QCOMPARE(s.context.messages.shown.last(), QStringLiteral("YOUR ARE NOT AUTHORISED"));
        QVERIFY(!w.txtkot->isEnabled());
        w.TXTPASS->clear();
        s.type(w.TXTPASS, QStringLiteral("open"));
        QTRY_VERIFY(w.txtkot->hasFocus());
        w.txtkot->clear();
        s.type(w.txtkot, QString::number(bill));
        QCOMPARE(w.foundBill(), std::optional<qint64>(bill));
        QCOMPARE(w.TXTREF->text(), QStringLiteral("12"));
        // With the grid closed, the doctor's Enter goes on to the payment.
        s.focus(w.TXTINV);
        QTest::keyClick(w.TXTINV, Qt::Key_Return);
        QTRY_VERIFY(w.txtpay->hasFocus());
    }

    // QUIT goes back to the utilities; the window opens again with its lists built once.
    void quitAndOpenAgain()
    {
        DuesSession s;
        storeDuesBill(s.context.main());
        s.open();
        FRMDUECOL &w = *s.window;
        const int doctors = w.DLIST->count();
        const int tests = w.List1->count();
        s.find(QStringLiteral("12"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(s.opened.value(QStringLiteral("FRMUT")), 1);
        s.open();
        QCOMPARE(w.DLIST->count(), doctors);
        QCOMPARE(w.List1->count(), tests);
        QVERIFY(w.MF2->isEnabled());
        QVERIFY(!w.foundBill());
        QCOMPARE(w.TOT2, qint64(1000)); // the window's own values outlive a close
        // Escape in the bill date asks before leaving for the main screen.
        s.context.messages.answer(true);
        s.focus(w.TXTRDT);
        QTest::keyClick(w.TXTRDT, Qt::Key_Escape);
        QCOMPARE(s.context.messages.questions.last(), QStringLiteral("DO WANT TO QUIT "));
        QVERIFY(!w.isVisible());
        QCOMPARE(s.opened.value(QStringLiteral("FRMI")), 1);
    }
};

PATHLAB_TEST(FrmduecolTest)
#include "frmduecol_test.moc"

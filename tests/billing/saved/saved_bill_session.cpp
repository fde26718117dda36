/*
 * Stores finished bills and drives the billing window over them with real clicks and keys, so that
 * tests can reopen, change and save a bill as a person would. Bills go in through bill_save::save
 * rather than as raw rows. A session seeds its master tables on construction but opens no window,
 * which leaves room to change settings and store bills before open(). The loading helpers wait on
 * focus and then process events, because a bill may load only once its box is left.
 */
#include "billing/saved/saved_bill_session.h"

#include "billing/bill/bill_save.h"
#include "data/database.h"
#include "output/print/preview_window.h"
#include "ui/grid_cell_editor.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

// Number 16 and reference 8 let it be stored beside the default bill, number 15; fields not set
// here keep their StoredBill defaults.
StoredBill otherBill()
{
    StoredBill other;
    other.number = QStringLiteral("16");
    other.reference = QStringLiteral("8");
    other.name = QStringLiteral("OTHER PATIENT");
    return other;
}

// Net and due are worked out here, not taken from the caller: total 1000, discount 100, no charge
// and 300 paid give a net of 900 and a due of 600.
void store(Database &db, const StoredBill &stored)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = stored.number;
    h.reference = stored.reference;
    h.billDate = stored.date;
    h.medicalDate = stored.date.addDays(-1);
    h.name = stored.name;
    h.title = QStringLiteral("Mrs. ");
    h.age = QStringLiteral("41");
    h.ageSex = QStringLiteral("Yrs./F");
    h.doctor = stored.doctor;
    h.patientType = stored.centre;
    h.mobile = QStringLiteral("9830012345");
    h.extraId = QStringLiteral("U-77");
    h.salesPerson = stored.salesPerson;
    h.total = stored.total;
    h.discount = stored.discount;
    // Without an explicit amount the discount counts as rupees; a 20 percent bill of 400 must give
    // 80 itself.
    h.discountAmount = stored.discountAmount.value_or(stored.discount.toFloat());
    h.collectionCharge = stored.collectionCharge;
    h.paid = stored.paid;
    const double net =
        stored.total.toDouble() - double(h.discountAmount) + stored.collectionCharge.toDouble();
    h.net = QString::number(net);
    h.due = QString::number(net - stored.paid.toDouble());
    for (int i = 0; i < stored.lines.size(); ++i) {
        const QString name = stored.lines.at(i).at(0);
        // The caller gives only the first four cells; the rest are made up from the line's index,
        // so the first line gets 101, 5 and 6 and the second 102, 6 and 7.
        const QStringList cells = stored.lines.at(i)
                                  + QStringList{QString::number(101 + i), "01", "Single", QString::number(5 + i), "10",
                                                QString::number(6 + i), name + " REPORT", "HAEMATOLOGY", "1",
                                                name.left(3), "IN SIDE"};
        bill_lines::Line line;
        for (int c = 1; c <= bill_lines::Columns; ++c)
            line[size_t(c)] = cells.at(c - 1);
        bill.lines << line;
        h.shortNames += name.left(3) + QLatin1Char(',');
    }
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    // DESK marks rows nobody has saved again, since a later save writes its own user's name.
    QVERIFY(!bill_save::save(db, bill, {"DESK", "ADM", QTime(9, 0)}, {}).refusal);
}

void seedSavedBillMasters(Database &db)
{
    seedMasters(db);
    // Both names begin with A, so picking one by typing takes two letters.
    db.exec("INSERT INTO SAMPS (UN_NO, UN_NAME) VALUES (1, 'APEX LAB'), (2, 'ALPHA LAB  ')");
    db.exec("DELETE FROM TNMK"); // two test heads in place of the starting test names
    db.exec("INSERT INTO TNMK (TEST_NAME, T_CODE) VALUES ('HAEMATOLOGY', 1), ('BIOCHEMISTRY', 2)");
    const QString test = QStringLiteral(
        "INSERT INTO BNMK (TEST_NAME, T_CODE, TEST_CODE, PRICE, TS_TYPE, TS_CODE, GS_CODE) VALUES (?, ?, ?, ?, 'Single', '1', '01')");
    db.exec(test, {"GLUCOSE", 7, "G7", 99.4});
    db.exec(test, {"UREA", 8, "U8", 12.25});
}

EditSession::EditSession(const QString &engine, FRMBILL::Mode mode) : BillingSession(engine, mode)
{
    seedSavedBillMasters(db());
    session().ADM_USER = QStringLiteral("RITA");
    session().ADM_TYPE = QStringLiteral("SADM");
}

// Runs before the base session is destroyed, while bill() can still be asked for its previews.
EditSession::~EditSession()
{
    for (PreviewWindow *preview : bill().findChildren<PreviewWindow *>())
        preview->close();
}

QPushButton *EditSession::saveButton()
{
    return bill().mode() == FRMBILL::Mode::EditAndCancel ? bill().Command6 : bill().Command3;
}

void EditSession::saveBill()
{
    // The answer must be waiting before the click, which raises the question while it runs.
    messages().answer(false);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
}

// Focus must already be on its way to the reference box: this waits for it but does not move it.
void EditSession::loadReference(const QString &reference)
{
    FRMBILL &b = bill();
    QTRY_VERIFY(b.TXTREF->hasFocus());
    QTest::keyClick(b.TXTREF, Qt::Key_End);
    while (!b.TXTREF->text().isEmpty())
        QTest::keyClick(b.TXTREF, Qt::Key_Backspace);
    QTest::keyClicks(b.TXTREF, reference);
    QTest::keyClick(b.TXTREF, Qt::Key_Return);
    QCoreApplication::processEvents(); // the check of the reference box just left
}

FRMBILL &EditSession::openOnBill()
{
    open();
    loadReference(QStringLiteral("7"));
    // QTRY_VERIFY cannot be used in a function returning a value, so a timeout here fails nothing
    // by itself.
    QTest::qWaitFor([this] { return bill().TXTSAMP->hasFocus(); });
    return bill();
}

void EditSession::loadNumber(const QString &number)
{
    FRMBILL &b = bill();
    focus(b.txtkot);
    QTest::keyClick(b.txtkot, Qt::Key_End);
    while (!b.txtkot->text().isEmpty())
        QTest::keyClick(b.txtkot, Qt::Key_Backspace);
    QTest::keyClicks(b.txtkot, number);
    QTest::keyClick(b.txtkot, Qt::Key_Return);
    QTRY_VERIFY(b.Command6->hasFocus());
    QCoreApplication::processEvents(); // the load on leaving the box
}

void EditSession::retype(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_End);
    // The presses are counted beforehand, so the loop ends even if the box keeps some characters.
    for (qsizetype typed = box->displayText().size(); typed > 0; --typed)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The first character goes to the grid and the rest to its editor: CBC is sent as C, then BC.
void EditSession::typeCell(int row, int column, const QString &text)
{
    toCell(row, column);
    QTest::keyClicks(bill().MF2, text.left(1));
    QTest::keyClicks(bill().TEXT2, text.mid(1));
    QTest::keyClick(bill().TEXT2, Qt::Key_Return);
}

QStringList EditSession::previewTitles()
{
    QStringList titles;
    for (PreviewWindow *preview : bill().findChildren<PreviewWindow *>())
        titles << preview->windowTitle();
    return titles;
}

// Needs an open preview with at least one page; the reference must not outlive that preview.
const RenderedPage &EditSession::previewPage()
{
    return bill().findChildren<PreviewWindow *>().constFirst()->report().pages.front();
}

QStringList EditSession::linesOnPage(const RenderedPage &page)
{
    QStringList names;
    for (const auto *item : page.named(QStringLiteral("Text1")))
        names << item->text;
    return names;
}

// Gives one value per bill line, so a two-line bill yields two. The column name is pasted into the
// SQL because only values can be bound.
QStringList storedColumn(Database &db, const QString &column, qint64 billNumber)
{
    QStringList values;
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT %1 FROM SALES WHERE BILL_NO = ? ORDER BY SL").arg(column), {billNumber}))
        values << row.value(0).toString();
    return values;
}

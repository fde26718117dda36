#pragma once
#include "billing/billing_session.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class QPushButton;
struct RenderedPage;

// A bill as the billing window stores it, on a collection centre, with a
// mobile number, a UHID, a sales person and a medical date; each line given
// as test name, quantity, rate and amount.
struct StoredBill
{
    QString number = QStringLiteral("15");
    QString reference = QStringLiteral("7");
    QDate date = QDate::currentDate();
    QString name = QStringLiteral("ASHA RAO");
    QList<QStringList> lines{{"CBC", "1", "600", "600"}, {"ESR", "1", "400", "400"}};
    QString total = QStringLiteral("1000");
    QString discount = QStringLiteral("0");
    // The discount in money, where it is not the discount box's amount (a percent of the total).
    std::optional<float> discountAmount;
    QString collectionCharge = QStringLiteral("0");
    QString paid = QStringLiteral("0");
    QString centre = QStringLiteral("APEX LAB");
    QString doctor = QStringLiteral("Dr. ROY");
    QString salesPerson = QStringLiteral("Dr. ROY");
};

// Another patient's bill 16, reference 8, of the same day.
StoredBill otherBill();

// Stores `stored` as the billing window saves a bill.
void store(Database &db, const StoredBill &stored);

// The masters of the saved-bill window tests, two collection centres, two
// test heads, a test priced 99.4 and one at 12.25 under the first head.
void seedSavedBillMasters(Database &db);

// A saved-bill window (the bill edit window unless told otherwise) of a
// supervisor RITA, on the masters above.
struct EditSession : BillingSession
{
    explicit EditSession(const QString &engine = QStringLiteral("sqlite"), FRMBILL::Mode mode = FRMBILL::Mode::BillEdit);
    ~EditSession();

    // Types the reference into the reference box and presses Enter.
    void loadReference(const QString &reference);
    // Opens the window and loads the bill of today's reference 7; the
    // sample source then has the focus.
    FRMBILL &openOnBill();
    // Types the bill number over the bill-number box and presses Enter: the
    // focus goes to PRINT PREVIEW, and leaving the box loads the bill.
    void loadNumber(const QString &number);
    // Types `text` over what `box` holds, as a person: to the end, back over
    // the old text, then the new.
    void retype(QLineEdit *box, const QString &text);
    // Types `text` over a grid cell through the grid's box and confirms it with Enter.
    void typeCell(int row, int column, const QString &text);
    // The window's save: PRINT PREVIEW in the edit mode, PRINT in the bill edit.
    QPushButton *saveButton();
    // The window's save, its print offered and refused.
    void saveBill();
    QStringList previewTitles();
    const RenderedPage &previewPage();
    QStringList linesOnPage(const RenderedPage &page);
};

// The values of one column of bill `billNumber`'s lines, in line order.
QStringList storedColumn(Database &db, const QString &column, qint64 billNumber);

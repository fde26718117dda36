/*
 * Builds the printer window and moves two printer names between the settings row, the two text
 * boxes and the running settings. load() lists the installed printers, then fills the boxes and
 * the running settings from the row. Enter on the list copies the current printer into the box
 * that REPORT or BILL selects, which changes nothing outside the window. SAVE writes both names to
 * the databases first and to the running settings after that. A missing name is a single space in
 * storage and in the running settings.
 */
#include "admin/settings/frmprinter.h"

#include "admin/settings/settings_store.h"
#include "data/settings.h"
#include "output/print/printers.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

FRMPRINTER::FRMPRINTER(Context &context) : FormBase(context, QStringLiteral("FRMPRINTER"))
{
    setWindowTitle(QStringLiteral("PRINTER "));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setProperty("noFocusPaint", true);
        return widget;
    };
    Frame1 = named(new QGroupBox(QStringLiteral("CHOOSE"), this), "Frame1");
    Option1 = named(new QRadioButton(QStringLiteral("REPORT"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("BILL"), Frame1), "Option2");
    auto *options = new QHBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option2);
    TXT_KOT = named(new QLineEdit(this), "TXT_KOT");
    TXT_BILL = named(new QLineEdit(this), "TXT_BILL");
    List2 = named(new QListWidget(this), "List2");
    QPalette listPalette = List2->palette();
    listPalette.setColor(QPalette::Base, QColor(255, 192, 255));
    List2->setPalette(listPalette);
    QFont listFont = List2->font();
    listFont.setPointSize(12);
    List2->setFont(listFont);
    Command1 = named(new QPushButton(QStringLiteral("SAVE"), this), "Command1");

    auto *grid = new QGridLayout(this);
    grid->addWidget(Frame1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("REPORT PRINTER"), this), 1, 0);
    grid->addWidget(TXT_KOT, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("BILL PRINTER"), this), 2, 0);
    grid->addWidget(TXT_BILL, 2, 1);
    grid->addWidget(List2, 3, 1);
    grid->addWidget(Command1, 4, 1);

    // Tab goes from the list to SAVE, then up through the bill and report boxes to the REPORT
    // option, unlike the order on screen.
    setTabOrder(List2, Command1);
    setTabOrder(Command1, TXT_BILL);
    setTabOrder(TXT_BILL, TXT_KOT);
    setTabOrder(TXT_KOT, Option1);
    installConventions();
    setPlacement({600, 600, 7000, 7000});
    connect(Command1, &QPushButton::clicked, this, &FRMPRINTER::Command1_Click);
}

void FRMPRINTER::load()
{
    List2->clear();
    List2->addItems(context().printers.installed());
    // A current row lets Enter choose a printer at once, without an arrow key first.
    if (List2->count() > 0)
        List2->setCurrentRow(0);
    // Emptied before the read, so a failed read or a table without a row leaves blank boxes and
    // not the names of an earlier opening.
    TXT_KOT->clear();
    TXT_BILL->clear();
    Settings &settings = context().settings;
    std::optional<QSqlRecord> row;
    guarded(context().messages, [&] { row = settings_store::row(context().databases); });
    if (row) {
        const QVariant report = row->value(QStringLiteral("d_kot_printer"));
        const QVariant bill = row->value(QStringLiteral("d_bill_printer"));
        TXT_KOT->setText(report.isNull() ? QString() : report.toString());
        TXT_BILL->setText(bill.isNull() ? QString() : bill.toString());
        // A null column shows as an empty box but becomes one space in the running settings, the
        // same value SAVE gives an empty box.
        settings.d_kot_printer = report.isNull() ? QStringLiteral(" ") : report.toString();
        settings.d_bill_printer = bill.isNull() ? QStringLiteral(" ") : bill.toString();
    }
    Option1->setChecked(true);
    List2->setFocus(Qt::OtherFocusReason);
}

bool FRMPRINTER::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control != List2 || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    // With no printers installed there is no current item, and Enter then empties the selected
    // box.
    const QString chosen = List2->currentItem() ? List2->currentItem()->text() : QString();
    (Option1->isChecked() ? TXT_KOT : TXT_BILL)->setText(chosen);
    return true;
}

void FRMPRINTER::Command1_Click()
{
    // Both names are fixed here once, so the row and the running settings receive identical
    // values: an empty box gives one space in both.
    const QString report = TXT_KOT->text().isEmpty() ? QStringLiteral(" ") : TXT_KOT->text();
    const QString bill = TXT_BILL->text().isEmpty() ? QStringLiteral(" ") : TXT_BILL->text();
    const bool saved = guarded(context().messages, [&] {
        settings_store::save(context().databases, {{QStringLiteral("d_kot_printer"), report},
                                                   {QStringLiteral("d_bill_printer"), bill}});
    });
    if (!saved)
        return;
    // Reached only after a successful save; after a failed one the running settings keep the names
    // they had.
    context().settings.d_kot_printer = report;
    context().settings.d_bill_printer = bill;
    context().messages.inform(QStringLiteral("PRINTER SETUP UPDATED"));
}

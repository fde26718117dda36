/*
 * Sets up the grid for the test names through a layout handed to GridMasterForm and adds one
 * action, a price list. A click on Command3 runs priceList, which reads the priced tests from the
 * main database, turns them into a workbook dated today and passes that on to be saved and opened.
 * Grid lines not yet saved play no part in it, since the tests come from the database.
 */
#include "masters/windows/frmtadd.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "masters/lists/price_list.h"
#include "masters/lists/test_name_list.h"
#include "ui/message_service.h"

#include <QDir>
#include <QPushButton>

FRMTADD::FRMTADD(Context &context)
    : GridMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("FRMTADD");
          l.caption = QStringLiteral("TEST ADD");
          l.saved = QStringLiteral("TEST NAMES");
          l.saveCaption = QStringLiteral("SAVE ");
          l.lines = 499;
          l.headings = {QStringLiteral("CODE"), QStringLiteral("TEST NAME"), QStringLiteral("ACCESS KEY"),
                        QStringLiteral("DEFAULT VALUE"), QStringLiteral("PRINT VALUE")};
          l.widths = {500, 700, 2000, 1000, 3000, 3000};
          l.lineKeys = true;
          l.hints = {QStringLiteral("PRESS F10 TO SAVE"), QStringLiteral("PRESS F9 TO DELETE A LINE"),
                     QStringLiteral("PRESS F5 to INSERT A LINE")};
          l.marker = master_grid::EndMarker{2, {QStringLiteral("END"), QStringLiteral("end")}};
          l.staysOpenAtMarker = true;
          l.ownButton = QStringLiteral("PRICE LIST");
          l.table = test_name_list::shape();
          return l;
      }())
{
    connect(Command3, &QPushButton::clicked, this, &FRMTADD::priceList);
}

void FRMTADD::priceList()
{
    Context &c = context();
    QList<price_list::PricedTest> tests;
    // Only the read is guarded: a DbError ends in a message and an early return, so no workbook is
    // made from a failed read.
    try {
        tests = price_list::read(c.databases.main());
    } catch (const DbError &error) {
        c.messages.failure(QStringLiteral("THE PRICE LIST COULD NOT BE READ : %1").arg(error.message()), error.detail());
        return;
    }
    if (tests.isEmpty()) {
        c.messages.inform(QStringLiteral("NO DATA FOUND"));
        return;
    }
    const Workbook book = price_list::workbook(c.settings.D_COMP_NAME, QDate::currentDate(), tests);
    // Passing the member openWorkbook lets its holder swap the program that opens the file.
    saveAndOpen(book, QDir(c.databases.dataFolder()).filePath(QStringLiteral("output")), QStringLiteral("ASPR"),
                [&c](const QString &text) { c.messages.inform(text); }, openWorkbook);
}

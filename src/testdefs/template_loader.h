#pragma once
#include <QList>
#include <QString>

class Database;

// Report lines of standard tests, kept in template tables, copied into TSDT.
namespace template_loader {

struct Template
{
    QString button;   // the loader window's caption for it
    QString table;    // the template table
    QString testName; // the test whose lines it becomes
};

// The eight templates, in the loader window's button order.
const QList<Template> &templates();

// Replaces the TSDT lines of the template's test by one line per template
// row, numbered 1, 2, 3 ... in the table's order, in one transaction.
// A Null text is written as a single blank. Returns the number of lines;
// throws DbError when the database fails (then nothing has changed).
int load(Database &db, const Template &source);

} // namespace template_loader

/*
 * Seeds a session's database with materials, units and tests, then builds the window over the same
 * context; opening it is left to each test. Formulations are stored through the program's own
 * replace and read back with plain SQL, so a saved result can be compared without asking the
 * window.
 */
#include "formulation_session.h"

#include "common/numbers.h"
#include "data/rows.h"
#include "purchase/formulations/formulations.h"

#include <QSqlRecord>

FormulationSession::FormulationSession(const QString &engine) : GridWindowSession(engine)
{
    Database &db = context.main();
    rows::insert(db, "SCHEEMR", {"1", "ACID", "LTR", 8.5, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"2", "ALUM", "KG", 12.5, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"3", "BORAX", QVariant(), QVariant(), QVariant(), QVariant()});
    rows::insert(db, "SCHEEMR", {"4", "REAGENT", "ML", 0.333, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"5", "SODA", "GM", 0.125, 0.0, 0.0});
    // Units and tests go in out of alphabetical order, so a list that merely kept insertion order
    // would not start with BOX or BLOOD SUGAR.
    for (const char *unit : {"NOS", "KG", "BOX", "ML"})
        db.exec("INSERT INTO UNM (UN_name) VALUES (?)", {QString::fromLatin1(unit)});
    for (const char *test : {"URINE R/E", "CBC", "HB", "BLOOD SUGAR", "LIPID PROFILE"})
        db.exec("INSERT INTO BNMK (TEST_NAME) VALUES (?)", {QString::fromLatin1(test)});
    form = std::make_unique<FRMNM>(*context.context);
}

void FormulationSession::retype(QLineEdit *box, const QString &text)
{
    focus(box);
    QTest::keyClick(box, Qt::Key_End);
    // The length is read once, so the loop ends after that many keys even if a key handler
    // rewrites the box.
    for (qsizetype n = box->text().size(); n > 0; --n)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void FormulationSession::store(const QString &product, double qty, const QString &unit,
                               const QList<QStringList> &lines)
{
    formulations::Formulation f{product, qty, unit, {}};
    for (const QStringList &cells : lines) {
        purchase_lines::Line line;
        // Columns count from 1 and the list from 0: the fifth cell, at index 4, becomes column 5.
        for (int column = 1; column <= cells.size(); ++column)
            line.setCell(column, cells.at(column - 1));
        f.lines << line;
    }
    const std::optional<taken_materials::Unknown> unknown = formulations::replace(db(), f);
    QVERIFY2(!unknown, qPrintable(unknown ? taken_materials::refusal(*unknown) : QString()));
}

QList<QStringList> FormulationSession::stored(const QString &product)
{
    QList<QStringList> lines;
    const auto rows = db().rows("SELECT rm_name, rm_qty, rm_RATE, rm_amount, rm_unIT FROM frmu WHERE item = ?",
                                {product});
    // A NULL figure reads as 0 here, so it can't be told from a stored 0.
    for (const QSqlRecord &row : rows)
        lines << QStringList{row.value(0).toString(), numbers::numberText(row.value(1).toDouble()),
                             numbers::numberText(row.value(2).toDouble()),
                             numbers::numberText(row.value(3).toDouble()), row.value(4).toString()};
    return lines;
}

void FormulationSession::reopen()
{
    // The same window object is shown again, so its fields outlive the close.
    form->close();
    QVERIFY(!form->isVisible());
    open();
}

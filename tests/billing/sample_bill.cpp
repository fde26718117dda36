/*
 * Builds the sample bill that tests save, print and compare, and gives them direct access to the
 * tables behind it. sampleBill() fills a bill in memory and saveNew() stores it through the real
 * save with a fixed stamp, so repeated runs store the same values. The remaining helpers work past
 * the save: some read rows back as plain values or text, others plant data or make inserts fail.
 */
#include "sample_bill.h"

#include "billing/bill/bill_load.h"
#include "data/database.h"

#include <QSqlRecord>

bill_save::Bill sampleBill(const QString &number, const QString &reference, const QDate &date)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = number;
    h.billDate = date;
    // Fixed, so it does not follow `date`.
    h.medicalDate = QDate(2024, 3, 4);
    h.name = QStringLiteral("RAVI O'BRIEN");
    h.title = QStringLiteral("Mr. ");
    h.age = QStringLiteral("25");
    h.ageSex = QStringLiteral("Yrs./M");
    h.mobile = QStringLiteral("  9830012345");
    h.reference = reference;
    h.patientType = QStringLiteral("GENERAL");
    h.doctor = QStringLiteral("Dr. ROY");
    h.shortNames = QStringLiteral("CBC,LIPID,");
    // The lines add up to 300 + 705 = 1005, and ten percent of that is 100.50. With the charge of
    // 50 this makes 954.50, held here as the net 954.00; less 900 paid, 54.00 is due. These are
    // plain values, so a changed line needs all of them changed by hand.
    h.total = QStringLiteral("1005.00");
    h.discount = QStringLiteral("10");
    h.discountAmount = 100.5f;
    h.collectionCharge = QStringLiteral("50");
    h.net = QStringLiteral("954.00");
    h.paid = QStringLiteral("900");
    h.due = QStringLiteral("54.00");
    // The amount of the LIPID PROFILE line, the one marked OUTSIDE.
    h.outsideAmount = 705;
    bill_lines::Line cbc;
    const QStringList cbcCells{"CBC", "1", "300", "300", "101", "01", "Single", "5", "10", "6", "HAEMATOLOGY REPORT",
                               "HAEMATOLOGY", "1", "CBC", "IN SIDE"};
    bill_lines::Line lipid;
    const QStringList lipidCells{"LIPID PROFILE", "1", "705", "705", "102", "02", "Multi", "9", "", "2.50",
                                 "BIOCHEMISTRY REPORT", "", "", "LIPID", "OUTSIDE"};
    // A line's columns count from 1 and the lists from 0, so column 1 takes cell 0. Each list
    // needs at least as many entries as there are columns, or at() fails.
    for (int c = 1; c <= bill_lines::Columns; ++c) {
        cbc[size_t(c)] = cbcCells.at(c - 1);
        lipid[size_t(c)] = lipidCells.at(c - 1);
    }
    bill.lines = {cbc, lipid};
    // Fills up with blank lines to the fixed number a bill holds.
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    return bill;
}

shown_bill::Identity shownBill(Database &db, qint64 number)
{
    const std::optional<bill_load::Loaded> loaded = bill_load::load(db, number);
    // Falls back to an identity with just the number, both when the bill cannot be loaded and when
    // it loads without one.
    return loaded ? loaded->shown.value_or(shown_bill::Identity{number}) : shown_bill::Identity{number};
}

bill_save::Stamp sampleStamp()
{
    return {QStringLiteral("ADMIN"), QStringLiteral("SADM"), QTime(10, 15, 30)};
}

bill_save::Outcome saveNew(Database &db, const bill_save::Bill &bill, bool referencePerDay)
{
    bill_save::Numbering numbering;
    numbering.referencePerDay = referencePerDay;
    return bill_save::save(db, bill, sampleStamp(), numbering);
}

QVariantList storedRow(Database &db, const QString &sql, const QVariantList &params)
{
    // No matching row gives an empty list, not a list of blanks.
    const auto row = db.firstRow(sql, params);
    QVariantList values;
    if (row)
        for (int i = 0; i < row->count(); ++i)
            values << row->value(i);
    return values;
}

QStringList storedBillRows(Database &db)
{
    QStringList rows;
    // The fixed sort order makes two results comparable, so a test can take one before and one
    // after an action and see any change. NULL and empty text look alike here, since both become
    // an empty string.
    for (const char *sql : {"SELECT * FROM SALES ORDER BY BILL_NO, SL", "SELECT * FROM DSALE ORDER BY BILL_NO",
                            "SELECT * FROM RECEIVE ORDER BY DREC_NO, DUES_RECE", "SELECT * FROM PER_DT ORDER BY BILL_NO"})
        for (const QSqlRecord &row : db.rows(QString::fromLatin1(sql))) {
            QStringList values;
            for (int i = 0; i < row.count(); ++i)
                values << row.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    return rows;
}

void refuseSalesRows(Database &db)
{
    // SQLite raises the error inside the trigger itself, while the other engine needs a function
    // for the trigger to call. The trigger name is fixed, so a second call on the same database
    // fails.
    if (db.engine() == Engine::Sqlite) {
        db.exec("CREATE TRIGGER no_sales BEFORE INSERT ON SALES BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        db.exec("CREATE FUNCTION no_sales() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                "LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER no_sales BEFORE INSERT ON SALES FOR EACH ROW EXECUTE FUNCTION no_sales()");
    }
}

void giveOldReference(Database &db, qint64 bill, const QString &reference)
{
    // SALES and DSALE each hold the reference, so both are changed to keep the bill consistent.
    db.run("UPDATE SALES SET DREF = ? WHERE BILL_NO = ?", {reference, bill});
    db.run("UPDATE DSALE SET DREF = ? WHERE BILL_NO = ?", {reference, bill});
}

void savedReport(Database &db, qint64 reference, const char *day, qint64 bill)
{
    db.run("INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO, DESCRIPTION) VALUES (?, ?, ?, 'HB')", {reference, day, bill});
}

QStringList billsAndReports(const QString &location)
{
    // Opens the location anew instead of using the caller's connection, so it finds what was
    // really stored there.
    Database other(location, "other desk");
    QStringList found;
    const std::pair<const char *, const char *> columns[]{{"SALES", "BILL_NO"}, {"DSALE", "BILL_NO"}, {"PER_DT", "REC_DT"}};
    for (const auto &[table, column] : columns) {
        QStringList values;
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // they come only from the list above. DISTINCT names a bill once however many lines it
        // has, as in "SALES 15,16".
        for (const QSqlRecord &row :
             other.rows(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, table)))
            values << row.value(0).toString();
        found << QStringLiteral("%1 %2").arg(table, values.join(QLatin1Char(',')));
    }
    return found;
}

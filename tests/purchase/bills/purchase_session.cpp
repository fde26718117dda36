#include "purchase/bills/purchase_session.h"

#include "data/rows.h"

PurchaseSession::PurchaseSession(const QString &engine, double gst) : GridWindowSession(engine)
{
    Database &db = context.main();
    rows::insert(db, "SCHEEMR", {"1", "ACID", "LTR", 8.5, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"2", "ALUM", "KG", 12.35, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"3", "BORAX", QVariant(), QVariant(), QVariant(), QVariant()});
    db.exec("UPDATE RPT SET VATP = ?", {gst});
    context.session.LOGIN_USER = QStringLiteral("ADMIN");
    context.session.LOGIN_TYPE = QStringLiteral("SADM");
    form = std::make_unique<FRMPUR>(*context.context);
}

void seedNumberWords(Database &db, const QList<int> &leftOut)
{
    static const QStringList ones{"",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                                  "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                                  "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
    static const QStringList tens{"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    Transaction tx(db);
    for (int n = 1; n <= 99; ++n) {
        if (leftOut.contains(n))
            continue;
        const QString words = n < 20 ? ones.at(n) : tens.at(n / 10) + (n % 10 ? " " + ones.at(n % 10) : QString());
        rows::insert(db, "NUM", {n, words});
    }
    tx.commit();
}

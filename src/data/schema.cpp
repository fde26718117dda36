#include "data/schema.h"

#include "data/database.h"
#include "data/log.h"
#include "data/open_failure.h"
#include "data/report_bill_numbers.h"
#include "data/report_numbers.h"
#include "data/settings.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

namespace schema {

namespace {

using T = Type;

std::vector<Column> userStamp()
{
    return {{"USER_NAME", T::Text}, {"USER_PASS", T::Text}, {"USER_TYPE", T::Text}, {"SAVE_TIME", T::Text}};
}

std::vector<Column> concat(std::initializer_list<std::vector<Column>> parts)
{
    std::vector<Column> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Report lines of a test; TSDT and its reserve copy TSDT1 share the layout.
std::vector<Column> reportLineColumns()
{
    return concat({
        {{"TEST_NAME", T::Text}, {"DESCRIPTION", T::Text}, {"TEST_V", T::Text}, {"NORMAL_R", T::Text},
         {"T_TYPE", T::Text}, {"T_CODE", T::Integer}, {"F_TYPE", T::Text}, {"S_TYPE", T::Text},
         {"TS_CODE", T::Text}, {"GS_CODE", T::Text}, {"PRICE", T::Real}, {"TS_TYPE", T::Text}},
        userStamp(),
        {{"TEST_HEADING", T::Text}, {"TEST_GROUP", T::Text}, {"TEST_GROUP_CODE", T::Text}, {"DMETHOD", T::Text},
         {"DSHORT_DES", T::Text}, {"PRICE_CGS", T::Real}, {"PRICE_LAB", T::Real}, {"RPT_TYPE", T::Text},
         {"TEST_PLACE", T::Text}},
    });
}

// Bill totals, one row per bill: DSALE, and dueS_rec in the same layout.
std::vector<Column> billTotalsColumns()
{
    return {{"BILL_NO", T::Integer}, {"BILL_DT", T::Text}, {"bill_time", T::Text}, {"name", T::Text},
            {"gross", T::Real}, {"discount", T::Real}, {"net_amount", T::Real}, {"payment", T::Real},
            {"dues", T::Real}, {"amt_refund", T::Real}, {"DREF", T::Text}, {"bill_group", T::Text},
            {"bill_group_code", T::Integer}, {"sales_per", T::Text}, {"med_dt", T::Text},
            {"amt_out", T::Real}};
}

std::vector<Column> settingsRowColumns()
{
    std::vector<Column> all;
    for (const settings::Column &c : settings::columns()) {
        Type type = T::Integer;
        switch (c.kind) {
        case settings::Kind::Text:
        case settings::Kind::RowText: type = T::Text; break;
        case settings::Kind::Single: type = T::Real; break;
        default: type = T::Integer; break;
        }
        all.push_back({QString::fromLatin1(c.name), type});
    }
    return all;
}

std::vector<Table> buildTables()
{
    std::vector<Table> all;

    // Settings and one-row tables.
    all.push_back({"RPTSS", settingsRowColumns(), {}});
    all.push_back({"COMPD", {{"RPT_TYPE", T::Integer}}, {}});
    all.push_back({"RPT", {{"DPASS", T::Text}, {"RPTS_TY", T::Text}, {"DDISp", T::Real}, {"VATP", T::Real}}, {}});
    all.push_back({"USM",
                   {{"USER_NAME", T::Text}, {"PASS", T::Text}, {"P_TYPE", T::Text}},
                   {{"USM_USER_NAME", {"USER_NAME"}, true}}});

    // Test definitions.
    all.push_back({"TNMK",
                   concat({{{"TEST_NAME", T::Text}, {"T_CODE", T::Integer}, {"AKEY", T::Text}, {"DV", T::Text},
                            {"PV", T::Text}, {"TS_TYPE", T::Text}, {"PRICE", T::Real}},
                           {{"USER_NAME", T::Text}, {"USER_PASS", T::Text}, {"USER_TYPE", T::Text},
                            {"SAVE_TIME", T::Text}},
                           {{"TEST_GROUP", T::Text}, {"TEST_GROUP_CODE", T::Text}, {"RPT_TYPE", T::Text}}}),
                   {{"TNMK_TEST_NAME", {"TEST_NAME"}}, {"TNMK_T_CODE", {"T_CODE"}}, {"TNMK_RPT_TYPE", {"RPT_TYPE"}}}});
    all.push_back({"BNMK",
                   concat({{{"TEST_NAME", T::Text}, {"T_CODE", T::Integer}, {"TEST_CODE", T::Text},
                            {"PRICE", T::Real}, {"TS_TYPE", T::Text}, {"TS_CODE", T::Text}, {"GS_CODE", T::Text}},
                           userStamp(),
                           {{"DLINE", T::Integer}, {"TEST_HEADING", T::Text}, {"TEST_GROUP", T::Text},
                            {"TEST_GROUP_CODE", T::Text}, {"DSHORT_DES", T::Text}, {"PRICE_CGS", T::Real},
                            {"PRICE_LAB", T::Real}, {"RPT_TYPE", T::Text}, {"TEST_PLACE", T::Text}}}),
                   {{"BNMK_TEST_NAME", {"TEST_NAME"}}, {"BNMK_TEST_CODE", {"TEST_CODE"}},
                    {"BNMK_TS_CODE", {"TS_CODE"}}, {"BNMK_TEST_GROUP", {"TEST_GROUP"}}}});
    all.push_back({"TSDT", reportLineColumns(),
                   {{"TSDT_TEST_NAME", {"TEST_NAME", "T_CODE"}}, {"TSDT_TS_CODE", {"TS_CODE", "T_CODE"}}}});
    all.push_back({"TSDT1", reportLineColumns(), {{"TSDT1_TS_CODE", {"TS_CODE"}}}});
    // The lines the test editor renamed: the description a line of a test had and the one a save gave it.
    all.push_back({"RENAMED_LINES",
                   {{"TS_CODE", T::Text}, {"DESCRIPTION", T::Text}, {"NEW_DESCRIPTION", T::Text}},
                   {{"RENAMED_LINES_TS_CODE", {"TS_CODE"}}}});
    {
        std::vector<Column> note{{"TS_CODE", T::Text}};
        for (int i = 1; i <= 10; ++i)
            note.push_back({QStringLiteral("DNT%1").arg(i), T::Text});
        all.push_back({"DNOTE", note, {{"DNOTE_TS_CODE", {"TS_CODE"}}}});
    }
    // Test groups: the test editor lists them and takes a group's code from here.
    all.push_back({"TMGP",
                   {{"TEST_GROUP", T::Text}, {"TEST_GROUP_CODE", T::Integer}, {"TEST_GROUP_SL", T::Real},
                    {"TEST_GROUP_PRINT_NAME", T::Text}},
                   {}});
    // Master data: referring doctors, specimens, titles, collection centres, raw materials.
    all.push_back({"DNMK",
                   concat({{{"DR_NAME", T::Text}, {"SN", T::Text}}, userStamp(), {{"CPER", T::Real}}}),
                   {{"DNMK_DR_NAME", {"DR_NAME"}}}});
    all.push_back({"DSPECIMAN", {{"DSP_NAME", T::Text}}, {}});
    all.push_back({"GN_MAST",
                   {{"GN_CODE", T::Text}, {"GN_NAME", T::Text}, {"GN_SL", T::Real}},
                   {{"GN_MAST_GN_NAME", {"GN_NAME"}}}});
    all.push_back({"SAMPS", {{"UN_NO", T::Integer}, {"UN_NAME", T::Text}}, {{"SAMPS_UN_NO", {"UN_NO"}}}});
    all.push_back({"SCHEEMR",
                   {{"SG_CODE", T::Text}, {"SG_NAME", T::Text}, {"GR_NAME", T::Text}, {"PRICE", T::Real},
                    {"TAX", T::Real}, {"OD_QTY", T::Real}},
                   {{"SCHEEMR_SG_CODE", {"SG_CODE"}}, {"SCHEEMR_SG_NAME", {"SG_NAME"}}}});
    // The two pathologists' signature blocks, one row each.
    for (const char *name : {"DOCTOR1", "DOCTOR2"})
        all.push_back({QString::fromLatin1(name),
                       {{"FIELD1", T::Text}, {"FIELD2", T::Text}, {"FIELD3", T::Text}, {"FIELD4", T::Text}},
                       {}});
    // Bills: one SALES row per billed test with the bill's header repeated, one DSALE row per bill.
    // The unique indexes of DSALE make the database refuse a second bill under a taken number
    // (or reference on the same day); the reference-and-day indexes serve the check for a day's
    // reference, VAL(DREF) indexes the reference numbering; the report list finds bill lines by
    // patient name and mobile number; the stock register reads an item's lines up to a day.
    all.push_back({"SALES",
                   {{"BILL_NO", T::Integer}, {"BILL_DT", T::Text}, {"WT_NAME", T::Text}, {"SL", T::Integer},
                    {"ITEM", T::Text}, {"QTY", T::Real}, {"RATE", T::Real}, {"AMOUNT", T::Real},
                    {"DR_NAME", T::Text}, {"TS_CODE", T::Text}, {"GS_CODE", T::Text}, {"TS_TYPE", T::Text},
                    {"RPT_REM", T::Text}, {"T_CODE", T::Text}, {"USER_NAME", T::Text}, {"USER_PASS", T::Text},
                    {"USER_TYPE", T::Text}, {"TIME", T::Text}, {"PAYMENT", T::Real}, {"DISCP", T::Real},
                    {"DISCOUNT", T::Real}, {"DSAMP", T::Text}, {"CPER", T::Integer}, {"DREF", T::Text},
                    {"S_NAME", T::Text}, {"AGE", T::Text}, {"SEX", T::Text}, {"TOT_AMT", T::Real},
                    {"DUE_AMT", T::Real}, {"DLINE", T::Real}, {"TEST_HEADING", T::Text}, {"TEST_GROUP", T::Text},
                    {"TEST_GROUP_CODE", T::Integer}, {"DINV", T::Text}, {"DSH_DES", T::Text}, {"DUHID", T::Text},
                    {"DMBN", T::Text}, {"D_COL_CH", T::Real}, {"D_SALES_PER", T::Text}, {"M_DT", T::Text},
                    {"TEST_PLACE", T::Text}},
                   {{"SALES_BILL_NO", {"BILL_NO"}}, {"SALES_REF_DAY", {"DREF", "BILL_DT"}}, {"SALES_REF_NUMBER", {"VAL(DREF)"}},
                    {"SALES_DAY_REF_NUMBER", {"BILL_DT", "VAL(DREF)"}}, {"SALES_WT_NAME", {"WT_NAME"}},
                    {"SALES_DMBN", {"DMBN"}}, {"SALES_ITEM_DAY", {"ITEM", "BILL_DT"}}}});
    all.push_back({"DSALE", billTotalsColumns(),
                   {{"DSALE_BILL_NO", {"BILL_NO"}, true}, {"DSALE_REF_DAY", {"DREF", "BILL_DT"}, true},
                    {"DSALE_REF_NUMBER", {"VAL(DREF)"}}, {"DSALE_DAY_REF_NUMBER", {"BILL_DT", "VAL(DREF)"}}}});
    // Bill totals kept beside DSALE, written by nothing here; the record purge empties a range of
    // them. Its bill numbers count for the numbering of new bills.
    all.push_back({"dueS_rec", billTotalsColumns(), {{"DUES_REC_BILL_NO", {"BILL_NO"}}}});
    // The numbers of cancelled bills whose lines were deleted (a purge, a delete): their dues
    // receipts stay, and stay out of every register as those of a cancelled bill.
    all.push_back({"CANCELLED_BILLS", {{"BILL_NO", T::Integer}}, {{"CANCELLED_BILLS_BILL_NO", {"BILL_NO"}, true}}});
    // The number, reference and day of every bill deleted (a delete, a clearing, a purge) while a
    // record saved under it stays: none is given to a new bill, and the reports saved under them
    // reach no other bill.
    all.push_back({"DELETED_BILLS",
                   {{"BILL_NO", T::Integer}, {"DREF", T::Text}, {"BILL_DT", T::Text}},
                   {{"DELETED_BILLS_BILL_NO", {"BILL_NO"}}, {"DELETED_BILLS_REF_NUMBER", {"VAL(DREF)", "BILL_DT"}},
                    {"DELETED_BILLS_DAY_REF_NUMBER", {"BILL_DT", "VAL(DREF)"}}}});
    // Dues receipts: one row per collection on a bill, keyed by its bill number; the collections
    // list reads them by the day received.
    all.push_back({"RECEIVE",
                   {{"BL_DT", T::Text}, {"NAME", T::Text}, {"BL_TOT", T::Integer}, {"BL_DISC", T::Integer},
                    {"BL_NET", T::Integer}, {"DUES_RECE", T::Integer}, {"DUES_BAL", T::Integer}, {"REC_DT", T::Text},
                    {"DREC_NO", T::Integer}, {"DREF", T::Text}},
                   {{"RECEIVE_DREC_NO", {"DREC_NO"}}, {"RECEIVE_DAY", {"REC_DT", "DREC_NO"}}}});
    // Saved laboratory reports: one PER_DT row per saved line, one DNOTE_PER row of notes per report.
    // The purges delete a range of days.
    all.push_back({"PER_DT",
                   {{"REF_NO", T::Integer}, {"REC_DT", T::Text}, {"P_NAME", T::Text}, {"speci", T::Text},
                    {"INV", T::Text}, {"DOCTOR", T::Text}, {"DESCRIPTION", T::Text}, {"TEST_V", T::Text},
                    {"GRID_ROW", T::Integer}, {"PAD", T::Text}, {"DR_NAME", T::Text}, {"age", T::Text},
                    {"s_name", T::Text}, {"l_age", T::Text}, {"NORMAL_R", T::Text}, {"T_TYPE", T::Text},
                    {"T_CODE", T::Integer}, {"F_TYPE", T::Text}, {"S_TYPE", T::Text}, {"TS_CODE", T::Text},
                    {"TEST_GROUP_CODE", T::Text}, {"TS_TYPE", T::Text}, {"USER_NAME", T::Text},
                    {"USER_PASS", T::Text}, {"USER_TYPE", T::Text}, {"TIME", T::Text}, {"DCARD", T::Text},
                    {"COL_DT", T::Text}, {"DMETHOD", T::Text}, {"BILL_NO", T::Integer}, {"D_BL_YN", T::Integer}},
                   {{"PER_DT_REF_DAY", {"REF_NO", "REC_DT", "TS_CODE", "T_CODE"}}, {"PER_DT_BILL_NO", {"BILL_NO"}},
                    {"PER_DT_P_NAME", {"P_NAME"}}, {"PER_DT_DAY", {"REC_DT"}}}});
    // Saved general reports: one PERG_DT row per report line, the report's header repeated; a
    // report is the rows of one number (REPORT_NO), of one test (PAD), dated by its report day,
    // and stands on the bill BILL_NO carries. DR_NAME is the doctor as the report shows it,
    // DNMK_NAME the doctor's name as the doctor master holds it. A line longer than a field holds
    // goes on in rows of the same S_CODE, numbered 1, 2... by S_PART. A report on no bill (saved
    // before reports carried their bill's number, or typed for a reference that names no bill of
    // its patient) carries none; UNTIED_BILL_NO keeps the bill an upgrade took it off, if one did
    // (report_bill_numbers).
    all.push_back({"PERG_DT",
                   {{"REF_NO", T::Text}, {"REC_DT", T::Text}, {"P_NAME", T::Text}, {"SPECI", T::Text},
                    {"INV", T::Text}, {"DR_NAME", T::Text}, {"TEST_V", T::Text}, {"S_CODE", T::Integer},
                    {"PAD", T::Text}, {"DNMK_NAME", T::Text}, {"TEST_NAME", T::Text}, {"AGE", T::Text},
                    {"S_NAME", T::Text}, {"L_AGE", T::Text}, {"S_TYPE", T::Real}, {"S_PART", T::Integer},
                    {"BILL_NO", T::Integer}, {"REPORT_NO", T::Integer}, {"UNTIED_BILL_NO", T::Integer}},
                   {{"PERG_DT_DAY_REPORT", {"REC_DT", "REF_NO", "PAD"}}, {"PERG_DT_REF_NUMBER", {"VAL(REF_NO)", "REC_DT"}},
                    {"PERG_DT_BILL_NO", {"BILL_NO", "PAD"}}, {"PERG_DT_REPORT_NO", {"REPORT_NO"}},
                    {"PERG_DT_UNTIED_BILL_NO", {"UNTIED_BILL_NO"}}}});
    {
        std::vector<Column> note;
        for (int i = 1; i <= 10; ++i)
            note.push_back({QStringLiteral("DNT%1").arg(i), T::Text});
        note.push_back({"DREF", T::Text});
        note.push_back({"BILL_NO", T::Integer});
        all.push_back({"DNOTE_PER", note, {{"DNOTE_PER_BILL_NO", {"BILL_NO"}}}});
    }
    // Saved histopathology reports: one PERH_DT text per S_CODE, numbered by its place in the
    // report, in printing order; a text longer than a field holds goes on in rows of the same
    // S_CODE, numbered 1, 2... by S_PART. A report is the rows of one number (REPORT_NO), dated by
    // its report day, and stands on the bill BILL_NO carries, or on none, as PERG_DT's.
    all.push_back({"PERH_DT",
                   concat({{{"REF_NO", T::Integer}, {"REC_DT", T::Text}, {"P_NAME", T::Text}, {"SPECI", T::Text},
                            {"INV", T::Text}, {"DOCTOR", T::Text}, {"TEST_V", T::Text}, {"S_CODE", T::Integer},
                            {"TEST_NAME", T::Text}, {"DR_NAME", T::Text}, {"AGE", T::Text}},
                           userStamp(),
                           {{"S_PART", T::Integer}, {"BILL_NO", T::Integer}, {"REPORT_NO", T::Integer},
                            {"UNTIED_BILL_NO", T::Integer}}}),
                   {{"PERH_DT_REF_DAY", {"REF_NO", "REC_DT", "S_CODE"}}, {"PERH_DT_DAY", {"REC_DT", "REF_NO"}},
                    {"PERH_DT_BILL_NO", {"BILL_NO"}}, {"PERH_DT_REPORT_NO", {"REPORT_NO"}},
                    {"PERH_DT_UNTIED_BILL_NO", {"UNTIED_BILL_NO"}}}});
    // The numbers the saved histopathology and general reports were given
    // (REPORT_NO), one row each: its unique index makes the database refuse
    // a number given twice, and a number stays taken once its report is gone.
    all.push_back({"REPORT_NUMBERS", {{"REPORT_NO", T::Integer}}, {{"REPORT_NUMBERS_REPORT_NO", {"REPORT_NO"}, true}}});
    // Purchase bills: one PUR row per line with the bill's header repeated, one DPUR row per bill
    // (counter number before time there, the GST percent after the figures). DPUR's unique index
    // refuses a second bill under a number.
    all.push_back({"PUR",
                   {{"BILL_NO", T::Integer}, {"BILL_DT", T::Text}, {"TIME", T::Text}, {"TBL_NO", T::Integer},
                    {"WT_NAME", T::Text}, {"SL", T::Integer}, {"ICODE", T::Integer}, {"ITEM", T::Text},
                    {"QTY", T::Real}, {"RATE", T::Real}, {"AMOUNT", T::Real}, {"TAX", T::Real}, {"UNIT", T::Text}},
                   {{"PUR_BILL_NO", {"BILL_NO"}}, {"PUR_BILL_DT", {"BILL_DT"}}, {"PUR_ITEM", {"ITEM"}}}});
    all.push_back({"DPUR",
                   {{"BILL_NO", T::Integer}, {"BILL_DT", T::Text}, {"TBL_NO", T::Integer}, {"TIME", T::Text},
                    {"WT_NAME", T::Text}, {"GROSS", T::Real}, {"DISC_PER", T::Real}, {"DISCOUNT", T::Real},
                    {"SV_AMT", T::Real}, {"NET_AMOUNT", T::Real}, {"GST_PER", T::Real}},
                   {{"DPUR_BILL_NO", {"BILL_NO"}, true}, {"DPUR_BILL_DT", {"BILL_DT"}}}});
    // Read by the purchase window, written by nothing: counters, parties, the words of the numbers
    // 1 to 99, and the order tickets with their work table.
    all.push_back({"tbl", {{"tbl_no", T::Integer}, {"tbl_name", T::Text}}, {}});
    all.push_back({"WTM", {{"wt_name", T::Text}}, {}});
    all.push_back({"NUM", {{"num1", T::Integer}, {"num2", T::Text}}, {}});
    all.push_back({"kot",
                   {{"kot_no", T::Integer}, {"BILL_DT", T::Text}, {"tbl_no", T::Integer}, {"wt_name", T::Text},
                    {"sl_NO", T::Integer}, {"icode", T::Integer}, {"item", T::Text}, {"qty", T::Real},
                    {"price", T::Real}, {"amount", T::Real}, {"tax", T::Real}, {"blr", T::Integer}},
                   {}});
    all.push_back({"temp_kot",
                   {{"sl", T::Integer}, {"icode", T::Integer}, {"item", T::Text}, {"qty", T::Real},
                    {"price", T::Real}, {"amount", T::Real}, {"tax", T::Real}, {"wt_name", T::Text},
                    {"kot_no", T::Integer}},
                   {}});
    // Formulations: one frmu row per raw-material line of a test, the test's quantity and unit
    // repeated; the units and the accounts are read only.
    all.push_back({"frmu",
                   {{"item", T::Text}, {"qty", T::Real}, {"unit", T::Text}, {"rm_name", T::Text},
                    {"rm_qty", T::Real}, {"rm_RATE", T::Real}, {"rm_amount", T::Real}, {"rm_unIT", T::Text}},
                   {{"frmu_item", {"item"}}, {"frmu_rm_name", {"rm_name"}}}});
    all.push_back({"UNM", {{"UN_name", T::Text}}, {}});
    // The values offered by the result grid's pick lists, by list key.
    all.push_back({"MWI", {{"DESC", T::Text}, {"D_VALUE", T::Text}}, {{"MWI_DESC", {"DESC"}}}});
    // Read by the stock register, written by nothing: product groups and products, sales
    // without charge and raw materials given out.
    all.push_back({"PGP", {{"GR_NAME", T::Text}}, {}});
    all.push_back({"scheem",
                   {{"SG_CODE", T::Text}, {"SG_NAME", T::Text}, {"GR_NAME", T::Text}, {"PRICE", T::Real}},
                   {}});
    for (const char *name : {"NSALES", "RMOUT"})
        all.push_back({QString::fromLatin1(name),
                       {{"BILL_DT", T::Text}, {"ITEM", T::Text}, {"QTY", T::Real}, {"AMOUNT", T::Real}},
                       {}});
    // What the bills a purge deleted sold, by day and test, so that the stock
    // register still counts what they consumed.
    all.push_back({"PURGED_SALES",
                   {{"BILL_DT", T::Text}, {"ITEM", T::Text}, {"QTY", T::Real}, {"AMOUNT", T::Real}},
                   {{"PURGED_SALES_ITEM", {"ITEM"}}}});
    all.push_back({"ACCOUNT", {{"NAME", T::Text}, {"ADC", T::Text}, {"OP_BAL", T::Real}}, {{"ACCOUNT_NAME", {"NAME"}}}});
    // Report-line templates of standard tests, copied into TSDT by the template loader.
    for (const char *name : {"BIOENT", "BONENT", "CSFENT", "CULENT", "SEMENT", "STLENT", "URENT", "WIDENT"})
        all.push_back({QString::fromLatin1(name),
                       {{"DES", T::Text}, {"RES", T::Text}, {"NORMAL", T::Text}, {"HLP", T::Text}, {"UNIT", T::Text},
                        {"REM", T::Real}},
                       {}});
    return all;
}

} // namespace

const std::vector<Table> &tables()
{
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table *find(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString sqlType(const Database &db, Type type)
{
    return sqlType(db.engine(), type);
}

QString sqlType(Engine engine, Type type)
{
    const bool pg = engine == Engine::Postgres;
    switch (type) {
    case Type::Text: return pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
    case Type::Integer: return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case Type::Real: return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    }
    return {};
}

QString leadingNumberSql(const Database &db, const QString &column)
{
    return leadingNumberSql(db.engine(), column);
}

QString leadingNumberSql(Engine engine, const QString &column)
{
    if (engine == Engine::Postgres)
        return QStringLiteral("(COALESCE(CAST(SUBSTRING(%1 FROM '^\\s*([-+]{0,1}[0-9]{1,18})') AS BIGINT), 0))")
            .arg(column);
    // The binary collation lets the index, not the column's own, order the numbers.
    return QStringLiteral("CAST(%1 AS INTEGER) COLLATE BINARY").arg(column);
}

QString columnSql(const QString &name)
{
    return name.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

// An index key: a column, or VAL(column) for the number its text begins with.
static QString indexKeySql(const Database &db, const QString &key)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^VAL\\((\\w+)\\)$"));
    const QRegularExpressionMatch match = leadingNumber.match(key);
    return match.hasMatch() ? leadingNumberSql(db, match.captured(1)) : columnSql(key);
}

// A database made by an earlier version gets the columns added since.
static void addMissingColumns(Database &db, const Table &table)
{
    const QSqlRecord present = db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table.name)).record();
    for (const Column &c : table.columns)
        if (present.indexOf(c.name) < 0)
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table.name, columnSql(c.name), sqlType(db, c.type)));
}

// The version of the tables, columns and indexes this program makes. A
// database records the version it was brought to; one made before versions
// were recorded counts as version 0. Version 2 adds the stock tables and
// indexes SALES by reference and day; version 3 adds the value pick lists;
// version 4 adds dueS_rec; version 5 adds the saved general reports;
// version 6 keeps the decimals of the test groups' print order; version 7
// indexes SALES by patient name and mobile number; version 8 adds the saved
// histopathology reports; version 9 keeps a purchase bill's GST percent and
// what the bills a purge deleted sold; version 10 numbers the rows a long
// general report line takes (PERG_DT's S_PART); version 11 indexes PER_DT
// and RECEIVE by their day and SALES by item and day; version 12 numbers the
// rows a long histopathology text takes (PERH_DT's S_PART); version 13 keeps
// the numbers of cancelled bills whose lines were deleted and indexes
// dueS_rec by bill number; version 14 keeps the numbers, references and days
// of deleted bills and indexes the saved descriptive reports by day and by
// reference number; version 15 keeps with each saved histopathology and
// general report the number of its bill, given to the reports saved before;
// version 16 gives those numbers again by the patient each report names;
// version 17 keeps the lines the test editor renamed; version 18 takes those
// numbers off the reports they tie to a bill made more than the days a
// laboratory takes to report before them; version 19 gives each saved
// histopathology and general report a number of its own and keeps the bill
// an upgrade takes a report off.
constexpr qint64 CurrentVersion = 19;
static const QString VersionTable = QStringLiteral("SCHEMA_VERSION");

static std::optional<qint64> recordedVersion(Database &db)
{
    if (!db.tableExists(VersionTable))
        return std::nullopt;
    return db.scalar(QStringLiteral("SELECT VERSION_NO FROM %1").arg(VersionTable)).toLongLong();
}

static void refuseNewer(Database &db, std::optional<qint64> version)
{
    if (version && *version > CurrentVersion)
        throw open_failure::error(open_failure::Kind::NewerVersion, db.role(), db.location(),
                                  QStringLiteral("schema version %1, this program knows %2").arg(*version).arg(CurrentVersion));
}

static void createMissing(Database &db)
{
    if (db.engine() == Engine::Postgres)
        db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    for (const Table &table : tables()) {
        QStringList columns;
        for (const Column &c : table.columns)
            columns << columnSql(c.name) + QLatin1Char(' ') + sqlType(db, c.type);
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table.name, columns.join(QStringLiteral(", "))));
        addMissingColumns(db, table);
        for (const Index &index : table.indexes) {
            QStringList keys;
            for (const QString &column : index.columns)
                keys << indexKeySql(db, column);
            db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table.name,
                             keys.join(QStringLiteral(", "))));
        }
    }
}

// Columns an earlier version made with another type, and the version that
// gave them today's.
struct Retyped
{
    qint64 version;
    QString table, column;
};
static const std::vector<Retyped> RetypedColumns{{6, QStringLiteral("TMGP"), QStringLiteral("TEST_GROUP_SL")}};

static const Column *columnOf(const Table &table, const QString &name)
{
    const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                    [&](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == table.columns.end() ? nullptr : &*found;
}

// Gives a column of an existing table its type of today, its values kept.
// SQLite cannot change a column's type: the table is made again with the
// same columns, takes the rows and replaces the old one; the indexes are
// made again with the others' missing ones. The table's own columns are
// made with today's definitions (a text column's collation is not in the
// type SQLite reports), any other with the type it had.
static void retype(Database &db, const Table &table, const QString &column)
{
    if (!db.tableExists(table.name))
        return;
    if (db.engine() == Engine::Postgres) {
        db.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                    .arg(table.name, columnSql(column), sqlType(db, columnOf(table, column)->type)));
        return;
    }
    QStringList definitions, names;
    for (const QSqlRecord &c : db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table.name))) {
        const QString name = c.value(QStringLiteral("name")).toString();
        const Column *known = columnOf(table, name);
        definitions << columnSql(name) + QLatin1Char(' ')
                           + (known ? sqlType(db, known->type) : c.value(QStringLiteral("type")).toString());
        names << columnSql(name);
    }
    const QString renewed = table.name + QStringLiteral("_RETYPED");
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(renewed, definitions.join(QStringLiteral(", "))));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(renewed, names.join(QStringLiteral(", ")), table.name));
    db.exec(QStringLiteral("DROP TABLE %1").arg(table.name));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(renewed, table.name));
}

// Runs before the missing tables, columns and indexes are made.
static void retypeColumns(Database &db, std::optional<qint64> version)
{
    for (const Retyped &r : RetypedColumns)
        if (version.value_or(0) < r.version)
            retype(db, *find(r.table), r.column);
}

// Indexes an earlier version made that one of today's covers.
static const QStringList ObsoleteIndexes{QStringLiteral("SALES_DREF")};

static void dropObsoleteIndexes(Database &db)
{
    for (const QString &index : ObsoleteIndexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(index));
}

// The steps that bring the rows an earlier version kept to what this one
// reads, each with the version it came with, in the order they run; run
// after the columns they fill are made. The saved reports are numbered
// first: the steps after it work on each report by its number.
struct RowsUpgrade
{
    qint64 version;
    void (*run)(Database &);
};
static const RowsUpgrade RowsUpgrades[]{{19, &report_numbers::giveAll},
                                        {16, &report_bill_numbers::give},
                                        {18, &report_bill_numbers::untieDistantBills},
                                        {19, &report_bill_numbers::tellDistantKept}};

static void upgradeRows(Database &db, std::optional<qint64> version)
{
    for (const RowsUpgrade &upgrade : RowsUpgrades)
        if (version.value_or(0) < upgrade.version)
            upgrade.run(db);
}

static void recordVersion(Database &db)
{
    if (db.engine() == Engine::Sqlite)
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(Database::ApplicationId));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (VERSION_NO %2)").arg(VersionTable, sqlType(db, Type::Integer)));
    db.exec(QStringLiteral("DELETE FROM %1").arg(VersionTable));
    db.exec(QStringLiteral("INSERT INTO %1 (VERSION_NO) VALUES (?)").arg(VersionTable), {CurrentVersion});
}

void create(Database &db, const std::function<void(Database &)> &fill)
{
    const std::optional<qint64> found = recordedVersion(db);
    if (found == CurrentVersion)
        return;
    refuseNewer(db, found);
    // One desk at a time brings the database up to date, under the lock that
    // writing work takes; one that waited finds the work done.
    Transaction tx(db, Transaction::Mode::Writing);
    const std::optional<qint64> now = recordedVersion(db);
    refuseNewer(db, now);
    if (now != CurrentVersion) {
        retypeColumns(db, now);
        createMissing(db);
        upgradeRows(db, now);
        dropObsoleteIndexes(db);
        recordVersion(db);
        if (fill)
            fill(db);
    }
    tx.commit();
    if (now != CurrentVersion)
        qCInfo(lcDb).noquote() << "the" << db.role() << "database was brought from version" << now.value_or(0) << "to"
                               << CurrentVersion;
}

} // namespace schema

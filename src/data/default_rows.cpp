#include "data/default_rows.h"

#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"

#include <QHash>

namespace default_rows {

// Starting values of the settings that a fresh laboratory should not find at
// 0. The report prints from them as it stands: margins of a quarter inch,
// which office printers print within, and lines enough to fill a page of the
// largest type on A4 or Letter paper; values with their units, the
// letter-head centred, and the end-of-report line of the print run alone.
static QHash<QString, QVariant> settingsDefaults(const QString &mainDatabase)
{
    return {
        {"DTPM", 360}, {"DBDL", 18}, {"DftM", 360}, {"DlFM", 360}, {"DrTM", 360},
        {"D_TM_SHOW", 1}, {"D_PATH_DET", 1}, {"D_FRM_CL_SHOW", "0"},
        {"D_LN1_SHOW", 1}, {"D_LN2_SHOW", 1}, {"D_LN3_SHOW", 1}, {"D_LN4_SHOW", 1}, {"D_LN5_SHOW", 1},
        {"D_LIC_MOD", 0}, {"D_COMP_NAME", "PATHOLOGY LABORATORY"},
        {"D_COMP_AD1", " "}, {"D_COMP_AD2", " "}, {"D_COMP_AD3", " "}, {"D_COMP_AD4", " "}, {"D_COMP_AD5", " "},
        {"D_LOGO_FL", "logo.jpg"}, {"D_DIGIT_SIG_FL", "sign.jpg"}, {"D_CNFG_SHOW", 1},
        {"D_LOGO_TOP", 100}, {"D_LOGO_LEFT", 100}, {"D_LOGO_WD", 1200}, {"D_LOGO_HT", 1200},
        {"D_MED_DT", 1}, {"D_FOOTER_PRINT", 1}, {"D_TEST_GP", 1}, {"D_RPT_BTN", 1}, {"D_FT_SZ", 10},
        {"D_MTHD_SHOW", 1}, {"D_BILRU_CAL", 2}, {"D_GLALR_CAL", 2}, {"D_HEAMTA_CAL", 2},
        {"D_FT_ST1", " "}, {"D_FT_ST2", " "}, {"D_FT_ST3", " "},
        {"D_IT_BL", 1}, {"D_SLREG_DR", 1}, {"D_SLREG_OD_SU", 1}, {"D_SLREG_OD_D", 1}, {"D_SLREG_OD_IT", 1},
        {"D_PRINT_MOD", "D"}, {"D_END_RPT", 0}, {"D_VL_UN", 1}, {"D_CBC_CAL_YN", 1}, {"D_LIPID_CAL", 4},
        {"D_BILL_PP", 1}, {"d_kot_printer", ""}, {"d_bill_printer", ""},
        {"D_DATA_FL", mainDatabase}, {"D_PRINT_FL", mainDatabase}, {"D_BKP_FL", "backup"},
        {"D_OTH_FLD", " "}, {"D_PP_SHOW", 1}, {"D_BCP_SHOW", 1}, {"DMSDR", " "}, {"D_HBA1C", 1},
        {"D_EXF", "UHID"}, {"D_HD_ALIN", 1}, {"D_HD_FNT_SZ", 16}, {"D_HD2_FNT_SZ", 10}, {"D_HD3_FNT_SZ", 10},
        {"D_HD4_FNT_SZ", 10}, {"D_HD5_FNT_SZ", 10}, {"D_HB_CNVF", 14.8}, {"D_EDFM", 1}, {"D_EGFR", 1},
        {"D_BLD_SCH", 2}, {"D_CROM_FL", " "}, {"D_MK_MD", " "}, {"D_FRM_LOGIN", " "},
        {"D_LEFT_CHW", 15000}, {"D_TOP_CHW", 240}, {"D_H_CHW", 6255}, {"D_BILL_LEFTM", 720},
    };
}

static bool isEmpty(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong() == 0;
}

// A row of `table` holding `values` by column name; 0 or empty text elsewhere.
static void insertRow(Database &db, const QString &table, const QHash<QString, QVariant> &values)
{
    QVariantList ordered;
    for (const schema::Column &c : schema::find(table)->columns) {
        QVariant value = values.value(c.name);
        if (!value.isValid())
            value = c.type == schema::Type::Text ? QVariant(QString()) : QVariant(0);
        ordered << value;
    }
    rows::insert(db, table, ordered);
}

// The titles the bill's title rules know, each with its sex; "Dr. " has none.
static void insertTitles(Database &db)
{
    const QList<QVariantList> titles{{"M", "Mr. ", 1}, {"F", "Mrs. ", 2},  {"F", "Miss ", 3}, {"M", "Master", 4},
                                     {"F", "Baby ", 5}, {"M", "Md. ", 6}, {" ", "Dr. ", 7}};
    for (const QVariantList &title : titles)
        rows::insert(db, QStringLiteral("GN_MAST"), title);
}

// The test-name rows through which the utilities list opens the windows that
// have no entry of their own, each with its access key; their codes put them
// after the laboratory's own tests.
static void insertUtilityEntries(Database &db)
{
    constexpr qint64 FirstUtilityEntryCode = 9001;
    const QList<std::pair<QString, QString>> entries{{"B", "BILL DELETE"}, {"F", "FORMULATION"},
                                                     {"S", "STOCK"},       {"L", "DUES LIST"},
                                                     {"R", "DELETE RECORDS"}, {"C", "COLLECTION CENTER"}};
    qint64 code = FirstUtilityEntryCode;
    for (const auto &[key, name] : entries)
        insertRow(db, QStringLiteral("TNMK"), {{"TEST_NAME", name}, {"T_CODE", code++}, {"AKEY", key}});
}

void insert(Database &db, const QString &mainDatabase)
{
    if (isEmpty(db, QStringLiteral("TNMK")))
        insertUtilityEntries(db);
    if (isEmpty(db, QStringLiteral("RPTSS")))
        insertRow(db, QStringLiteral("RPTSS"), settingsDefaults(mainDatabase));
    if (isEmpty(db, QStringLiteral("COMPD")))
        insertRow(db, QStringLiteral("COMPD"), {{"RPT_TYPE", 0}});
    if (isEmpty(db, QStringLiteral("RPT")))
        insertRow(db, QStringLiteral("RPT"), {{"DPASS", ""}, {"RPTS_TY", " "}, {"DDISp", 100}, {"VATP", 0}});
    if (isEmpty(db, QStringLiteral("GN_MAST")))
        insertTitles(db);
    for (const QString &table : {QStringLiteral("DOCTOR1"), QStringLiteral("DOCTOR2")})
        if (isEmpty(db, table))
            insertRow(db, table, {{"FIELD1", ""}, {"FIELD2", ""}, {"FIELD3", ""}, {"FIELD4", ""}});
}

} // namespace default_rows

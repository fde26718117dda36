#pragma once

// Every column of the one-row settings table RPTSS, in table order:
// X(column, kind, value when Null, who copies it).
//   kind: Int16, Int32, Single, Text (a settings copy of that type);
//         RowInt, RowText (the row has the column, no copy is kept).
//   who:  MainScreen (copied by every load of the main screen),
//         StartUp (copied by the start-up before the login),
//         Row (read from the row by the windows that use it).
// NO_NULL_RULE marks a column whose Null is a failure of the load.
#define PATHLAB_RPTSS_COLUMNS(X) \
    X(DTPM, Int16, NO_NULL_RULE, MainScreen) \
    X(DBDL, Int16, NO_NULL_RULE, MainScreen) \
    X(DftM, Int16, NO_NULL_RULE, MainScreen) \
    X(DlFM, Int16, NO_NULL_RULE, MainScreen) \
    X(DrTM, Int16, NO_NULL_RULE, MainScreen) \
    X(DFlip, Int16, NO_NULL_RULE, MainScreen) \
    X(DFimp1, Int16, NO_NULL_RULE, MainScreen) \
    X(dfimp2, Int16, NO_NULL_RULE, MainScreen) \
    X(DfTlbf, Int16, NO_NULL_RULE, MainScreen) \
    X(DFLBLDUE, Int16, NO_NULL_RULE, MainScreen) \
    X(DCBC, Int16, NO_NULL_RULE, MainScreen) \
    X(DURINE, RowInt, NO_NULL_RULE, MainScreen) \
    X(DSTOOL, Int16, NO_NULL_RULE, MainScreen) \
    X(DLIPID, Int16, NO_NULL_RULE, MainScreen) \
    X(DOTHER, Int16, NO_NULL_RULE, MainScreen) \
    X(TGP, Int16, NO_NULL_RULE, MainScreen) \
    X(EXPL, Int16, NO_NULL_RULE, MainScreen) \
    X(EXPG, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LN_W, Int16, NO_NULL_RULE, MainScreen) \
    X(D_TM_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_INV_HD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_PATH_DET, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LOGO_PRINT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_RPT_TY, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DIS_PER, Int16, QVariant(0), MainScreen) \
    X(D_FRM_CL_SHOW, Text, QVariant(QStringLiteral("0")), MainScreen) \
    X(D_LN1_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LN2_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LN3_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LN4_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LN5_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DIGT_SIG, Int16, NO_NULL_RULE, MainScreen) \
    X(D_P_P, Int16, NO_NULL_RULE, MainScreen) \
    X(D_REQ_P, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LIC_MOD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_SL_PER, Int16, NO_NULL_RULE, MainScreen) \
    X(D_COMP_NAME, Text, NO_NULL_RULE, MainScreen) \
    X(D_COMP_AD1, Text, NO_NULL_RULE, MainScreen) \
    X(D_COMP_AD2, Text, NO_NULL_RULE, MainScreen) \
    X(D_COMP_AD3, Text, NO_NULL_RULE, MainScreen) \
    X(D_COMP_AD4, Text, NO_NULL_RULE, MainScreen) \
    X(D_COMP_AD5, Text, NO_NULL_RULE, MainScreen) \
    X(D_FRM_LOGIN, RowText, NO_NULL_RULE, MainScreen) \
    X(D_RPT_CHECK, RowInt, NO_NULL_RULE, MainScreen) \
    X(D_LOGO_FL, Text, NO_NULL_RULE, MainScreen) \
    X(D_DIGIT_SIG_FL, Text, NO_NULL_RULE, MainScreen) \
    X(D_CNFG_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LOGO_TOP, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LOGO_LEFT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LOGO_WD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LOGO_HT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_MED_DT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_FOOTER_PRINT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_TEST_GP, Int16, NO_NULL_RULE, MainScreen) \
    X(D_RPT_BTN, Int16, NO_NULL_RULE, MainScreen) \
    X(D_FT_SZ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_MTHD_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BILRU_CAL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_GLALR_CAL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HEAMTA_CAL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_FT_ST1, Text, QVariant(QStringLiteral(" ")), MainScreen) \
    X(D_FT_ST2, Text, QVariant(QStringLiteral(" ")), MainScreen) \
    X(D_FT_ST3, Text, QVariant(QStringLiteral(" ")), MainScreen) \
    X(D_DG_TOP, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DG_HT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DG_WD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DG_LEFT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HD_ALIN, Int16, NO_NULL_RULE, MainScreen) \
    X(D_REF_DT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_IT_BL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_SLREG_DR, Int16, NO_NULL_RULE, MainScreen) \
    X(D_SLREG_OD_SU, Int16, NO_NULL_RULE, MainScreen) \
    X(D_SLREG_OD_D, Int16, NO_NULL_RULE, MainScreen) \
    X(D_SLREG_OD_IT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_PRINT_MOD, Text, NO_NULL_RULE, MainScreen) \
    X(D_END_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_VL_UN, Int16, NO_NULL_RULE, MainScreen) \
    X(D_CBC_CAL_YN, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LIPID_CAL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_AGE_BL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BILL_PP, Int16, NO_NULL_RULE, MainScreen) \
    X(d_kot_printer, Text, NO_NULL_RULE, MainScreen) \
    X(d_bill_printer, Text, NO_NULL_RULE, MainScreen) \
    X(d_kot_print_network, Int16, NO_NULL_RULE, MainScreen) \
    X(d_bill_print_network, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DATA_FL, Text, NO_NULL_RULE, MainScreen) \
    X(D_AGE_SEX_SALE, Int16, NO_NULL_RULE, MainScreen) \
    X(D_OTH_FLD_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_OTH_FLD, Text, NO_NULL_RULE, MainScreen) \
    X(D_PP_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_RPT_SINGLE, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DISCOUNT_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_CASH_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_SALES_PER_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DR_SALES_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BG, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BILL_NETWORK, Int16, NO_NULL_RULE, MainScreen) \
    X(D_NM_ED, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DR_ED, Int16, NO_NULL_RULE, MainScreen) \
    X(D_DUE_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_RPT_OUT, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BCP_SHOW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_MOB_RPT, Int16, NO_NULL_RULE, MainScreen) \
    X(DMSDR, Text, NO_NULL_RULE, MainScreen) \
    X(D_HBA1C, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BL_CL, Int16, NO_NULL_RULE, MainScreen) \
    X(D_RPT_DES, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BILL_IMG, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BILL_LEFTM, Int16, NO_NULL_RULE, MainScreen) \
    X(D_EXF, Text, NO_NULL_RULE, MainScreen) \
    X(D_UHID_MRJ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_NM_CP, Int16, NO_NULL_RULE, MainScreen) \
    X(D_RPT_TY_RNTM, Int16, NO_NULL_RULE, MainScreen) \
    X(D_TOP_MRJ_WHD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BOTT_MRJ_WHD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LEFT_MRJ_WHD, Int16, NO_NULL_RULE, MainScreen) \
    X(D_LEFT_CHW, Int32, NO_NULL_RULE, MainScreen) \
    X(D_HD_FNT_SZ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BL_HD_TOP, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BL_HD_H, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HD2_FNT_SZ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HD3_FNT_SZ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HD4_FNT_SZ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HD5_FNT_SZ, Int16, NO_NULL_RULE, MainScreen) \
    X(D_TOP_CHW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_H_CHW, Int16, NO_NULL_RULE, MainScreen) \
    X(D_HB_CNVF, Single, NO_NULL_RULE, MainScreen) \
    X(D_HB_P, Single, NO_NULL_RULE, MainScreen) \
    X(D_EDFM, Int16, NO_NULL_RULE, MainScreen) \
    X(D_EGFR, Int16, NO_NULL_RULE, MainScreen) \
    X(D_BLD_SCH, Int16, NO_NULL_RULE, MainScreen) \
    X(D_CROM_FL, Text, NO_NULL_RULE, MainScreen) \
    X(DTCU, Int16, NO_NULL_RULE, StartUp) \
    X(D_MK_MD, Text, NO_NULL_RULE, StartUp) \
    X(D_PRINT_FL, RowText, NO_NULL_RULE, Row) \
    X(D_BKP_FL, RowText, NO_NULL_RULE, Row) \
    X(D_SMS_URL, Text, QVariant(QString()), MainScreen) \
    X(D_SMS_KEY, Text, QVariant(QString()), MainScreen)

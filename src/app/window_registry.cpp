#include "app/window_registry.h"

#include "app/frmadm.h"
#include "app/frmi.h"
#include "app/frmut.h"
#include "admin/frm_confo.h"
#include "admin/frmbcp.h"
#include "admin/frmclean.h"
#include "admin/frmrcp.h"
#include "admin/frmprinter.h"
#include "admin/frmsadm.h"
#include "admin/frmsms.h"
#include "billing/frmbill.h"
#include "billing/frmbille.h"
#include "billing/frmda.h"
#include "billing/frmdelrec.h"
#include "billing/frmduecol.h"
#include "testdefs/frmautoent.h"
#include "testdefs/frmnt.h"
#include "testdefs/frmtej.h"
#include "testdefs/frmteje.h"
#include "masters/form1.h"
#include "reports/frmhist.h"
#include "masters/frm_gnad.h"
#include "masters/frm_gpad.h"
#include "masters/frmdr.h"
#include "masters/frmdre.h"
#include "masters/frmfind.h"
#include "masters/frmrma.h"
#include "masters/frmspd.h"
#include "masters/frmtadd.h"
#include "masters/frmuna.h"
#include "purchase/frmnm.h"
#include "purchase/frmstock.h"
#include "reports/frmgn.h"
#include "reports/frmrp.h"
#include "reports/frmrp_d.h"
#include "reports/frmrpbr.h"
#include "reports/frmrpl.h"
#include "reports/frmwi.h"
#include "purchase/frmpur.h"
#include "registers/frmdulist.h"
#include "registers/frmslr.h"
#include "ui/window_directory.h"

template <typename Window>
static WindowDirectory::Factory make()
{
    return [](Context &context) { return new Window(context); };
}

void registerWindows(WindowDirectory &windows)
{
    using K = WindowDirectory::Kind;
    using L = WindowDirectory::Life;
    windows.add(QStringLiteral("FRMI"), K::Child, make<FRMI>());
    windows.add(QStringLiteral("FRMUT"), K::Child, make<FRMUT>());
    windows.add(QStringLiteral("FRMADM"), K::TopLevel, make<FRMADM>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMBILL"), K::TopLevel, make<FRMBILL>());
    windows.add(QStringLiteral("FRMBILLed"), K::TopLevel,
                [](Context &context) { return new FRMBILL(context, FRMBILL::Mode::EditAndCancel); });
    windows.add(QStringLiteral("FRMBILLE"), K::TopLevel, make<FRMBILLE>());
    windows.add(QStringLiteral("FRMBILLD"), K::TopLevel,
                [](Context &context) { return new FRMBILL(context, FRMBILL::Mode::BillDelete); });
    windows.add(QStringLiteral("rm"), K::TopLevel,
                [](Context &context) { return new FRMBILL(context, FRMBILL::Mode::BillCancel); });
    windows.add(QStringLiteral("FRMDA"), K::TopLevel, make<FRMDA>());
    windows.add(QStringLiteral("FRMDELREC"), K::TopLevel, make<FRMDELREC>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMDUECOL"), K::TopLevel, make<FRMDUECOL>());
    windows.add(QStringLiteral("FRMHIST"), K::TopLevel, make<FRMHIST>());
    windows.add(QStringLiteral("FRMGN"), K::TopLevel, make<FRMGN>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMTEJE"), K::Child, make<FRMTEJE>());
    windows.add(QStringLiteral("FRMNT"), K::TopLevel, make<FRMNT>());
    windows.add(QStringLiteral("FRMTEJ"), K::Child, make<FRMTEJ>());
    windows.add(QStringLiteral("FRMAUTOENT"), K::TopLevel, make<FRMAUTOENT>());
    windows.add(QStringLiteral("FRMDRE"), K::TopLevel, make<FRMDRE>());
    windows.add(QStringLiteral("FRMSPD"), K::TopLevel, make<FRMSPD>());
    windows.add(QStringLiteral("FRMTADD"), K::TopLevel, make<FRMTADD>());
    windows.add(QStringLiteral("FRM_GPAD"), K::TopLevel, make<FRM_GPAD>());
    windows.add(QStringLiteral("FRM_GNAD"), K::TopLevel, make<FRM_GNAD>());
    windows.add(QStringLiteral("frmuna"), K::TopLevel, make<frmuna>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMRMA"), K::TopLevel, make<FRMRMA>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMFIND"), K::TopLevel, make<FRMFIND>());
    windows.add(QStringLiteral("FRMDR"), K::TopLevel, make<FRMDR>());
    windows.add(QStringLiteral("Form1"), K::TopLevel, make<Form1>());
    windows.add(QStringLiteral("FRMRP"), K::Child, make<FRMRP>());
    windows.add(QStringLiteral("FRMRP_D"), K::Child, make<FRMRP_D>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMRPBR"), K::TopLevel, make<FRMRPBR>());
    windows.add(QStringLiteral("FRMRPL"), K::Child, make<FRMRPL>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMWI"), K::TopLevel, make<FRMWI>());
    windows.add(QStringLiteral("FRMPUR"), K::TopLevel, make<FRMPUR>());
    windows.add(QStringLiteral("FRMNM"), K::TopLevel, make<FRMNM>());
    windows.add(QStringLiteral("FRMSTOCK"), K::TopLevel, make<FRMSTOCK>());
    windows.add(QStringLiteral("FRMSLR"), K::TopLevel, make<FRMSLR>());
    windows.add(QStringLiteral("FRMDULIST"), K::TopLevel, make<FRMDULIST>());
    windows.add(QStringLiteral("FRM_CONFO"), K::TopLevel, make<FRM_CONFO>());
    windows.add(QStringLiteral("FRMSADM"), K::TopLevel, make<FRMSADM>());
    windows.add(QStringLiteral("FRMPRINTER"), K::TopLevel, make<FRMPRINTER>());
    windows.add(QStringLiteral("FRMSMS"), K::TopLevel, make<FRMSMS>());
    windows.add(QStringLiteral("FRMCLEAN"), K::TopLevel, make<FRMCLEAN>());
    windows.add(QStringLiteral("FRMBCP"), K::TopLevel, make<FRMBCP>());
    windows.add(QStringLiteral("FRMRCP"), K::TopLevel, make<FRMRCP>());
}

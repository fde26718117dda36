/*
 * Fills a WindowDirectory with the windows that can be opened by name. Each entry ties a text name
 * to a Kind, to a factory that builds the window from a Context, and in some cases to a Life.
 * Registration only hands over factories; a window's constructor runs when its factory is called.
 * Most names are the class name spelled as in the code, but one class, FRMBILL, stands under four
 * names that differ in the mode it is built with.
 */
#include "app/window_registry.h"

#include "app/frmadm.h"
#include "app/frmi.h"
#include "app/frmut.h"
#include "admin/settings/frm_confo.h"
#include "admin/backup/frmbcp.h"
#include "admin/settings/frmclean.h"
#include "admin/backup/frmrcp.h"
#include "admin/settings/frmprinter.h"
#include "admin/settings/frmsadm.h"
#include "admin/settings/frmsms.h"
#include "billing/window/frmbill.h"
#include "billing/saved/frmbille.h"
#include "billing/pickers/frmda.h"
#include "billing/saved/frmdelrec.h"
#include "billing/dues/frmduecol.h"
#include "testdefs/frmautoent.h"
#include "testdefs/frmnt.h"
#include "testdefs/frmtej.h"
#include "testdefs/frmteje.h"
#include "masters/windows/form1.h"
#include "reports/descriptive/frmhist.h"
#include "masters/windows/frm_gnad.h"
#include "masters/windows/frm_gpad.h"
#include "masters/windows/frmdr.h"
#include "masters/windows/frmdre.h"
#include "masters/windows/frmfind.h"
#include "masters/windows/frmrma.h"
#include "masters/windows/frmspd.h"
#include "masters/windows/frmtadd.h"
#include "masters/windows/frmuna.h"
#include "purchase/formulations/frmnm.h"
#include "purchase/stock/frmstock.h"
#include "reports/general/frmgn.h"
#include "reports/results/frmrp.h"
#include "reports/results/frmrp_d.h"
#include "reports/descriptive/frmrpbr.h"
#include "reports/list/frmrpl.h"
#include "reports/shared/frmwi.h"
#include "purchase/bills/frmpur.h"
#include "registers/dues/frmdulist.h"
#include "registers/sales/frmslr.h"
#include "ui/window_directory.h"

// Gives a factory for a window class whose constructor can be called with the Context alone. A
// class that needs a further argument, such as a mode, needs a lambda of its own in
// registerWindows.
template <typename Window>
static WindowDirectory::Factory make()
{
    // The lambda captures nothing, so it can be kept and called later without depending on
    // anything here. Each call makes a new object and hands back the raw pointer; nothing in this
    // file keeps or deletes it.
    return [](Context &context) { return new Window(context); };
}

// The names are plain text that the compiler cannot check against the code that opens windows:
// renaming a class does not change its entry, and changing an entry's text means changing the
// callers that use it.
void registerWindows(WindowDirectory &windows)
{
    using K = WindowDirectory::Kind;
    using L = WindowDirectory::Life;
    windows.add(QStringLiteral("FRMI"), K::Child, make<FRMI>());
    windows.add(QStringLiteral("FRMUT"), K::Child, make<FRMUT>());
    // UnloadedOnClose is passed just for the entries that need it; the others leave the argument
    // out and take the default of WindowDirectory::add.
    windows.add(QStringLiteral("FRMADM"), K::TopLevel, make<FRMADM>(), L::UnloadedOnClose);
    windows.add(QStringLiteral("FRMBILL"), K::TopLevel, make<FRMBILL>());
    // The same class as "FRMBILL", built in the EditAndCancel mode. The name differs from
    // "FRMBILLE" below, which is another class, by its last letters, so the spelling and case
    // matter here.
    windows.add(QStringLiteral("FRMBILLed"), K::TopLevel,
                [](Context &context) { return new FRMBILL(context, FRMBILL::Mode::EditAndCancel); });
    windows.add(QStringLiteral("FRMBILLE"), K::TopLevel, make<FRMBILLE>());
    // FRMBILL again, in the BillDelete mode.
    windows.add(QStringLiteral("FRMBILLD"), K::TopLevel,
                [](Context &context) { return new FRMBILL(context, FRMBILL::Mode::BillDelete); });
    // The fourth entry of FRMBILL, in the BillCancel mode; its name does not follow the class
    // name, so a search for the class's text name misses it.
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
    // Unlike FRMRP above, this child window is registered as UnloadedOnClose.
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

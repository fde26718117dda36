/*
 * Builds the texts of the utilities menu and translates a chosen text back into an action. An
 * entry is a key character, a separator and a name; hotKeyEntry() reads the first, nameOf() cuts
 * off the first two. dispatch() looks the name up in a rule table, and a name without a rule is
 * taken for a test. A fixed entry's wording therefore has to match its rule: renamed in entries()
 * alone, it would open the test editor.
 */
#include "app/utilities_menu.h"

#include "common/numbers.h"
#include "data/settings.h"

#include <functional>

namespace utilities_menu {

// Shared by the list and the rule table, so the entry and its action depend on the same setting.
static bool dataClearShown(const Settings &s)
{
    return numbers::numberOf(s.D_FRM_CL_SHOW) > 0;
}

QStringList entries(const Settings &s, const QString &loginType, const QList<TestEntry> &tests)
{
    const bool super = loginType == QLatin1String("SUADM");
    QStringList list;
    list << (s.D_EDFM < 1 ? QStringLiteral("  BILL CANCILLATION") : QStringLiteral("  BILL EDIT/MODIFY"));
    list << QStringLiteral("  DUES COLLECTION");
    // A test lacking a key or a name is left out. Key "H" with name "HISTOPATH" becomes
    // "H-HISTOPATH".
    for (const TestEntry &test : tests)
        if (!test.accessKey.isEmpty() && !test.name.isEmpty())
            list << test.accessKey + QLatin1Char('-') + test.name;
    list << QStringLiteral("D-DOCTOR DETAILS") << QStringLiteral("P-PATHOLOGIST DETAILS") << QStringLiteral(" -SPECI MEN")
         << QStringLiteral(" -GENDER ADD") << QStringLiteral(" -TEST GROUP ADD") << QStringLiteral("U-USER MASTER")
         << QStringLiteral("3-USER CHECK LIST") << QStringLiteral("A-ADD TEST NAME") << QStringLiteral("2-SALE REGISTER")
         << QStringLiteral("  PURCHASE") << QStringLiteral("  PRODUCT MASTER");
    if (super)
        list << QStringLiteral("6-PRINTER SETUP");
    // Listed for every login type; whether the person may use it is decided in dispatch().
    if (dataClearShown(s))
        list << QStringLiteral("4-DATA CLEAR");
    if (super && s.D_CNFG_SHOW >= 1)
        list << QStringLiteral("5-CONFIGURATION");
    if (super && s.D_BCP_SHOW >= 1)
        list << QStringLiteral("6-BACKUP DATA") << QStringLiteral("7-RESTORE DATA");
    if (super)
        list << QStringLiteral("8-SUPER ADMIN SETTINGS");
    return list;
}

// Relies on a prefix of exactly two characters: "D-DOCTOR DETAILS" gives "DOCTOR DETAILS" and "
// PURCHASE" gives "PURCHASE".
QString nameOf(const QString &entry)
{
    return entry.mid(2);
}

// Returns the first entry whose first character equals the key, in either letter case. Tests stand
// before most fixed entries, so a test with key D is found ahead of "D-DOCTOR DETAILS".
std::optional<int> hotKeyEntry(const QStringList &entries, const QString &key)
{
    QString search = key;
    // A blank marks an entry without a hot key. Dropping blanks here keeps the space bar from
    // picking one of those.
    while (search.endsWith(QLatin1Char(' ')))
        search.chop(1);
    if (search.isEmpty())
        return std::nullopt;
    // The search begins at the second entry; the bill entry at index 0 is not matched.
    for (int i = 1; i < entries.size(); ++i)
        if (entries.at(i).left(1).compare(search, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

namespace {

const QString Sadm = QStringLiteral("SADM");
const QString Suadm = QStringLiteral("SUADM");
const QString NotAuthorised = QStringLiteral("YOU ARE NOT AUTHORISED");

// The names that open a window of their own; every other name, HISTOPATH and
// CANCEL BILL among them, is a test that opens in the test editor.
struct Rule
{
    QStringList names;
    // The name under which the window directory is asked to show the window.
    QString window;
    std::function<bool(const Settings &)> shownWhen; // false: nothing happens
    QString requiredType;                            // empty: anyone
    std::optional<QString> refusal;                  // nothing: refused silently
};

// Built on the first call and kept from then on. The settings are not read here: shownWhen is run
// at each dispatch, so a changed setting takes effect at once.
const std::vector<Rule> &rules()
{
    static const std::vector<Rule> all{
        {{"BILL EDIT/MODIFY", "BILL CANCILLATION"}, "FRMBILLed", {}, Sadm, NotAuthorised},
        {{"DUES COLLECTION"}, "FRMDUECOL", {}, Sadm, NotAuthorised},
        {{"BILL DELETE"}, "FRMBILLD", {}, {}, {}},
        {{"UTILITY"}, "FRMUT", {}, {}, {}},
        {{"EXIT"}, "FRMI", {}, {}, {}},
        {{"DOCTOR DETAILS"}, "FRMDRE", {}, {}, {}},
        {{"PATHOLOGIST DETAILS"}, "FRMDR", {}, {}, {}},
        {{"USER CHECK LIST"}, "FRMRPL", {}, {}, {}},
        {{"ADD TEST NAME"}, "FRMTADD", {}, {}, {}},
        {{"PRODUCT MASTER"}, "FRMRMA", {}, {}, {}},
        {{"FORMULATION"}, "FRMNM", {}, {}, {}},
        {{"PURCHASE"}, "FRMPUR", {}, {}, {}},
        {{"STOCK"}, "FRMSTOCK", {}, {}, {}},
        {{"DUES LIST"}, "FRMDULIST", {}, {}, {}},
        {{"SALE REGISTER"}, "FRMSLR", {}, Sadm, QStringLiteral(" YOU ARE NOT AUTHORISED")},
        {{"USER MASTER"}, "FRMADM", {}, Sadm, std::nullopt},
        {{"DELETE RECORDS"}, "FRMDELREC", {}, {}, {}},
        {{"COLLECTION CENTER"}, "frmuna", {}, {}, {}},
        {{"SPECI MEN"}, "FRMSPD", {}, {}, {}},
        {{"GENDER ADD"}, "FRM_GNAD", {}, {}, {}},
        {{"TEST GROUP ADD"}, "FRM_GPAD", {}, {}, {}},
        {{"PRINTER SETUP"}, "FRMPRINTER", {}, Suadm, NotAuthorised},
        {{"DATA CLEAR"}, "FRMCLEAN", dataClearShown, Sadm, NotAuthorised},
        {{"CONFIGURATION"}, "FRM_CONFO", [](const Settings &s) { return s.D_CNFG_SHOW > 0; }, Suadm, NotAuthorised},
        {{"BACKUP DATA"}, "FRMBCP", [](const Settings &s) { return s.D_BCP_SHOW > 0; }, Suadm, NotAuthorised},
        {{"RESTORE DATA"}, "FRMRCP", [](const Settings &s) { return s.D_BCP_SHOW > 0; }, Suadm, NotAuthorised},
        {{"SUPER ADMIN SETTINGS"}, "FRMSADM", {}, Suadm, NotAuthorised},
    };
    return all;
}

} // namespace

// Applies the first rule that holds the name, in a fixed order: the setting, the login type, then
// the window to open. A test that bears a rule's name, such as "STOCK", opens that rule's window
// and not the test editor.
Action dispatch(const QString &name, const Settings &settings, const QString &loginType, Chosen how)
{
    const QString trimmed = name.trimmed();
    for (const Rule &rule : rules()) {
        if (!rule.names.contains(trimmed))
            continue;
        // Tested before the login type, so a function that is switched off stays silent for
        // everyone instead of answering with a refusal.
        if (rule.shownWhen && !rule.shownWhen(settings))
            return {};
        // The types are compared for equality and have no ranking: a login of type SUADM does not
        // pass a rule that asks for SADM.
        if (!rule.requiredType.isEmpty() && loginType != rule.requiredType) {
            // USER MASTER is such a rule: anyone but SADM gets no window and no message.
            if (!rule.refusal)
                return {};
            return {Action::Kind::Refuse, {}, *rule.refusal};
        }
        // The hot key of the bill edit entry opens the bill edit window of its own.
        if (how == Chosen::HotKey && trimmed == QLatin1String("BILL EDIT/MODIFY"))
            return {Action::Kind::Open, QStringLiteral("FRMBILLE"), {}};
        return {Action::Kind::Open, rule.window, {}};
    }
    // The action carries no test name; FRMUT::choose() has put it in the session's PICK_TEXT
    // before calling.
    return {Action::Kind::Open, QStringLiteral("FRMTEJE"), {}};
}

} // namespace utilities_menu

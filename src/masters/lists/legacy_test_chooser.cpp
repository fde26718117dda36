/*
 * Runs two choosers through the same functions, with a Rules object holding what differs between
 * them. entries() lists the tests the rules admit, entryOfKey() or a pick selects one, nameOf()
 * cuts out its name and keywordOf() tells whether that name is a command or a test. The functions
 * keep no state besides the two fixed Rules, which are built on first use.
 */
#include "masters/lists/legacy_test_chooser.h"

#include "data/database.h"

#include <QSqlRecord>

namespace legacy_test_chooser {

namespace {

Keyword opens(const char *name, const char *window, bool enterCloses = false)
{
    return {QString::fromLatin1(name), QString::fromLatin1(window), enterCloses, false};
}

Rules makeOlderChooser()
{
    Rules rules;
    rules.keywords = {opens("UTILITY", "FRMUT"), {QStringLiteral("EXIT"), QString(), true, true},
                      opens("HISTOPATH", "FRMHIST"), opens("GENERAL", "FRMGN")};
    return rules;
}

Rules makeDescriptiveChooser()
{
    Rules rules;
    rules.reportType = QStringLiteral("Descriptive");
    // The blank stands where a test has its access key, so nameOf() cuts this entry to "EXIT" and
    // the keyword below is found.
    rules.closingEntry = QStringLiteral(" -EXIT");
    rules.keywords = {opens("BILL", "FRMBILL", true), opens("UTILITY", "FRMUT"), opens("EXIT", "", true),
                      opens("HISTOPATH", "FRMHIST"), opens("GENERAL", "FRMGN")};
    rules.namesTrimmed = true;
    rules.unmatchedKeyChoosesFirst = false;
    return rules;
}

} // namespace

const Rules &olderChooser()
{
    static const Rules rules = makeOlderChooser();
    return rules;
}

const Rules &descriptiveChooser()
{
    static const Rules rules = makeDescriptiveChooser();
    return rules;
}

QStringList entries(Database &db, const Rules &rules)
{
    // An empty report type means no filter, so the query without a WHERE clause is used.
    const QList<QSqlRecord> rows =
        rules.reportType.isEmpty()
            ? db.rows(QStringLiteral("SELECT AKEY, TEST_NAME FROM TNMK ORDER BY T_CODE"))
            : db.rows(QStringLiteral("SELECT AKEY, TEST_NAME FROM TNMK WHERE RPT_TYPE = ? ORDER BY T_CODE"),
                      {rules.reportType});
    QStringList list;
    for (const QSqlRecord &row : rows)
        if (!row.isNull(0) && !row.isNull(1))
            list << row.value(0).toString() + QLatin1Char('-') + row.value(1).toString();
    if (!rules.closingEntry.isEmpty())
        list << rules.closingEntry;
    return list;
}

QString nameOf(const QString &entry)
{
    return entry.mid(2);
}

std::optional<int> entryOfKey(const QStringList &entries, const QString &key)
{
    QString typed = key;
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    // The first entry's own key finds nothing here unless a later entry shares it;
    // unmatchedKeyChoosesFirst then says whether the first entry is chosen after all.
    for (int i = 1; i < entries.size(); ++i)
        if (entries.at(i).left(1).toLower() == typed.toLower())
            return i;
    return std::nullopt;
}

// The result points into `rules`, so it must not outlive them; those of olderChooser() and
// descriptiveChooser() last for the whole run. Null means the name is no keyword.
const Keyword *keywordOf(const Rules &rules, const QString &name)
{
    // " GENERAL " is thus a keyword for the descriptive chooser but not for the older one.
    const QString compared = rules.namesTrimmed ? name.trimmed() : name;
    for (const Keyword &keyword : rules.keywords)
        if (keyword.name == compared)
            return &keyword;
    return nullptr;
}

bool hasReportLines(Database &db, const QString &testName)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM TSDT WHERE TEST_NAME = ?"), {testName}).has_value();
}

} // namespace legacy_test_chooser

/*
 * Tests the reading of normal-range texts at two levels. Three tables run a result, a text and a
 * patient through normal_range::outOfRange: the shared cases for an adult, texts with ranges for
 * particular patients, and texts that leave a patient several ranges. The fourth table stops at
 * range_tokens::read and checks only how a text is cut into pieces. Qt Test runs each _data
 * function first and then the slot of the same name once per row; the judgement is compared as a
 * word, so a failure shows which answer came back.
 */
#include "reports/range_cases.h"
#include "reports/ranges/normal_range.h"
#include "reports/ranges/range_tokens.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Tests whether there is a judgement before looking at its value: a held false means "in", while
// an empty optional means that no judgement was possible. Mixing the two would let an unread text
// pass as a normal result.
QString judgedText(const std::optional<bool> &out)
{
    return out ? (*out ? QStringLiteral("out") : QStringLiteral("in")) : QStringLiteral("none");
}

// The kinds of the tokens of a text, in order, for the cases where the cut matters.
QString kinds(const QString &text)
{
    using K = range_tokens::Token::Kind;
    // One piece is added per token, in reading order. The switch has no default, so a kind added
    // to Token::Kind leaves no trace here until it gets a case of its own.
    QStringList out;
    for (const range_tokens::Token &token : range_tokens::read(text)) {
        switch (token.kind) {
        // QString::number writes a double with six significant digits and no trailing zeros: 4.0
        // shows as 4 and 450000 in full, but 1500000 would show as 1.5e+06. Expected pieces must
        // be written the same way.
        case K::Number: out << QString::number(token.value); break;
        case K::Unreadable: out << QStringLiteral("?"); break;
        // The word is shown as the token holds it. The rows expect small letters for "Fasting" or
        // "Hb", so lowering the case is the reader's work, not done here.
        case K::Word: out << token.word; break;
        case K::Dash: out << QStringLiteral("-"); break;
        case K::To: out << QStringLiteral("to"); break;
        case K::And: out << QStringLiteral("and"); break;
        case K::Between: out << QStringLiteral("between"); break;
        // Signs and phrases before a number share one kind, so "Not more than 5", "Upto5" and "=<
        // 5" all show as "< 5". The phrases after a number, as in "40 & above", have kinds of
        // their own because the number they bound comes first.
        case K::Upper: out << QStringLiteral("<"); break;
        case K::Lower: out << QStringLiteral(">"); break;
        case K::UpperAfter: out << QStringLiteral("or less"); break;
        case K::LowerAfter: out << QStringLiteral("or more"); break;
        case K::Link: out << QStringLiteral(":"); break;
        case K::Separator: out << QStringLiteral(","); break;
        case K::Open: out << QStringLiteral("("); break;
        case K::Close: out << QStringLiteral(")"); break;
        // The unit's own text is left out, so the rows check where a unit begins and ends, not
        // which unit was found.
        case K::Unit: out << QStringLiteral("unit"); break;
        case K::Other: out << QStringLiteral("other"); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

// A patient as the report header gives them: age box and age/sex text.
struct Patient
{
    // Holds the header's raw texts, unlike normal_range::Patient, which judgeForThePatient makes
    // from them with patientOf. The rows therefore also depend on the age and sex being read
    // rightly.
    const char *name, *age, *ageSex;
};

// The columns of a table of results judged for patients.
void addPatientColumns()
{
    // Rows must stream their values in this order. All five columns are QString, so two swapped
    // values would still be accepted and only show up as wrong judgements.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("ageSex");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("judged");
}

// Compares the judgement of the current row's result for its patient.
void judgeForThePatient()
{
    // QFETCH finds the current row's values by column name, so it works in this free function too,
    // as long as the names match those of addPatientColumns.
    QFETCH(QString, text);
    QFETCH(QString, age);
    QFETCH(QString, ageSex);
    QFETCH(QString, result);
    QFETCH(QString, judged);
    // On a mismatch QCOMPARE records the failure and returns from this function only, not from the
    // slot that called it. Both slots do nothing after the call, so nothing runs on after a
    // failure.
    QCOMPARE(judgedText(normal_range::outOfRange(result, text, normal_range::patientOf(age, ageSex))), judged);
}

} // namespace

// Normal-range texts as laboratories write them, read for a man and for a
// woman: bounds from below and from above in signs and in words, labels for
// the sexes before or after their ranges, units with numbers and letters in
// them, and texts that cannot be read with confidence.
class NormalRangeTest : public QObject
{
    Q_OBJECT
private slots:
    void textsAsLaboratoriesWriteThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("judged");
        // Called without a group, cases() gives the cases of all groups, so a case added to the
        // shared table is tested here without further change.
        for (const range_cases::Case &c : range_cases::cases())
            QTest::addRow("%s | %s | %s", qPrintable(c.text), c.female ? "female" : "male", qPrintable(c.result))
                << c.text << c.female << c.result << c.judged;
    }
    void textsAsLaboratoriesWriteThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, female);
        QFETCH(QString, result);
        QFETCH(QString, judged);
        // The patient comes ready made from adult(), not through patientOf, so a failure here
        // points to the text or the judgement rather than to the reading of the header.
        QCOMPARE(judgedText(normal_range::outOfRange(result, text, range_cases::adult(female))), judged);
    }

    // Texts whose labels say whom each range is for: ages in words and in
    // numbers, with and without sexes, conditions the report cannot know;
    // judged for patients as the header gives them (age box, age/sex text).
    void rangesForThePatient_data()
    {
        addPatientColumns();
        // Several patients stand on an age limit or just past it: 12 and 13 years, 50 and 70, and
        // one year written both as 1 year and as 12 months. Two have a sex but no usable age, one
        // for want of a unit and one for want of a number.
        const Patient man{"man of 34", "34", "Yrs./M"}, woman{"woman of 34", "34", "Yrs./F"},
            newborn{"newborn of 3 days", "3", "Day/M"}, infant{"girl of 8 months", "8", "Months/F"},
            boy{"boy of 5", "5", "Yrs./M"}, girl{"girl of 8", "8", "Yrs./F"}, teen{"girl of 15", "15", "Yrs./F"},
            oldMan{"man of 70", "70", "Yrs./M"}, oldWoman{"woman of 70", "70", "Yrs./F"},
            man50{"man of 50", "50", "Yrs./M"}, oneYear{"boy of 1 year", "1", "Yrs./M"},
            twelveMonths{"boy of 12 months", "12", "Months/M"}, twelve{"boy of 12", "12", "Yrs./M"},
            thirteen{"boy of 13", "13", "Yrs./M"}, noUnit{"man of 34 without unit", "34", "/M"},
            noAge{"man without age", "", "Yrs./M"}, ageInBox{"man of 34 Yrs in the box", "34 Yrs", "/M"};
        struct Row
        {
            const char *text;
            Patient patient;
            const char *result, *judged;
        };
        // The boy of 5 is neither newborn nor adult, so 1.0 is not judged for him. Nor is it for a
        // man of unknown age, although 1.0 lies in both ranges.
        const char *const bilirubin = "Newborn: 1-12 mg/dL, Adult: 0.3-1.2 mg/dL";
        // The bands share the ages 1 and 12. At exactly one year the second band holds: 13.5 is
        // out of 11-13, though 10-14 would take it. At 12 years the same band still holds, and
        // 13.5 is in only from "> 12 yrs" on.
        const char *const haemoglobin = "0-1 yr: 10-14; 1-12 years: 11-13; > 12 yrs: 12-16";
        // The girl of 8 is past the child's 1-5 years, but the plain Female range is not given to
        // her either: once a text has a range for children, the ranges without an age are not
        // assumed to fit every child. Her 12 stays unjudged.
        const char *const childFirst = "Child (1-5 yrs): 11-13, Male: 13-17, Female: 12-15";
        // The heading Adult covers both ranges, although the sexes follow their ranges in
        // brackets. So 16 is in for the man and out for the woman, and the boy of 5 has no range
        // at all.
        const char *const adultHeading = "Adult: 13-17 (M), 12-15 (F)";
        const char *const headingsBySex = "Adult: Male 13-17, Female 12-15; Children: 11-13";
        // An old man fits both "Men" and "Men over 50", and the narrower label wins: 18 is in 0-20
        // though outside 0-15. "Over 50" leaves out 50 itself, so the man of 50 is judged by 0-15
        // and his 18 is out.
        const char *const esr = "Men: 0-15, Women: 0-20, Men over 50: 0-20, Women over 50: 0-30";
        // A girl of 15 is not clearly a child or an adult. Her 14 would be out of 11-13 and in
        // 12-15, so it gets no judgement.
        const char *const groups = "Infant: 9-14; Child: 11-13; Adult Male: 13-17, Adult Female: 12-15";
        const char *const elderly = "Adults: 0.6-1.2; Elderly: 0.7-1.5";
        // A man has one range here. A woman keeps three, since her phase is unknown: 5 is inside
        // the first two and below 25.8 in the third, so it is not judged.
        const char *const hormone =
            "Male: 1.5-12.4; Female: Follicular phase 3.5-12.5, Luteal phase 1.7-7.7, Postmenopausal 25.8-134.8";
        const char *const thyroid = "Adult: 0.4 - 4.0; Pregnancy 1st trimester: 0.1 - 2.5";
        // The two ends of the age band carry different units. The newborn of 3 days is younger
        // than one month and gets no range, while the girl of 8 months is judged by 9.5-13.5.
        const char *const ageRangeUnits = "1 month - 1 yr: 9.5-13.5; Adult: 12-16";
        // The range for children comes before the plain Female one for the girl of 8: her 14 is
        // out of 11-13, although 12-15 would hold it.
        const char *const sexWithAge = "Male adult: 13-17, Female: 12-15, Child: 11-13";
        const char *const fromAnAge = "Adults: 0-20; 50 yrs & above: 0-30";
        const char *const atAnAge = "Adults: 0-20; 60 yrs onwards: 0-30"; // an age alone, and a word not read
        // The cord blood range does not widen the adult's: 1.9 is out for the man although it is
        // below 3. The newborn's 2 is not judged, as a header cannot say that the sample was cord
        // blood.
        const char *const cordBlood = "Cord blood: < 3; Adult: 0.3-1.0";
        // Labels about the birth leave even the man unjudged at 0.9, a value the Adult range
        // holds.
        const char *const byBirth = "Premature: 1-8; Full term: 2-6; Adult: 0.3-1.0";
        // The kind that stands for a normal result decides, here 30-100. A value in a gap between
        // kinds is still judged: 29.5 is above 29 and below 30, so it is out.
        const char *const vitaminD = "Deficient: < 20 ng/mL; Insufficient: 20-29; Sufficient: 30-100; Toxic: > 100";
        // Here the normal kind is Negative, so 0.5 is in. Between the kinds 1.0 is out, even for
        // the man without an age, because no label depends on the patient.
        const char *const antibody = "Positive > 1.1 Negative < 0.9";
        // No kind named normal, and a word the reader does not know beside a range: it may name the kind.
        const char *const glycated = "Prediabetes: 5.7 - 6.4 %; Diabetes: >= 6.5 %";
        // The range without a label, ahead of the named kinds, is taken as the normal one: 190 is
        // in and 210 is out.
        const char *const lipids = "< 200 mg/dl, Borderline 200-239, High >= 240";
        // Labels each between two ranges, and ranges at both ends: whose is whose reads either way.
        const char *const eitherWay = "< 200 mg/dl Borderline 200-239 High >= 240";
        // "Female" may belong to the range before it or to the one after it. For a woman 12.5 is
        // out of 13-17 but in 12-15, so the two readings disagree and nothing is marked.
        const char *const sexEitherWay = "13-17 g/dl Female 12-15 g/dl";
        // A range that is the target of a treatment is not an untreated patient's.
        const char *const inr = "INR: 0.8 - 1.2; Therapeutic range: 2.0 - 3.0";
        const Row rows[] = {
            {bilirubin, man, "1.0", "in"},           {bilirubin, man, "1.5", "out"},
            {bilirubin, man, "5", "out"},            {bilirubin, newborn, "5", "in"},
            {bilirubin, newborn, "0.5", "out"},      {bilirubin, newborn, "13", "out"},
            {bilirubin, boy, "1.0", "none"},         {bilirubin, noUnit, "1.0", "none"},
            {bilirubin, noAge, "1.0", "none"},       {bilirubin, ageInBox, "1.5", "out"},
            {haemoglobin, infant, "13.5", "in"},     {haemoglobin, infant, "14.5", "out"},
            {haemoglobin, oneYear, "13.5", "out"},   {haemoglobin, twelveMonths, "13.5", "out"},
            {haemoglobin, oneYear, "12", "in"},      {haemoglobin, twelve, "13.5", "out"},
            {haemoglobin, thirteen, "13.5", "in"},   {haemoglobin, thirteen, "16.5", "out"},
            {childFirst, boy, "12", "in"},           {childFirst, boy, "14", "out"},
            {childFirst, man, "14", "in"},           {childFirst, man, "12.5", "out"},
            {childFirst, woman, "14", "in"},         {childFirst, woman, "16", "out"},
            {childFirst, girl, "12", "none"},        {childFirst, noAge, "14", "none"},
            {adultHeading, man, "16", "in"},         {adultHeading, woman, "16", "out"},
            {adultHeading, boy, "12", "none"},       {headingsBySex, woman, "16", "out"},
            {headingsBySex, man, "16", "in"},        {headingsBySex, boy, "12", "in"},
            {headingsBySex, boy, "14", "out"},       {esr, man, "18", "out"},
            {esr, man50, "18", "out"},               {esr, oldMan, "18", "in"},
            {esr, oldMan, "25", "out"},              {esr, woman, "25", "out"},
            {esr, oldWoman, "25", "in"},             {groups, infant, "10", "in"},
            {groups, infant, "15", "out"},           {groups, boy, "12", "in"},
            {groups, boy, "14", "out"},              {groups, woman, "14", "in"},
            {groups, man, "14", "in"},               {groups, man, "12.5", "out"},
            {groups, teen, "14", "none"},            {elderly, man, "1.4", "out"},
            {elderly, oldWoman, "1.4", "in"},        {elderly, oldWoman, "1.6", "out"},
            {hormone, man, "5", "in"},               {hormone, man, "13", "out"},
            {hormone, woman, "5", "none"},           {thyroid, man, "3", "in"},
            {thyroid, man, "5", "out"},              {thyroid, woman, "3", "none"},
            {ageRangeUnits, infant, "10", "in"},     {ageRangeUnits, infant, "14", "out"},
            {ageRangeUnits, newborn, "10", "none"},  {ageRangeUnits, man, "14", "in"},
            {sexWithAge, man, "14", "in"},           {sexWithAge, woman, "16", "out"},
            {sexWithAge, boy, "12", "in"},           {sexWithAge, girl, "14", "out"},
            {fromAnAge, oldMan, "25", "in"},         {fromAnAge, man, "25", "out"},
            {fromAnAge, boy, "5", "none"},           {atAnAge, oldMan, "25", "none"},
            {cordBlood, man, "0.9", "in"},           {cordBlood, man, "1.9", "out"},
            {cordBlood, newborn, "2", "none"},       {byBirth, man, "0.9", "none"},
            {byBirth, newborn, "5", "none"},
            // Kinds of result judge every patient alike; between two kinds, outside the normal one.
            {vitaminD, boy, "12", "out"},            {vitaminD, woman, "50", "in"},
            {vitaminD, oldMan, "29.5", "out"},       {antibody, infant, "0.5", "in"},
            {antibody, noAge, "1.0", "out"},         {antibody, man, "1.5", "out"},
            {glycated, man, "5.0", "none"},          {glycated, man, "7.0", "none"},
            {lipids, man, "190", "in"},              {lipids, man, "210", "out"},
            {eitherWay, man, "250", "none"},         {sexEitherWay, woman, "12.5", "none"},
            {inr, man, "1.0", "none"},               {inr, man, "2.5", "none"},
            {inr, man, "1.5", "out"},                {inr, woman, "1.5", "out"},
        };
        // The texts are passed as arguments and never as the format itself, because some of them
        // hold a percent sign.
        for (const Row &row : rows)
            QTest::addRow("%s | %s | %s", row.text, row.patient.name, row.result)
                << row.text << row.patient.age << row.patient.ageSex << row.result << row.judged;
    }
    void rangesForThePatient() { judgeForThePatient(); }

    // Texts that leave a patient several ranges, one for each state the
    // report does not know (when the sample was taken, a treatment, a
    // pregnancy), and texts that name one sex alone: a result is marked where
    // it lies outside every range left, on whichever side (between two
    // ranges too), not where it is inside every one, and not judged where it
    // is inside some of them only. Each row gives the judgement for a man of
    // 40, a woman of 30, a boy of 6, a baby of 10 days and a woman of 70, in
    // that order.
    void aResultOutsideEveryRangeLeftIsMarked_data()
    {
        addPatientColumns();
        // The place of a patient here is the place of the word in a row's judgement, so a patient
        // added or moved means changing every row below.
        const Patient patients[] = {{"man of 40", "40", "Yrs./M"},
                                    {"woman of 30", "30", "Yrs./F"},
                                    {"boy of 6", "6", "Yrs./M"},
                                    {"baby of 10 days", "10", "Days/M"},
                                    {"woman of 70", "70", "Yrs./F"}};
        struct Row
        {
            const char *text, *result, *judged;
        };
        // 60 is below the fasting range but satisfies "< 140", so it stays unjudged; 150 is
        // outside both and is marked. In the short form the second range starts at 80, which puts
        // 60 outside both as well.
        const char *const glucose = "Fasting: 70-110 mg/dl / Post Prandial: < 140 mg/dl";
        const char *const glucoseShort = "FBS: 70-110 mg/dl, PPBS: 80-140 mg/dl";
        const char *const glucoseRandom = "Fasting: 70-110; Random: < 140";
        // A toxic range is not one a result may rest in: 3 lies above 2.0 and is still out. The
        // bound 2.0 itself belongs to the therapeutic range and is in.
        const char *const digoxin = "Toxic: > 2.0 ng/mL; Therapeutic: 0.8-2.0 ng/mL";
        const char *const drugLevel = "Therapeutic: 10-20 mcg/mL; Toxic: > 20 mcg/mL";
        // Bounds belong to their ranges, so 1.2 and 2.0 each lie in one of the two and are not
        // judged, while 1.21 and 1.99 fall in the gap and are out.
        const char *const inr = "Normal: 0.8-1.2 / Therapeutic: 2.0-3.0";
        // A man, a boy and a baby boy lose the pregnancy ranges and are judged by 0.4-4.0, so 3 is
        // in. Both women keep them, the woman of 70 too: 3 is above 2.5 in the first trimester, so
        // it is not judged.
        const char *const tsh = "Normal : 0.4 - 4.0 uIU/ml / Pregnancy 1st trimester: 0.1 - 2.5 / "
                                "2nd trimester: 0.2 - 3.0 / 3rd trimester: 0.3 - 3.0";
        // With the first range kept for adults, the boy and the baby have no range left, and even
        // 6 is not judged for them.
        const char *const tshAdult = "Adult: 0.4 - 4.0; Pregnancy 1st trimester: 0.1 - 2.5";
        const char *const trough = "Trough: 5-10; Peak: 20-40";
        const char *const cortisol = "Morning (8 am): 5-25; Evening: 2-14";
        // With no age named, the range holds for the boy and the baby as well as the man: 12.5 is
        // out for all three. The women have no range and get no judgement.
        const char *const menOnly = "Male: 13-17";
        const char *const menAfter = "13-17 M";
        const char *const womenOnly = "Female: 12-15";
        // States the report does not know, with no range for a patient without them.
        const char *const cycle = "Follicular phase: 2-10; Luteal phase: 15-30";
        const char *const smokers = "Smokers: < 5.0; Non-smokers: < 3.0";
        // Ranges of kinds the laboratory flags, or under words the reader does not know.
        const char *const glycated = "Prediabetes: 5.7 - 6.4 %; Diabetes: >= 6.5 %";
        const char *const stages = "Stage 1: 140-159; Stage 2: >= 160";
        const char *const bare = "5.7-6.4, >= 6.5";
        const char *const drugPeaks = "Trough: 0.5-1.0 ug/mL; Peak: 2.0-4.0 ug/mL";
        // The same two ranges as in inr with their order turned round; the judgements must not
        // depend on which comes first.
        const char *const reversed = "Therapeutic: 2.0-3.0 / Normal: 0.8-1.2";
        const Row rows[] = {
            {glucose, "150", "out out out out out"},          {glucose, "400", "out out out out out"},
            {glucose, "90", "in in in in in"},                {glucose, "120", "none none none none none"},
            {glucose, "60", "none none none none none"},      {glucoseShort, "60", "out out out out out"},
            {glucoseShort, "150", "out out out out out"},     {glucoseShort, "120", "none none none none none"},
            {glucoseRandom, "150", "out out out out out"},    {glucoseRandom, "100", "in in in in in"},
            {digoxin, "3", "out out out out out"},            {digoxin, "2.0", "in in in in in"},
            {digoxin, "0.5", "out out out out out"},          {drugLevel, "25", "out out out out out"},
            {drugLevel, "15", "in in in in in"},              {inr, "3.5", "out out out out out"},
            {inr, "0.5", "out out out out out"},              {inr, "1.0", "none none none none none"},
            {inr, "2.5", "none none none none none"},         {inr, "1.5", "out out out out out"},
            {inr, "1.2", "none none none none none"},         {inr, "1.21", "out out out out out"},
            {inr, "2.0", "none none none none none"},         {inr, "1.99", "out out out out out"},
            {reversed, "1.5", "out out out out out"},         {reversed, "0.5", "out out out out out"},
            {reversed, "2.5", "none none none none none"},    {drugPeaks, "1.5", "out out out out out"},
            {drugPeaks, "0.3", "out out out out out"},        {drugPeaks, "5", "out out out out out"},
            {drugPeaks, "0.8", "none none none none none"},   {drugPeaks, "3", "none none none none none"},
            {tsh, "6", "out out out out out"},                {tsh, "0.05", "out out out out out"},
            {tsh, "1", "in in in in in"},                     {tsh, "3", "in none in in none"},
            {tshAdult, "6", "out out none none out"},         {tshAdult, "3", "in none none none none"},
            {trough, "50", "out out out out out"},            {trough, "3", "out out out out out"},
            {trough, "15", "out out out out out"},            {trough, "8", "none none none none none"},
            {cortisol, "30", "out out out out out"},          {cortisol, "10", "in in in in in"},
            {cortisol, "20", "none none none none none"},     {menOnly, "12.5", "out none out out none"},
            {menOnly, "15", "in none in in none"},            {menAfter, "18", "out none out out none"},
            {womenOnly, "11", "none out none none out"},      {cycle, "40", "none none none none none"},
            {smokers, "50", "none none none none none"},      {glycated, "5.0", "none none none none none"},
            {stages, "120", "none none none none none"},      {bare, "5.0", "none none none none none"},
        };
        for (const Row &row : rows) {
            const QStringList judged = QString::fromLatin1(row.judged).split(QLatin1Char(' '));
            // The loop below runs over the words and uses the same index for the patients. A word
            // too many would read past the end of the array, and one too few would silently leave
            // a patient untested, so a miscounted row stops the program.
            if (judged.size() != qsizetype(std::size(patients)))
                qFatal("a row judges another number of patients: %s", row.text);
            for (qsizetype k = 0; k < judged.size(); ++k)
                QTest::addRow("%s | %s | %s", row.text, patients[k].name, row.result)
                    << row.text << patients[k].age << patients[k].ageSex << row.result << judged.at(k);
        }
    }
    void aResultOutsideEveryRangeLeftIsMarked() { judgeForThePatient(); }

    // A unit is one piece whatever numbers and letters it holds; a phrase
    // that bounds a number is one piece; a number is read as amounts are.
    void piecesOfATextAsItIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pieces");
        // The 1.73 belongs to the unit. Cut out as a number, it would stand beside the 90 as if it
        // were another bound.
        QTest::newRow("eGFR unit") << "> 90 mL/min/1.73m2" << "> 90 unit";
        QTest::newRow("area after a blank") << ">60 mL/min/1.73 m\u00b2" << "> 60 unit";
        QTest::newRow("square metres") << "> 60 mL/min/1.73 sq.m" << "> 60 unit";
        QTest::newRow("per area") << "60 mL/min per 1.73 m2" << "60 unit";
        QTest::newRow("powers of ten") << "4.0-11.0 x10^3/uL" << "4 - 11 unit";
        QTest::newRow("a count per field") << "0-5/hpf" << "0 - 5 unit";
        QTest::newRow("a volume per hour") << "30-40 cm3/hr" << "30 - 40 unit";
        QTest::newRow("counts per cubic mm") << "1.5-4.5 lakhs/cumm" << "1.5 - 4.5 unit";
        // The M of Million must not become a word of its own, since a lone M labels a range for
        // men.
        QTest::newRow("a unit with M") << "4.5-5.5 Million/cmm" << "4.5 - 5.5 unit";
        QTest::newRow("degrees") << "97 - 99 \u00b0F" << "97 - 99 unit";
        // The last three digits form one group and those before them go in pairs, so 1,50,000 is
        // 150000 and its commas do not separate ranges.
        QTest::newRow("grouped the Indian way") << "1,50,000 - 4,50,000" << "150000 - 450000";
        QTest::newRow("grouped in thousands") << "4,000-11,000" << "4000 - 11000";
        // The comma fits no grouping, so the whole text becomes one unreadable number rather than
        // a guess at 13.5 or a cut into 13 and 5.
        QTest::newRow("a decimal comma") << "13,5" << "?";
        QTest::newRow("signed") << "-2 - +2" << "-2 - 2";
        // After a label the dash is punctuation: read as a sign, it would make the range run from
        // -70 to 110. After words that bound, as in "below -1", the sign does belong to the
        // number.
        QTest::newRow("a label's dash") << "Fasting -70-110" << "fasting - 70 - 110";
        QTest::newRow("words bounding") << "Not more than 5, 40 & above" << "< 5 , 40 or more";
        QTest::newRow("or equal to") << "Less than or equal to 5" << "< 5";
        QTest::newRow("signs with equals") << "=< 5 >= 6 \u2264 7 \u2265 8" << "< 5 > 6 < 7 > 8";
        QTest::newRow("equals written apart") << "> or = 40, </= 5" << "> 40 , < 5";
        QTest::newRow("labels and brackets") << "Hb (M): 13-17; F: 12-15" << "hb ( m ) : 13 - 17 , f : 12 - 15";
        QTest::newRow("a slash between ranges") << "13-17 / 12-15" << "13 - 17 , 12 - 15";
        // A lakh is 100000, so 1.5 taken alone would be a bound far too small. The number is given
        // up as unreadable, unlike "lakhs/cumm", which is cut as a unit.
        QTest::newRow("counts in words") << "1.5 lakh" << "? lakh";
        // Digits stay within a name, as in B12, but "Hb13-17" is cut after its letters so that the
        // range keeps its lower bound.
        QTest::newRow("names with digits") << "HbA1c, T3, B12: Hb13-17" << "hba1c , t3 , b12 : hb 13 - 17";
        QTest::newRow("a lone M before digits") << "M13 - 17 F12 - 15" << "m 13 - 17 f 12 - 15";
        QTest::newRow("signs after words that bound") << "Between -2 and +2, below -1" << "between -2 and 2 , < -1";
        QTest::newRow("a word that bounds, glued to its number") << "Upto40, Max5" << "< 40 , < 5";
        // A titre is one unreadable piece; neither 1 nor 20 may pass for a bound. The sign before
        // it is still read.
        QTest::newRow("a titre") << "< 1:20" << "< ?";
        QTest::newRow("a titre with blanks") << "1 : 160" << "?";
        // Much the same shape as the titre "1 : 160", but a range follows the colon, so the 1
        // stays with its label and 140-159 is read whole.
        QTest::newRow("a label's number before a range") << "Stage 1: 140-159" << "stage 1 : 140 - 159";
        QTest::newRow("a slash between words of labels") << "Near optimal/above optimal: 100-129, Male/Female: 1 U/L"
                                                         << "near optimal , > optimal : 100 - 129 , male , female : 1 unit";
    }
    void piecesOfATextAsItIsCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        QCOMPARE(kinds(text), pieces);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it,
// as the next line does.
PATHLAB_TEST(NormalRangeTest)
#include "normal_range_test.moc"

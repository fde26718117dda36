#pragma once
#include "reports/shared/report_list_search.h"
#include "reports/saved/saved_versions.h"

#include <QString>
#include <functional>
#include <optional>

class FormBase;
class MessageService;
class QPushButton;
struct Context;
struct Session;

// What the report windows share about the report list's hand-over.
namespace report_windows {

// The patient of a report list line, as the report window it opens takes it.
struct HandedPatient
{
    QString reference;
    QString name;
    QString age;
    QString ageSex; // the age unit and the sex
    QString doctor;
    std::optional<report_list_search::Bill> bill; // the line's bill, when it has one
    std::optional<qint64> keptReport;             // the report kept on no bill the line shows, by its number

    // The age with its unit and sex, as one box shows them ("35 Yrs./F").
    QString ageWithSex() const;
};

// An age and its unit and sex as one box shows them ("35 Yrs./F").
QString ageWithSex(const QString &age, const QString &ageSex);

// Enter on a report list line: the line's reference (the bill's own, when
// it belongs to one), and its name, bill and the bill's patient, or the
// number of the report kept on no bill it shows, handed to the report window
// it opens; a carrier the bill does not fill, which holds an earlier
// patient, emptied.
void handOverLine(Session &session, const QString &reference, const QString &name,
                  const std::optional<report_list_search::Bill> &bill,
                  const std::optional<report_list_search::BillPatient> &patient,
                  std::optional<qint64> keptReport = std::nullopt);

// The patient the report list handed over, when it opened the window;
// nothing otherwise: a window opened afresh shows no patient.
std::optional<HandedPatient> handedPatient(const Session &session);

// The question before a report saved elsewhere under the same reference and
// date is replaced.
inline const QString ReplaceQuestion =
    QStringLiteral("A REPORT IS ALREADY SAVED FOR THIS REFERENCE NO AND DATE. REPLACE IT ?");

// Stores a report through `attempt`, which replaces the stored report only
// while it is the version given (and throws DbError when the database
// fails). When another report is stored, the person is asked `question`, and
// Yes stores over that one. The version stored; nothing when nothing was:
// the person kept the other report, or a refusal or a failure was told.
std::optional<saved_versions::Version>
storeAsking(MessageService &messages, const QString &question, saved_versions::Version expected,
            const std::function<saved_versions::Outcome(const saved_versions::Version &expected)> &attempt);

// The ways out of a report window: results typed and not saved are thrown
// away only when the person says so, whichever way they leave (QUIT, Tab or
// q onto it, the close box, Escape), unless they have just said Yes to the
// quit question.
class Leaving
{
public:
    static inline const QString UnsavedQuestion =
        QStringLiteral("THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?");

    // ES_CALL2: asks "DO WANT TO QUIT ", Enter alone answering No while the
    // window holds `unsaved` results; Yes moves to QUIT, painted red, which
    // leaves the window without a second question.
    void askToQuit(FormBase &window, QPushButton *quit, bool unsaved);
    // Whether the window may be left now: asked when it holds `unsaved` results.
    bool mayLeave(MessageService &messages, bool unsaved);

private:
    bool m_quitAnswered = false;
};

// Leaving a report window that the report list opened closes the report list
// and the utilities list as well; the hand-over flag is cleared either way.
void leaveReportList(Context &context);

} // namespace report_windows

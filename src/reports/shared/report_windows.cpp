/*
 * Carries the patient of a report list line to the report window through the session: handOverLine
 * writes the carriers, handedPatient reads them back while FROM_REPORT_LIST is set, and
 * leaveReportList clears that flag. It also holds the loop that saves a report and asks before
 * replacing another, and the quit question, whose Yes is remembered until the next mayLeave.
 */
#include "reports/shared/report_windows.h"

#include "data/session.h"
#include "ui/context.h"
#include "ui/form_base.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QPushButton>

#include <utility>

namespace report_windows {

QString HandedPatient::ageWithSex() const
{
    return report_windows::ageWithSex(age, ageSex);
}

// A blank part is left out together with its separator, so "35" with an empty unit gives "35" and
// no trailing blank.
QString ageWithSex(const QString &age, const QString &ageSex)
{
    QStringList parts;
    for (const QString &part : {age.trimmed(), ageSex.trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QLatin1Char(' '));
}

void handOverLine(Session &s, const QString &reference, const QString &name,
                  const std::optional<report_list_search::Bill> &bill,
                  const std::optional<report_list_search::BillPatient> &patient, std::optional<qint64> keptReport)
{
    // A report line shows the reference its report was saved under; the bill may have another since.
    s.CUR_REF_NO = patient && !patient->reference.trimmed().isEmpty() ? patient->reference.trimmed() : reference;
    // Every carrier is assigned on each call, so nothing of an earlier patient stays behind. A
    // line without a bill hands over no name, even when `name` is filled.
    s.CUR_NAME = bill ? name : QString();
    s.CUR_TITLE = patient ? patient->title : QString();
    s.CUR_AGE = patient ? patient->age : QString();
    s.CUR_AGE_SEX = patient ? patient->ageSex : QString();
    s.CUR_DOCTOR = patient ? patient->doctor : QString();
    s.LIST_ROW_BILL_DT = bill ? bill->date : QDate();
    s.LIST_ROW_BILL_NO = bill ? bill->number : 0;
    s.LIST_ROW_REPORT_NO = keptReport.value_or(0);
}

std::optional<HandedPatient> handedPatient(const Session &s)
{
    if (!s.FROM_REPORT_LIST)
        return std::nullopt;
    // Filled by position: the first five values are all strings, so a change in the member order
    // of HandedPatient would still compile and mix them up.
    HandedPatient patient{s.CUR_REF_NO, s.CUR_NAME, s.CUR_AGE, s.CUR_AGE_SEX, s.CUR_DOCTOR, std::nullopt};
    // handOverLine writes a null date for a line without a bill, so an invalid date means there is
    // none.
    if (s.LIST_ROW_BILL_DT.isValid())
        patient.bill = report_list_search::Bill{s.LIST_ROW_BILL_DT, s.LIST_ROW_BILL_NO};
    if (patient.bill && s.LIST_ROW_REPORT_NO != 0)
        patient.keptReport = s.LIST_ROW_REPORT_NO;
    return patient;
}

std::optional<saved_versions::Version>
storeAsking(MessageService &messages, const QString &question, saved_versions::Version expected,
            const std::function<saved_versions::Outcome(const saved_versions::Version &expected)> &attempt)
{
    // Each Yes makes the version just found the expected one. If yet another report is stored
    // while the question stands, the next attempt no longer matches and the question comes again,
    // so only a report the person was asked about is replaced.
    for (;;) {
        saved_versions::Outcome outcome;
        if (!guarded(messages, [&] { outcome = attempt(expected); }))
            return std::nullopt;
        // A refusal ends the save at once; Yes to the question could not lift it.
        if (outcome.refusal) {
            messages.inform(*outcome.refusal);
            return std::nullopt;
        }
        if (outcome.stored)
            return outcome.version;
        // The question is asked outside the saving transaction, which took no
        // lock while the person answers; Yes tries again over the report seen.
        if (!messages.askUnforeseen(question))
            return std::nullopt;
        expected = outcome.version;
    }
}

void Leaving::askToQuit(FormBase &window, QPushButton *quit, bool unsaved)
{
    if (!window.context().messages.askToQuit(unsaved))
        return;
    // Set before the focus moves, since reaching QUIT can itself leave the window and call
    // mayLeave, which must already find the answer.
    m_quitAnswered = true;
    paintBackground(quit, FormBase::FocusRed);
    window.focusByPerson(quit);
}

bool Leaving::mayLeave(MessageService &messages, bool unsaved)
{
    // The Yes is used up here, even when nothing is unsaved, so it excuses one attempt to leave
    // and a later one asks again.
    const bool answered = std::exchange(m_quitAnswered, false);
    return answered || !unsaved || messages.askUnforeseen(UnsavedQuestion);
}

void leaveReportList(Context &context)
{
    // The lists are closed while the flag is still set; it is cleared afterwards, so a window
    // opened later takes over no patient.
    if (context.session.FROM_REPORT_LIST) {
        for (const char *name : {"FRMRPL", "FRMUT"})
            if (FormBase *window = context.windows.existing(QString::fromLatin1(name)))
                window->quitForm();
    }
    context.session.FROM_REPORT_LIST = false;
}

} // namespace report_windows

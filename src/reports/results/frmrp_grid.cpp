// Typing results into the report window's grid: the cell editor and its
// commit, the value pick list, the keys of the grid, the actions Enter runs
// by the line's row code, and the out-of-range marks.
#include "reports/results/frmrp.h"

#include "data/session.h"
#include "data/settings.h"
#include "reports/shared/frmwi.h"
#include "reports/ranges/normal_range.h"
#include "reports/shared/result_numbers.h"
#include "reports/results/result_rows.h"
#include "ui/grid_cell_editor.h"
#include "ui/message_service.h"
#include "ui/overtype.h"
#include "ui/window_directory.h"
#include "ui/window_frames.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace calc = result_calculations;
using result_rows::Column;

namespace {

QString leftTrimmed(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return text.mid(at);
}

QString rightTrimmed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A line of code `code` (trimmed on the left) or its lower-case form (trimmed on the right).
bool isLineOf(const QString &code, const char *upper)
{
    const QString wanted = QString::fromLatin1(upper);
    return leftTrimmed(code) == wanted || rightTrimmed(code).toLower() == wanted.toLower();
}

} // namespace

// The grid's lines as the calculations see them.
class ResultGridLines : public calc::Lines
{
public:
    explicit ResultGridLines(FRMRP &window) : m_window(window), m_grid(window.m_results) {}
    int lastRow() const override { return m_grid.lineCount(); }
    QString code(int row) const override { return m_grid.text(row, Column::RowCode); }
    QString value(int row) const override { return m_grid.text(row, Column::Value); }
    void write(int row, const QString &text) override
    {
        m_grid.setText(row, Column::Value, text);
        m_window.m_calculated.insert(row, text);
    }
    bool holdsCalculated(int row) const override
    {
        const auto written = m_window.m_calculated.constFind(row);
        return written != m_window.m_calculated.cend() && *written == value(row);
    }
    void check(int row) override { m_window.markLine(row); }

private:
    FRMRP &m_window;
    ResultGrid &m_grid;
};

void FRMRP::setUpResultEntry()
{
    GridCellEditor &grid = m_results.editor();
    grid.setKeyGuard([this](const QKeyEvent &event) { return resultGridKey(event); });
    grid.setKeyAction(Qt::Key_F2, [this] {
        m_results.editor().setBackground(m_results.editor().currentRow(), m_results.editor().currentColumn(), White);
        m_doctor->show(QString());
        TXTINV->setCursorPosition(0);
        focusByPerson(TXTINV);
    });
    grid.setKeyAction(Qt::Key_F6, [this] {
        moveCursor(m_results.editor().currentRow(), Column::Method);
        m_results.setText(m_results.editor().currentRow(), Column::Method, QString());
    });
    grid.setKeyAction(Qt::Key_F8, [this] {
        context().session.WI_FROM_GRID = true;
        context().session.LIST_PICKED = false;
    });
    grid.setKeyAction(Qt::Key_F9, [this] {
        moveCursor(m_results.editor().currentRow(), Column::Value);
        m_results.setText(m_results.editor().currentRow(), Column::Value, QString());
    });
    grid.setKeyAction(Qt::Key_F12, [this] { toggleMark(); });
    TEXT2->installEventFilter(this);
}

// Keys on the grid before its cell editor sees them: false when handled here.
bool FRMRP::resultGridKey(const QKeyEvent &event)
{
    Session &s = context().session;
    s.GRID_COL = m_results.editor().currentColumn();
    s.GRID_ROW = m_results.editor().currentRow();
    if (isEnter(event.key())) {
        enterOnGrid();
        return false;
    }
    if (event.key() == Qt::Key_Escape) {
        escapeOnGrid();
        return false;
    }
    if (event.key() == Qt::Key_Backspace)
        return false; // opens nothing: no result is started by a control character
    const QString typed = event.text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return true; // function keys, arrows and the rest: the key table and the grid
    typedOnGrid(typed);
    return false;
}

void FRMRP::typedOnGrid(const QString &typed)
{
    Session &s = context().session;
    const int row = m_results.editor().currentRow();
    const int column = m_results.editor().currentColumn();
    const QString code = m_results.text(row, Column::RowCode);
    if (code.trimmed() == QLatin1String("Y*")) {
        ResultGridLines lines(*this);
        calc::takeLeucocytes(lines, row, m_kept);
        moveCursor(row + 1, Column::Value);
        return;
    }
    static const QStringList passedOver{"Y", "y", "SP", "sp", "Y*", "*"};
    if (passedOver.contains(leftTrimmed(code))) {
        s.GRID_ROW = row + 1;
        moveCursor(s.GRID_ROW, column);
        return;
    }
    if (isLineOf(code, "ESC")) {
        s.WI_PICKED = false;
        const bool keeps = m_testName == QLatin1String("BLOOD");
        openEditor(row, keeps ? m_results.text(row, Column::Value) : QString(), true);
        return;
    }
    if (isLineOf(code, "OV")) {
        s.WI_PICKED = false;
        openEditor(row, m_results.text(row, Column::Value), true);
        return;
    }
    const QString listKey = m_results.text(row, Column::ListKey);
    static const QStringList withoutList{"ESC", " ", "*", "***", "OVR"};
    if (withoutList.contains(listKey)) {
        const bool keeps = m_results.text(row, Column::TestCode).trimmed() == QLatin1String("OVR");
        if (!keeps)
            s.WI_PICKED = false;
        openEditor(row, (keeps ? m_results.text(row, Column::Value) : QString()) + typed, false);
        return;
    }
    openPickList(row, typed);
}

void FRMRP::openEditor(int row, const QString &text, bool caretAtStart)
{
    moveCursor(row, Column::Value);
    m_results.editor().openBox(QString());
    TEXT2->setText(text);
    TEXT2->setCursorPosition(caretAtStart ? 0 : int(text.size()));
}

void FRMRP::openPickList(int row, const QString &typed)
{
    Context &c = context();
    Session &s = c.session;
    s.WI_PICKED = false;
    moveCursor(row, Column::Value);
    s.WI_TEXT = typed;
    m_results.editor().setBackground(row, Column::Value, White);
    s.GRID_ROW = row;
    s.GRID_TEXT[4] = m_results.text(row, Column::ListKey);
    s.GRID_TEXT[2] = m_results.text(row, Column::Description);
    m_pickRow = row;
    FRMWI::openFor(c, this, [this](bool valueSet) { takePickedValue(valueSet); });
}

// The pick list closed: its value lands on the line it was opened on. A value
// picked from the list moves the cursor one line down, an added one leaves it
// there; after F8 a value handed back in this round is taken and the cursor
// moves down.
void FRMRP::takePickedValue(bool valueSet)
{
    Session &s = context().session;
    const int row = m_pickRow;
    const bool picked = s.LIST_PICKED || (s.WI_FROM_GRID && valueSet);
    if (picked || s.WI_PICKED) {
        m_results.setText(row, Column::Value, s.GRID_TEXT[3]);
        m_calculated.remove(row); // chosen by the person: no calculation empties it
        markLine(row);
    }
    const int next = picked ? row + 1 : row;
    s.LIST_PICKED = false;
    s.WI_PICKED = false;
    s.WI_FROM_GRID = false;
    s.GRID_ROW = next;
    moveCursor(next, Column::Value);
    s.GRID_TEXT[3] = m_results.text(m_results.editor().currentRow(), Column::Value);
    window_frames::activate(this);
    MF3->setFocus(Qt::OtherFocusReason);
}

void FRMRP::enterOnGrid()
{
    Session &s = context().session;
    const int row = m_results.editor().currentRow();
    const int column = m_results.editor().currentColumn();
    if (column < Column::Mark) {
        s.GRID_ROW = runRowAction(row, m_results.text(row, Column::RowCode).trimmed());
        moveCursor(s.GRID_ROW, column);
    } else {
        const QString unit = m_results.text(row, Column::Unit).trimmed();
        s.GRID_ROW = unit == QLatin1String("J") || unit == QLatin1String("j") ? row + 2 : row;
        s.GRID_COL = Column::Value;
        moveCursor(s.GRID_ROW, Column::Value);
    }
    TEXT2->hide();
}

// The action of Enter on a line with `code`; answers the line the cursor goes to.
int FRMRP::runRowAction(int row, const QString &code)
{
    const Settings &set = context().settings;
    ResultGridLines lines(*this);
    if (code == QLatin1String("J") || code == QLatin1String("j"))
        return row + 2;
    if (code == QLatin1String("HBC") || code == QLatin1String("HBC#"))
        return calc::haemoglobinPercent(lines, row, set.D_HB_P > 0, set.D_HB_CNVF);
    if (code == QLatin1String("GHC"))
        return calc::averageGlucose(lines, row, set.D_HBA1C);
    if (code == QLatin1String("NMCV"))
        return set.D_CBC_CAL_YN > 0 ? calc::redCellIndices(lines, row, set.D_HEAMTA_CAL, m_kept) : row;
    if (code == QLatin1String("NL"))
        return calc::lipidProfile(lines, row, set.D_LIPID_CAL);
    if (code == QLatin1String("NINDB"))
        return calc::bilirubin(lines, row, set.D_BILRU_CAL);
    if (code == QLatin1String("NGLB"))
        return calc::proteins(lines, row, set.D_GLALR_CAL);
    if (code == QLatin1String("NGGFR"))
        return calc::egfr(lines, row, set.D_EGFR, txtage->text());
    if (code == QLatin1String("NBLSCH"))
        return calc::bloodSchedule(lines, row, set.D_BLD_SCH);
    if (code == QLatin1String("Y*"))
        return calc::takeLeucocytes(lines, row, m_kept);
    if (code == QLatin1String("*")) {
        const calc::Check check = calc::checkDifferential(lines, row, m_kept);
        if (!check.message.isEmpty())
            context().messages.inform(check.message);
        return check.nextRow;
    }
    for (int number = 1; number <= 5; ++number)
        if (code == QStringLiteral("Ndfv%1").arg(number))
            return calc::absoluteCount(lines, row, number, m_kept);
    return row + 1;
}

// Escape on the grid asks whether to leave; on a remark line answered No it
// fills the blood-picture remarks.
void FRMRP::escapeOnGrid()
{
    ES_CALL2();
    if (Command4->hasFocus())
        return;
    const int row = m_results.editor().currentRow();
    if (!isLineOf(m_results.text(row, Column::RowCode), "ESC"))
        return;
    const Session &s = context().session;
    ResultGridLines lines(*this);
    const int last = calc::fillRemarks(lines, row, m_kept, {s.BP_REMARK[2], s.BP_REMARK[3], s.BP_REMARK[4]});
    moveCursor(last, Column::Value);
}

// Keys in the cell editor: Enter commits, Escape asks, Insert switches
// overtype, and a typed character replaces the one after the caret while it is on.
bool FRMRP::resultBoxKey(QKeyEvent *event)
{
    Session &s = context().session;
    if (isEnter(event->key())) {
        commitResult();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        ES_CALL2();
        return true;
    }
    if (event->key() == Qt::Key_Insert && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        s.OVERTYPE = !s.OVERTYPE;
        return true;
    }
    overtype::replaceNextCharacter(TEXT2, event, s.OVERTYPE);
    return false;
}

void FRMRP::commitResult()
{
    Session &s = context().session;
    const int row = writeTypedResult();
    s.GRID_ROW = row + 1;
    s.GRID_COL = Column::Value;
    moveCursor(s.GRID_ROW, s.GRID_COL);
    // The grid takes the focus before the editor hides: a hidden editor would
    // hand it on to the date box, whose leaving shows the day list again.
    MF3->setFocus(Qt::OtherFocusReason);
    TEXT2->hide();
    TEXT2->clear();
}

void FRMRP::takeOpenResult()
{
    if (!m_results.editor().isEditing())
        return;
    writeTypedResult();
    TEXT2->hide();
    TEXT2->clear();
}

int FRMRP::writeTypedResult()
{
    const int row = m_results.editor().currentRow();
    m_results.setText(row, Column::Value, result_numbers::committed(TEXT2->text()));
    m_calculated.remove(row); // typed: no calculation empties it
    N_V_P_CALL();
    return row;
}

// F12: the line's mark switched by hand.
void FRMRP::toggleMark()
{
    const int row = m_results.editor().currentRow();
    moveCursor(row, Column::Mark);
    const bool marked = result_numbers::lenient(m_results.text(row, Column::Mark)) == 1.0;
    m_results.setMarked(row, Column::Value, !marked);
    m_results.setText(row, Column::Mark, marked ? QStringLiteral("0") : QStringLiteral("1"));
}

void FRMRP::ASC_SEX_CALL()
{
    ASC_SEX_F = normal_range::isFemale(txtyfm->text()) ? -1 : 0;
}

void FRMRP::takePatient()
{
    ASC_SEX_CALL();
    m_patientAge = normal_range::patientOf(txtage->text(), txtyfm->text()).ageInDays;
}

normal_range::Patient FRMRP::patient() const
{
    return {ASC_SEX_F == -1, m_patientAge};
}

// Every line whose result the patient's ranges before and after the
// correction judge differently is judged again; the others keep their marks,
// those set by hand too.
void FRMRP::patientCorrected()
{
    const normal_range::Patient before = patient();
    takePatient();
    for (int row = 1; row <= m_results.lineCount(); ++row) {
        const QString value = m_results.text(row, Column::Value);
        const QString range = m_results.text(row, Column::NormalRange);
        if (normal_range::outOfRange(value, range, before) != normal_range::outOfRange(value, range, patient()))
            markLine(row);
    }
}

void FRMRP::N_V_P_CALL()
{
    const int row = m_results.editor().currentRow();
    markLine(row);
    moveCursor(row, Column::Value);
}

// Marks a line by its result and normal range; a line that cannot be judged is not marked.
void FRMRP::markLine(int row)
{
    const std::optional<bool> out = normal_range::outOfRange(m_results.text(row, Column::Value),
                                                             m_results.text(row, Column::NormalRange), patient());
    const bool marked = out.value_or(false);
    m_results.setText(row, Column::Mark, marked ? QStringLiteral("1") : QStringLiteral("0"));
    m_results.setMarked(row, Column::Value, marked);
}

// A line outside the grid is not reached: the cursor stays.
void FRMRP::moveCursor(int row, int column)
{
    if (row < 1 || row > m_results.lineCount())
        row = m_results.editor().currentRow();
    m_results.editor().setCurrentCell(row, column);
}

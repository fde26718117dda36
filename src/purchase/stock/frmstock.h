#pragma once
#include "purchase/stock/stock_reports.h"
#include "ui/form_base.h"

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QuickDateBox;
class ReportLayout;

// The stock register: a date range typed through a short-date overlay, the
// report types (only the stock through the formulations offered), DISPLAY
// and EXIT, and a settings area that F10 in the first date box opens and the
// report password unlocks: the scaling percentage, the VAT percent, UPDATE,
// and CLEAR DATA, which empties the bills and which only a password somebody
// set unlocks (UPDATE stores the one typed).
class FRMSTOCK : public FormBase
{
    Q_OBJECT
public:
    explicit FRMSTOCK(Context &context);

    // The buttons.
    void Command1_Click(); // DISPLAY: the report of the selected type
    void Command3_Click(); // UPDATE
    void Command4_Click(); // CLEAR DATA

    // The report procedures DISPLAY runs, each previewed.
    void ITCAL();  // item-wise sale, or the sales without charge
    void RPTRM();  // the waiter's item-wise sale
    void ITCALP(); // item-wise purchase
    void ITCLO();  // raw materials given out
    void ITST();   // stock through the formulations
    void ITSTD();  // stock through the raw materials given out
    void ITROD();  // reorder list

    QLabel *Label1, *Label2, *lblvat;
    QLineEdit *TXTDT1, *txtdt2, *txttot, *TXTDIS, *TXTPASS, *TXTVAT, *TXTRDTW, *TXTWT, *TXTGP;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7, *Option8, *Option9,
        *Option10, *Option11;
    QListWidget *List1, *glist;

    qint64 STVALTOT = 0; // the stock value total of the last stock report
    QString RPTPASS;     // the report password (its hash) read at the opening

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void buildControls();
    void setTabOrders();
    void readSettingsAndLists();
    void checkPassword();
    // The range of the date boxes, handed on in DATE_FROM and DATE_TO;
    // nothing, the person told, when a box holds no date.
    std::optional<stock_reports::Range> range();
    double percent() const;
    // "<words> <first box> TO  <second box>".
    QString heading(const QString &words) const;
    // The banner of every report: the laboratory's name of the settings.
    QString laboratory() const;
    using ReadRows = std::function<ReportRows(Database &, const stock_reports::Range &)>;
    // A report of dated rows (bill totals, order tickets); "NO DATA FOUND" when there is none.
    void datedReport(const QString &layoutName, const QString &words, const ReadRows &read);
    using Work = std::function<stock_reports::Result(Database &, const stock_reports::Range &, double)>;
    // Runs a report on the main database; nothing when a date or the database failed.
    std::optional<stock_reports::Result> run(const Work &work);
    // As run, telling "no item found" when the list the report walks is empty.
    std::optional<stock_reports::Result> runOverItems(const Work &work);
    void show(const QString &layoutName, ReportRows rows, const std::function<void(ReportLayout &)> &fill);
    void itemReport(const stock_reports::Result &result, const QString &words, const QString &waiterLine);

    QuickDateBox *m_overlay = nullptr;
    bool m_settingsRead = false; // the settings row was read: the password may unlock
};

#pragma once
#include <QObject>

class GridCellEditor;
class QLineEdit;
struct Session;

// A search box laid over a grid: Enter looks, from line 1 down, for the first
// line whose search column begins with the typed text (blanks around either
// text and case not counted) and makes column 2 of that line current, hides
// the box and gives the grid the focus. A line whose search column reads
// "END" or "end" ends the data. Without a match the box stays, with its text
// and the focus. Session::TA_LEN takes the typed length.
class GridFind : public QObject
{
    Q_OBJECT
public:
    GridFind(QLineEdit *box, GridCellEditor *grid, int searchColumn, Session &session);

    // Runs the search; true when a line matched.
    bool search();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    GridCellEditor *m_grid;
    int m_column;
    Session &m_session;
};

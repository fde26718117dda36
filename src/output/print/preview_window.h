#pragma once
#include "output/layouts/layout_render.h"
#include "output/print/printers.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// A modeless window showing a rendered report page by page, with page
// moves, zoom, printing and saving as PDF. It closes itself away when shut.
class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<OutputResult(const RenderedReport &)>;

    PreviewWindow(RenderedReport report, Action print, Action savePdf, QWidget *parent = nullptr);

    int pageCount() const { return int(m_report.pages.size()); }
    int currentPage() const { return m_page; }   // from 0
    int zoomPercent() const;
    const RenderedReport &report() const { return m_report; }

    void showPage(int index);
    void setZoomPercent(int percent);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    RenderedReport m_report;
    Action m_print;
    Action m_savePdf;
    int m_page = 0;

    QPushButton *m_first;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_last;
    QLabel *m_pageLabel;
    QComboBox *m_zoom;
    QPushButton *m_printButton;
    QPushButton *m_pdfButton;
    QPushButton *m_closeButton;
    QScrollArea *m_scroll;
    QLabel *m_pageView;
};

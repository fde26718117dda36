/*
 * Shows a rendered report one page at a time and leaves printing and saving to callbacks supplied
 * by its opener. Buttons and keys change the page through showPage, and the zoom box signals a
 * change of item; both routes end in refresh, which redraws the label, the buttons and the picture
 * from m_page and the zoom. The window holds its own report and passes that same one to the
 * callbacks.
 */
#include "output/print/preview_window.h"

#include "output/layouts/page_painter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double screenPixelsPerInch = 96.0;
// The choices in the zoom box, and so the only values setZoomPercent accepts. The constructor
// looks up 100, so that step must stay in the list.
const int zoomSteps[] = {50, 75, 100, 125, 150, 200};

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(RenderedReport report, Action print, Action savePdf, QWidget *parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report)), m_print(std::move(print)),
      m_savePdf(std::move(savePdf))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    // Closing deletes the window, so it must be created with new, and a plain pointer to it must
    // not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_report.title);

    m_first = button(this, QStringLiteral("firstPage"), QStringLiteral("FIRST"));
    m_previous = button(this, QStringLiteral("previousPage"), QStringLiteral("PREVIOUS"));
    m_next = button(this, QStringLiteral("nextPage"), QStringLiteral("NEXT"));
    m_last = button(this, QStringLiteral("lastPage"), QStringLiteral("LAST"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    // The number is stored as item data beside the text; zoomPercent and findData work on the
    // data, so the wording of an item can change freely.
    for (int step : zoomSteps)
        m_zoom->addItem(QStringLiteral("%1%").arg(step), step);
    m_zoom->setCurrentIndex(m_zoom->findData(100));
    m_printButton = button(this, QStringLiteral("printButton"), QStringLiteral("PRINT"));
    m_pdfButton = button(this, QStringLiteral("pdfButton"), QStringLiteral("SAVE AS PDF"));
    m_closeButton = button(this, QStringLiteral("closeButton"), QStringLiteral("CLOSE"));

    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_pageView);
    // The label grows to fill the view, so a page smaller than the window is centred in it; a
    // larger page is scrolled.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_previous),
                       static_cast<QWidget *>(m_pageLabel), static_cast<QWidget *>(m_next),
                       static_cast<QWidget *>(m_last), static_cast<QWidget *>(m_zoom)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(m_printButton);
    bar->addWidget(m_pdfButton);
    bar->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // Connected after 100% has been selected, so that choice does not trigger a refresh; the first
    // one is the call at the end of the constructor.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // Neither callback is checked before it is called, so the opener must supply both.
    connect(m_printButton, &QPushButton::clicked, this, [this] { m_print(m_report); });
    connect(m_pdfButton, &QPushButton::clicked, this, [this] { m_savePdf(m_report); });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    resize(1000, 800);
    refresh();
}

int PreviewWindow::zoomPercent() const
{
    return m_zoom->currentData().toInt();
}

void PreviewWindow::setZoomPercent(int percent)
{
    const int index = m_zoom->findData(percent);
    if (index >= 0)
        m_zoom->setCurrentIndex(index);
}

void PreviewWindow::showPage(int index)
{
    // Callers pass m_page - 1 or m_page + 1 without checking, and the bounds are applied here:
    // with 5 pages, index 5 becomes 4 and -1 becomes 0. The inner qMax keeps the upper bound at 0
    // when there are no pages.
    m_page = qBound(0, index, qMax(0, pageCount() - 1));
    refresh();
}

void PreviewWindow::refresh()
{
    const int count = pageCount();
    // Pages count from 0 inside and from 1 on the label; an empty report reads "PAGE 0 OF 0".
    m_pageLabel->setText(QStringLiteral("PAGE %1 OF %2").arg(count == 0 ? 0 : m_page + 1).arg(count));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    // At 150% this is 144 pixels per inch, so a sheet 8.5 inches wide is drawn 1224 pixels wide.
    const double pixelsPerInch = screenPixelsPerInch * zoomPercent() / 100.0;
    m_pageView->setPixmap(QPixmap::fromImage(page_painter::pageImage(m_report, m_page, pixelsPerInch)));
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The window it was opened over takes the keys again, with a window
    // manager or without one.
    if (QWidget *under = parentWidget(); under && under->window()->isVisible())
        under->window()->activateWindow();
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); break;
    case Qt::Key_PageUp: showPage(m_page - 1); break;
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(pageCount() - 1); break;
    // Deletion on close is deferred to the event loop, so the window still exists when the switch
    // ends.
    case Qt::Key_Escape: close(); break;
    // Returns early to skip accept() below, leaving it to the base class whether the key goes on
    // to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

/*
 * Draws a document's pages one under another at a zoom, sizing each page from its paper size in
 * millimetres and the screen's logical DPI. Pages sit kGap pixels apart in content coordinates,
 * which the scroll bars offset into the viewport; paintEvent paints only pages meeting the exposed
 * area. Scroll ranges are recomputed when the page count, zoom or viewport size change. The page
 * one third down the viewport is reported through currentPageChanged when it changes.
 */
#include "reports/page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace rpt {

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The paint event fills the whole exposed area itself.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageView::setDocument(const Document* doc) {
    m_doc = doc;
    m_highlights = {};
    // Reset to -1 so the new document's first page is always reported.
    m_reportedPage = -1;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    notifyPage();
}

void PageView::pagesChanged() {
    updateScrollBars();
    viewport()->update();
    notifyPage();
}

// Logical DPI over 25.4 mm per inch: at 96 DPI a millimetre is about 3.78 pixels.
QSizeF PageView::pixelsPerMm() const {
    return QSizeF(logicalDpiX() / 25.4, logicalDpiY() / 25.4);
}

QSizeF PageView::pagePixels() const {
    if (!m_doc) return {};
    const QSizeF ppm = pixelsPerMm();
    return QSizeF(m_doc->pageSize.width() * ppm.width() * m_zoom,
                  m_doc->pageSize.height() * ppm.height() * m_zoom);
}

QRectF PageView::pageRect(int page) const {
    const QSizeF size = pagePixels();
    // Content is at least as wide as the viewport, so a narrow page is centred. With a stride of
    // 1012, page 2 starts at 12 + 2 × 1012 = 2036.
    const double contentWidth = std::max<double>(size.width() + 2 * kGap, viewport()->width());
    return QRectF((contentWidth - size.width()) / 2, kGap + page * pageStride(), size.width(),
                  size.height());
}

void PageView::setZoom(double zoom) {
    zoom = std::clamp(zoom, 0.05, 8.0);
    // Taken before the zoom changes, so the same page is brought back into view at the new scale.
    const int page = currentPage();
    m_zoom = zoom;
    updateScrollBars();
    showPage(page);
    viewport()->update();
}

double PageView::fitPageZoom() const {
    if (!m_doc) return 1.0;
    // Divided by the current zoom to get the size at zoom 1; the smaller ratio fits the whole page
    // with a gap on each side.
    const QSizeF at100 = pagePixels() / m_zoom;
    return std::min((viewport()->width() - 2.0 * kGap) / at100.width(),
                    (viewport()->height() - 2.0 * kGap) / at100.height());
}

double PageView::fitWidthZoom() const {
    if (!m_doc) return 1.0;
    const QSizeF at100 = pagePixels() / m_zoom;
    // The vertical scroll bar's width is left free, so the page still fits when that bar shows.
    return (viewport()->width() - 2.0 * kGap - verticalScrollBar()->sizeHint().width()) /
           at100.width();
}

int PageView::currentPage() const {
    if (!m_doc || m_doc->pageCount() == 0) return 0;
    // Subtracting half a gap counts the gap above a page as part of it. For example, with scroll
    // 0, a viewport 600 high and stride 1012, (200 − 6) / 1012 gives page 0.
    const double y = verticalScrollBar()->value() + viewport()->height() / 3.0;
    const int page = int(std::floor((y - kGap / 2.0) / pageStride()));
    return std::clamp(page, 0, m_doc->pageCount() - 1);
}

void PageView::showPage(int page) {
    if (!m_doc) return;
    page = std::clamp(page, 0, std::max(0, m_doc->pageCount() - 1));
    verticalScrollBar()->setValue(int(pageRect(page).top() - kGap / 2.0));
    viewport()->update();
}

void PageView::setHighlights(const Highlights& highlights) {
    m_highlights = highlights;
    viewport()->update();
}

void PageView::showItem(int page, quint32 item) {
    if (!m_doc) return;
    const Primitive& p = m_doc->items[item];
    const QRectF pageBox = pageRect(page);
    // Item coordinates are millimetres of paper, scaled by the page's on-screen width.
    const double scale = pageBox.width() / m_doc->pageSize.width();
    const double y = pageBox.top() + p.y * scale;
    const double x = pageBox.left() + p.x * scale;
    QScrollBar* v = verticalScrollBar();
    // Scrolls only when the item is not wholly visible, then places it a third down the viewport.
    if (y < v->value() || y + p.h * scale > v->value() + viewport()->height())
        v->setValue(int(y - viewport()->height() / 3.0));
    QScrollBar* h = horizontalScrollBar();
    if (x < h->value() || x + p.w * scale > h->value() + viewport()->width())
        h->setValue(int(x - kGap));
    viewport()->update();
}

void PageView::updateScrollBars() {
    const int pages = m_doc ? m_doc->pageCount() : 0;
    const QSizeF size = pagePixels();
    // Each page adds its height and one gap after it, plus the gap above the first page.
    const int contentHeight = int(std::ceil(kGap + pages * pageStride()));
    const int contentWidth = int(std::ceil(size.width() + 2 * kGap));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    // Cleared on every paint, so it lists only this paint's pages.
    m_lastPainted.clear();
    if (!m_doc || m_doc->pageCount() == 0) return;
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF visible = QRectF(event->rect()).translated(offset);
    // Starts at the page row holding the top of the exposed area, and stops at the first page
    // below it.
    const int first = std::max(0, int(std::floor((visible.top() - kGap) / pageStride())));
    for (int page = first; page < m_doc->pageCount(); ++page) {
        const QRectF box = pageRect(page);
        if (box.top() > visible.bottom()) break;
        if (!box.intersects(visible)) continue;
        const QRectF onScreen = box.translated(-offset);
        // A shadow offset by 3 pixels, then white paper under the page content.
        painter.fillRect(onScreen.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(onScreen, Qt::white);
        paintPage(painter, *m_doc, page, onScreen, &m_highlights);
        m_lastPainted.append(page);
    }
}

void PageView::notifyPage() {
    const int page = currentPage();
    if (page == m_reportedPage) return;
    m_reportedPage = page;
    emit currentPageChanged(page);
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Resizing updates only the ranges; the zoom is not refitted.
    updateScrollBars();
}

void PageView::scrollContentsBy(int, int) {
    // Painting reads the scroll values directly, so a full repaint is enough.
    viewport()->update();
    notifyPage();
}

} // namespace rpt

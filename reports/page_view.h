#pragma once

#include "reports/paint.h"

#include <QAbstractScrollArea>

namespace rpt {

// The preview's page area: the pages one under the other at a zoom, painted only where
// they show, with the search hits marked.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setDocument(const Document* doc); // not owned; call pagesChanged() as it grows
    void pagesChanged();

    double zoom() const { return m_zoom; } // 1.0 shows the paper at its real size
    void setZoom(double zoom);
    double fitPageZoom() const;
    double fitWidthZoom() const;

    int currentPage() const;
    void showPage(int page);
    void setHighlights(const Highlights& highlights);
    void showItem(int page, quint32 item);

    // The pages painted by the last paint, for checking that hidden pages cost nothing.
    const QList<int>& lastPainted() const { return m_lastPainted; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pixelsPerMm() const;
    QSizeF pagePixels() const; // at the current zoom
    double pageStride() const { return pagePixels().height() + kGap; }
    QRectF pageRect(int page) const; // in content coordinates
    void updateScrollBars();
    void notifyPage();

    static constexpr int kGap = 12;
    const Document* m_doc = nullptr;
    double m_zoom = 1.0;
    Highlights m_highlights;
    QList<int> m_lastPainted;
    int m_reportedPage = -1;
};

} // namespace rpt

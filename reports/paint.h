#pragma once

#include "reports/document.h"

#include <QFont>
#include <QSet>

class QPainter;
class QPagedPaintDevice;

namespace rpt {

// Search hits to mark on a page: items by index, one of them the current hit.
struct Highlights {
    QSet<quint32> items;
    quint32 current = quint32(-1);
};

// The one painting of a report page, for the preview, the printer and PDF: paints page
// `page` of the document scaled into `target` (in the painter's coordinates).
void paintPage(QPainter& painter, const Document& doc, int page, const QRectF& target,
               const Highlights* highlights = nullptr);

// The font a layout's font style prints with: Arial is drawn with Liberation Sans, which
// has the same metrics and may be embedded. Sized for painting in hundredths of a mm.
QFont printFont(const FontSpec& style);

// Paints every page on a paged device (printer or PDF writer) laid out for the document's
// page size and orientation with no margins of its own. `onPage` (may be empty) is told
// each page painted and may return false to stop.
void paintDocument(QPagedPaintDevice& device, const Document& doc,
                   const std::function<bool(int page, int pages)>& onPage = {});

} // namespace rpt

/*
 * Paints a document's pages with QPainter in units of a hundredth of a millimetre, which paintPage
 * scales onto any target rectangle. Because of this, the same code serves the preview and paged
 * output devices. Fonts are sized in those units and built lazily for each paint call. Text is
 * placed by its baseline from cached ascent and descent, and search hits are filled behind their
 * texts.
 */
#include "reports/paint.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace rpt {

namespace {

// Primitive coordinates and pen widths are millimetres multiplied by this.
constexpr double kUnitsPerMm = 100; // painting unit: a hundredth of a millimetre
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kClipGapMm = 1.0; // kept free at the right of a text cut at its box

const QColor kHit(255, 255, 0);
const QColor kCurrentHit(255, 150, 0);

// Built on first use of a font index within one paintPage call; ascent and descent are in painting
// units.
struct FontCache {
    QFont font;
    double ascent = 0;
    double descent = 0;
    std::unique_ptr<QFontMetricsF> metrics;
};

QRectF boxOf(const Primitive& p) {
    return QRectF(p.x * kUnitsPerMm, p.y * kUnitsPerMm, p.w * kUnitsPerMm, p.h * kUnitsPerMm);
}

void drawText(QPainter& painter, const Primitive& p, const QString& text, FontCache& f) {
    const QRectF box = boxOf(p);
    const double width = f.metrics->horizontalAdvance(text);
    const int align = p.alignment;
    double x = box.left();
    // Alignment applies only to text that fits; overflowing text always starts at the box's left
    // edge.
    const bool overflows = width > box.width();
    if (!overflows) {
        if (align & Qt::AlignRight)
            x = box.right() - width;
        else if (align & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
    }
    double baseline = box.top() + f.ascent;
    // Centring centres ascent plus descent: a 500-unit box with ascent 300 and descent 100 gets
    // its baseline 50 + 300 = 350 below the top.
    if (align & Qt::AlignVCenter)
        baseline = box.top() + (box.height() - f.ascent - f.descent) / 2 + f.ascent;
    else if (align & Qt::AlignBottom)
        baseline = box.bottom() - f.descent;
    painter.setFont(f.font);
    painter.setPen(QColor::fromRgba(p.color));
    if (overflows) {
        // A text longer than its box is cut at the box, as the layout's fixed boxes do, a
        // little short of its right edge so that it never touches the next column.
        const double gap = std::min(kClipGapMm * kUnitsPerMm, box.width() / 4);
        // Saved and restored so the clip does not reach later primitives; IntersectClip keeps any
        // clip already set.
        painter.save();
        painter.setClipRect(box.adjusted(0, 0, -gap, 0), Qt::IntersectClip);
        painter.drawText(QPointF(x, baseline), text);
        painter.restore();
    } else {
        painter.drawText(QPointF(x, baseline), text);
    }
}

} // namespace

QFont printFont(const FontSpec& style) {
    const QString family = style.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("Liberation Sans")
                               : style.family;
    QFont font(family);
    // Pixel size in painting units: 10 pt is 10 × 0.3528 × 100 ≈ 353 units.
    font.setPixelSize(qRound(style.pointSize * kMmPerPoint * kUnitsPerMm));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void paintPage(QPainter& painter, const Document& doc, int page, const QRectF& target,
               const Highlights* highlights) {
    // A page outside the document paints nothing.
    if (page < 0 || page >= doc.pageCount()) return;
    painter.save();
    painter.translate(target.topLeft());
    // x and y are scaled separately, so a target of another shape than the paper stretches it.
    painter.scale(target.width() / (doc.pageSize.width() * kUnitsPerMm),
                  target.height() / (doc.pageSize.height() * kUnitsPerMm));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    std::vector<FontCache> fonts(size_t(doc.fonts.size()));
    const auto fontFor = [&](quint16 index) -> FontCache& {
        FontCache& f = fonts[index];
        if (!f.metrics) {
            f.font = printFont(doc.fonts[index]);
            f.metrics = std::make_unique<QFontMetricsF>(f.font);
            f.ascent = f.metrics->ascent();
            f.descent = f.metrics->descent();
        }
        return f;
    };

    // A page's items form a half-open range of document-wide indices, the same indices the
    // highlights hold.
    const auto [first, end] = doc.itemRange(page);
    for (quint32 i = first; i < end; ++i) {
        const Primitive& p = doc.items[i];
        switch (p.kind) {
        case Primitive::Kind::Rect: {
            const QRectF box = boxOf(p);
            // A colour with zero alpha means no fill or no outline.
            if (qAlpha(p.fill)) painter.fillRect(box, QColor::fromRgba(p.fill));
            if (qAlpha(p.color)) {
                painter.setPen(QPen(QColor::fromRgba(p.color), p.pen * kUnitsPerMm));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
            }
            break;
        }
        case Primitive::Kind::Line: {
            QPen pen(QColor::fromRgba(p.color), p.pen * kUnitsPerMm);
            // Flat caps end the line exactly at its box ends.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            const QRectF box = boxOf(p);
            // A line runs from the box's top-left to its bottom-right corner, so a horizontal line
            // has zero height.
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        }
        case Primitive::Kind::Picture:
            painter.drawImage(boxOf(p), doc.image(p.ref));
            break;
        case Primitive::Kind::Text:
            // Filled before the text so the text draws over it.
            if (highlights && highlights->items.contains(i))
                painter.fillRect(boxOf(p), i == highlights->current ? kCurrentHit : kHit);
            drawText(painter, p, doc.text(p), fontFor(p.font));
            break;
        }
    }
    painter.restore();
}

void paintDocument(QPagedPaintDevice& device, const Document& doc,
                   const std::function<bool(int page, int pages)>& onPage) {
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("cannot paint on the output device");
    // Each page fills the device's whole area in the device's own pixels.
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < doc.pageCount(); ++page) {
        // A new page only between pages, since begin() leaves the device on its first page.
        if (page > 0) device.newPage();
        paintPage(painter, doc, page, target);
        // onPage gets the 1-based page just painted and the total; returning false skips the
        // remaining pages, and the painter is still ended.
        if (onPage && !onPage(page + 1, doc.pageCount())) break;
    }
    painter.end();
}

} // namespace rpt

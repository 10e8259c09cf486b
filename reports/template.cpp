#include "reports/template.h"

namespace rpt {

Element label(const QString& name, const QRectF& box, const FontSpec& font, const QString& text,
              Qt::Alignment alignment) {
    Element e;
    e.kind = Element::Kind::Label;
    e.name = name;
    e.box = box;
    e.font = font;
    e.text = text;
    e.alignment = alignment;
    return e;
}

Element field(const QString& column, const QRectF& box, const FontSpec& font,
              Qt::Alignment alignment, const QString& format) {
    Element e;
    e.kind = Element::Kind::Field;
    e.name = column;
    e.field = column;
    e.box = box;
    e.font = font;
    e.alignment = alignment;
    e.format = format;
    return e;
}

Element pageNumber(const QRectF& box, const FontSpec& font, const QString& prefix,
                   Qt::Alignment alignment) {
    Element e;
    e.kind = Element::Kind::PageNumber;
    e.box = box;
    e.font = font;
    e.text = prefix;
    e.alignment = alignment;
    return e;
}

Element picture(const QString& name, const QRectF& box, const QString& source) {
    Element e;
    e.kind = Element::Kind::Picture;
    e.name = name;
    e.box = box;
    e.picture = source;
    return e;
}

Element hline(double left, double top, double width, double penWidth) {
    Element e;
    e.kind = Element::Kind::Line;
    e.box = QRectF(left, top, width, 0);
    e.penWidth = penWidth;
    return e;
}

Element frame(const QRectF& box, double penWidth) {
    Element e;
    e.kind = Element::Kind::Rect;
    e.box = box;
    e.penWidth = penWidth;
    return e;
}

QSizeF Template::pageSize() const {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

const Band* Template::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

Band* Template::band(BandKind kind) {
    for (Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

} // namespace rpt

/*
 * Factory functions build each kind of Element from a shared base, and Template gets its page size
 * and band lookup. Every factory goes through element(), which fills in kind, name, box, font and
 * alignment, and then sets only the members its own kind uses.
 */
#include "reports/template.h"

namespace rpt {

namespace {

// What every kind of element starts from: its kind, name and box (and, for texts, font and
// alignment).
Element element(Element::Kind kind, const QString& name, const QRectF& box,
                const FontSpec& font = {}, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    Element e;
    e.kind = kind;
    e.name = name;
    e.box = box;
    e.font = font;
    e.alignment = alignment;
    return e;
}

} // namespace

Element label(const QString& name, const QRectF& box, const FontSpec& font, const QString& text,
              Qt::Alignment alignment) {
    Element e = element(Element::Kind::Label, name, box, font, alignment);
    e.text = text;
    return e;
}

Element field(const QString& column, const QRectF& box, const FontSpec& font,
              Qt::Alignment alignment, const QString& format) {
    // A data field is named after its column, so hooks look it up by the same name as the value it
    // shows.
    Element e = element(Element::Kind::Field, column, box, font, alignment);
    e.field = column;
    e.format = format;
    return e;
}

Element pageNumber(const QRectF& box, const FontSpec& font, const QString& prefix,
                   Qt::Alignment alignment) {
    Element e = element(Element::Kind::PageNumber, {}, box, font, alignment);
    e.text = prefix;
    return e;
}

Element picture(const QString& name, const QRectF& box, const QString& source) {
    Element e = element(Element::Kind::Picture, name, box);
    e.picture = source;
    return e;
}

Element hline(double left, double top, double width, double penWidth) {
    // A horizontal line has zero height, so by Element's box rule it runs from the top left to the
    // top right.
    Element e = element(Element::Kind::Line, {}, QRectF(left, top, width, 0));
    e.penWidth = penWidth;
    return e;
}

Element frame(const QRectF& box, double penWidth) {
    Element e = element(Element::Kind::Rect, {}, box);
    e.penWidth = penWidth;
    return e;
}

QSizeF Template::pageSize() const {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Landscape swaps A4's width and height, so the width becomes the longer side.
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

const Band* Template::band(BandKind kind) const {
    // Returns the first band of the given kind, or null when there is none. The pointer is no
    // longer valid once bands is appended to.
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

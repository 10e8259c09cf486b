// Single-file HTML export: every page as a box of the paper's size with its primitives
// positioned in millimetres, fonts and pictures declared once in the style sheet.
#include "reports/export.h"

#include "util/win1252.h"

#include <QIODevice>
#include <array>
#include <cmath>

namespace rpt {

namespace {

// Characters 0x80-0xFF of windows-1252 by their Unicode value.
const QHash<char16_t, char>& highCharacters() {
    // Inverts win1252::decode over the high bytes; a byte that does not decode to exactly one real
    // character is left out of the table.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString c = win1252::decode(QByteArray(1, char(b)));
            if (c.size() == 1 && c[0] != QChar::ReplacementCharacter)
                t.insert(c[0].unicode(), char(b));
        }
        return t;
    }();
    return table;
}

// Writes HTML-special characters as entities, ASCII as itself, characters windows-1252 holds as
// their single byte, and anything else as a decimal reference. A surrogate pair becomes one
// reference, so U+1F600 is written "&#128512;".
void appendEscaped(QByteArray& out, const QString& text) {
    const auto& high = highCharacters();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'&':
            out.append("&amp;");
            continue;
        case u'<':
            out.append("&lt;");
            continue;
        case u'>':
            out.append("&gt;");
            continue;
        case u'"':
            out.append("&quot;");
            continue;
        default:
            break;
        }
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        auto it = high.constFind(c);
        if (it != high.cend()) {
            out.append(*it);
            continue;
        }
        uint code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        out.append("&#").append(QByteArray::number(code)).append(';');
    }
}

// Millimetres given in hundredths, with up to two decimals, without going through a locale.
void appendHundredths(QByteArray& out, qint64 v) {
    // Uses integer arithmetic only: 1234 gives "12.34mm", 1250 "12.5mm", 1200 "12mm", 5 "0.05mm"
    // and -5 "-0.05mm".
    if (v < 0) {
        out.append('-');
        v = -v;
    }
    out.append(QByteArray::number(v / 100));
    const int frac = int(v % 100);
    if (frac) {
        out.append('.');
        out.append(char('0' + frac / 10));
        if (frac % 10) out.append(char('0' + frac % 10));
    }
    out.append("mm");
}

void appendMm(QByteArray& out, float mm) {
    // Rounds to the nearest hundredth, so 10.004 mm is written "10mm".
    appendHundredths(out, std::llround(double(mm) * 100));
}

void appendColor(QByteArray& out, QRgb c) {
    // Writes #rrggbb; the alpha channel is dropped.
    static const char digits[] = "0123456789abcdef";
    out.append('#');
    for (int v : {qRed(c), qGreen(c), qBlue(c)}) {
        out.append(digits[v >> 4]);
        out.append(digits[v & 15]);
    }
}

// Texts share classes that carry their font, alignment and box within the band, so a row
// prints as its band's top and a short element per cell; filled rectangles (the shading of
// a row) share classes the same way.
struct CellKey {
    // Rectangles carry 0xFFFF here, so they never share a class with a text, and they get no line
    // height.
    quint16 font;
    quint8 alignment;
    qint32 x, y, w, h; // hundredths of a mm; y from the band's top
    bool operator==(const CellKey&) const = default;
};

size_t qHash(const CellKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, k.alignment, k.x, k.y, k.w, k.h);
}

// Rounds millimetres to whole hundredths, the unit of CellKey.
qint32 hundredths(float mm) {
    return qint32(std::lround(double(mm) * 100));
}

bool hasCell(const Primitive& p) {
    return p.kind == Primitive::Kind::Text || p.kind == Primitive::Kind::Rect;
}

// y is measured from the band's top, so rows laid out alike in different bands share one class.
CellKey cellOf(const Primitive& p, const BandSpan& band) {
    const bool text = p.kind == Primitive::Kind::Text;
    return CellKey{text ? p.font : quint16(0xFFFF),
                   text ? p.alignment : quint8(0),
                   hundredths(p.x),
                   hundredths(p.y - band.top),
                   hundredths(p.w),
                   hundredths(p.h)};
}

// Declares one page box of the document's paper size and one .f class per font with generic
// fallbacks. It adds one .k class per cell key in the given order and one .p class per picture
// holding its bytes, so each picture appears once however often it is printed.
QByteArray styleSheet(const Document& doc, const QList<CellKey>& cells) {
    QByteArray css;
    css.append("body{margin:0;background:#808080}\n");
    css.append(".pg{position:relative;overflow:hidden;background:#fff;margin:8px auto;width:");
    appendMm(css, float(doc.pageSize.width()));
    css.append(";height:");
    appendMm(css, float(doc.pageSize.height()));
    css.append("}\n.b{position:absolute;left:0;width:100%}\n.b>div{position:absolute;"
               "box-sizing:border-box;white-space:pre;overflow:hidden}\n");
    for (qsizetype i = 0; i < doc.fonts.size(); ++i) {
        const FontSpec& f = doc.fonts[i];
        css.append(".f").append(QByteArray::number(i)).append("{font:");
        if (f.bold) css.append("bold ");
        css.append(QByteArray::number(f.pointSize)).append("pt ");
        // The family is escaped like any text before the fallbacks are added.
        appendEscaped(css, f.family);
        css.append(",'Liberation Sans',sans-serif}\n");
    }
    for (qsizetype n = 0; n < cells.size(); ++n) {
        const CellKey& k = cells[n];
        css.append(".k").append(QByteArray::number(n)).append("{left:");
        appendHundredths(css, k.x);
        css.append(";top:");
        appendHundredths(css, k.y);
        css.append(";width:");
        appendHundredths(css, k.w);
        css.append(";height:");
        appendHundredths(css, k.h);
        // Right alignment wins when both horizontal bits are set; left is the default.
        if (k.alignment & Qt::AlignRight)
            css.append(";text-align:right");
        else if (k.alignment & Qt::AlignHCenter)
            css.append(";text-align:center");
        // A vertically centred cell sets its line height to its box height, centring one line;
        // other texts get 1.15 and rectangles none.
        if (k.alignment & Qt::AlignVCenter) {
            css.append(";line-height:");
            appendHundredths(css, k.h);
        } else if (k.font != 0xFFFF) {
            css.append(";line-height:1.15");
        }
        css.append("}\n");
    }
    for (qsizetype i = 0; i < doc.pictures.size(); ++i) {
        const QByteArray& data = doc.pictures[i];
        // Bytes starting with the PNG signature are labelled PNG; anything else is taken for JPEG.
        const char* mime = data.startsWith("\x89PNG") ? "image/png" : "image/jpeg";
        css.append(".p").append(QByteArray::number(i)).append("{background:url(data:");
        css.append(mime).append(";base64,").append(data.toBase64());
        css.append(") 0 0/100% 100% no-repeat}\n");
    }
    // When printed, each page box starts a new sheet and the grey background is dropped.
    css.append("@media print{body{background:none}.pg{margin:0;page-break-after:always}}\n");
    return css;
}

// Position inside the band of anything but a text.
void appendBox(QByteArray& out, const Primitive& p, const BandSpan& band) {
    out.append("left:");
    appendMm(out, p.x);
    out.append(";top:");
    appendMm(out, p.y - band.top);
    out.append(";width:");
    appendMm(out, p.w);
    out.append(";height:");
    appendMm(out, p.h);
}

void appendPrimitive(QByteArray& out, const Document& doc, const Primitive& p, const BandSpan& band,
                     const QHash<CellKey, int>& cells) {
    switch (p.kind) {
    case Primitive::Kind::Text:
        out.append("<div class=\"f").append(QByteArray::number(p.font)).append(" k");
        out.append(QByteArray::number(cells.value(cellOf(p, band))));
        // A text whose RGB is black gets no style attribute, whatever its alpha.
        if ((p.color & 0xFFFFFF) != 0) {
            out.append("\" style=\"color:");
            appendColor(out, p.color);
        }
        out.append("\">");
        appendEscaped(out, doc.text(p));
        out.append("</div>");
        break;
    case Primitive::Kind::Rect:
        out.append("<div class=\"k").append(QByteArray::number(cells.value(cellOf(p, band))));
        out.append("\" style=\"");
        // Fill and border are written only when their alpha is not zero; the semicolon separates
        // them only when both are present.
        if (qAlpha(p.fill)) {
            out.append("background:");
            appendColor(out, p.fill);
            if (qAlpha(p.color)) out.append(';');
        }
        if (qAlpha(p.color)) {
            out.append("border:");
            appendMm(out, p.pen);
            out.append(" solid ");
            appendColor(out, p.color);
        }
        out.append("\"></div>");
        break;
    case Primitive::Kind::Line: {
        // A line under 0.01 mm high is horizontal. It becomes a zero-height or zero-width box
        // drawn as a top or left border, moved back by half the pen so the stroke is centred: pen
        // 0.4 at y 50 gives a border from 49.8 to 50.2.
        const bool horizontal = std::abs(p.h) < 0.01f;
        Primitive box = p;
        (horizontal ? box.y : box.x) -= p.pen / 2;
        (horizontal ? box.h : box.w) = 0;
        out.append("<div style=\"");
        appendBox(out, box, band);
        out.append(horizontal ? ";border-top:" : ";border-left:");
        appendMm(out, p.pen);
        out.append(" solid ");
        appendColor(out, p.color);
        out.append("\"></div>");
        break;
    }
    case Primitive::Kind::Picture:
        // The picture's class carries its data; only the box is written here.
        out.append("<div class=\"p").append(QByteArray::number(p.ref)).append("\" style=\"");
        appendBox(out, p, band);
        out.append("\"></div>");
        break;
    }
}

void appendBand(QByteArray& out, const Document& doc, const BandSpan& band,
                const QHash<CellKey, int>& cells) {
    // Each band is a box at its top; the primitives inside are positioned relative to it, as
    // cellOf and appendBox measure them.
    out.append("<div class=\"b\" style=\"top:");
    appendMm(out, band.top);
    out.append(";height:");
    appendMm(out, band.height);
    out.append("\">");
    for (quint32 i = band.first; i < band.first + band.count; ++i)
        appendPrimitive(out, doc, doc.items[i], band, cells);
    out.append("</div>\n");
}

void write(QIODevice& out, const QByteArray& bytes) {
    // A short write throws instead of leaving a truncated file unnoticed.
    if (out.write(bytes) != bytes.size()) throw std::runtime_error("write failed");
}

} // namespace

void writeHtml(const Document& doc, QIODevice& out) {
    // Classes numbered in order of first use, so the same report always gives the same file.
    QHash<CellKey, int> cells;
    QList<CellKey> order;
    // This first pass goes over every band, so the style sheet holds all classes before any page
    // is written.
    for (const BandSpan& band : doc.bands)
        for (quint32 i = band.first; i < band.first + band.count; ++i)
            if (hasCell(doc.items[i])) {
                const CellKey key = cellOf(doc.items[i], band);
                if (!cells.contains(key)) {
                    cells.insert(key, int(order.size()));
                    order.append(key);
                }
            }
    // The declared windows-1252 charset matches the bytes appendEscaped produces.
    QByteArray head("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n"
                    "<meta charset=\"windows-1252\">\n<title>");
    appendEscaped(head, doc.title);
    head.append("</title>\n<style>\n")
        .append(styleSheet(doc, order))
        .append("</style>\n</head>\n<body>\n");
    write(out, head);
    // Each completed page is built in one reused buffer and written at once, so only one page's
    // markup is held in memory.
    QByteArray page;
    for (int p = 0; p < doc.pageCount(); ++p) {
        page.clear();
        page.append("<div class=\"pg\">\n");
        const auto [first, end] = doc.bandRange(p);
        for (quint32 b = first; b < end; ++b)
            appendBand(page, doc, doc.bands[b], cells);
        page.append("</div>\n");
        write(out, page);
    }
    write(out, "</body>\n</html>\n");
}

} // namespace rpt

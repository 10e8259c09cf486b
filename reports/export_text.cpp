// Plain-text and CSV exports: both read the page model line by line, where a line is the
// texts of one printed band that share the same top.
#include "reports/export.h"
#include "reports/export_lines.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace rpt {

// Collects the band's items from doc.items[first, first+count), keeping texts and, when withRules
// is set, rules. It sorts them by row and then by x, and hands each run of equal rows to onLine.
// Rows are tops rounded to twentieths, so tops 10.00 and 10.02 give 200 and 200 and share a line,
// while 10.03 gives 201 and starts the next one.
void forEachLine(const Document& doc, quint32 band, bool withRules,
                 const std::function<void(const std::vector<const Primitive*>&)>& onLine) {
    const BandSpan& span = doc.bands[band];
    // Reused buffers avoid allocating on every band. The vector passed to onLine is cleared for
    // the next line, so its contents are valid only during that call.
    thread_local std::vector<const Primitive*> parts;
    parts.clear();
    for (quint32 i = span.first; i < span.first + span.count; ++i) {
        const Primitive& p = doc.items[i];
        if (p.kind == Primitive::Kind::Text || (withRules && isRule(p))) parts.push_back(&p);
    }
    // A band with no texts (or rules) produces no call at all, so it adds no empty line to either
    // export.
    if (parts.empty()) return;
    const auto row = [](const Primitive* p) { return std::lround(p->y * 20); };
    // The sort is stable, so items at the same row and x keep their order in the document.
    std::stable_sort(parts.begin(), parts.end(), [&](const Primitive* a, const Primitive* b) {
        const long ra = row(a), rb = row(b);
        return ra != rb ? ra < rb : a->x < b->x;
    });
    thread_local std::vector<const Primitive*> line;
    for (size_t i = 0; i < parts.size();) {
        line.clear();
        const long r = row(parts[i]);
        while (i < parts.size() && row(parts[i]) == r)
            line.push_back(parts[i++]);
        onLine(line);
    }
}

// Only a zero-height line counts as a rule. The width of 20 is in the same units as x, so at
// kCharMm a 20-wide rule prints 13 dashes.
bool isRule(const Primitive& p) {
    return p.kind == Primitive::Kind::Line && p.h == 0 && p.w >= 20;
}

namespace {

// A distance from the origin divided by this gives a character column: an item 30 to the right of
// the origin starts at column 20.
constexpr double kCharMm = 1.5; // width of one character column of the text export

// Left edge of the texts: the leftmost item of the first page.
double originOf(const Document& doc) {
    // Only items of the first page count. An item further left on a later page gets a negative
    // column, which appendLine clamps to 0.
    if (doc.pageCount() == 0) return 0;
    double origin = doc.pageSize.width();
    const auto [first, end] = doc.itemRange(0);
    for (quint32 i = first; i < end; ++i)
        origin = std::min<double>(origin, doc.items[i].x);
    return origin;
}

// Pads each part with spaces out to its column. A part never overlaps the previous one and stays
// at least one space after it. Example: text "Total" right-aligned in a 15-wide box at column 20
// has boxChars 10 and starts at 20+10-5=25. Centred, it starts at 22.
void appendLine(QString& out, const Document& doc, const std::vector<const Primitive*>& parts,
                double origin) {
    // The page buffer holds earlier lines, so the space already used is measured from this line's
    // start.
    const qsizetype lineStart = out.size();
    for (const Primitive* p : parts) {
        const int column = int(std::lround((p->x - origin) / kCharMm));
        const int boxChars = std::max(1, int(std::lround(p->w / kCharMm)));
        const qsizetype used = out.size() - lineStart;
        if (p->kind == Primitive::Kind::Line) {
            const qsizetype start = std::max<qsizetype>(column, used + (used ? 1 : 0));
            out.append(QString(start - used, u' '));
            out.append(QString(boxChars, u'-'));
            continue;
        }
        const QString& text = doc.text(*p);
        qsizetype start = column;
        if (p->alignment & Qt::AlignRight)
            start = column + boxChars - text.size();
        else if (p->alignment & Qt::AlignHCenter)
            start = column + (boxChars - text.size()) / 2;
        start = std::max<qsizetype>(start, used + (used ? 1 : 0));
        out.append(QString(start - used, u' '));
        out.append(text);
    }
    out.append(u'\n');
}

// CSV writes these bands from the first page only, so their titles appear once and not once per
// page.
bool repeatsOnEveryPage(BandKind kind) {
    return kind == BandKind::PageHeader || kind == BandKind::ColumnHeader ||
           kind == BandKind::PageFooter;
}

// Fields are separated by ';'. A field holding ';', '"', CR or LF is quoted with its quotes
// doubled: 5" pipe becomes "5"" pipe".
void appendCsvField(QString& out, const QString& field) {
    const bool quote = field.contains(u';') || field.contains(u'"') || field.contains(u'\n') ||
                       field.contains(u'\r');
    if (!quote) {
        out.append(field);
        return;
    }
    out.append(u'"');
    for (QChar c : field) {
        if (c == u'"') out.append(u'"');
        out.append(c);
    }
    out.append(u'"');
}

void write(QIODevice& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // A short write throws, and pages already written stay in the device.
    if (out.write(bytes) != bytes.size()) throw std::runtime_error("write failed");
}

} // namespace

// Each page is built in one buffer and written as soon as it is complete. A form feed precedes
// every page but the first, and rules print as dashes.
void writeText(const Document& doc, QIODevice& out) {
    const double origin = originOf(doc);
    QString page;
    for (int p = 0; p < doc.pageCount(); ++p) {
        page.clear();
        if (p > 0) page.append(u'\f');
        const auto [first, end] = doc.bandRange(p);
        for (quint32 b = first; b < end; ++b)
            forEachLine(doc, b, true, [&](const std::vector<const Primitive*>& line) {
                appendLine(page, doc, line, origin);
            });
        write(out, page);
    }
}

namespace {

// The CSV's fields: the texts of the column header, from left to right, each with its box.
struct CsvColumn {
    // Horizontal extent of a column-header text, in document x units.
    double left = 0;
    double right = 0;
};

// The first ColumnHeader band that yields any texts decides the columns. Within it, the line with
// the most texts wins, and a tie keeps the earlier line because the test is strict. With no such
// band the result is empty.
std::vector<CsvColumn> csvColumns(const Document& doc) {
    std::vector<CsvColumn> columns;
    for (quint32 b = 0; b < doc.bands.size() && columns.empty(); ++b) {
        if (doc.bands[b].kind != BandKind::ColumnHeader) continue;
        forEachLine(doc, b, false, [&](const std::vector<const Primitive*>& line) {
            if (line.size() > columns.size()) {
                columns.clear();
                for (const Primitive* p : line)
                    columns.push_back({p->x, p->x + p->w});
            }
        });
    }
    return columns;
}

// The field a text belongs to: the column whose box holds the text's middle, else the
// nearest one.
size_t columnFor(const std::vector<CsvColumn>& columns, const Primitive& p) {
    // Distance is 0 inside a box. A tie goes to the earlier column, so with boxes [10,40] and
    // [50,80] a text whose middle is 45 falls into column 0.
    const double middle = p.x + p.w / 2;
    size_t best = 0;
    // -1 marks that no column has been measured yet.
    double bestDistance = -1;
    for (size_t c = 0; c < columns.size(); ++c) {
        const double distance = middle < columns[c].left    ? columns[c].left - middle
                                : middle > columns[c].right ? middle - columns[c].right
                                                            : 0;
        if (bestDistance < 0 || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void writeCsv(const Document& doc, QIODevice& out) {
    // Spreadsheets read UTF-8 only when the file says so.
    write(out, QString(QChar(0xFEFF)));
    // Every line has the column header's fields, an empty value an empty field, so values
    // stay under their titles.
    const std::vector<CsvColumn> columns = csvColumns(doc);
    // One buffer per column, reused for every line.
    std::vector<QString> fields(columns.size());
    QString page;
    for (int p = 0; p < doc.pageCount(); ++p) {
        page.clear();
        const auto [first, end] = doc.bandRange(p);
        for (quint32 b = first; b < end; ++b) {
            // Repeating bands are dropped after the first page, so the column titles appear once.
            if (p > 0 && repeatsOnEveryPage(doc.bands[b].kind)) continue;
            forEachLine(doc, b, false, [&](const std::vector<const Primitive*>& line) {
                // Without a column header, each line's texts become consecutive fields, and their
                // count can differ from line to line.
                if (columns.empty()) {
                    for (size_t i = 0; i < line.size(); ++i) {
                        if (i) page.append(u';');
                        appendCsvField(page, doc.text(*line[i]));
                    }
                } else {
                    for (QString& f : fields)
                        f.clear();
                    for (const Primitive* t : line) {
                        QString& f = fields[columnFor(columns, *t)];
                        // Two texts that fall into the same column are joined by a space in
                        // left-to-right order.
                        if (!f.isEmpty()) f.append(u' ');
                        f.append(doc.text(*t));
                    }
                    for (size_t i = 0; i < fields.size(); ++i) {
                        if (i) page.append(u';');
                        appendCsvField(page, fields[i]);
                    }
                }
                page.append(QLatin1String("\r\n"));
            });
        }
        write(out, page);
    }
}

} // namespace rpt

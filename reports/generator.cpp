/*
 * Turns a Template and its fetched ReportData into the page-model Document. readData runs the
 * template's query with its one parameter and prepares a per-row nested query. Generator lays the
 * rows out band by band. Its constructor opens the first page, and each step prints rows as group
 * header, detail, sub-detail header and sub-details, then group footer, starting a new page when a
 * body band no longer fits. After the last row it prints the summary and closes the document. Run
 * is what the template's callbacks see: a copy of the bands, the current row and the page number.
 */
#include "reports/generator.h"

#include "util/format.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace rpt {

QString formatValue(const db::Value& value, const QString& format) {
    switch (value.kind()) {
    case db::Value::Kind::Null:
    case db::Value::Kind::Bytes:
        // Null and binary values print nothing, which leaves no primitive for that field.
        return {};
    case db::Value::Kind::Integer:
        return format.isEmpty() ? QString::number(value.toInt())
                                : fmt::formatInteger(value.toInt(), format);
    case db::Value::Kind::Money:
        return format.isEmpty() ? fmt::money(value.toMoney())
                                : fmt::formatMoney(value.toMoney(), format);
    case db::Value::Kind::Real: {
        // The real goes through text and is rounded to whole cents: 19.999 becomes 1999.9, then
        // 2000 cents, then 20.00.
        const Money m = Money::fromCents(std::llround(value.toText().toDouble() * 100));
        return format.isEmpty() ? fmt::money(m) : fmt::formatMoney(m, format);
    }
    case db::Value::Kind::Date:
        // Dates ignore the element's format.
        return fmt::date(value.toDate());
    case db::Value::Kind::Timestamp: {
        const QDateTime t = value.toDateTime();
        return fmt::date(t.date()) + u' ' + t.time().toString(QStringLiteral("hh:mm:ss"));
    }
    case db::Value::Kind::Text:
        return value.toText();
    }
    return {};
}

ReportData readData(const Template& layout, db::Connection& connection, const QString& parameter,
                    const std::function<bool(int rows)>& onRow) {
    ReportData data;
    QStringList names;
    const QString sql = db::positionalParameters(layout.sql, &names);
    QList<db::Value> params;
    // Every parameter name must be UM, in any case, and each occurrence gets the same value: a
    // query using UM twice receives two copies. Any other name throws before the query runs.
    for (const QString& name : names) {
        if (name.compare(QLatin1String("UM"), Qt::CaseInsensitive) != 0)
            throw std::invalid_argument("unknown report parameter " + name.toStdString());
        params.append(db::Value(parameter));
    }
    // Abandoning throws out of the fetch; the connection closes the cursor and its transaction.
    connection.forEachRow(sql, params, [&](const QList<db::Column>& columns, const db::Row& row) {
        // Columns come from the first row, so an empty result leaves them empty and every
        // columnIndex lookup on it fails.
        if (data.main.columns.isEmpty()) data.main.columns = columns;
        data.main.rows.append(row);
        if (onRow && !onRow(int(data.main.rows.size()))) throw Cancelled();
    });
    if (!layout.nested.isEmpty()) {
        QStringList nestedNames;
        const QString nestedSql = db::positionalParameters(layout.nested.sql, &nestedNames);
        const QString parameterName = layout.nested.parameter;
        // Captures the connection by reference, so it must outlive the returned data. Every nested
        // parameter gets the main row's value in the parameter column, or a default Value when
        // that column is missing.
        data.nested = [&connection, nestedSql, nestedNames, parameterName](const db::Result& main,
                                                                           int row) {
            const int column = main.columnIndex(parameterName);
            QList<db::Value> values;
            for (qsizetype i = 0; i < nestedNames.size(); ++i)
                values.append(column >= 0 ? main.rows[row][column] : db::Value());
            return connection.query(nestedSql, values);
        };
    }
    return data;
}

Element* Run::element(const QString& name) {
    // Returns the first element with that name in band order, or nullptr. setCaption therefore
    // ignores unknown names.
    for (Band& b : m_bands)
        for (Element& e : b.elements)
            if (e.name == name) return &e;
    return nullptr;
}

void Run::setCaption(const QString& name, const QString& text) {
    if (Element* e = element(name)) e->text = text;
}

void Run::setBandColor(BandKind kind, const QColor& color) {
    // Colors every band of the kind, not only the first.
    for (Band& b : m_bands)
        if (b.kind == kind) b.color = color;
}

db::Value Run::value(const QString& column) const {
    const int c = m_data->columnIndex(column);
    // Outside a row or for an unknown column, a default-constructed Value comes back.
    if (c < 0 || m_row < 0 || m_row >= rowCount()) return {};
    return m_data->rows[m_row][c];
}

namespace {
// bandOf is indexed by BandKind and sized to GroupFooter + 1.
constexpr int kBandKinds = int(BandKind::GroupFooter) + 1;
}

struct Generator::Impl {
    const Template& layout;
    const ReportData& data;
    Document& doc;
    Run run;
    std::array<int, kBandKinds> bandOf{}; // index into run.m_bands, -1 when absent
    QList<QList<quint16>> fonts;          // per band, per element
    QList<QList<int>> columns;            // per band, per element: main-row column
    QList<int> nestedColumns;             // sub-detail elements: nested-row column
    // The nested result that nestedColumns was resolved for, so columns are looked up once per
    // result and not per row.
    const db::Result* nestedColumnsOf = nullptr;
    QSizeF page;
    // Top of the next band on the current page.
    double y = 0;
    // Lowest bottom a body band may reach: page height less the bottom margin and the page footer.
    double limit = 0;
    // The first body band on a page always prints even when it is too tall, so a band taller than
    // the page cannot open pages without end.
    bool bodyOnPage = false;
    bool pageOpen = false;
    // Index of the next main row to print.
    int row = 0;
    bool done = false;

    Impl(const Template& t, const ReportData& d, Document& target)
        : layout(t), data(d), doc(target) {}

    const Band* bandPtr(BandKind k) const {
        const int i = bandOf[size_t(k)];
        return i < 0 ? nullptr : &run.m_bands[i];
    }

    void start() {
        // Bands are copied so callbacks can change captions and colors for this run without
        // touching the template.
        run.m_bands = layout.bands;
        run.m_data = &data.main;
        bandOf.fill(-1);
        for (qsizetype i = 0; i < run.m_bands.size(); ++i)
            if (bandOf[size_t(run.m_bands[i].kind)] < 0)
                bandOf[size_t(run.m_bands[i].kind)] = int(i);
        for (const Band& b : run.m_bands) {
            QList<quint16> f;
            QList<int> c;
            for (const Element& e : b.elements) {
                f.append(doc.fontIndex(e.font));
                c.append(e.kind == Element::Kind::Field ? data.main.columnIndex(e.field) : -1);
            }
            fonts.append(f);
            columns.append(c);
        }
        // Room for every row's primitives and for a distinct text in half of its fields,
        // so a long report does not keep growing and rehashing as it goes.
        if (const Band* detail = bandPtr(BandKind::Detail)) {
            const qsizetype rows = data.main.rows.size();
            // Example: 1000 rows with a 7-element detail reserve 8000 primitives and 3500 texts.
            doc.reserve(size_t(rows * (detail->elements.size() + 1)),
                        rows * detail->elements.size() / 2);
        }
        page = layout.pageSize();
        doc.pageSize = page;
        doc.orientation = layout.orientation;
        const Band* footer = bandPtr(BandKind::PageFooter);
        // Example: page height 297, bottom margin 10 and a 15-high footer give a limit of 272.
        limit = page.height() - layout.margins.bottom() - (footer ? footer->height : 0);
        // Runs before the first page so captions it sets already appear in the first headers.
        if (layout.onStart) layout.onStart(run);
        newPage();
    }

    void newPage() {
        closePage();
        doc.beginPage();
        pageOpen = true;
        // The page number is raised before the header prints, so PageNumber shows 1 on the first
        // page.
        ++run.m_page;
        y = layout.margins.top();
        bodyOnPage = false;
        print(BandKind::PageHeader, nullptr, -1);
        print(BandKind::ColumnHeader, nullptr, -1);
    }

    void closePage() {
        if (!pageOpen) return;
        if (const Band* footer = bandPtr(BandKind::PageFooter)) {
            // The footer always sits at the bottom of the page, wherever the body ended.
            y = page.height() - layout.margins.bottom() - footer->height;
            print(BandKind::PageFooter, nullptr, -1);
        }
        doc.endPage();
        pageOpen = false;
    }

    // Prints a body band, on a new page when it does not fit on this one.
    void printBody(BandKind kind, const db::Result* nested, int nestedRow) {
        const Band* band = bandPtr(kind);
        if (!band) return;
        // The 1e-6 tolerance lets a band end exactly on the limit despite rounding: y 262 plus
        // height 10 fits a limit of 272.
        if (bodyOnPage && y + band->height > limit + 1e-6) newPage();
        bodyOnPage = true;
        print(kind, nested, nestedRow);
    }

    void print(BandKind kind, const db::Result* nested, int nestedRow) {
        const int index = bandOf[size_t(kind)];
        if (index < 0) return;
        // beforePrint runs before the band is read, so its changes to elements or color appear in
        // this printing.
        if (run.m_bands[index].beforePrint) run.m_bands[index].beforePrint(run);
        const Band& band = run.m_bands[index];
        BandSpan span;
        span.first = quint32(doc.items.size());
        span.top = float(y);
        span.height = float(band.height);
        span.kind = kind;
        const double left = layout.margins.left();
        // The background rectangle is pushed before the elements so it is drawn beneath them,
        // across the full printable width.
        if (band.color.isValid() && band.color.alpha() > 0) {
            Primitive p;
            p.kind = Primitive::Kind::Rect;
            p.x = float(left);
            p.y = float(y);
            p.w = float(layout.printableWidth());
            p.h = float(band.height);
            p.fill = band.color.rgba();
            doc.items.push_back(p);
        }
        if (nested && nestedColumnsOf != nested) resolveNested(band, *nested);
        for (qsizetype k = 0; k < band.elements.size(); ++k) {
            const Element& e = band.elements[k];
            Primitive p;
            p.x = float(left + e.box.x());
            p.y = float(y + e.box.y());
            p.w = float(e.box.width());
            p.h = float(e.box.height());
            p.color = e.color.isValid() ? e.color.rgba() : 0;
            switch (e.kind) {
            case Element::Kind::Label:
            case Element::Kind::Field:
            case Element::Kind::PageNumber: {
                const QString text = elementText(e, index, k, nested, nestedRow);
                // An empty text adds no primitive, so exports see nothing there.
                if (text.isEmpty()) continue;
                p.kind = Primitive::Kind::Text;
                p.alignment = quint8(int(e.alignment) & 0xFF);
                p.font = fonts[index][k];
                // Equal texts share one interned entry.
                p.ref = doc.intern(text);
                break;
            }
            case Element::Kind::Picture:
                p.kind = Primitive::Kind::Picture;
                p.ref = doc.pictureIndex(e.picture);
                break;
            case Element::Kind::Line:
                p.kind = Primitive::Kind::Line;
                p.pen = float(e.penWidth);
                break;
            case Element::Kind::Rect:
                p.kind = Primitive::Kind::Rect;
                p.pen = float(e.penWidth);
                p.fill = e.fill.isValid() ? e.fill.rgba() : 0;
                break;
            }
            doc.items.push_back(p);
        }
        // The span covers the background and every element pushed since span.first.
        span.count = quint32(doc.items.size()) - span.first;
        doc.bands.push_back(span);
        y += band.height;
    }

    QString elementText(const Element& e, int band, qsizetype k, const db::Result* nested,
                        int nestedRow) const {
        switch (e.kind) {
        case Element::Kind::Label:
            return e.text;
        case Element::Kind::PageNumber:
            // The element's text followed by the page number: "Page " on page 3 gives "Page 3".
            return e.text + QString::number(run.m_page);
        case Element::Kind::Field:
            if (nested) {
                // Nested field columns are indexed by element position and resolved per nested
                // result; main-row columns were resolved once in start.
                const int c = nestedColumns.value(k, -1);
                return c < 0 ? QString() : formatValue(nested->rows[nestedRow][c], e.format);
            } else {
                const int c = columns[band][k];
                if (c < 0 || run.m_row < 0) return {};
                return formatValue(data.main.rows[run.m_row][c], e.format);
            }
        default:
            return {};
        }
    }

    void resolveNested(const Band& band, const db::Result& nested) {
        nestedColumns.clear();
        for (const Element& e : band.elements)
            nestedColumns.append(e.kind == Element::Kind::Field ? nested.columnIndex(e.field) : -1);
        nestedColumnsOf = &nested;
    }

    // True when rows a and b belong to different groups.
    bool groupChanges(int a, int b) const {
        const int c = data.main.columnIndex(layout.groupField);
        // When the group column is missing, every row counts as a new group.
        return c < 0 || !(data.main.rows[a][c] == data.main.rows[b][c]);
    }

    void printRow(int i) {
        run.m_row = i;
        const bool grouped = !layout.groupField.isEmpty();
        // A group header precedes the first row and every row whose group value differs from the
        // previous row's.
        if (grouped && (i == 0 || groupChanges(i - 1, i))) printBody(BandKind::GroupHeader, nullptr, -1);
        printBody(BandKind::Detail, nullptr, -1);
        if (data.nested) {
            // One nested query per main row. SubDetailHeader prints even when it returns no rows.
            const db::Result nested = data.nested(data.main, i);
            // Reset before and after because nested is a local, and the next row's result may
            // reuse its address, which would otherwise match the stale cache.
            nestedColumnsOf = nullptr;
            printBody(BandKind::SubDetailHeader, nullptr, -1);
            for (int j = 0; j < int(nested.rows.size()); ++j)
                printBody(BandKind::SubDetail, &nested, j);
            nestedColumnsOf = nullptr;
        }
        const int last = int(data.main.rows.size()) - 1;
        // Checking i == last first keeps groupChanges from reading past the final row.
        if (grouped && (i == last || groupChanges(i, i + 1)))
            printBody(BandKind::GroupFooter, nullptr, -1);
    }

    void finish() {
        // The summary is a body band, so it can start a page of its own.
        printBody(BandKind::Summary, nullptr, -1);
        closePage();
        doc.finish();
        done = true;
    }
};

Generator::Generator(const Template& layout, const ReportData& data, Document& target)
    : d(std::make_unique<Impl>(layout, data, target)) {
    // The first page opens here, and the template's onStart runs here, before any step.
    d->start();
}

Generator::~Generator() = default;

// Prints up to rows more rows and finishes the document once after the last, then returns whether
// it is done. With 250 rows, three step(100) calls return false, false, true. With no rows, the
// first call prints the summary and closes the page.
bool Generator::step(int rows) {
    const int count = rowCount();
    for (int n = 0; n < rows && d->row < count; ++n)
        d->printRow(d->row++);
    if (d->row >= count && !d->done) d->finish();
    return d->done;
}

bool Generator::finished() const {
    return d->done;
}
int Generator::rowsDone() const {
    return d->row;
}
int Generator::rowCount() const {
    return int(d->data.main.rows.size());
}

} // namespace rpt

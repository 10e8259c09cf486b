/*
 * Builds the layout that every listing shares from a Listing description: the page header, column
 * header, shaded detail rows, optional nested and group bands, and a summary with a counter and
 * totals. standardListing puts the bands together and attaches hooks. These hooks share one
 * RunState through a shared_ptr, so the report-start hook can reset it and the before-print hooks
 * can add to it during a generation. frameInputs collects the header texts from the profile and
 * the session. colorFromName turns the profile's colour names into QColor values.
 */
#include "reports/standard_frame.h"

#include "core/profile.h"
#include "core/session.h"
#include "reports/generator.h"
#include "util/format.h"

#include <memory>

// The emblem lives in this library's resources, which a static library must register.
static void registerReportResources() {
    // Because of the function-local static, the lambda runs only on the first call, and later
    // calls skip the resource registration.
    static const bool registered = [] {
        Q_INIT_RESOURCE(reports);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace rpt {

namespace {

// Page header, in mm from the band's top left.
constexpr double kHeaderHeight = 28.3;
constexpr double kColumnHeaderHeight = 10.6;
constexpr double kDetailHeight = 4.0;
constexpr double kNestedHeaderHeight = 4.8;
constexpr double kNestedHeight = 4.5;
constexpr double kSummaryHeight = 19.8;
constexpr double kTextLeft = 28.3;
constexpr double kTextWidth = 194.2;
constexpr double kRuleGap = 4.5; // between the summary's two rules
constexpr double kRulePen = 0.2;

FontSpec arial(double points, bool bold = false) {
    return FontSpec{QStringLiteral("Arial"), points, bold};
}

Band pageHeader(const FrameInputs& in, const QString& filter) {
    Band b;
    b.kind = BandKind::PageHeader;
    b.height = kHeaderHeight;
    b.elements << picture(QStringLiteral("Imagem"), QRectF(2.6, 2.4, 25.1, 25.4), kEmblem);
    // A filtered report moves the four lines up to make room for its filter heading.
    const bool filtered = !filter.isEmpty();
    // These are the tops of the state, organization, title and exercise lines. For example, the
    // title sits at 19.6 mm unfiltered and at 15.3 mm filtered, and the exercise line moving to
    // 19.6 frees 23.8 mm for the filter heading.
    const double tops[] = {filtered ? 5.8 : 10.1, filtered ? 10.6 : 14.8, filtered ? 15.3 : 19.6,
                           filtered ? 19.6 : 23.8};
    b.elements << label(QStringLiteral("Estado"), QRectF(kTextLeft, tops[0], kTextWidth, 4.5),
                        arial(10, true), in.state)
               << label(QStringLiteral("EMPRESA"), QRectF(kTextLeft, tops[1], kTextWidth, 4.5),
                        arial(10, true), in.organization)
               << label(QStringLiteral("Titulo"), QRectF(kTextLeft, tops[2], kTextWidth, 4.0),
                        arial(8), in.title)
               << label(QStringLiteral("Exercicio"), QRectF(kTextLeft, tops[3], kTextWidth, 4.0),
                        arial(8), in.exercise);
    // The heading label is named after the listing's filter name so that hooks can find it, and
    // its text is the run's filter heading.
    if (filtered)
        b.elements << label(filter, QRectF(kTextLeft, 23.8, kTextWidth, 4.0), arial(8),
                            in.filterHeading);
    b.elements << pageNumber(QRectF(236.3, 2.1, 39.7, 4.0), arial(8), QStringLiteral("Pág.  "));
    return b;
}

// Captions or data fields of a row of columns laid side by side from `left`.
QList<Element> row(const QList<Column>& columns, double left, double top, double height,
                   const FontSpec& font, bool captions) {
    QList<Element> elements;
    // Columns touch with no gap, because each box starts where the previous one ended. For
    // example, widths 20 and 30 from a left of 1.3 give boxes at 1.3 and 21.3.
    double x = left;
    for (const Column& c : columns) {
        const QRectF box(x, top, c.width, height);
        const Qt::Alignment a = c.alignment | Qt::AlignVCenter;
        elements << (captions ? label(QString(), box, font, c.caption, a)
                              : field(c.field, box, font, a, c.format));
        x += c.width;
    }
    return elements;
}

// Adds up the widths of the columns before the named one. An unknown field falls back to the
// listing's left edge, and columnWidth gives 0 for it, so a missing column gives a zero-width box
// at the left.
double columnLeft(const Listing& l, const QString& field) {
    double x = l.left;
    for (const Column& c : l.columns) {
        if (c.field == field) return x;
        x += c.width;
    }
    return l.left;
}

double columnWidth(const Listing& l, const QString& field) {
    for (const Column& c : l.columns)
        if (c.field == field) return c.width;
    return 0;
}

// What a generation counts: reset at report start, so every generation counts from zero.
struct RunState {
    bool colorA = true;
    qint64 count = 0;
    Money total;
    QColor rowA, rowB; // the profile's row colours, looked up once per generation
    QList<Money> groupSums, sums; // per summed column: this group, all rows
};

constexpr double kGroupHeight = 4.5;

// Labels under the summed columns, named prefix + column, showing the design zero.
QList<Element> sumLabels(const Listing& l, const QString& prefix, double top) {
    QList<Element> out;
    for (const QString& f : l.sumFields)
        out << label(prefix + f, QRectF(columnLeft(l, f), top, columnWidth(l, f), 3.5),
                     arial(6, true), kTotalValueCaption, Qt::AlignRight | Qt::AlignVCenter);
    return out;
}

// The group bands and the summary's totals of a grouped listing, with the hooks that add up.
void addGroups(const Listing& l, Template& t, const std::shared_ptr<RunState>& state) {
    // Following the Template contract, a non-empty groupField starts a new group whenever this
    // column's value changes.
    t.groupField = l.groupField;
    Band heading;
    heading.kind = BandKind::GroupHeader;
    heading.height = kGroupHeight;
    heading.elements << row(l.groupHeading, l.left, 0.5, 4.0, arial(7, true), false);
    Band subtotal;
    subtotal.kind = BandKind::GroupFooter;
    subtotal.height = kGroupHeight;
    subtotal.elements << label(QString(), QRectF(l.left, 0.5, 80, 3.5), arial(6, true),
                               l.groupTotalCaption, Qt::AlignLeft | Qt::AlignVCenter)
                      << sumLabels(l, QStringLiteral("G_"), 0.5);
    const QStringList fields = l.sumFields;
    // Before each group footer prints, the group sums are written into its G_ labels and then set
    // back to zero, so the next group starts from nothing.
    subtotal.beforePrint = [state, fields](Run& run) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            run.setCaption(QStringLiteral("G_") + fields[i],
                           fmt::formatMoney(state->groupSums.value(i), kMoneyFormat));
            state->groupSums[i] = Money();
        }
    };
    t.bands << heading << subtotal;
    // The summary band is looked up here, so addGroups must run after standardListing has appended
    // the summary. The total caption sits 60 mm left of the first summed column.
    Band* summary = t.band(BandKind::Summary);
    summary->elements << label(QString(), QRectF(columnLeft(l, fields.first()) - 60, 0.5, 58, 3.5),
                               arial(6, true), l.totalCaption, Qt::AlignRight | Qt::AlignVCenter)
                      << sumLabels(l, QStringLiteral("S_"), 0.5);
}

// Adds the current row to the sums and shows the totals so far in the summary.
void addToSums(RunState& state, const QStringList& fields, Run& run) {
    // Resizing on every row keeps both lists as long as the field list, after the start hook has
    // reset them to empty.
    state.groupSums.resize(fields.size());
    state.sums.resize(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Money value = run.value(fields[i]).toMoney();
        state.groupSums[i] += value;
        state.sums[i] += value;
        // The summary's S_ labels are rewritten on every row, so when the summary prints they hold
        // the running total over all rows.
        run.setCaption(QStringLiteral("S_") + fields[i], fmt::formatMoney(state.sums[i], kMoneyFormat));
    }
}

} // namespace

FrameInputs frameInputs(const QString& title, const QString& filterHeading) {
    FrameInputs in;
    in.state = profile().stateLine;
    in.organization = profile().organizationName;
    in.title = title;
    in.exercise = QStringLiteral("Exercício : ") + session().exerciseYear;
    in.filterHeading = filterHeading;
    return in;
}

void useEmblem() {
    registerReportResources();
}

Template standardListing(const Listing& l, const FrameInputs& in) {
    // Registers the resources before the page header refers to kEmblem.
    useEmblem();
    Template t;
    t.name = l.formName();
    t.orientation = QPageLayout::Landscape;
    t.margins = QMarginsF(10, 10, 10, 10);
    t.sql = l.sql;
    t.nested = l.nested;
    // This is the width of landscape A4 less the margins, for example 297 - 10 - 10 = 277 mm, and
    // the full-width rules use it.
    const double width = t.printableWidth();

    t.bands << pageHeader(in, l.filter);

    Band columns;
    columns.kind = BandKind::ColumnHeader;
    columns.height = kColumnHeaderHeight;
    // The bottom rule lies inside the band: the shading of the row below would cover half of it.
    columns.elements << hline(0, 0, width)
                     << row(l.columns, l.left, 3.3, 4.0, arial(l.captionPoints, true), true)
                     << hline(0, kColumnHeaderHeight - kRulePen / 2, width, kRulePen);
    t.bands << columns;

    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = kDetailHeight;
    detail.elements << row(l.columns, l.left, 0, kDetailHeight, arial(l.dataPoints), false);

    // The nested bands follow the detail band, so each main row prints before its history header
    // and history rows.
    if (!l.nested.isEmpty()) {
        Band nestedHeader;
        nestedHeader.kind = BandKind::SubDetailHeader;
        nestedHeader.height = kNestedHeaderHeight;
        nestedHeader.elements << row(l.nestedColumns, l.nestedLeft, 0.4, 4.0, arial(7, true), true);
        Band nested;
        nested.kind = BandKind::SubDetail;
        nested.height = kNestedHeight;
        nested.elements << row(l.nestedColumns, l.nestedLeft, 0.25, 4.0, arial(7), false);
        t.bands << detail << nestedHeader << nested;
    } else {
        t.bands << detail;
    }

    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = kSummaryHeight;
    summary.elements << hline(0, 0, width)
                     << label(QStringLiteral("Registros"), QRectF(l.left, 0.5, 120, 3.5),
                              arial(7, true), kTotalCaption, Qt::AlignLeft | Qt::AlignVCenter);
    if (!l.totalField.isEmpty())
        summary.elements << label(
            QStringLiteral("T1"),
            QRectF(columnLeft(l, l.totalField), 0.5, columnWidth(l, l.totalField), 3.5),
            arial(6, true), kTotalValueCaption, Qt::AlignRight | Qt::AlignVCenter);
    // The second rule sits kRuleGap below the first, under the count and total labels.
    summary.elements << hline(0, kRuleGap, width);
    t.bands << summary;

    // All hooks of this template share this state. The template can be generated more than once,
    // so onStart resets the state rather than relying on its construction.
    auto state = std::make_shared<RunState>();
    t.onStart = [state](Run& run) {
        // Colours are read from the profile at each generation, so a changed profile takes effect
        // the next time the pages are generated.
        run.setBandColor(BandKind::ColumnHeader, colorFromName(profile().columnHeaderColor));
        *state = RunState{};
        state->rowA = colorFromName(profile().rowColorA);
        state->rowB = colorFromName(profile().rowColorB);
    };
    // Grouping needs both a group column and at least one summed column, and addGroups relies on
    // sumFields being non-empty to place the summary caption.
    if (!l.groupField.isEmpty() && !l.sumFields.isEmpty()) addGroups(l, t, state);
    const QString totalField = l.totalField;
    const QStringList sumFields = l.sumFields;
    t.band(BandKind::Detail)->beforePrint = [state, totalField, sumFields](Run& run) {
        // Rows alternate between colour A and colour B, and the flag flips on every print of the
        // band.
        run.setBandColor(BandKind::Detail, state->colorA ? state->rowA : state->rowB);
        state->colorA = !state->colorA;
        // Counting and summing happen only when the query has rows. Otherwise the captions below
        // are still set, so the summary shows a zero count.
        if (run.rowCount() > 0) {
            ++state->count;
            if (!totalField.isEmpty()) state->total += run.value(totalField).toMoney();
            addToSums(*state, sumFields, run);
        }
        // The counter and total captions are refreshed after every row, so the summary, which
        // prints after the last row, shows the final values.
        run.setCaption(QStringLiteral("Registros"),
                       fmt::formatInteger(state->count, kCounterFormat));
        if (!totalField.isEmpty())
            run.setCaption(QStringLiteral("T1"), fmt::formatMoney(state->total, kMoneyFormat));
    };
    return t;
}

// A known name is looked up in the table. Otherwise a '$' prefix is read as hexadecimal with red
// in the low byte: for example, '$0000FF' gives bgr 0xFF, so red 255, green 0 and blue 0.
QColor colorFromName(const QString& name) {
    static const QHash<QString, QRgb> names = {
        {QStringLiteral("clBlack"), 0x000000},      {QStringLiteral("clMaroon"), 0x800000},
        {QStringLiteral("clGreen"), 0x008000},      {QStringLiteral("clOlive"), 0x808000},
        {QStringLiteral("clNavy"), 0x000080},       {QStringLiteral("clPurple"), 0x800080},
        {QStringLiteral("clTeal"), 0x008080},       {QStringLiteral("clGray"), 0x808080},
        {QStringLiteral("clSilver"), 0xC0C0C0},     {QStringLiteral("clRed"), 0xFF0000},
        {QStringLiteral("clLime"), 0x00FF00},       {QStringLiteral("clYellow"), 0xFFFF00},
        {QStringLiteral("clBlue"), 0x0000FF},       {QStringLiteral("clFuchsia"), 0xFF00FF},
        {QStringLiteral("clAqua"), 0x00FFFF},       {QStringLiteral("clWhite"), 0xFFFFFF},
        {QStringLiteral("clMoneyGreen"), 0xC0DCC0}, {QStringLiteral("clSkyBlue"), 0xA6CAF0},
        {QStringLiteral("clCream"), 0xFFFBF0},      {QStringLiteral("clMedGray"), 0xA4A0A0},
    };
    auto it = names.constFind(name);
    if (it != names.cend()) return QColor::fromRgb(*it);
    // "$BBGGRR", the way colour values are written beside the names.
    if (name.startsWith(u'$')) {
        bool ok = false;
        const uint bgr = name.mid(1).toUInt(&ok, 16);
        if (ok) return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }
    // Unknown names and '$' values that fail to parse both fall back to white.
    return QColor(Qt::white);
}

} // namespace rpt

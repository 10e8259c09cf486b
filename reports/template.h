#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>

// A report layout as data: page format, bands in print order and the elements on each band,
// the main query (and an optional nested query), and the hooks in which a report sets
// captions and band colours while its pages are generated. Positions are in millimetres.
namespace rpt {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

enum class BandKind : quint8 {
    PageHeader,      // top of every page
    ColumnHeader,    // under the page header, on every page
    Detail,          // once per main-query row
    SubDetailHeader, // after each main row that has a nested query, before its rows
    SubDetail,       // once per nested-query row
    Summary,         // once, after the last row
    PageFooter,      // bottom of every page
    GroupHeader,     // before the first row of each group (Template::groupField)
    GroupFooter,     // after the last row of each group
};

struct Element {
    enum class Kind : quint8 { Label, Field, PageNumber, Picture, Line, Rect };
    Kind kind = Kind::Label;
    QString name; // the name hooks look the element up by ("Titulo", "Registros")
    QRectF box;   // from the band's top left; a line runs from the top left to the bottom right
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QString text;             // caption of a label, prefix of the page number
    QString field;            // column of a data field
    QString format;           // display format of a data field ("000", "###,###,##0.00")
    QString picture;          // file or resource of a picture, printed stretched into the box
    QColor color = Qt::black; // text or pen; invalid: no frame around a rectangle
    QColor fill;              // rectangle fill; invalid: none
    double penWidth = 0.2;    // mm
};

Element label(const QString& name, const QRectF& box, const FontSpec& font, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft);
Element field(const QString& column, const QRectF& box, const FontSpec& font,
              Qt::Alignment alignment = Qt::AlignLeft, const QString& format = {});
Element pageNumber(const QRectF& box, const FontSpec& font, const QString& prefix,
                   Qt::Alignment alignment = Qt::AlignRight);
Element picture(const QString& name, const QRectF& box, const QString& source);
Element hline(double left, double top, double width, double penWidth = 0.2);
Element frame(const QRectF& box, double penWidth = 0.2);

class Run;
using Hook = std::function<void(Run&)>;

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;
    QColor color; // background over the printable width; invalid: none
    QList<Element> elements;
    Hook beforePrint; // runs before each print of the band
};

// A query whose single parameter (":NAME" in its text) takes the value of the main row's
// column of the same name, as in a master-detail pair.
struct NestedQuery {
    QString sql;
    QString parameter;
    bool isEmpty() const { return sql.isEmpty(); }
};

struct Template {
    QString name; // "TFrm_Relatorio12"
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF margins{10, 10, 10, 10};
    QList<Band> bands;
    QString sql; // main query; a ":UM" in it is bound to the run's parameter
    NestedQuery nested;
    // Main-query column whose change of value starts a new group of rows; empty: no groups.
    // The query orders its rows by it.
    QString groupField;
    Hook onStart; // runs at the start of every generation of the pages

    // A4 in the template's orientation.
    QSizeF pageSize() const;
    double printableWidth() const { return pageSize().width() - margins.left() - margins.right(); }
    const Band* band(BandKind kind) const;
    Band* band(BandKind kind);
};

} // namespace rpt

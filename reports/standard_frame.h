#pragma once

#include "reports/template.h"

// The frame every listing shares: A4 landscape, 10 mm margins, the page header with the
// emblem, state line, organization, title, exercise (and, in a filtered report, the filter
// heading) and the page number, the grey column header, detail rows shaded with the
// profile's colours A and B, and the summary with the record counter (and the value total).
namespace rpt {

struct Column {
    QString caption;
    QString field;
    double width = 0; // mm
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format; // display format ("000", "###,###,##0.00")
};

// A listing as data: what it selects and which columns it prints.
struct Listing {
    int number = 0;
    QString title;              // the menu item's caption, which is also the printed title
    QString sql;                // ":UM" is the filter dialog's choice
    bool textParameter = false; // ":UM" is compared with a text key, not an integer
    QList<Column> columns;
    double left = 1.3;        // where the first column starts, from the printable edge
    double captionPoints = 7; // column captions, bold
    double dataPoints = 7;    // data, regular
    QString filter;           // name of the filter heading label; empty when not filtered
    // For a parameter that names itself (a month): the filter heading with "%1" standing for
    // the parameter; empty when the filter dialog writes the heading from the chosen record.
    QString parameterHeading;
    QString totalField;       // a value column totalled in the summary, under its column
    // History rows printed after each main row (nested query keyed by a main-row column).
    NestedQuery nested;
    QList<Column> nestedColumns;
    double nestedLeft = 0;
    // Rows in groups (the query orders them by groupField): a heading with the group's fields
    // before each group and, after it, its subtotals under the summed columns; the summary
    // then prints the same columns' totals over all rows.
    QString groupField;
    QList<Column> groupHeading;
    QString groupTotalCaption;
    QString totalCaption;  // caption before the summary's totals
    QStringList sumFields; // columns totalled per group and in the summary

    QString formName() const { return QStringLiteral("TFrm_Relatorio") + QString::number(number); }
};

// The texts a run fills into the page header.
struct FrameInputs {
    QString state;        // the profile's state line
    QString organization; // the profile's organization name
    QString title;        // the report title
    QString exercise;     // "Exercício : " + the session's exercise year
    QString filterHeading;
};

// From the profile and the session, with the given title and filter heading.
FrameInputs frameInputs(const QString& title, const QString& filterHeading = {});

// The layout of a listing in the standard frame, with the run-time texts filled in and
// the report-start and before-print hooks that shade rows and count them.
Template standardListing(const Listing& listing, const FrameInputs& inputs);

// Standard colour names of the profile ("clMoneyGreen", "clWhite", "clSilver", ...);
// an unknown name gives white.
QColor colorFromName(const QString& name);

// Design texts of the summary, printed when no row printed.
inline const QString kTotalCaption = QStringLiteral("T O T A L");
inline const QString kTotalValueCaption = QStringLiteral("0,00");
inline const QString kCounterFormat = QStringLiteral("Total de Registros : ###,###,000");
inline const QString kMoneyFormat = QStringLiteral("###,###,##0.00");
inline const QString kEmblem = QStringLiteral(":/reports/emblem.jpg");
// Makes kEmblem readable; every layout that prints it calls this first.
void useEmblem();

} // namespace rpt

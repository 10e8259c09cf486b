#pragma once

#include "db/connection.h"
#include "reports/document.h"
#include "reports/template.h"

#include <functional>
#include <stdexcept>

namespace rpt {

// What a generation reads: the main query's rows, read whole beforehand, and how to read
// the nested rows of one main row (empty for reports without a nested query).
struct ReportData {
    db::Result main;
    std::function<db::Result(const db::Result& main, int row)> nested;
};

// Thrown when the user abandons reading a report's data.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("report cancelled") {}
};

// Reads the template's main query whole through the connection, binding ":UM" to the
// parameter when the text names it, and prepares the nested query on the same connection.
// onRow (may be empty) is called after each row read; returning false abandons the read.
ReportData readData(const Template& layout, db::Connection& connection,
                    const QString& parameter = {}, const std::function<bool(int rows)>& onRow = {});

// What hooks see and change during a generation: the live copy of the layout's captions
// and band colours, and the current rows.
class Run {
public:
    Element* element(const QString& name); // nullptr when the layout has no such element
    void setCaption(const QString& name, const QString& text);
    void setBandColor(BandKind kind, const QColor& color);

    const db::Result& data() const { return *m_data; }
    int rowCount() const { return int(m_data->rows.size()); }
    int row() const { return m_row; } // current main row, -1 before the first
    // Value of a column in the current main row (null when there is none).
    db::Value value(const QString& column) const;
    int pageNumber() const { return m_page; }

private:
    friend class Generator;
    QList<Band> m_bands;
    const db::Result* m_data = nullptr;
    int m_row = -1;
    int m_page = 0;
};

// Builds the pages of a template over its data into a document, a number of rows at a
// time, so a preview can show the first pages while the rest are being built. Every
// generation starts from the template's design captions and runs its report-start hook.
class Generator {
public:
    Generator(const Template& layout, const ReportData& data, Document& target);
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    // Places up to `rows` more main rows (with their nested rows); true once the document
    // is complete.
    bool step(int rows);
    bool finished() const;
    int rowsDone() const;
    int rowCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A value as a data field prints it with its display format: integers and amounts through
// the shared formatter, dates as dd/mm/yyyy, text as stored, null as nothing.
QString formatValue(const db::Value& value, const QString& format);

} // namespace rpt

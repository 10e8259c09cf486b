#pragma once

#include "reports/generator.h"
#include "reports/standard_frame.h"
#include "reports/template.h"

#include <memory>

namespace rpt {

// A report while it is being shown: its layout with the run-time texts filled in, its data
// read whole when it is opened, and as many generations of its pages as the preview asks
// for (each generation starts from zero).
class Report {
public:
    explicit Report(Template layout, QString title = {});

    const Template& layout() const { return m_layout; }
    const QString& title() const { return m_title; }

    // Closes and opens the main query: reads it whole. onRow may abandon the read.
    void open(db::Connection& connection, const QString& parameter = {},
              const std::function<bool(int rows)>& onRow = {});
    bool isOpen() const { return m_open; }
    const ReportData& data() const { return m_data; }

    // A new generation into `target`, which is cleared first.
    std::unique_ptr<Generator> startGeneration(Document& target) const;
    Document generate() const;

private:
    Template m_layout;
    QString m_title;
    ReportData m_data;
    bool m_open = false;
};

// A listing in the standard frame, its header filled from the profile and the session.
Report listingReport(const Listing& listing, const QString& title,
                     const QString& filterHeading = {});

} // namespace rpt

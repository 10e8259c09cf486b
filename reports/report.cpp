/*
 * Holds a report's layout and title. open reads the data for a parameter. After that,
 * startGeneration can make generators, each filling a freshly reset Document, and generate runs
 * one to the end. listingReport builds a report from a Listing inside the standard frame.
 */
#include "reports/report.h"

#include <stdexcept>

namespace rpt {

Report::Report(Template layout, QString title)
    : m_layout(std::move(layout)), m_title(std::move(title)) {}

void Report::open(db::Connection& connection, const QString& parameter,
                  const std::function<bool(int rows)>& onRow) {
    // Cleared first so that if readData throws, the report counts as not open and startGeneration
    // refuses.
    m_open = false;
    m_data = readData(m_layout, connection, parameter, onRow);
    m_open = true;
}

std::unique_ptr<Generator> Report::startGeneration(Document& target) const {
    if (!m_open) throw std::logic_error("report not open");
    target = Document();
    target.title = m_title;
    return std::make_unique<Generator>(m_layout, m_data, target);
}

Document Report::generate() const {
    Document doc;
    auto generator = startGeneration(doc);
    // step returns true once every row is laid out; each call handles up to 1000 rows.
    while (!generator->step(1000)) {
    }
    return doc;
}

Report listingReport(const Listing& listing, const QString& title, const QString& filterHeading) {
    return Report(standardListing(listing, frameInputs(title, filterHeading)), title);
}

} // namespace rpt

#pragma once

#include "reports/standard_frame.h"

namespace rpt {

class Report;

// Runs a listing the way its menu item does: the session's report title in the header,
// the main query read whole (with a progress box when it lasts), the modal preview, and
// the report freed when the preview closes. A failure is told to the user and leaves the
// caller's screen as it was. A filtered report passes the chosen code and its heading.
void runListing(const Listing& listing, const QString& parameter = {},
                const QString& filterHeading = {});

// Shows an open report in the modal preview.
void previewReport(const Report& report);

} // namespace rpt

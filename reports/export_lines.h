#pragma once

#include "reports/document.h"

#include <functional>
#include <vector>

namespace rpt {

// A horizontal rule long enough to print as a row of dashes in plain text.
bool isRule(const Primitive& p);

// Calls onLine for each printed line of a band: its texts (and, when asked, its rules)
// sharing one top, from left to right, lines from top to bottom.
void forEachLine(const Document& doc, quint32 band, bool withRules,
                 const std::function<void(const std::vector<const Primitive*>&)>& onLine);

} // namespace rpt

// State of one printed report while it is built: the page budget, the title
// of the next section frame, and the printer bytes so far. Each report has
// its own (build_report makes it), so nothing of one report reaches the next.
#pragma once
#include <string>

#include "model/quantities.h"

namespace korva {

struct ReportState {
  // The units the report is printed in; the page header names SI.
  UnitSystem units = UnitSystem::us;
  int lines_left = 0;    // budgeted lines still free on the current page
  int lines_needed = 0;  // lines the next block needs, set before a page check
  std::string report_title;
  // Printer bytes (code page 437, CR LF line ends), appended to the printer
  // files only once the whole report is built.
  std::string stream;
};

}  // namespace korva

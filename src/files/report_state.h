// State of the printed report: the page budget, the title of the next section
// frame, and the printer bytes built since they last went to the files.
#pragma once
#include <string>

namespace korva {

struct ReportState {
  int lines_left = 0;    // budgeted lines still free on the current page
  int lines_needed = 0;  // lines the next block needs, set before a page check
  std::string report_title;
  // Printer bytes (code page 437, CR LF line ends) not yet appended to the
  // printer file. A new report starts it afresh, so the rest of a report that
  // failed half-way never reaches the files.
  std::string stream;
};

}  // namespace korva

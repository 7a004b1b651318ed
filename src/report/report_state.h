// State of the printed report: where the printer stream goes and the page budget.
#pragma once

namespace korva {

struct ReportState {
  int lines_left = 0;
};

}  // namespace korva

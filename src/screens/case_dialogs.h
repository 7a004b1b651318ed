// Storing and retrieving a case through its dialogs; case files live in dir.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "ui/ui.h"

namespace korva {

// Typed names are taken without blanks at either end; a blank name is an
// empty one. The list shows only the case files whose names can be typed.
// Each dialog has a help page of its own; a failure that leaves it is
// reported with the help of the screen before it. A case file holds the case
// and some of the results of its last run (the heater losses).
// Stores the case under the name typed, with the names of the gases of `g`
// its composition uses; Esc with no name stores nothing.
void save_case(Ui& ui, const CaseRecord& c, const CaseResults& r, const GasTable& g,
               const std::string& dir);
// Retrieves the case of the name typed (see load_stored_case); no name
// retrieves nothing. A case whose gases are not those of `g` at their
// positions is refused with the case in memory unchanged.
void load_case(Ui& ui, CaseRecord& c, CaseResults& r, const GasTable& g, const std::string& dir);

}  // namespace korva

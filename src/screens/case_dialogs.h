// Storing and retrieving a case through its dialogs; case files live in dir.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/help_topic.h"
#include "ui/ui.h"

namespace korva {

// Typed names are taken without blanks at either end; a blank name is an
// empty one. The list shows only the case files whose names can be typed.
// The store dialog has a help page of its own. A case file holds the case
// and some of the results of its last run (the heater losses).
void save_case(Ui& ui, HelpTopic& topic, const CaseRecord& c, const CaseResults& r,
               int gas_count, const std::string& dir);
void load_case(Ui& ui, CaseRecord& c, CaseResults& r, int gas_count, const std::string& dir);

}  // namespace korva

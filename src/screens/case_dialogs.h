// Storing and retrieving a case through its dialogs; case files live in dir.
#pragma once
#include <string>

#include "model/case_record.h"
#include "ui/ui.h"

namespace korva {

// Typed names are taken without blanks at either end; a blank name is an
// empty one. The list shows only the case files whose names can be typed.
// The store dialog has a help page of its own; a failure that leaves it is
// reported with the help of the screen before it.
void save_case(Ui& ui, const CaseRecord& c, int gas_count, const std::string& dir);
void load_case(Ui& ui, CaseRecord& c, int gas_count, const std::string& dir);

}  // namespace korva

// Storing and retrieving a case through its dialogs; case files live in dir.
#pragma once
#include <string>

#include "model/case_record.h"
#include "ui/ui.h"

namespace korva {

void save_case(Ui& ui, const CaseRecord& c, int gas_count, const std::string& dir);
void load_case(Ui& ui, CaseRecord& c, int gas_count, const std::string& dir);

}  // namespace korva

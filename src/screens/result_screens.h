// The result windows: each shows its results, with its help topic in force,
// until a key is pressed.
#pragma once
#include "model/case_record.h"
#include "ui/ui.h"

namespace korva {

void fuel_analysis_screen(Ui& ui, const CaseRecord& c);
void air_analysis_screen(Ui& ui, const CaseRecord& c);
void flue_gas_screen(Ui& ui, const CaseRecord& c);
void heater_results_screen(Ui& ui, const CaseRecord& c);

}  // namespace korva

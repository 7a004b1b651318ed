// The result windows: each shows its results, with its help topic in force,
// until a key is pressed.
#pragma once
#include "model/case_record.h"
#include "model/case_results.h"
#include "model/quantities.h"
#include "ui/ui.h"

namespace korva {

// Each shows the results `r` of the case's last run in the units of `units`.
void fuel_analysis_screen(Ui& ui, const CaseRecord& c, const CaseResults& r,
                          UnitSystem units = UnitSystem::us);
void air_analysis_screen(Ui& ui, const CaseRecord& c, const CaseResults& r,
                         UnitSystem units = UnitSystem::us);
void flue_gas_screen(Ui& ui, const CaseRecord& c, const CaseResults& r,
                     UnitSystem units = UnitSystem::us);
void heater_results_screen(Ui& ui, const CaseRecord& c, const CaseResults& r,
                           UnitSystem units = UnitSystem::us);

}  // namespace korva

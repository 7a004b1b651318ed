// The calculation runs. Each step reads the results of the steps before it and
// writes its own into the case; on an arithmetic fault the run throws a
// ProgramError and the case is left exactly as it was before the run.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// fuel_properties, air_properties, flue_gas_analysis.
void run_combustion_chain(CaseRecord& c, const GasTable& g);
// The combustion chain, then heater_analysis.
void run_heater_chain(CaseRecord& c, const GasTable& g);

}  // namespace korva

// Flue gas composition by weight and moles, wet and dry totals, for the
// case's excess air.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void flue_gas_analysis(CaseRecord& c, const GasTable& g);

// Volume % of flue gas component j (namespace flue) in the wet
// (flue::total_wet) or dry (flue::total_dry) flue gas. A total of 0 is a
// division by zero (ProgramError 11).
double flue_volume_pct(const CaseRecord& c, int j, int total);

}  // namespace korva

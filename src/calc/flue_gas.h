// Flue gas composition by weight and moles, wet and dry totals, for the
// case's excess air.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void flue_gas_analysis(CaseRecord& c, const GasTable& g);

}  // namespace korva

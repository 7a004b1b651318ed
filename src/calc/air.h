// Combustion air: completes the moisture (relative humidity or water vapour
// volume %), molecular weight and weight composition.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void air_properties(CaseRecord& c, const GasTable& g);

}  // namespace korva

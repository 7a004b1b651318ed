// Fuel properties and combustion requirements: the gas fuel branch from the
// composition and the gas table, the solid/liquid branch from the ultimate
// analysis. Sets fuel_type 1 when it is 0.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void fuel_properties(CaseRecord& c, const GasTable& g);

}  // namespace korva

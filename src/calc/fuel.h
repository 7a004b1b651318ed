// Fuel properties and combustion requirements: the gas fuel branch from the
// composition and the gas table, the solid/liquid branch from the ultimate
// analysis. A fuel not yet chosen is taken as a gas.
#pragma once

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"

namespace korva {

// The gas constant in BTU per lb-mole F: a gas fuel's heat capacity follows
// from it and each gas's Cp/Cv.
constexpr double kGasConstantBtu = 1.98588;

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6).
FuelResults fuel_properties(const CaseRecord& c, const GasTable& g);

}  // namespace korva

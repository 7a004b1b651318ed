// Fired heater analysis in the case's heater_mode: losses and efficiency from
// the stack temperature and the flows, excess air or heat duties that go with
// them. Flows are in the fuel's basis: SCFM for a gas fuel, lb/hr otherwise.
#pragma once

#include "case/case_record.h"
#include "gasdb/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void heater_analysis(CaseRecord& c, const GasTable& g);

}  // namespace korva

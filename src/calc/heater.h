// Fired heater analysis in the case's heater_mode: 1 efficiency from the stack
// temperature, 2 excess air from the air and fuel flows, 3 fuel flow from the
// air flow and excess air, 4 air flow from the fuel flow and excess air, 5 as
// 1 with the excess air a measured flue gas O2 gives (calc/flue_o2.h); with
// the heat duties, losses and flue gas flow that go with them. Fuel flows and
// computed air flows are in the fuel's basis, SCFM for a gas fuel and lb/hr
// otherwise; an air flow entered for modes 2 and 3 is in air_flow_units and is
// converted to that basis. Modes 2 and 5 recompute the flue gas for their
// excess air. Air flows are of the oxidant, scaled from the theoretical air to
// its own O2 content.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void heater_analysis(CaseRecord& c, const GasTable& g);

}  // namespace korva

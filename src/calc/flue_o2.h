// Heater mode flue_o2: the excess air that gives a measured flue gas O2 or
// CO2 on a dry or a wet basis, with the CO the analyser reads. Every flue gas
// component is linear in the excess-air factor E and in the moles of CO,
// which the CO ppm makes linear in E too: the reading is a ratio of two
// quantities linear in E and is solved in closed form. Without CO,
// O2 = p (E - 1) and the total = a + b E give E = (p + y a) / (p - y b), for
// y from 0 up to p / b, the O2 of unlimited excess air: that of the
// combustion gas itself. A CO2 lies between the combustion gas's own
// (unlimited excess air) and CO2 max (none).
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"

namespace korva {

// Empty when the case's flue gas O2 or CO2 (its measured_gas) can be
// reached; otherwise why not, in words. Runs the fuel and air calculations
// itself; a fuel or air they cannot calculate gives no refusal (the
// calculation run reports it).
std::string flue_o2_refusal(const CaseRecord& c, const GasTable& g);

// The excess air, %, for the case's flue gas O2 or CO2, its basis and its CO
// with this fuel and air. A CO more than the fuel's carbon gives at no excess
// air, then a reading that cannot be reached, throws a CaseRefusal at its
// field with the refusal's words.
double excess_air_for_flue_o2(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              const GasTable& g);

}  // namespace korva

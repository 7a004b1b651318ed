// The result windows.
#pragma once

namespace korva {

class Program;

void fuel_analysis_screen(Program& p);
void air_analysis_screen(Program& p);
void flue_gas_screen(Program& p);
void heater_results_screen(Program& p);

}  // namespace korva

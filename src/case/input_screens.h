// The input screens that fill the case record.
#pragma once

namespace korva {

class Program;

void project_info_screen(Program& p);
void fuel_gas_screen(Program& p);
void solid_fuel_screen(Program& p);
void comb_air_screen(Program& p);
void heater_data_screen(Program& p);

}  // namespace korva

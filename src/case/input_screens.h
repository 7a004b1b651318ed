// The input screens that fill the case record.
#pragma once
#include <ctime>

namespace korva {

class Program;

// Titles of the case; an empty date becomes today's date (system clock).
void project_info_screen(Program& p);
// The same with the date taken as `today`.
void project_info_screen(Program& p, const std::tm& today);
void fuel_gas_screen(Program& p);
void solid_fuel_screen(Program& p);
void comb_air_screen(Program& p);
// The operating data of the heater analysis chosen in heater_mode (1 to 4).
void heater_data_screen(Program& p);

}  // namespace korva

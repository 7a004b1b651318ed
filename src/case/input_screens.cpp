/*
 * Entry points of the input screens, each taking the program whose case record the screens fill.
 */
#include "case/input_screens.h"

#include "shell/program.h"

namespace korva {

void project_info_screen(Program&) {}
void fuel_gas_screen(Program&) {}
void solid_fuel_screen(Program&) {}
void comb_air_screen(Program&) {}
void heater_data_screen(Program&) {}

}  // namespace korva

/*
 * Entry points for the four result windows, each taking the whole Program.
 */
#include "results/result_screens.h"

#include "shell/program.h"

namespace korva {

void fuel_analysis_screen(Program&) {}
void air_analysis_screen(Program&) {}
void flue_gas_screen(Program&) {}
void heater_results_screen(Program&) {}

}  // namespace korva

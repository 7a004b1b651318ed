#include "report/report.h"

#include "shell/program.h"

namespace korva {

WindowGuard print_window(Program& p) {
  return p.ui.open_window(10, 20, 5, 40, color_attr(15, 1), color_attr(14, 2), 4, 0, 0, 0);
}
void print_page_header(Program&) {}
void print_form_feed(Program&) {}
void print_input_data(Program&) {}
void print_fuel_analysis(Program&) {}
void print_air_analysis(Program&) {}
void print_flue_gas(Program&) {}
void print_heater_results(Program&) {}

}  // namespace korva

// Printed reports: the print window, page frame and report sections.
#pragma once
#include "ui/ui.h"

namespace korva {

class Program;

// Opens the print window; it closes when the guard goes out of scope.
WindowGuard print_window(Program& p);
void print_page_header(Program& p);
// A form feed as a line of its own.
void print_form_feed(Program& p);
void print_input_data(Program& p);
void print_fuel_analysis(Program& p);
void print_air_analysis(Program& p);
void print_flue_gas(Program& p);
void print_heater_results(Program& p);

}  // namespace korva

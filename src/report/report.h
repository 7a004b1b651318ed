// Printed reports: the print window, page frame and report sections, printed
// into the case's report stream and sent to the printer file "KORVA.PRN" (raw
// printer bytes) and the text file "KORVA.TXT" (UTF-8) in the working
// directory. The stream reaches the files at each form feed, whole pages at a
// time; a report that fails before its form feed leaves the files as they were.
#pragma once
#include "report/report_pages.h"
#include "ui/ui.h"

namespace korva {

class Program;

constexpr const char* kPrinterFile = "KORVA.PRN";
constexpr const char* kReportTextFile = "KORVA.TXT";

// Asks for the printer to be set to the top of a page, then starts a new
// report. The window shows "PLEASE WAIT" until the guard goes out of scope.
WindowGuard print_window(Program& p);
void print_page_header(Program& p);
void report_page_check(Program& p);
void report_section_top(Program& p);
void report_section_bottom(Program& p);
// A form feed as a line of its own; then the pages so far go to the files
// (a write failure is a ProgramError and changes neither file).
void print_form_feed(Program& p);
void print_input_data(Program& p);
void print_fuel_analysis(Program& p);
void print_air_analysis(Program& p);
void print_flue_gas(Program& p);
void print_heater_results(Program& p);

}  // namespace korva

/*
 * Thin adapters that take the whole Program and hand its report state, case data and gas table to
 * the report functions of the same names. Two of them do more. The print window adds the operator
 * prompt before a report starts. The form feed passes each finished page on to the printer and
 * text files.
 */
#include "report/report.h"

#include "report/printer_files.h"
#include "shell/program.h"

namespace korva {

WindowGuard print_window(Program& p) {
  auto w = p.ui.open_window(5, 1, 11, 40, color_attr(15, 1), color_attr(15, 2), 4, 0, 0, 0);
  p.ui.border_title(2, color_attr(15, 1), "[ PRINT WINDOW ]");
  p.ui.print_centred(2, "PRESS ANY KEY WHEN PRINTER");
  p.ui.print_centred(3, "HAS BEEN SET TO TOP OF PAGE");
  // The prompt stays up until a key is pressed, so the report cannot start before the operator has
  // set the paper.
  p.ui.wait_key();
  p.ui.clear_window();
  p.ui.print_centred(2, "PLEASE WAIT");
  p.ui.print_centred(4, "PRINTING...");
  p.ui.refresh();
  // The window is refreshed before the report starts, so "PLEASE WAIT" is on screen. The guard
  // returned keeps it open while the caller prints.
  start_printer(p.report);
  return w;
}

void print_page_header(Program& p) { print_page_header(p.report, p.case_data); }
void report_page_check(Program& p) { report_page_check(p.report, p.case_data); }
void report_section_top(Program& p) { report_section_top(p.report); }
void report_section_bottom(Program& p) { report_section_bottom(p.report); }

void print_form_feed(Program& p) {
  print_form_feed(p.report);
  append_printout(p.path(kPrinterFile), p.path(kReportTextFile), p.report.stream);
  // The stream is cleared only after append_printout returns. If the write throws, the stream
  // keeps its pages, and no page reaches the files twice.
  p.report.stream.clear();
}

void print_input_data(Program& p) { print_input_data(p.report, p.case_data, p.gases); }
void print_fuel_analysis(Program& p) { print_fuel_analysis(p.report, p.case_data, p.gases); }
void print_air_analysis(Program& p) { print_air_analysis(p.report, p.case_data); }
void print_flue_gas(Program& p) { print_flue_gas(p.report, p.case_data); }
void print_heater_results(Program& p) { print_heater_results(p.report, p.case_data); }

}  // namespace korva

// Printing a report: the print window asks for the printer to be set to the
// top of a page and shows "PLEASE WAIT" while the report is built.
#pragma once
#include <functional>
#include <string>

#include "files/report_state.h"
#include "ui/ui.h"

namespace korva {

constexpr const char* kPrinterFile = "KORVA.PRN";
constexpr const char* kReportTextFile = "KORVA.TXT";

// The print window; it stays open until the guard goes out of scope.
WindowGuard print_window(Ui& ui);

// Prints one report inside the print window, which has a help page of its
// own (a failure is reported with the help of the screen before it): body
// writes the report's pages into a report state made for this report, and
// the whole report, closed by a form feed, is then appended to KORVA.PRN and
// KORVA.TXT in dir. A report that fails half-way leaves both files as they
// were.
void print_report(Ui& ui, const std::string& dir, const std::function<void(ReportState&)>& body);

}  // namespace korva

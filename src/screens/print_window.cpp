/*
 * print_window waits for a key and then redraws the window with the wait message. print_report
 * keeps the help guard and the window guard alive until append_printout returns.
 */
#include "screens/print_window.h"

#include "base/file_io.h"
#include "files/printer_files.h"
#include "files/report_pages.h"
#include "screens/frames.h"

namespace korva {

WindowGuard print_window(Ui& ui) {
  auto w = ui.open_window(frames::print_window, style::print, "[ PRINT WINDOW ]");
  ui.print_centred(2, "PRESS ANY KEY WHEN PRINTER");
  ui.print_centred(3, "HAS BEEN SET TO TOP OF PAGE");
  ui.wait_key();
  ui.clear_window();
  ui.print_centred(2, "PLEASE WAIT");
  ui.print_centred(4, "PRINTING...");
  // refresh puts "PLEASE WAIT" on the screen before control returns and the report is built.
  ui.refresh();
  return w;
}

void print_report(Ui& ui, const std::string& dir, const std::function<void(ReportState&)>& body) {
  auto help = ui.push_help(HelpTopic::print_window, ErrorHelp::outer);
  auto w = print_window(ui);
  append_printout(join_path(dir, kPrinterFile), join_path(dir, kReportTextFile),
                  build_report(body));
}

}  // namespace korva

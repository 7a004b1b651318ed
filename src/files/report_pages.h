// The printed report as a byte stream: printer set-up, the boxed page header,
// section frames, the page budget and the five report sections. Everything
// here only appends to ReportState::stream; no screen, no files.
//
// The stream is code page 437 text for an 80-column ESC/P printer: every line
// ends with CR LF, boxes use the single-line box characters, and "at column n"
// fills the line with blanks up to column n - 1 (a line never goes back: text
// placed at a column the line has already passed follows at once).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"
#include "files/report_state.h"

namespace korva {

// Budgeted lines of a page.
constexpr int kPageLines = 60;
// Columns of the left and right edges of the page header and section frames.
constexpr int kFrameLeft = 10;
constexpr int kFrameRight = 79;

// Code page 437 single-line box characters.
namespace box {
constexpr char top_left = static_cast<char>(218);
constexpr char top_right = static_cast<char>(191);
constexpr char bottom_left = static_cast<char>(192);
constexpr char bottom_right = static_cast<char>(217);
constexpr char horizontal = static_cast<char>(196);
constexpr char vertical = static_cast<char>(179);
}  // namespace box

constexpr char kPrinterEscape = 27;
constexpr char kFormFeed = 12;

// One printer line under construction, one byte per column.
class PrintLine {
 public:
  PrintLine& text(const std::string& s) {
    bytes_ += s;
    return *this;
  }
  PrintLine& repeat(char ch, int n) {
    if (n > 0) bytes_.append(static_cast<std::size_t>(n), ch);
    return *this;
  }
  // Blanks up to column col - 1, then s from column col.
  PrintLine& at(int col, const std::string& s) { return repeat(' ', col - column()).text(s); }
  // The column the next character goes to (1-based).
  int column() const { return static_cast<int>(bytes_.size()) + 1; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Appends a line and its CR LF to the stream.
void send_line(ReportState& r, const std::string& bytes);

// A new report: the stream starts afresh with the printer reset (ESC @) and
// the selection of the character table with the box characters (ESC t 1),
// each a line of its own, and the page budget is full.
void start_printer(ReportState& r);
// A form feed as a line of its own. Does not touch the budget.
void print_form_feed(ReportState& r);
// One whole report as the printer receives it: the set-up, what body prints
// (page header included) and the closing form feed, in a report state of its
// own that lives for this one report.
std::string build_report(const std::function<void(ReportState&)>& body);

// Seven lines: a box with the program title and the project information
// (and, in SI units, the unit system). Takes 5 from the budget.
void print_page_header(ReportState& r, const CaseRecord& c);
// Starts a new page (form feed, full budget, page header) when the next
// lines_needed lines do not fit: 4 + lines_needed > lines_left.
void report_page_check(ReportState& r, const CaseRecord& c);
// Top edge of a section frame with report_title in it, and the bottom edge.
// Each takes 1 from the budget.
void report_section_top(ReportState& r);
void report_section_bottom(ReportState& r);
// Number of edge characters left of a title of this length in a top edge:
// half the free edge, a half rounded to the even neighbour.
int title_offset(int title_length);

// One line of a section: a text from column 11, then texts at columns (a
// value is formatted into its text when the section is built).
struct ReportCell {
  int col;
  std::string text;
};
using ReportLine = std::vector<ReportCell>;

// Lines that are printed together, with the page check before them (the
// lines they need; 0: none) and the lines they take from the page budget.
struct ReportBlock {
  int check = 0;
  int budget = 0;
  std::vector<ReportLine> lines;
};

// A section: its page check, its title in the top edge of its frame, and its
// blocks.
struct ReportSection {
  int check = 0;
  std::string title;
  std::vector<ReportBlock> blocks;
};

// Prints a section, frame included.
void print_section(ReportState& r, const CaseRecord& c, const ReportSection& s);

// The five sections: the entries of the case and the results `res` of its
// last run, in the unit system `units` (in US units every label reads as
// the printed form has always spelt it). A flue gas of no weight or a fuel
// flow of 0 is a division by zero (ProgramError 11) when the section needs it.
ReportSection input_data_section(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                                 UnitSystem units = UnitSystem::us);
ReportSection fuel_analysis_section(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                                    UnitSystem units = UnitSystem::us);
ReportSection air_analysis_section(const CaseRecord& c, const CaseResults& res,
                                   UnitSystem units = UnitSystem::us);
ReportSection flue_gas_section(const CaseRecord& c, const CaseResults& res,
                               UnitSystem units = UnitSystem::us);
ReportSection heater_results_section(const CaseRecord& c, const CaseResults& res,
                                     UnitSystem units = UnitSystem::us);

void print_input_data(ReportState& r, const CaseRecord& c, const CaseResults& res,
                      const GasTable& g);
void print_fuel_analysis(ReportState& r, const CaseRecord& c, const CaseResults& res,
                         const GasTable& g);
void print_air_analysis(ReportState& r, const CaseRecord& c, const CaseResults& res);
void print_flue_gas(ReportState& r, const CaseRecord& c, const CaseResults& res);
void print_heater_results(ReportState& r, const CaseRecord& c, const CaseResults& res);

// The print_* functions print a section in the report's units (r.units).
// "All Results" after the first page header: the input data; a form feed;
// the page header again with the fuel, air and flue gas sections, and the
// heater results when the case has a heater mode.
void print_all_results(ReportState& r, const CaseRecord& c, const CaseResults& res,
                       const GasTable& g);
// The whole "All Results" report as the printer receives it: the set-up, the
// page header, the pages and the closing form feed.
std::string all_results_report(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                               UnitSystem units = UnitSystem::us);

}  // namespace korva
